/*
 * Decides which tick functions of a world run in a frame, in what order and with what time step.
 * Functions register with the manager, which keeps one ordered list per tick group, each function
 * after its prerequisites. BeginFrame must come first in a frame, followed by RunGroup for the
 * groups in rising order. New functions are appended where possible; otherwise bDirty asks for a
 * full Rebuild, which waits until no group is being walked. The lists hold raw pointers, so a
 * function takes itself out when it is destroyed.
 */
#include "Engine/TickTaskManager.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Actor.h"

namespace
{
// A cooldown this close to zero counts as due, so that sums of frame steps land on the interval.
constexpr float TickCooldownTolerance = 1.0e-5f;

// RunGroup refuses TG_NewlySpawned and later groups, so a function asking for one of them is moved
// to the last group that can run.
ETickingGroup ClampRunnableGroup(ETickingGroup Group)
{
    return Group >= TG_NewlySpawned ? TG_LastDemotable : Group;
}
} // namespace

// ---- FTickPrerequisite / FTickFunction ------------------------------------------------------------

FTickFunction* FTickPrerequisite::Get() const
{
    // The function pointer is raw and says nothing about its own lifetime, so it is handed out
    // only while the object named with it still resolves.
    return PrerequisiteObject.Get() ? PrerequisiteTickFunction : nullptr;
}

// Assignment takes over settings only. Copying the manager and the indices too would make two
// functions claim one place in its lists; prerequisites and the enabled state also stay as they
// were.
FTickFunction& FTickFunction::operator=(const FTickFunction& Other)
{
    if (this != &Other)
    {
        CopySettings(Other);
    }
    return *this;
}

FTickFunction::~FTickFunction()
{
    UnRegisterTickFunction();
}

void FTickFunction::CopySettings(const FTickFunction& Other)
{
    TickGroup = Other.TickGroup;
    EndTickGroup = Other.EndTickGroup;
    bTickEvenWhenPaused = Other.bTickEvenWhenPaused;
    bCanEverTick = Other.bCanEverTick;
    bStartWithTickEnabled = Other.bStartWithTickEnabled;
    bAllowTickOnDedicatedServer = Other.bAllowTickOnDedicatedServer;
    bHighPriority = Other.bHighPriority;
    TickInterval = Other.TickInterval;
}

// Does nothing for a function already registered, so repeated calls keep the first place in the
// order.
void FTickFunction::RegisterTickFunction(UWorld* World)
{
    if (Manager || !bCanEverTick || !World)
    {
        return;
    }
    World->GetTickTaskManager().Register(*this);
}

void FTickFunction::UnRegisterTickFunction()
{
    if (Manager)
    {
        Manager->Unregister(*this);
    }
}

// A disabled function stays registered and keeps its place; ShouldRun passes over it. The -1 marks
// it as not yet run, so it runs at the next chance instead of waiting out an interval. Enabling an
// enabled function leaves its cooldown alone.
void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
    if (bInEnabled && !bEnabled)
    {
        // A function switched back on counts its interval from its next run.
        RelativeTickCooldown = 0.0f;
        LastTickGameTimeSeconds = -1.0;
    }
    bEnabled = bInEnabled;
}

void FTickFunction::SetTickGroup(ETickingGroup NewGroup)
{
    TickGroup = NewGroup;
    // Compares with the group the current order was built for, not with the previous value, so
    // going back to that group asks for nothing.
    if (Manager && NewGroup != BuiltTickGroup)
    {
        Manager->MarkGroupChanged();
    }
}

// Makes a function that has already run wait a full new interval: with 0.5 it is due half a second
// from now. Writing TickInterval alone would let the old cooldown run out first.
void FTickFunction::UpdateTickIntervalAndCoolDown(float NewTickInterval)
{
    TickInterval = NewTickInterval;
    RelativeTickCooldown = NewTickInterval > 0.0f ? NewTickInterval : 0.0f;
}

// A function cannot wait for itself, and a repeated pair is dropped. A new pair can reorder
// functions already placed, hence the call to the manager.
void FTickFunction::AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
    if (!TargetObject || &TargetTickFunction == this)
    {
        return;
    }
    const FTickPrerequisite Prerequisite(TargetObject, TargetTickFunction);
    if (Prerequisites.Contains(Prerequisite))
    {
        return;
    }
    Prerequisites.Add(Prerequisite);
    if (Manager)
    {
        Manager->MarkDirty();
    }
}

void FTickFunction::RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
    if (Prerequisites.RemoveSwap(FTickPrerequisite(TargetObject, TargetTickFunction)) > 0 && Manager)
    {
        Manager->MarkDirty();
    }
}

void FTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
    (void)DeltaTime;
    (void)TickType;
}

// ---- Actor and component tick functions ---------------------------------------------------------

UObject* FActorTickFunction::GetTickTarget() const
{
    return Target;
}

void FActorTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
    // Checked at the time of the call, since a function that ran earlier in the frame may have
    // destroyed the actor.
    if (!IsValid(Target) || Target->IsPendingKillPending())
    {
        return;
    }
    // A dilation of 0.5 turns a step of 0.02 into 0.01. Only the step handed on is scaled; the
    // manager counts tick intervals in undilated time.
    Target->TickActor(DeltaTime * Target->CustomTimeDilation, TickType, *this);
}

FString FActorTickFunction::DiagnosticMessage() const
{
    return FString::Printf(TEXT("%s[TickActor]"), *GetFullNameSafe(Target));
}

UObject* FActorComponentTickFunction::GetTickTarget() const
{
    return Target;
}

// Makes a component tick after its owner without an entry in Prerequisites. An actor tick that is
// told to wait for its own component therefore forms a cycle, which Rebuild reports.
FTickFunction* FActorComponentTickFunction::GetImplicitPrerequisite() const
{
    AActor* Owner = Target ? Target->GetOwner() : nullptr;
    return Owner ? &Owner->PrimaryActorTick : nullptr;
}

void FActorComponentTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
    if (!IsValid(Target) || !Target->IsRegistered() || Target->IsBeingDestroyed())
    {
        return;
    }
    const AActor* Owner = Target->GetOwner();
    const float Dilation = Owner ? Owner->CustomTimeDilation : 1.0f;
    Target->TickComponent(DeltaTime * Dilation, TickType, this);
}

FString FActorComponentTickFunction::DiagnosticMessage() const
{
    return FString::Printf(TEXT("%s[TickComponent]"), *GetFullNameSafe(Target));
}

// ---- FTickTaskManager ---------------------------------------------------------------------------

FTickTaskManager::FTickTaskManager(UWorld* InWorld) : World(InWorld) {}

// Functions can outlive the manager; clearing their Manager pointers here keeps their own
// destructors from calling back into it.
FTickTaskManager::~FTickTaskManager()
{
    UnregisterAll();
}

void FTickTaskManager::Register(FTickFunction& Function)
{
    if (Function.Manager)
    {
        return;
    }
    Function.Manager = this;
    Function.CachedTickTarget = Function.GetTickTarget();
    Function.RegistrationIndex = Registered.Add(&Function);
    // Serials only grow and are not reused, so they keep the registration order even after
    // Registered has been shuffled by removals.
    Function.RegistrationSerial = NextSerial++;
    // TG_MAX means "not placed yet", and must be set before TryInsertInPlace, which overwrites it
    // on success. With a rebuild already pending the function is left for that.
    Function.ScheduledGroup = TG_MAX;
    Function.ScheduledIndex = INDEX_NONE;
    Function.LastTickGameTimeSeconds = -1.0;
    Function.RelativeTickCooldown = 0.0f;
    if (!bDirty && !TryInsertInPlace(Function))
    {
        bDirty = true;
    }
}

// Appends a new function without a rebuild, or returns false when the end of a group is the wrong
// place. It takes the latest group among its own and its prerequisites': own group 0 with
// prerequisites in 2 and 1 gives 2. Prerequisites in that same group already stand before it, as
// they were placed earlier.
bool FTickTaskManager::TryInsertInPlace(FTickFunction& Function)
{
    // A function others already wait for belongs before them, not at the end.
    if (const auto Waiting = NumAwaiting.find(&Function); Waiting != NumAwaiting.end() && Waiting->second > 0)
    {
        return false;
    }
    TArray<FTickFunction*> Prerequisites;
    TArray<const FTickFunction*> Awaited;
    CollectPrerequisites(Function, Prerequisites, &Awaited);
    ETickingGroup Group = ClampRunnableGroup(Function.TickGroup);
    for (const FTickFunction* Prerequisite : Prerequisites)
    {
        if (Prerequisite->ScheduledGroup >= TG_MAX)
        {
            return false;
        }
        Group = Prerequisite->ScheduledGroup > Group ? Prerequisite->ScheduledGroup : Group;
    }
    // The newest function comes last in the walk: after everything of its group.
    Function.BuiltTickGroup = Function.TickGroup;
    Function.ScheduledGroup = Group;
    Function.ScheduledIndex = Ordered[Group].Add(&Function);
    AddLinks(Function, Prerequisites, Awaited);
    return true;
}

// Records what a function waits for and counts the reverse direction: NumDependents for registered
// prerequisites, NumAwaiting for those not registered here. RemoveLinks must undo exactly these
// counts.
void FTickTaskManager::AddLinks(const FTickFunction& Function, const TArray<FTickFunction*>& Prerequisites,
                                const TArray<const FTickFunction*>& Awaited)
{
    if (Prerequisites.IsEmpty() && Awaited.IsEmpty())
    {
        return;
    }
    FLinks& Entry = Links[&Function];
    for (const FTickFunction* Prerequisite : Prerequisites)
    {
        // The serial is stored beside the pointer because the prerequisite may be destroyed by the
        // time the link is removed, when only its address can still be used.
        Entry.Prerequisites.Emplace(Prerequisite, Prerequisite->RegistrationSerial);
        ++NumDependents[Prerequisite];
    }
    for (const FTickFunction* Prerequisite : Awaited)
    {
        Entry.Awaited.Add(Prerequisite);
        ++NumAwaiting[Prerequisite];
    }
}

void FTickTaskManager::RemoveLinks(const FTickFunction& Function)
{
    const auto Found = Links.find(&Function);
    if (Found == Links.end())
    {
        return;
    }
    auto Release = [](std::unordered_map<const FTickFunction*, int32>& Counts, const FTickFunction* Key)
    {
        const auto Count = Counts.find(Key);
        // Entries are erased at zero, since Unregister and RebuildIfNeeded take the mere presence
        // of a key as "has dependents".
        if (Count != Counts.end() && --Count->second <= 0)
        {
            Counts.erase(Count);
        }
    };
    // If serial 3 waited for serial 7, the latter was moved ahead of its turn and the order must
    // be rebuilt. A prerequisite with serial 2 came first anyway, so nothing changes.
    for (const TPair<const FTickFunction*, uint64>& Prerequisite : Found->second.Prerequisites)
    {
        Release(NumDependents, Prerequisite.Key);
        // A prerequisite registered after this function was placed early for its sake alone.
        if (Prerequisite.Value > Function.RegistrationSerial)
        {
            bDirty = true;
        }
    }
    for (const FTickFunction* Prerequisite : Found->second.Awaited)
    {
        Release(NumAwaiting, Prerequisite);
    }
    Links.erase(Found);
}

void FTickTaskManager::Unregister(FTickFunction& Function)
{
    if (Function.Manager != this)
    {
        return;
    }
    const int32 Index = Function.RegistrationIndex;
    if (Registered.IsValidIndex(Index) && Registered[Index] == &Function)
    {
        // The last entry moves into the gap and needs its index corrected. If the removed function
        // was itself the last, the index is no longer valid and there is nothing to correct.
        Registered.RemoveAtSwap(Index);
        if (Registered.IsValidIndex(Index))
        {
            Registered[Index]->RegistrationIndex = Index;
        }
    }
    if (Function.ScheduledGroup < TG_MAX &&
        Ordered[Function.ScheduledGroup].IsValidIndex(Function.ScheduledIndex) &&
        Ordered[Function.ScheduledGroup][Function.ScheduledIndex] == &Function)
    {
        // Leaves a hole so that a group being walked keeps its indices; a frame start closes it.
        Ordered[Function.ScheduledGroup][Function.ScheduledIndex] = nullptr;
        ++NumHoles[Function.ScheduledGroup];
    }
    RemoveLinks(Function);
    // Only noted here, not yet a reason to rebuild: the dependents may be unregistered as well
    // before the next check, as when an actor goes together with its components.
    if (NumDependents.count(&Function) > 0)
    {
        RemovedWithDependents.Add(&Function);
    }
    Function.Manager = nullptr;
    Function.CachedTickTarget = nullptr;
    Function.RegistrationIndex = INDEX_NONE;
    Function.ScheduledGroup = TG_MAX;
    Function.ScheduledIndex = INDEX_NONE;
}

void FTickTaskManager::UnregisterAll()
{
    while (!Registered.IsEmpty())
    {
        // Taking the last entry each time means no other entry has to move.
        Unregister(*Registered.Last());
    }
    for (int32 Group = 0; Group < TG_MAX; ++Group)
    {
        Ordered[Group].Reset();
        NumHoles[Group] = 0;
    }
    Links.clear();
    NumDependents.clear();
    NumAwaiting.clear();
    RemovedWithDependents.Reset();
    bDirty = false;
    bGroupChanged = false;
}

void FTickTaskManager::BeginFrame(ELevelTick TickType, float DeltaSeconds, uint64 FrameNumber)
{
    (void)FrameNumber;
    CurrentTickType = TickType;
    CurrentDeltaSeconds = DeltaSeconds;
    // ShouldRun compares this number with LastTickFrame, so a function moved to a later group in
    // mid-frame does not run twice.
    ++CurrentFrame;
    bInFrame = true;
    // A changed group waits for the frame start, so that it does not cause a rebuild between two
    // groups by itself.
    if (bGroupChanged)
    {
        bGroupChanged = false;
        bDirty = true;
    }
    RebuildIfNeeded();
    CompactGroups();
}

void FTickTaskManager::CompactGroups()
{
    for (int32 Group = 0; Group < TG_MAX; ++Group)
    {
        TArray<FTickFunction*>& List = Ordered[Group];
        // A quarter of holes: cheap to walk over, and closing them stays O(1) per removal.
        if (NumHoles[Group] == 0 || NumHoles[Group] * 4 < List.Num())
        {
            continue;
        }
        int32 Kept = 0;
        for (int32 Index = 0; Index < List.Num(); ++Index)
        {
            if (FTickFunction* Function = List[Index])
            {
                Function->ScheduledIndex = Kept;
                // Kept never passes Index, so the list can be packed in place without overwriting
                // an entry still to be read.
                List[Kept++] = Function;
            }
        }
        List.SetNum(Kept, false);
        NumHoles[Group] = 0;
    }
}

void FTickTaskManager::RunGroup(ETickingGroup Group)
{
    if (Group >= TG_NewlySpawned)
    {
        return;
    }
    // While the loop runs, entries may be added or set to null but not shifted: removal leaves
    // holes, and rebuilding and compacting happen outside the walk. The list is indexed anew at
    // each step because an addition may move its storage.
    TArray<FTickFunction*>& List = Ordered[Group];
    // Functions added to this group while it runs wait for the next frame.
    const int32 NumToRun = List.Num();
    const double Now = World ? World->GetTimeSeconds() : 0.0;
    // Tick functions live inside their actors and components, spread over memory, and a run
    // reads the function, the object around it and the target's header: the function's lines are
    // fetched FunctionsAhead places ahead of the one that runs, its target's TargetsAhead places
    // ahead (by then the function, which names the target, is in the cache).
    constexpr int32 FunctionsAhead = 8;
    constexpr int32 TargetsAhead = 4;
    for (int32 Index = 0; Index < NumToRun; ++Index)
    {
        if (Index + FunctionsAhead < NumToRun)
        {
            if (const char* Ahead = reinterpret_cast<const char*>(List[Index + FunctionsAhead]))
            {
                __builtin_prefetch(Ahead);
                __builtin_prefetch(Ahead + 64);
                __builtin_prefetch(Ahead + 128);
            }
        }
        if (Index + TargetsAhead < NumToRun)
        {
            // The null test is for holes, whose target could not be read. The target itself needs
            // none, as a prefetch of an invalid address does not fault.
            if (const FTickFunction* Ahead = List[Index + TargetsAhead])
            {
                __builtin_prefetch(Ahead->CachedTickTarget);
            }
        }
        FTickFunction* Function = List[Index];
        float DeltaTime = CurrentDeltaSeconds;
        if (!Function || !ShouldRun(*Function, DeltaTime))
        {
            continue;
        }
        if (Function->TickGroup != Function->BuiltTickGroup)
        {
            // Written directly while registered: placed anew from the next frame on.
            bGroupChanged = true;
        }
        // All bookkeeping comes before ExecuteTick, which may unregister or destroy the function;
        // it is not touched afterwards. A reset of the last run time made during the tick is
        // thereby kept too.
        Function->LastTickFrame = CurrentFrame;
        Function->LastTickGameTimeSeconds = Now;
        Function->ExecuteTick(DeltaTime, CurrentTickType);
    }
    // Functions registered or reordered during this group take their place in the later groups.
    RebuildIfNeeded();
}

// Says whether a function is due and, for one with an interval, replaces the frame's step by the
// time since its last run. It also advances the cooldown, so it is not a mere query.
bool FTickTaskManager::ShouldRun(FTickFunction& Function, float& OutDeltaTime)
{
    if (!Function.bEnabled || Function.LastTickFrame == CurrentFrame)
    {
        return false;
    }
    const bool bPaused = CurrentTickType == LEVELTICK_PauseTick;
    if (bPaused && !Function.bTickEvenWhenPaused)
    {
        return false;
    }
    // While paused the interval is ignored: a function allowed to tick then runs in each paused
    // frame, and its cooldown stands still.
    if (Function.TickInterval <= 0.0f || bPaused)
    {
        return true;
    }
    // The first run happens at once, with the frame's own step, and starts the interval.
    if (Function.LastTickGameTimeSeconds < 0.0)
    {
        Function.RelativeTickCooldown = Function.TickInterval;
        return true;
    }
    // With an interval of 0.1 and frames of 0.04, the cooldown goes 0.06, 0.02, -0.02, and the
    // function runs with a step of 0.12. Adding the interval leaves 0.08, so the overshoot
    // shortens the next wait and the average rate holds.
    Function.RelativeTickCooldown -= CurrentDeltaSeconds;
    if (Function.RelativeTickCooldown > TickCooldownTolerance)
    {
        return false;
    }
    OutDeltaTime = World ? static_cast<float>(World->GetTimeSeconds() - Function.LastTickGameTimeSeconds)
                         : Function.TickInterval;
    Function.RelativeTickCooldown += Function.TickInterval;
    // A frame of 0.25 takes 0.1 to -0.15, and adding 0.1 still leaves -0.05. Without the reset the
    // debt would pile up over long frames.
    if (Function.RelativeTickCooldown <= TickCooldownTolerance)
    {
        // Frames longer than the interval: tick once and start a fresh interval.
        Function.RelativeTickCooldown = Function.TickInterval;
    }
    return true;
}

void FTickTaskManager::RebuildIfNeeded()
{
    // Removed functions may be destroyed by now, so their addresses serve only as keys. Those
    // whose dependents have left too need no rebuild.
    for (const FTickFunction* Removed : RemovedWithDependents)
    {
        if (NumDependents.count(Removed) > 0)
        {
            bDirty = true;
        }
    }
    RemovedWithDependents.Reset();
    if (bDirty)
    {
        Rebuild();
    }
}

// Splits what a function waits for into functions registered with this manager and all others.
// AddUnique keeps an owner that is named both explicitly and implicitly from being counted twice.
// OutAwaited is added to without being cleared, so the caller must pass it empty.
void FTickTaskManager::CollectPrerequisites(const FTickFunction& Function,
                                            TArray<FTickFunction*>& OutRegistered,
                                            TArray<const FTickFunction*>* OutAwaited) const
{
    OutRegistered.Reset();
    auto Consider = [&](FTickFunction* Other)
    {
        if (!Other || Other == &Function)
        {
            return;
        }
        if (Other->Manager == this)
        {
            OutRegistered.AddUnique(Other);
        }
        else if (OutAwaited)
        {
            OutAwaited->AddUnique(Other);
        }
    };
    for (const FTickPrerequisite& Prerequisite : Function.Prerequisites)
    {
        Consider(Prerequisite.Get());
    }
    Consider(Function.GetImplicitPrerequisite());
}

// Builds links, groups and order anew from Registered. Groups must be settled before anything is
// placed, because a function's place is an index within its final group.
void FTickTaskManager::Rebuild()
{
    bDirty = false;
    const int32 Num = Registered.Num();
    Links.clear();
    NumDependents.clear();
    NumAwaiting.clear();
    RemovedWithDependents.Reset();

    // Registration order is the tie-break everywhere.
    TArray<FTickFunction*> ByRegistration = Registered;
    // Needed because RemoveAtSwap leaves Registered out of order.
    ByRegistration.StableSort([](const FTickFunction& A, const FTickFunction& B)
                              { return A.RegistrationSerial < B.RegistrationSerial; });

    TArray<TArray<FTickFunction*>> Prerequisites;
    Prerequisites.SetNum(Num);
    std::unordered_map<const FTickFunction*, int32> IndexOf;
    IndexOf.reserve(static_cast<SIZE_T>(Num));
    TArray<const FTickFunction*> Awaited;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        FTickFunction* Function = ByRegistration[Index];
        Function->BuiltTickGroup = Function->TickGroup;
        Function->ScheduledGroup = ClampRunnableGroup(Function->TickGroup);
        Function->ScheduledIndex = INDEX_NONE;
        Awaited.Reset();
        CollectPrerequisites(*Function, Prerequisites[Index], &Awaited);
        AddLinks(*Function, Prerequisites[Index], Awaited);
        IndexOf.emplace(Function, Index);
    }

    // A prerequisite in a later group pulls the function into that group.
    for (bool bChanged = true; bChanged;)
    {
        // Repeats until a pass changes nothing, since a raise can travel along a chain. If A waits
        // for B and B for C in group 3, the first pass may raise only B and the second A. Groups
        // only rise and have an upper limit, so this ends even with a cycle.
        bChanged = false;
        for (int32 Index = 0; Index < Num; ++Index)
        {
            FTickFunction* Function = ByRegistration[Index];
            for (const FTickFunction* Prerequisite : Prerequisites[Index])
            {
                if (Prerequisite->ScheduledGroup > Function->ScheduledGroup)
                {
                    Function->ScheduledGroup = Prerequisite->ScheduledGroup;
                    bChanged = true;
                }
            }
        }
    }

    for (int32 Group = 0; Group < TG_MAX; ++Group)
    {
        Ordered[Group].Reset();
        NumHoles[Group] = 0;
    }
    // In registration order, each function's prerequisites are placed before it.
    enum class EVisit : uint8
    {
        New,
        InProgress,
        Placed,
    };
    TArray<EVisit> Visits;
    Visits.Init(EVisit::New, Num);
    TArray<TPair<int32, int32>> Stack; // function, next prerequisite to look at
    for (int32 Root = 0; Root < Num; ++Root)
    {
        if (Visits[Root] != EVisit::New)
        {
            continue;
        }
        Visits[Root] = EVisit::InProgress;
        Stack.Emplace(Root, 0);
        while (!Stack.IsEmpty())
        {
            // Adding to Stack may move its storage, so Top must not be used after an Emplace; its
            // index is copied and its counter advanced before that.
            TPair<int32, int32>& Top = Stack.Last();
            const int32 Index = Top.Key;
            if (Top.Value < Prerequisites[Index].Num())
            {
                const FTickFunction* Prerequisite = Prerequisites[Index][Top.Value++];
                // Cannot miss: the lists hold only functions of this manager, and each of those
                // was entered above.
                const int32 PrerequisiteIndex = IndexOf.at(Prerequisite);
                if (Visits[PrerequisiteIndex] == EVisit::InProgress)
                {
                    // The prerequisite is still waiting further down the stack. The link is
                    // skipped, so the members of a cycle are still placed once each: if A and B
                    // wait for each other and A is visited first, B lands before A.
                    UE_LOG(LogTick, Warning, TEXT("Tick prerequisites form a cycle at %s"),
                           *ByRegistration[Index]->DiagnosticMessage());
                }
                else if (Visits[PrerequisiteIndex] == EVisit::New)
                {
                    Visits[PrerequisiteIndex] = EVisit::InProgress;
                    Stack.Emplace(PrerequisiteIndex, 0);
                }
                continue;
            }
            Visits[Index] = EVisit::Placed;
            FTickFunction* Function = ByRegistration[Index];
            // Reached only when the prerequisites have been looked at. Cycles aside, each of them
            // is now in an earlier group or at a lower index of this one.
            Function->ScheduledIndex = Ordered[Function->ScheduledGroup].Add(Function);
            Stack.Pop(false);
        }
    }
}

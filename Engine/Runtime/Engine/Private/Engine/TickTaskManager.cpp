#include "Engine/TickTaskManager.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Actor.h"

namespace
{
// A cooldown this close to zero counts as due, so that sums of frame steps land on the interval.
constexpr float TickCooldownTolerance = 1.0e-5f;

ETickingGroup ClampRunnableGroup(ETickingGroup Group)
{
    return Group >= TG_NewlySpawned ? TG_LastDemotable : Group;
}
} // namespace

// ---- FTickPrerequisite / FTickFunction ------------------------------------------------------------

FTickFunction* FTickPrerequisite::Get() const
{
    return PrerequisiteObject.Get() ? PrerequisiteTickFunction : nullptr;
}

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

void FTickFunction::UpdateTickIntervalAndCoolDown(float NewTickInterval)
{
    TickInterval = NewTickInterval;
    RelativeTickCooldown = NewTickInterval > 0.0f ? NewTickInterval : 0.0f;
}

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
    if (!IsValid(Target) || Target->IsPendingKillPending())
    {
        return;
    }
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
    Function.RegistrationIndex = Registered.Add(&Function);
    Function.RegistrationSerial = NextSerial++;
    Function.ScheduledGroup = TG_MAX;
    Function.ScheduledIndex = INDEX_NONE;
    Function.LastTickGameTimeSeconds = -1.0;
    Function.RelativeTickCooldown = 0.0f;
    bDirty = true;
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
        Registered.RemoveAtSwap(Index);
        if (Registered.IsValidIndex(Index))
        {
            Registered[Index]->RegistrationIndex = Index;
        }
    }
    if (Function.ScheduledGroup < TG_MAX &&
        Ordered[Function.ScheduledGroup].IsValidIndex(Function.ScheduledIndex))
    {
        // Leaves a hole so that a group being walked keeps its indices; the next build drops it.
        Ordered[Function.ScheduledGroup][Function.ScheduledIndex] = nullptr;
    }
    Function.Manager = nullptr;
    Function.RegistrationIndex = INDEX_NONE;
    Function.ScheduledGroup = TG_MAX;
    Function.ScheduledIndex = INDEX_NONE;
    bDirty = true;
}

void FTickTaskManager::UnregisterAll()
{
    while (!Registered.IsEmpty())
    {
        Unregister(*Registered.Last());
    }
    for (TArray<FTickFunction*>& Group : Ordered)
    {
        Group.Reset();
    }
}

void FTickTaskManager::BeginFrame(ELevelTick TickType, float DeltaSeconds, uint64 FrameNumber)
{
    (void)FrameNumber;
    CurrentTickType = TickType;
    CurrentDeltaSeconds = DeltaSeconds;
    ++CurrentFrame;
    bInFrame = true;
    for (const FTickFunction* Function : Registered)
    {
        if (Function->BuiltTickGroup != Function->TickGroup)
        {
            bDirty = true;
            break;
        }
    }
    RebuildIfNeeded();
}

void FTickTaskManager::RunGroup(ETickingGroup Group)
{
    if (Group >= TG_NewlySpawned)
    {
        return;
    }
    TArray<FTickFunction*>& List = Ordered[Group];
    for (int32 Index = 0; Index < List.Num(); ++Index)
    {
        FTickFunction* Function = List[Index];
        float DeltaTime = CurrentDeltaSeconds;
        if (!Function || !ShouldRun(*Function, DeltaTime))
        {
            continue;
        }
        Function->LastTickFrame = CurrentFrame;
        Function->LastTickGameTimeSeconds = World ? World->GetTimeSeconds() : 0.0;
        Function->ExecuteTick(DeltaTime, CurrentTickType);
    }
    // Functions registered or reordered during this group take their place in the later groups.
    RebuildIfNeeded();
}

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
    if (Function.TickInterval <= 0.0f || bPaused)
    {
        return true;
    }
    if (Function.LastTickGameTimeSeconds < 0.0)
    {
        Function.RelativeTickCooldown = Function.TickInterval;
        return true;
    }
    Function.RelativeTickCooldown -= CurrentDeltaSeconds;
    if (Function.RelativeTickCooldown > TickCooldownTolerance)
    {
        return false;
    }
    OutDeltaTime = World ? static_cast<float>(World->GetTimeSeconds() - Function.LastTickGameTimeSeconds)
                         : Function.TickInterval;
    Function.RelativeTickCooldown += Function.TickInterval;
    if (Function.RelativeTickCooldown <= TickCooldownTolerance)
    {
        // Frames longer than the interval: tick once and start a fresh interval.
        Function.RelativeTickCooldown = Function.TickInterval;
    }
    return true;
}

void FTickTaskManager::RebuildIfNeeded()
{
    if (bDirty)
    {
        Rebuild();
    }
}

void FTickTaskManager::CollectPrerequisites(const FTickFunction& Function,
                                            TArray<FTickFunction*>& OutPrerequisites) const
{
    OutPrerequisites.Reset();
    for (const FTickPrerequisite& Prerequisite : Function.Prerequisites)
    {
        FTickFunction* Other = Prerequisite.Get();
        if (Other && Other->Manager == this && Other != &Function)
        {
            OutPrerequisites.AddUnique(Other);
        }
    }
    FTickFunction* Implicit = Function.GetImplicitPrerequisite();
    if (Implicit && Implicit->Manager == this && Implicit != &Function)
    {
        OutPrerequisites.AddUnique(Implicit);
    }
}

void FTickTaskManager::Rebuild()
{
    bDirty = false;
    const int32 Num = Registered.Num();

    // Registration order is the tie-break everywhere.
    TArray<FTickFunction*> ByRegistration = Registered;
    ByRegistration.StableSort([](const FTickFunction& A, const FTickFunction& B)
                              { return A.RegistrationSerial < B.RegistrationSerial; });

    TArray<TArray<FTickFunction*>> Prerequisites;
    Prerequisites.SetNum(Num);
    for (int32 Index = 0; Index < Num; ++Index)
    {
        FTickFunction* Function = ByRegistration[Index];
        Function->RegistrationIndex = INDEX_NONE;
        Function->BuiltTickGroup = Function->TickGroup;
        Function->ScheduledGroup = ClampRunnableGroup(Function->TickGroup);
        CollectPrerequisites(*Function, Prerequisites[Index]);
    }
    // Registered keeps its own order; refresh the indices it hands out.
    for (int32 Index = 0; Index < Num; ++Index)
    {
        Registered[Index]->RegistrationIndex = Index;
    }

    // A prerequisite in a later group pulls the function into that group.
    for (bool bChanged = true; bChanged;)
    {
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

    for (TArray<FTickFunction*>& Group : Ordered)
    {
        Group.Reset();
    }
    // Within a group: every function after its prerequisites of that group.
    TArray<bool> Emitted;
    Emitted.Init(false, Num);
    TMap<const FTickFunction*, int32> IndexOf;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        IndexOf.Add(ByRegistration[Index], Index);
    }
    int32 NumEmitted = 0;
    while (NumEmitted < Num)
    {
        bool bProgress = false;
        for (int32 Index = 0; Index < Num; ++Index)
        {
            if (Emitted[Index])
            {
                continue;
            }
            FTickFunction* Function = ByRegistration[Index];
            bool bReady = true;
            for (const FTickFunction* Prerequisite : Prerequisites[Index])
            {
                const int32* PrerequisiteIndex = IndexOf.Find(Prerequisite);
                if (PrerequisiteIndex && !Emitted[*PrerequisiteIndex] &&
                    Prerequisite->ScheduledGroup == Function->ScheduledGroup)
                {
                    bReady = false;
                    break;
                }
            }
            if (!bReady)
            {
                continue;
            }
            Emitted[Index] = true;
            ++NumEmitted;
            bProgress = true;
            TArray<FTickFunction*>& Group = Ordered[Function->ScheduledGroup];
            Function->ScheduledIndex = Group.Add(Function);
        }
        if (!bProgress)
        {
            // A cycle: run its first member now and carry on.
            for (int32 Index = 0; Index < Num; ++Index)
            {
                if (!Emitted[Index])
                {
                    FTickFunction* Function = ByRegistration[Index];
                    UE_LOG(LogTick, Warning, TEXT("Tick prerequisites form a cycle at %s"),
                           *Function->DiagnosticMessage());
                    Emitted[Index] = true;
                    ++NumEmitted;
                    TArray<FTickFunction*>& Group = Ordered[Function->ScheduledGroup];
                    Function->ScheduledIndex = Group.Add(Function);
                    break;
                }
            }
        }
    }
}

/*
 * Paces how often branches may run: by a random chance that grows with each failure, by cooldowns
 * after one or more runs, by a counted gate, or once per combat. The condition check reads the
 * pacing state, and the activation and deactivation hooks move it on. That state sits in the
 * tree's node memory, in a state shared through a gameplay tag within a combat room, or, for once
 * per combat, on the enemy. Times are world game seconds, so cooldowns stand still while the game
 * is paused.
 */
#include "Feature/EnemyBehavior/Decorator/BTDPacingDecorators.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/BehaviorTree/SharedBehaviorKeySubsystem.h"
#include "UObject/Reflection.h"

#include <cfloat>
#include <limits>

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;

// The smallest normal single-precision value: a closed-until time at or below it means open.
constexpr double SmallestNormalFloat = double(FLT_MIN);

// The owner is tried first and the component's AI owner second, so a tree component that is not
// owned by a controller still finds its pawn.
APawn* TreePawn(const UBehaviorTreeComponent& OwnerComp)
{
    const AAIController* Controller = Cast<AAIController>(OwnerComp.GetOwner());
    if (!Controller)
    {
        Controller = OwnerComp.GetAIOwner();
    }
    return Controller ? Controller->GetPawn() : nullptr;
}

// Without a world the time is 0, so elapsed time comes out as zero or negative and a running
// cooldown stays closed.
double Now(const UBehaviorTreeComponent& OwnerComp)
{
    const UWorld* World = OwnerComp.GetWorld();
    return World ? World->GetTimeSeconds() : 0.0;
}

// The room's shared state for Key, or null when the node memory is to be used instead.
SharedBehaviorKeyState* FindSharedState(const UBehaviorTreeComponent& OwnerComp, bool bUseGlobalKey,
                                        FGameplayTag Key)
{
    if (!bUseGlobalKey || !Key.IsValid())
    {
        return nullptr;
    }
    const APawn* Pawn = TreePawn(OwnerComp);
    USharedBehaviorKeySubsystem* Keys = Pawn ? USharedBehaviorKeySubsystem::Get(Pawn) : nullptr;
    if (!Keys)
    {
        return nullptr;
    }
    // The state is looked up by room and key together, so equal keys in different rooms do not
    // affect each other. A pawn that is not an enemy uses the entry for a null room. Callers look
    // the state up anew at each use and do not keep the pointer.
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Pawn);
    return &Keys->FindOrAddState(Enemy ? Enemy->GetCombatRoomReference() : nullptr, Key);
}

// At least one decimal: 5 -> "5.0", 2.25 -> "2.25".
FString SecondsText(float Seconds)
{
    return FString::SanitizeFloat(Seconds);
}

FString SharedKeyLine(bool bUseGlobalKey, FGameplayTag Key)
{
    return bUseGlobalKey ? FString::Printf(TEXT("\nShared key: %s"), *Key.ToString()) : FString();
}
} // namespace

// ---- Random ----------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDRandom, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Chance, Edit);
    REFLECT_PROPERTY(Class, Increment, Edit);
    REFLECT_PROPERTY(Class, bUseGlobalKey, Edit);
    REFLECT_PROPERTY(Class, GlobalKey, Edit);
}

UBTDRandom::UBTDRandom()
{
    // With both abort kinds ruled out, the draw happens when a search reaches the node and not
    // through an observer abort.
    bAllowAbortLowerPri = false;
    bAllowAbortChildNodes = false;
}

void UBTDRandom::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory, EBTMemoryInit::Type InitType) const
{
    InitializeNodeMemory<FMemory>(NodeMemory, InitType);
}

// Returns a reference so that the caller's writes land in whichever store is in use. Without a
// shared state NodeMemory is dereferenced, so callers must have checked it for null.
int32& UBTDRandom::Counter(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    if (SharedBehaviorKeyState* Shared = FindSharedState(OwnerComp, bUseGlobalKey, GlobalKey))
    {
        return Shared->FailStreak;
    }
    return reinterpret_cast<FMemory*>(NodeMemory)->FailureCount;
}

// Computes the chance without drawing. With Chance 20 and Increment 15, a streak of 3 gives 65,
// and a streak of 6 gives 110, which is capped at 100. With neither a shared state nor node memory
// the streak counts as 0.
float UBTDRandom::GetEffectiveChance(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    const bool bShared = FindSharedState(OwnerComp, bUseGlobalKey, GlobalKey) != nullptr;
    const int32 Streak = bShared || NodeMemory ? Counter(OwnerComp, NodeMemory) : 0;
    return FMath::Min(Chance + float(Streak) * Increment, 100.0f);
}

// The check has side effects although it is const: every call is a new draw that changes the
// streak. Asking twice is not the same as asking once, and with a shared key it also shifts the
// odds for the others in the room.
bool UBTDRandom::OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController*,
                                           APawn*) const
{
    if (!NodeMemory)
    {
        return false;
    }
    int32& Streak = Counter(OwnerComp, NodeMemory);
    const float Effective = FMath::Min(Chance + float(Streak) * Increment, 100.0f);
    // r lies in [0, 100): a chance of 0 never passes and one of 100 always does.
    const float Draw = float(FMath::Rand() & 0x7FFF) * (100.0f / 32768.0f);
    // The comparison is strict. Masked random bits of 16384 give a draw of 50, which fails a
    // chance of 50 and passes one of 51; the largest draw is just under 100.
    if (Draw < Effective)
    {
        Streak = 0;
        return true;
    }
    // Lowering the value before adding one makes the streak stop at the int32 maximum instead of
    // overflowing.
    Streak = FMath::Min(Streak, std::numeric_limits<int32>::max() - 1) + 1;
    return false;
}

FString UBTDRandom::GetStaticDescription() const
{
    FString Text = FString::Printf(TEXT("Chance: %f"), Chance);
    if (Increment > 0.0f)
    {
        Text += FString::Printf(TEXT("\nIncrement: %f"), Increment);
    }
    return Text + SharedKeyLine(bUseGlobalKey, GlobalKey);
}

// ---- Custom cooldown -----------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDCustomCoolDown, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CoolDownTime, Edit);
    REFLECT_PROPERTY(Class, ExecutionCount, Edit);
}

UBTDCustomCoolDown::UBTDCustomCoolDown()
{
    NodeName = TEXT("CustomCooldown");
    // Leaves None and LowerPriority as abort modes: the end of a cooldown may interrupt other
    // branches, but the decorator does not abort its own.
    bAllowAbortChildNodes = false;
}

void UBTDCustomCoolDown::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    // The tick exists to ask for a new search when the cooldown ends, which None mode does not
    // want. The abort mode is asset data, so this cannot be settled in the constructor.
    bNotifyTick = GetFlowAbortMode() != EBTFlowAbortMode::None;
}

void UBTDCustomCoolDown::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                          EBTMemoryInit::Type InitType) const
{
    // Other init types, such as restoring a subtree, keep the existing memory, so leaving and
    // re-entering a subtree does not restart the cooldown.
    if (InitType != EBTMemoryInit::Initialize)
    {
        return;
    }
    FMemory* Memory = new (NodeMemory) FMemory();
    // Practically zero: a fresh node counts as just used, so it opens once the world has run the
    // cooldown.
    Memory->LastUseTime = std::numeric_limits<double>::min();
    Memory->bCooling = true;
}

bool UBTDCustomCoolDown::OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                   AAIController*, APawn*) const
{
    const FMemory* Memory = reinterpret_cast<const FMemory*>(NodeMemory);
    if (!Memory)
    {
        return false;
    }
    // With CoolDownTime 5 and a last use at 10, the check fails at 14.9 and passes from 15 on.
    // While bCooling is false the time does not matter.
    return !Memory->bCooling || Now(OwnerComp) - Memory->LastUseTime >= double(CoolDownTime);
}

void UBTDCustomCoolDown::OnNodeActivationAI(UBehaviorTreeComponent&, uint8* NodeMemory, AAIController*, APawn*,
                                            FBehaviorTreeSearchData&)
{
    if (FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory))
    {
        // Clearing the flag keeps the check passing while the branch runs and between the runs of
        // a burst. OnNodeDeactivationAI sets it again after the last run.
        Memory->bCooling = false;
    }
}

// ExecutionCount runs make up one burst. With a count of 3, the first two runs raise UseCount to 1
// and 2 and leave the node open; the third starts the cooldown and resets the count. A count of 1
// or less cools down after every run. How the branch ended makes no difference.
void UBTDCustomCoolDown::OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                                              AAIController*, APawn*, FBehaviorTreeSearchData&,
                                              EBTNodeResult::Type)
{
    FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory);
    if (!Memory)
    {
        return;
    }
    Memory->LastUseTime = Now(SearchOwnerComp);
    if (Memory->UseCount < ExecutionCount - 1)
    {
        ++Memory->UseCount;
        return;
    }
    // Lets TickNodeAI ask for one more search when this new cooldown ends.
    Memory->bRestartRequested = false;
    Memory->bCooling = true;
    Memory->UseCount = 0;
}

void UBTDCustomCoolDown::TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController*, APawn*,
                                    float)
{
    FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory);
    if (!Memory || GetFlowAbortMode() == EBTFlowAbortMode::None)
    {
        return;
    }
    // The flag limits this to one request per cooldown. Without it every tick past the end would
    // ask for another search until the branch ran.
    if (!Memory->bRestartRequested && Now(OwnerComp) - Memory->LastUseTime >= double(CoolDownTime))
    {
        Memory->bRestartRequested = true;
        OwnerComp.RequestExecution(this);
    }
}

FString UBTDCustomCoolDown::GetStaticDescription() const
{
    return FString::Printf(TEXT("%s: lock for %.1fs after execution and return %s"),
                           *UBTDecorator::GetStaticDescription(), CoolDownTime,
                           *UBehaviorTreeTypes::DescribeNodeResult(EBTNodeResult::Failed));
}

void UBTDCustomCoolDown::DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                               TArray<FString>& Values) const
{
    const FMemory* Memory = reinterpret_cast<const FMemory*>(NodeMemory);
    if (!Memory || !Memory->bCooling)
    {
        return;
    }
    // With CoolDownTime 5, a last use at 10 and the time at 12, 3 seconds are left. Once the time
    // is up the line is dropped, even though bCooling is still set.
    const double Left = double(CoolDownTime) - (Now(OwnerComp) - Memory->LastUseTime);
    if (Left > 0.0)
    {
        Values.Add(FString::Printf(TEXT("%s in %ss"),
                                   GetFlowAbortMode() != EBTFlowAbortMode::None ? TEXT("restart") : TEXT("unlock"),
                                   *FString::SanitizeFloat(Left)));
    }
}

// ---- Simmer --------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDSimmer, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CoolDownTime, Edit);
    REFLECT_PROPERTY(Class, ExecutionCount, Edit);
    REFLECT_PROPERTY(Class, bUseGlobalKey, Edit);
    REFLECT_PROPERTY(Class, GlobalKey, Edit);
}

UBTDSimmer::UBTDSimmer()
{
    bAllowAbortChildNodes = false;
}

void UBTDSimmer::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory, EBTMemoryInit::Type InitType) const
{
    InitializeNodeMemory<FMemory>(NodeMemory, InitType);
}

SharedBehaviorKeyState* UBTDSimmer::SharedState(const UBehaviorTreeComponent& OwnerComp) const
{
    return FindSharedState(OwnerComp, bUseGlobalKey, GlobalKey);
}

// An ArmedTime of zero or less means no cooldown is armed. Otherwise the node passes once
// CoolDownTime has elapsed, or earlier if its own branch is the one running. With a shared key
// that exception comes from this node's bRunning, so another enemy's armed cooldown does not fail
// a branch already under way.
bool UBTDSimmer::OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController*,
                                           APawn*) const
{
    const FMemory* Memory = reinterpret_cast<const FMemory*>(NodeMemory);
    if (!Memory)
    {
        return false;
    }
    if (const SharedBehaviorKeyState* Shared = SharedState(OwnerComp))
    {
        return Shared->ArmedTime <= 0.0 || Memory->bRunning ||
               Now(OwnerComp) - Shared->ArmedTime >= double(CoolDownTime);
    }
    return Memory->ArmedTime <= 0.0 || !Memory->bCooling ||
           Now(OwnerComp) - Memory->ArmedTime >= double(CoolDownTime);
}

// With a shared key the run is noted in this node's memory and the shared cooldown is left alone,
// so it still holds the other users back. The private cooldown has no other users, so its flag can
// simply be cleared.
void UBTDSimmer::OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory, AAIController*,
                                    APawn*, FBehaviorTreeSearchData&)
{
    FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory);
    if (!Memory)
    {
        return;
    }
    if (SharedState(SearchOwnerComp))
    {
        Memory->bRunning = true;
    }
    else if (Memory->ArmedTime > 0.0)
    {
        Memory->bCooling = false;
    }
}

void UBTDSimmer::OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory, AAIController*,
                                      APawn*, FBehaviorTreeSearchData&, EBTNodeResult::Type)
{
    FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory);
    if (!Memory)
    {
        return;
    }
    Memory->bRunning = false;
    SharedBehaviorKeyState* Shared = SharedState(SearchOwnerComp);
    // From here one piece of logic serves both stores. Under a shared key, runs by different
    // enemies fill the same burst.
    int32& Used = Shared ? Shared->BurstUsed : Memory->UseCount;
    double& Armed = Shared ? Shared->ArmedTime : Memory->ArmedTime;
    // With ExecutionCount 2, the first run leaves the cooldown disarmed and raises the count to 1.
    // The second arms it at the current time and sets the count back to 0.
    if (Used < ExecutionCount - 1)
    {
        Armed = 0.0;
        ++Used;
        return;
    }
    Armed = Now(SearchOwnerComp);
    Memory->bCooling = true;
    Used = 0;
    if (Shared)
    {
        // Published with the shared state. The check in this class goes by the node's own
        // CoolDownTime, so nodes sharing a key but set to different times open at different
        // moments.
        Shared->Cooldown = CoolDownTime;
    }
}

FString UBTDSimmer::GetStaticDescription() const
{
    return FString::Printf(TEXT("Simmer for %s seconds after execution and Cool down count %d"),
                           *SecondsText(CoolDownTime), ExecutionCount) +
           SharedKeyLine(bUseGlobalKey, GlobalKey);
}

// ---- Gate count ----------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDGateCount, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Count, Edit);
    REFLECT_PROPERTY(Class, Duration, Edit);
}

UBTDGateCount::UBTDGateCount()
{
    bAllowAbortLowerPri = false;
    bAllowAbortChildNodes = false;
}

void UBTDGateCount::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                     EBTMemoryInit::Type InitType) const
{
    InitializeNodeMemory<FMemory>(NodeMemory, InitType);
}

// The check also reopens the gate: once the time has passed it writes ClosedUntil back to 0, and
// OnNodeActivationAI counts passes again only after that. The comparison is strict, so a gate
// closed until 15 still fails at exactly 15.
bool UBTDGateCount::OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController*,
                                              APawn*) const
{
    FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory);
    if (!Memory)
    {
        return false;
    }
    if (Memory->ClosedUntil <= SmallestNormalFloat)
    {
        return true;
    }
    if (Now(OwnerComp) > Memory->ClosedUntil)
    {
        Memory->ClosedUntil = 0.0;
        return true;
    }
    return false;
}

void UBTDGateCount::OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory, AAIController*,
                                       APawn*, FBehaviorTreeSearchData&)
{
    FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory);
    if (!Memory || Memory->ClosedUntil > SmallestNormalFloat)
    {
        return;
    }
    // The activation that goes beyond Count still runs and shuts the gate behind it. With Count 2
    // and Duration 5, the third activation, at time 10, closes the gate until 15 and restarts the
    // count.
    if (++Memory->PassCount > Count)
    {
        Memory->PassCount = 0;
        Memory->ClosedUntil = Now(SearchOwnerComp) + double(Duration);
    }
}

FString UBTDGateCount::GetStaticDescription() const
{
    return GetBaseStaticDescription() + TEXT("Count: ") + FString::FromInt(Count) + TEXT("\n") + TEXT("Duration: ") +
           SecondsText(Duration) + TEXT("s");
}

// ---- Once per combat -----------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDOncePerCombat, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Key, Edit);
}

UBTDOncePerCombat::UBTDOncePerCombat()
{
    bAllowAbortChildNodes = false;
}

void UBTDOncePerCombat::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                         EBTMemoryInit::Type InitType) const
{
    InitializeNodeMemory<FMemory>(NodeMemory, InitType);
}

// The tag is preferred, so several nodes with one tag share a single use. Without it the tree's
// path and the node's execution index form a name such as "/Game/Trees/Sample.Sample#7", which
// tells nodes of one tree apart. It is built on first use, because the index is assigned after
// construction, and then cached.
FName UBTDOncePerCombat::GetKeyName() const
{
    if (CachedKeyName.IsNone())
    {
        if (Key.IsValid())
        {
            CachedKeyName = Key.GetTagName();
        }
        else
        {
            const UBehaviorTree* Tree = GetTreeAsset();
            CachedKeyName = FName(*FString::Printf(TEXT("%s#%d"), Tree ? *Tree->GetPathName() : TEXT("None"),
                                                   int32(GetExecutionIndex())));
        }
    }
    return CachedKeyName;
}

// A running branch keeps passing even if another node with the same key is marked used meanwhile.
// A pawn that is not an enemy has no combat record to consult, so it passes every time.
bool UBTDOncePerCombat::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8* NodeMemory, AAIController*,
                                                  APawn* ControlledPawn) const
{
    const FMemory* Memory = reinterpret_cast<const FMemory*>(NodeMemory);
    if (Memory && Memory->bRunning)
    {
        return true;
    }
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    return !Enemy || !Enemy->HasTagBeenUsedThisCombat(GetKeyName());
}

void UBTDOncePerCombat::OnNodeActivationAI(UBehaviorTreeComponent&, uint8* NodeMemory, AAIController*, APawn*,
                                           FBehaviorTreeSearchData&)
{
    if (FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory))
    {
        Memory->bRunning = true;
    }
}

void UBTDOncePerCombat::OnNodeDeactivationAI(UBehaviorTreeComponent&, uint8* NodeMemory, AAIController*,
                                             APawn* ControlledPawn, FBehaviorTreeSearchData&, EBTNodeResult::Type)
{
    FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory);
    // A deactivation without a matching activation must not use up the key.
    if (!Memory || !Memory->bRunning)
    {
        return;
    }
    Memory->bRunning = false;
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn))
    {
        // The use is recorded when the branch ends, not when it starts, and whatever its result: a
        // failed or aborted run counts as the one use.
        Enemy->MarkTagUsedThisCombat(GetKeyName());
    }
}

// The tag is shown when set; the generated fallback name is left out.
FString UBTDOncePerCombat::GetStaticDescription() const
{
    FString Text = GetBaseStaticDescription() + TEXT("Once per combat");
    if (Key.IsValid())
    {
        Text += FString::Printf(TEXT("\nKey: %s"), *Key.ToString());
    }
    return Text;
}

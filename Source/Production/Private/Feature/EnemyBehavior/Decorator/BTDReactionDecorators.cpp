/*
 * Lets an enemy's behavior tree react to hits it takes, to results of its own attacks and to
 * points in its animations. Each working decorator is instanced per tree, binds to events of the
 * enemy and turns them into a flag, a count or a sum that its condition check reads. The counter
 * measure and hits-in-a-row decorators also ask the tree to switch at once through
 * EnemyReaction::RequestSwitch, and their hits expire through FHitCountTimers. The others wait for
 * the next check. Bindings, timers and cached enemies must be released in the matching teardown
 * hook.
 */
#include "Feature/EnemyBehavior/Decorator/BTDReactionDecorators.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/NotifyStateEventName.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/CombatNotify/MontageControl/NotifyAnimationCancel.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyBehavior/Task/BTTPlayExternalMontageBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

#include "../BlackboardKeyResolve.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyReaction, Log, All);

// The values serve as bit positions: EnemyReaction::ModeBitOf shifts 1 by them to test the
// DamageResultMode masks. Renumbering them would change the meaning of saved masks.
IMPLEMENT_ENUM(EDamageResultTypeMode, "/Script/Production")
{
    Enum.Value(EDamageResultTypeMode::None, "None");
    Enum.Value(EDamageResultTypeMode::Hit, "Hit");
    Enum.Value(EDamageResultTypeMode::Blocked, "Blocked");
    Enum.Value(EDamageResultTypeMode::ShieldBlocked, "ShieldBlocked");
    Enum.Value(EDamageResultTypeMode::Missed, "Missed");
}

IMPLEMENT_CLASS(UBTDCounterMeasure, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideCondition, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Conditions, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AdjustedConditions, CPF_BlueprintVisible);
    // Dynamic delegates find their handler by its reflected name, so a handler bound with
    // AddUniqueDynamic has to be registered. This holds for the other handlers below too.
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "Damage", "Result"});
}

IMPLEMENT_CLASS(UBTDHasCounterMeasure, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CounterMeasureType, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UBTDGetHitInARow, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CheckPeriod, Edit);
    REFLECT_PROPERTY(Class, ReceivingDamageCount, Edit);
    REFLECT_PROPERTY(Class, DamageResultMode, Edit);
    REFLECT_PROPERTY(Class, bShouldNegateIfInSuperArmor, Edit);
    REFLECT_PROPERTY(Class, bShouldOnlyCountPlayerDamage, Edit);
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "Damage", "Result"});
}

IMPLEMENT_CLASS(UBTDDamageTakenPeriod, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DamageResultMode, Edit);
    REFLECT_PROPERTY(Class, Period, Edit);
    REFLECT_PROPERTY(Class, DamagedPercent, Edit);
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "Damage", "Result"});
}

IMPLEMENT_CLASS(UBTDGetAttackedByMe, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DamageResolveTypes, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnDamageResult, {"Result"});
}

IMPLEMENT_CLASS(UBTDAnimationCancel, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bSpecificAnimation, Edit);
    REFLECT_PROPERTY(Class, AnimationToCancel, Edit);
    REFLECT_PROPERTY(Class, AnimationCancelMode, Edit);
    REFLECT_PROPERTY(Class, CancelEventName, Edit);
    REFLECT_PROPERTY(Class, bIsCancelOnAnimationEnd, Edit);
    REFLECT_PROPERTY(Class, bCancelOnLoopAnimation, Edit);
    REFLECT_PROPERTY(Class, BlackboardLoopingKey, Edit);
    REFLECT_FUNCTION(Class, OnAnimationEnd, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnAnimationRecovery, {});
    REFLECT_FUNCTION(Class, OnNotifyEventName, {"Notify"});
    REFLECT_FUNCTION(Class, OnNotifyStateAdded, {"NotifyState"});
    REFLECT_FUNCTION(Class, OnNotifyStateRemoved, {"NotifyState"});
}

IMPLEMENT_CLASS(UBTDIsReacting, "/Script/Production") {}

namespace
{
ACharacterAIBase* EnemyOf(const UBehaviorTreeComponent& OwnerComp)
{
    const auto* Controller = Cast<AAIController>(OwnerComp.GetOwner());
    return Controller ? Cast<ACharacterAIBase>(Controller->GetPawn()) : nullptr;
}

// A missing character, mesh or anim instance gives null, so callers need just one test.
UAnimInstance* AnimInstanceOf(const ACharacterBase* Character)
{
    USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    return Mesh ? Mesh->GetAnimInstance() : nullptr;
}

// Subtracts one from Count, never below zero.
void Uncount(int32& Count)
{
    Count = FMath::Max(0, Count - 1);
}
} // namespace

// Translates a damage outcome into its bit in a DamageResultMode mask. The two enums are separate,
// so the mapping is spelled out instead of shifting by Resolve. An outcome without a mode gives 0,
// which matches no mask, and the hit is ignored.
int32 EnemyReaction::ModeBitOf(EDamageResolve Resolve)
{
    switch (Resolve)
    {
    case EDamageResolve::Hit:
        return 1 << int32(EDamageResultTypeMode::Hit);
    case EDamageResolve::Blocked:
        return 1 << int32(EDamageResultTypeMode::Blocked);
    case EDamageResolve::ShieldBlocked:
        return 1 << int32(EDamageResultTypeMode::ShieldBlocked);
    case EDamageResolve::Miss:
        return 1 << int32(EDamageResultTypeMode::Missed);
    default:
        return 0;
    }
}

// Asks for a new search when the abort mode allows it in the tree's present state. LowerPriority
// asks while the decorator's branch is not running, Self while it is, Both in either case and None
// not at all. A null tree is ignored, as callers pass a weak pointer that may have expired.
void EnemyReaction::RequestSwitch(UBehaviorTreeComponent* Tree, const UBTDecorator& Decorator)
{
    if (!Tree)
    {
        return;
    }
    const EBTFlowAbortMode::Type Mode = Decorator.GetFlowAbortMode();
    const bool bActive = Tree->IsExecutingBranch(&Decorator, Decorator.GetChildIndex());
    if ((Mode == EBTFlowAbortMode::LowerPriority && !bActive) ||
        (Mode == EBTFlowAbortMode::Self && bActive) || Mode == EBTFlowAbortMode::Both)
    {
        Tree->RequestExecution(&Decorator);
    }
}

// Schedules OnExpire once and remembers the handle so that ClearAll can cancel it. The weak lambda
// guards Owner, yet it also captures this object by raw pointer, so these timers must live inside
// Owner and die with it.
void FHitCountTimers::Start(UWorld& World, const UObject& Owner, float Seconds, TFunction<void()> OnExpire)
{
    // The callback is built before SetTimer fills in the handle, so it cannot carry the handle to
    // find its own entry. The number stands in for it.
    const uint32 Id = NextId++;
    FTimerHandle Handle;
    // SetTimer treats a rate of zero or less as a request to clear the timer. The small minimum
    // makes a period of 0 expire almost at once instead of leaving the hit counted for good.
    World.GetTimerManager().SetTimer(
        Handle,
        FTimerDelegate::CreateWeakLambda(&Owner,
                                         [this, Id, OnExpire = MoveTemp(OnExpire)]
                                         {
                                             // The entry goes before the callback runs, so the
                                             // list holds only timers still pending if OnExpire
                                             // starts or clears some.
                                             Pending.RemoveAll([Id](const auto& Entry)
                                                               { return Entry.Key == Id; });
                                             OnExpire();
                                         }),
        FMath::Max(Seconds, 0.0001f), false);
    Pending.Add({Id, Handle});
}

// With a null world there is no timer manager to cancel through, and just the records are dropped.
void FHitCountTimers::ClearAll(UWorld* World)
{
    if (World)
    {
        for (auto& [Id, Handle] : Pending)
        {
            World->GetTimerManager().ClearTimer(Handle);
        }
    }
    Pending.Reset();
}

// ---- Counter measure --------------------------------------------------------------------------

UBTDCounterMeasure::UBTDCounterMeasure()
{
    // Counters, timers and the enemy are members, so each running tree needs its own node object.
    // The same holds for the other instanced decorators below.
    bCreateNodeInstance = true;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyProcessed = true;
}

// Listens for the whole life of the instance and not just while relevant, so hits taken during
// other branches count as well. The enemy is cached because teardown must unbind from the one
// bound here.
void UBTDCounterMeasure::OnInstanceCreated(UBehaviorTreeComponent& OwnerComp)
{
    Super::OnInstanceCreated(OwnerComp);
    Enemy = EnemyOf(OwnerComp);
    TreeComponent = &OwnerComp;
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        Owner->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &UBTDCounterMeasure::OnTakeDamage);
    }
}

// Pending timers are cancelled along with the binding, since their callbacks would change the
// counters of a decorator that is going away.
void UBTDCounterMeasure::OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp)
{
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        Owner->OnEventCharacterTakeDamage.RemoveDynamic(this, &UBTDCounterMeasure::OnTakeDamage);
    }
    Enemy.Reset();
    PendingTimers.ClearAll(GetWorld());
    Super::OnInstanceDestroyed(OwnerComp);
}

// Works on a copy, so capping CheckPeriod leaves the authored conditions as they were. The node's
// own list is used when overriding, or when there is no enemy to supply one. HitCounters runs
// parallel to AdjustedConditions, so the two must be sized together.
void UBTDCounterMeasure::PrepareConditions()
{
    const ACharacterAIBase* Owner = Enemy.Get();
    AdjustedConditions = bOverrideCondition || !Owner ? Conditions : Owner->GetCounterMeasures();
    for (CounterMeasureCondition& Condition : AdjustedConditions)
    {
        Condition.CheckPeriod = FMath::Min(Condition.CheckPeriod, MaxCheckPeriod);
    }
    HitCounters.Init(0, AdjustedConditions.Num());
    bCounterMeasureFired = false;
    bConditionsPrepared = true;
}

bool UBTDCounterMeasure::Counts(const CounterMeasureCondition& Condition, const DamageResult& Result) const
{
    if (Condition.bShouldNegateIfInSuperArmor && Result.bIsSuperArmorHit)
    {
        return false;
    }
    // Here the outcome's own value is the bit position, unlike the masks read through ModeBitOf.
    // An outcome with value 2 needs bit 4 set in DamageResolveFlags.
    if ((uint32(Condition.DamageResolveFlags) & (1u << uint32(Result.Resolve))) == 0)
    {
        return false;
    }
    // A listed tag counts when the hit holds it or a tag below it.
    return !Condition.bCheckHitTags || Result.HitTags.HasAny(Condition.HitTags);
}

// Each matching hit raises the condition's counter and schedules its own removal after
// CheckPeriod. With a count of 3 and a period of 2, hits at 0, 1 and 1.5 seconds fire the measure.
// Hits at 0, 1 and 2.5 do not, because the first has expired at 2. A killing hit is ignored.
void UBTDCounterMeasure::OnTakeDamage(const FHitResult&, const DamageProperty&, const DamageResult& Result)
{
    UWorld* World = GetWorld();
    if (!World || Result.bIsDead)
    {
        return;
    }
    // Prepared on the first hit that gets here, not when the instance is created, so the enemy's
    // counter measures are read at that moment.
    if (!bConditionsPrepared)
    {
        PrepareConditions();
    }
    for (int32 Index = 0; Index < AdjustedConditions.Num(); ++Index)
    {
        const CounterMeasureCondition& Condition = AdjustedConditions[Index];
        if (!Counts(Condition, Result))
        {
            continue;
        }
        // The first condition in list order to reach its count wins. The break means later
        // conditions do not count this hit, and the deciding hit gets no expiry timer.
        if (++HitCounters[Index] >= Condition.ReceivingDamageCount)
        {
            bCounterMeasureFired = true;
            break;
        }
        PendingTimers.Start(*World, *this, Condition.CheckPeriod,
                            [this, Index]
                            {
                                // The counters can be rebuilt between the hit and its expiry, so
                                // the index is tested again before use.
                                if (HitCounters.IsValidIndex(Index))
                                {
                                    Uncount(HitCounters[Index]);
                                }
                            });
    }
    // The flag stays set until the branch is next activated, so each further hit that gets this
    // far repeats the request, even if it matched no condition.
    if (bCounterMeasureFired)
    {
        EnemyReaction::RequestSwitch(TreeComponent.Get(), *this);
    }
}

// All three are needed: conditions exist, the decorator is relevant, and a count was reached. A
// measure that fires while the decorator is irrelevant is kept and passes once it becomes
// relevant.
bool UBTDCounterMeasure::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                   APawn*) const
{
    return bConditionsPrepared && bIsRelevant && bCounterMeasureFired;
}

void UBTDCounterMeasure::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    bIsRelevant = true;
}

void UBTDCounterMeasure::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    bIsRelevant = false;
}

void UBTDCounterMeasure::OnNodeActivationAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                            FBehaviorTreeSearchData&)
{
    bIsActive = true;
    if (bConditionsPrepared)
    {
        // The measure is spent as its branch starts: the next one needs a full count of new hits.
        HitCounters.Init(0, AdjustedConditions.Num());
        bCounterMeasureFired = false;
    }
}

void UBTDCounterMeasure::OnNodeDeactivationAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                              FBehaviorTreeSearchData&, EBTNodeResult::Type)
{
    bIsActive = false;
    // Hits still waiting to expire are dropped when the branch ends, so their timers cannot lower
    // counts made afterwards.
    PendingTimers.ClearAll(GetWorld());
}

// ---- Has counter measure ----------------------------------------------------------------------

bool UBTDHasCounterMeasure::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                      APawn* ControlledPawn) const
{
    const auto* Owner = Cast<ACharacterAIBase>(ControlledPawn);
    // A null pawn or one that is not an enemy fails. The match is for one exact type.
    return Owner && Owner->GetCountermeasureType() == CounterMeasureType;
}

FString UBTDHasCounterMeasure::GetStaticDescription() const
{
    return GetBaseStaticDescription() +
           StaticEnum<EAICounterMeasureType>()->GetNameStringByValue(int64(CounterMeasureType));
}

// ---- Hit in a row -----------------------------------------------------------------------------

UBTDGetHitInARow::UBTDGetHitInARow()
{
    bCreateNodeInstance = true;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyProcessed = true;
}

void UBTDGetHitInARow::OnInstanceCreated(UBehaviorTreeComponent& OwnerComp)
{
    Super::OnInstanceCreated(OwnerComp);
    Enemy = EnemyOf(OwnerComp);
    TreeComponent = &OwnerComp;
    // Caps the period on this instance; the node in the tree asset keeps its authored value.
    CheckPeriod = FMath::Min(CheckPeriod, UBTDCounterMeasure::MaxCheckPeriod);
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        Owner->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &UBTDGetHitInARow::OnTakeDamage);
    }
}

void UBTDGetHitInARow::OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp)
{
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        Owner->OnEventCharacterTakeDamage.RemoveDynamic(this, &UBTDGetHitInARow::OnTakeDamage);
    }
    Enemy.Reset();
    PendingTimers.ClearAll(GetWorld());
    Super::OnInstanceDestroyed(OwnerComp);
}

// Count and timers must be cleared together. A timer left over from an old hit would take away a
// newer one.
void UBTDGetHitInARow::ResetCount()
{
    HitCount = 0;
    PendingTimers.ClearAll(GetWorld());
}

// Counts a hit that passes every filter and lets it expire after CheckPeriod. Hits during the
// decorator's own branch are ignored, so a reaction does not build up its own repeat. Hits while
// it is not relevant are counted, but no switch is requested for them.
void UBTDGetHitInARow::OnTakeDamage(const FHitResult&, const DamageProperty& Damage,
                                    const DamageResult& Result)
{
    if (Result.bIsDead || bIsActive || (bShouldNegateIfInSuperArmor && Result.bIsSuperArmorHit))
    {
        return;
    }
    // The damage owner itself must be a player character; a null owner or one of another class is
    // not counted.
    if (bShouldOnlyCountPlayerDamage && !Cast<ACharacterPlayerBase>(Damage.DamageOwner.Get()))
    {
        return;
    }
    if ((DamageResultMode & EnemyReaction::ModeBitOf(Result.Resolve)) == 0)
    {
        return;
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    ++HitCount;
    // With CheckPeriod 2, hits at 0, 1 and 1.8 give a count of 3, which falls to 2 at time 2.
    // Every hit runs its own timer, so the window slides instead of restarting.
    PendingTimers.Start(*World, *this, CheckPeriod, [this] { Uncount(HitCount); });
    if (bIsRelevant && HitCount >= ReceivingDamageCount)
    {
        EnemyReaction::RequestSwitch(TreeComponent.Get(), *this);
    }
}

bool UBTDGetHitInARow::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                 APawn*) const
{
    // Activation sets the count to zero, so bIsActive has to keep the check passing. Without it
    // the branch would fail its own condition as soon as it started.
    return bIsRelevant && (bIsActive || HitCount >= ReceivingDamageCount);
}

void UBTDGetHitInARow::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    bIsRelevant = true;
}

void UBTDGetHitInARow::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    bIsRelevant = false;
    // Hits from this relevant span must not open the branch the next time the decorator is
    // reached.
    ResetCount();
}

void UBTDGetHitInARow::OnNodeActivationAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                          FBehaviorTreeSearchData&)
{
    bIsActive = true;
    ResetCount();
}

void UBTDGetHitInARow::OnNodeDeactivationAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                            FBehaviorTreeSearchData&, EBTNodeResult::Type)
{
    bIsActive = false;
    ResetCount();
}

// ---- Damage taken in a period -----------------------------------------------------------------

UBTDDamageTakenPeriod::UBTDDamageTakenPeriod()
{
    bCreateNodeInstance = true;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyProcessed = true;
}

// Every relevant span starts a fresh measurement: clock, samples and sum go back to zero before
// the enemy is bound. The enemy is taken from the current pawn each time, and OnCeaseRelevantAI
// unbinds that same one.
void UBTDDamageTakenPeriod::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                               APawn* ControlledPawn)
{
    ElapsedTime = 0.0f;
    DamageSamples.Reset();
    DamagedFraction = 0.0f;
    Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        Owner->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &UBTDDamageTakenPeriod::OnTakeDamage);
    }
}

void UBTDDamageTakenPeriod::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        Owner->OnEventCharacterTakeDamage.RemoveDynamic(this, &UBTDDamageTakenPeriod::OnTakeDamage);
    }
}

// Damage that opened the branch is used up here, so the next opening needs new damage. The clock
// keeps running, because only differences between sample times matter.
void UBTDDamageTakenPeriod::OnNodeActivationAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                               FBehaviorTreeSearchData&)
{
    DamageSamples.Reset();
    DamagedFraction = 0.0f;
}

void UBTDDamageTakenPeriod::OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp)
{
    DamageSamples.Reset();
    Super::OnInstanceDestroyed(OwnerComp);
}

void UBTDDamageTakenPeriod::TickNodeAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                       float DeltaSeconds)
{
    ElapsedTime += DeltaSeconds;
}

// Turns a hit into a share of the pool it drained and sums the shares within Period. A plain hit
// is measured against hit points, a block against guard points and a shield block against shield
// points. Shares of different pools are added: 10 of 200 hit points and 30 of 150 guard points
// give 0.05 + 0.2 = 0.25.
void UBTDDamageTakenPeriod::OnTakeDamage(const FHitResult&, const DamageProperty&, const DamageResult& Result)
{
    const ACharacterAIBase* Owner = Enemy.Get();
    if (!Owner || Result.bIsDead)
    {
        return;
    }
    float Damage = 0.0f;
    float Max = 0.0f;
    switch (Result.Resolve)
    {
    case EDamageResolve::Hit:
        Damage = Result.HitPointDamage;
        Max = Owner->GetMaxHitPoint();
        break;
    case EDamageResolve::Blocked:
        Damage = Result.GuardPointDamage;
        Max = Owner->GetMaxGuardPoint();
        break;
    case EDamageResolve::ShieldBlocked:
        Damage = Result.GuardPointDamage;
        Max = Owner->GetMaxShieldPoint();
        break;
    default:
        return;
    }
    if ((DamageResultMode & EnemyReaction::ModeBitOf(Result.Resolve)) == 0)
    {
        return;
    }
    // Written as a negation so that a NaN maximum is caught along with zero and negative ones. The
    // sample is still added, with a share of 0, which avoids the division.
    if (!(Max > 0.0f))
    {
        UE_LOG(LogEnemyReaction, Warning,
               TEXT("%s: %s has no %s points to measure the damage by; the hit counts 0"), *GetName(),
               *Owner->GetName(), *UEnum::GetValueAsString(Result.Resolve));
    }
    DamageSamples.Add({ElapsedTime, Max > 0.0f ? Damage / Max : 0.0f});
    // The window runs back from the newest sample.
    const float Newest = DamageSamples.Last().Key;
    // With Period 3 and samples stamped 1, 2 and 5, the limit is 2: the first is dropped and the
    // second, exactly on the limit, stays.
    DamageSamples.RemoveAll([this, Newest](const TPair<float, float>& Sample)
                            { return Sample.Key < Newest - Period; });
    // Summed afresh instead of subtracting what expired, so rounding errors do not pile up.
    DamagedFraction = 0.0f;
    for (const TPair<float, float>& Sample : DamageSamples)
    {
        DamagedFraction += Sample.Value;
    }
}

bool UBTDDamageTakenPeriod::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                      APawn*) const
{
    // The sum is a fraction and the setting a percentage: 0.25 meets a DamagedPercent of 25, since
    // equality passes. A setting of 0 passes without any damage. Samples age out when a new hit
    // arrives, so between hits the result stays as it was.
    return DamagedPercent <= DamagedFraction * 100.0f;
}

// ---- Attacked by me ---------------------------------------------------------------------------

UBTDGetAttackedByMe::UBTDGetAttackedByMe()
{
    bCreateNodeInstance = true;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyProcessed = true;
}

// Starts with no result, so hits landed before this relevant span do not count. The cached enemy
// is kept while it is valid and replaced by the current pawn once it is not.
void UBTDGetAttackedByMe::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                             APawn* ControlledPawn)
{
    bAttacked = false;
    if (!Enemy.IsValid())
    {
        Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    }
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        Owner->OnEventDamageResult.AddUniqueDynamic(this, &UBTDGetAttackedByMe::OnDamageResult);
    }
}

void UBTDGetAttackedByMe::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    bAttacked = false;
    if (ACharacterAIBase* Owner = Enemy.Get())
    {
        Owner->OnEventDamageResult.RemoveDynamic(this, &UBTDGetAttackedByMe::OnDamageResult);
    }
}

void UBTDGetAttackedByMe::OnDamageResult(const DamageResult& Result)
{
    // A matching result latches the flag, and a later result that does not match leaves it set.
    // The bit position is the outcome's own value, as in UBTDCounterMeasure::Counts.
    if ((uint32(DamageResolveTypes) & (1u << uint32(Result.Resolve))) != 0)
    {
        bAttacked = true;
    }
}

bool UBTDGetAttackedByMe::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                    APawn*) const
{
    return bAttacked;
}

// ---- Animation cancel -------------------------------------------------------------------------

UBTDAnimationCancel::UBTDAnimationCancel()
{
    bCreateNodeInstance = true;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyProcessed = true;
    BlackboardLoopingKey.SelectedKeyName = FName(TEXT("BlackboardLoopingKey"));
    BlackboardLoopingKey.AddBoolFilter();
}

void UBTDAnimationCancel::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    // The key is chosen by name, while lookups use an ID that depends on the tree's blackboard, so
    // it is resolved once the asset is known.
    EnemyBehavior::ResolveNamedKeys(*this, {&BlackboardLoopingKey});
}

// Binds just the handlers that the chosen modes need, so an event from an unselected mode cannot
// set the flag. Permission to cancel starts as false: a window that opened before the decorator
// became relevant is not noticed.
void UBTDAnimationCancel::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                             APawn* ControlledPawn)
{
    bCancelAllowed = false;
    if (!Enemy.IsValid())
    {
        Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    }
    ACharacterAIBase* Owner = Enemy.Get();
    if (!Owner)
    {
        return;
    }
    if (HasMode(int32(EAnimationCancelMode::CancelOnRecovery)))
    {
        Owner->OnEventAnimationRecovery.AddUniqueDynamic(this, &UBTDAnimationCancel::OnAnimationRecovery);
    }
    if (HasMode(int32(EAnimationCancelMode::CancelOnNotifyEventName)))
    {
        Owner->OnAnimNotifyTriggered.AddUniqueDynamic(this, &UBTDAnimationCancel::OnNotifyEventName);
    }
    if (HasMode(int32(EAnimationCancelMode::CancelOnNotify)) ||
        HasMode(int32(EAnimationCancelMode::CancelOnNotifyStateEventName)))
    {
        Owner->OnAnimNotifyStateAdded.AddUniqueDynamic(this, &UBTDAnimationCancel::OnNotifyStateAdded);
        Owner->OnAnimNotifyStateRemoved.AddUniqueDynamic(this, &UBTDAnimationCancel::OnNotifyStateRemoved);
    }
    if (UAnimInstance* AnimInstance = bIsCancelOnAnimationEnd ? AnimInstanceOf(Owner) : nullptr)
    {
        AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &UBTDAnimationCancel::OnAnimationEnd);
    }
}

void UBTDAnimationCancel::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    bCancelAllowed = false;
    Unbind();
}

// Removes every handler whatever the mode, as removing one that was not bound does nothing. This
// way it need not repeat the mode tests of OnBecomeRelevantAI.
void UBTDAnimationCancel::Unbind()
{
    ACharacterAIBase* Owner = Enemy.Get();
    if (!Owner)
    {
        return;
    }
    Owner->OnEventAnimationRecovery.RemoveDynamic(this, &UBTDAnimationCancel::OnAnimationRecovery);
    Owner->OnAnimNotifyTriggered.RemoveDynamic(this, &UBTDAnimationCancel::OnNotifyEventName);
    Owner->OnAnimNotifyStateAdded.RemoveDynamic(this, &UBTDAnimationCancel::OnNotifyStateAdded);
    Owner->OnAnimNotifyStateRemoved.RemoveDynamic(this, &UBTDAnimationCancel::OnNotifyStateRemoved);
    if (UAnimInstance* AnimInstance = AnimInstanceOf(Owner))
    {
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &UBTDAnimationCancel::OnAnimationEnd);
    }
}

bool UBTDAnimationCancel::IsWatchedAnimationPlaying() const
{
    const ACharacterAIBase* Owner = Enemy.Get();
    if (!Owner)
    {
        return false;
    }
    // Without a specific animation, or with none assigned, any animation will do. The answer is
    // then true even when no montage is playing.
    if (!bSpecificAnimation || !AnimationToCancel)
    {
        return true;
    }
    const UAnimInstance* AnimInstance = AnimInstanceOf(Owner);
    return AnimInstance && AnimInstance->Montage_IsPlaying(AnimationToCancel);
}

// Compares the ended montage directly, because IsWatchedAnimationPlaying would no longer find it
// playing. Being interrupted counts the same as finishing.
void UBTDAnimationCancel::OnAnimationEnd(UAnimMontage* Montage, bool)
{
    if (Enemy.IsValid() && (!bSpecificAnimation || !AnimationToCancel || Montage == AnimationToCancel))
    {
        bCancelAllowed = true;
    }
}

void UBTDAnimationCancel::OnAnimationRecovery()
{
    if (IsWatchedAnimationPlaying())
    {
        bCancelAllowed = true;
    }
}

void UBTDAnimationCancel::OnNotifyEventName(UAnimNotify* Notify)
{
    if (!IsWatchedAnimationPlaying())
    {
        return;
    }
    if (const auto* Named = Cast<UNotifyEventName>(Notify))
    {
        // Every named notify decides afresh: the wanted name grants the cancel, and a later notify
        // with another name takes it back. Notifies of other classes leave the flag alone.
        bCancelAllowed = Named->GetEventName() == CancelEventName;
    }
}

// Opens the cancel window when a matching notify state begins. CancelOnNotifyStateEventName goes
// by the state's event name and leaves the flag alone for unnamed states. CancelOnNotify goes by
// class, and a state of another class sets the flag to false.
void UBTDAnimationCancel::OnNotifyStateAdded(UAnimNotifyState* NotifyState)
{
    if (!IsWatchedAnimationPlaying())
    {
        return;
    }
    if (HasMode(int32(EAnimationCancelMode::CancelOnNotifyStateEventName)))
    {
        if (const auto* Named = Cast<UNotifyStateEventName>(NotifyState))
        {
            bCancelAllowed = Named->GetEventName() == CancelEventName;
        }
    }
    if (HasMode(int32(EAnimationCancelMode::CancelOnNotify)))
    {
        bCancelAllowed = Cast<UNotifyAnimationCancel>(NotifyState) != nullptr;
    }
}

// Closes the window when the state that can open it ends; the end of an unrelated state must not.
// If the watched animation is no longer playing the flag is left as it is.
void UBTDAnimationCancel::OnNotifyStateRemoved(UAnimNotifyState* NotifyState)
{
    if (!bCancelAllowed || !IsWatchedAnimationPlaying())
    {
        return;
    }
    if (HasMode(int32(EAnimationCancelMode::CancelOnNotifyStateEventName)))
    {
        const auto* Named = Cast<UNotifyStateEventName>(NotifyState);
        if (Named && Named->GetEventName() == CancelEventName)
        {
            bCancelAllowed = false;
        }
    }
    if (HasMode(int32(EAnimationCancelMode::CancelOnNotify)) && Cast<UNotifyAnimationCancel>(NotifyState))
    {
        bCancelAllowed = false;
    }
}

// Looks at three grounds in turn: cancel at any time, a looping flag on the blackboard, and the
// permission gathered from events. The first two are read live at each check, and the last is what
// the handlers left behind.
bool UBTDAnimationCancel::OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                                    APawn*) const
{
    const bool bAnyTime = HasMode(int32(EAnimationCancelMode::CancelAnyTime));
    // As content has it: cancelling at any time is honoured only for a specific animation.
    if (bAnyTime && bSpecificAnimation && IsWatchedAnimationPlaying())
    {
        return true;
    }
    // The blackboard is consulted when any-time cancelling is off, and an unset key skips it. A
    // false or missing value does not refuse the cancel; it falls through to the event flag.
    if (!bAnyTime && bCancelOnLoopAnimation && Enemy.IsValid() && BlackboardLoopingKey.IsSet())
    {
        const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
        if (Blackboard && Blackboard->GetValueAsBool(BlackboardLoopingKey.GetSelectedKeyID()))
        {
            return true;
        }
    }
    return bCancelAllowed;
}

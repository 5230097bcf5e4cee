// Decorators that let an enemy react to what happens to it: counter-measure conditions over the
// hits it takes, hits in a row, damage taken within a period, its own hits' results, the moments
// its animation may be cancelled, and the two fixed answers (has-counter-measure, is-reacting).
//
// Rules a caller must know:
// - DamageResultMode bits (EDamageResultTypeMode, bit 1 << mode): a received Hit tests 0x2,
//   Blocked 0x4, ShieldBlocked 0x10, Miss 0x100; every other outcome is ignored. A hit that killed
//   the enemy is never counted.
// - The counting decorators (counter measure, hit in a row) keep each counted hit for its period
//   with a one-shot timer on the world's timer manager; when a count fires they ask the tree to
//   re-plan for their branch, only when the abort mode fits the branch's state (LowerPriority with
//   the branch inactive, Self with it active, or Both).
// - The counter measure listens from its instance's creation, so hits count while it is not
//   relevant; it fires only while relevant.
// - Attacked-by-me and the animation cancel answer their latch (the inverse setting is the base's).
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "Feature/EnemyAI/CounterMeasureCondition.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UAnimMontage;
class UAnimNotify;
class UAnimNotifyState;
class UBehaviorTreeComponent;
class UWorld;
struct FHitResult;

enum class EDamageResultTypeMode : uint8
{
    None = 0,
    Hit = 1,
    Blocked = 2,
    ShieldBlocked = 4,
    Missed = 8,
};
DECLARE_ENUM(EDamageResultTypeMode)

namespace EnemyReaction
{
// The DamageResultMode bit of a received outcome; 0 for the outcomes these nodes ignore.
PRODUCTION_API int32 ModeBitOf(EDamageResolve Resolve);
// Asks Tree to re-plan for Decorator when its abort mode fits the branch's state (see above).
PRODUCTION_API void RequestSwitch(UBehaviorTreeComponent* Tree, const UBTDecorator& Decorator);
} // namespace EnemyReaction

// One-shot timers that each undo one counted hit when their period runs out.
struct PRODUCTION_API FHitCountTimers
{
    // Starts a timer of Seconds whose expiry runs OnExpire and forgets the timer.
    void Start(UWorld& World, const UObject& Owner, float Seconds, TFunction<void()> OnExpire);
    void ClearAll(UWorld* World);
    int32 Num() const { return Pending.Num(); }

private:
    TArray<TPair<uint32, FTimerHandle>> Pending;
    uint32 NextId = 0;
};

class PRODUCTION_API UBTDCounterMeasure : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDCounterMeasure, UBTDecoratorBase)
public:
    // The most seconds a counted hit stays counted.
    static constexpr float MaxCheckPeriod = 20.0f;

    UBTDCounterMeasure();

    bool bOverrideCondition = false;
    TArray<CounterMeasureCondition> Conditions;
    // The conditions in use, prepared on the first hit.
    TArray<CounterMeasureCondition> AdjustedConditions;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;
    void OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp) override;
    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);

    const TArray<int32>& GetHitCounters() const { return HitCounters; }
    bool HasFired() const { return bCounterMeasureFired; }

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn,
                            FBehaviorTreeSearchData& SearchData) override;
    void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                              AAIController* OwnerController, APawn* ControlledPawn,
                              FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;

private:
    void PrepareConditions();
    bool Counts(const CounterMeasureCondition& Condition, const DamageResult& Result) const;

    bool bConditionsPrepared = false;
    bool bIsActive = false;
    bool bIsRelevant = false;
    bool bCounterMeasureFired = false;
    TArray<int32> HitCounters;
    FHitCountTimers PendingTimers;
    TWeakObjectPtr<ACharacterAIBase> Enemy;
    TWeakObjectPtr<UBehaviorTreeComponent> TreeComponent;
};

class PRODUCTION_API UBTDHasCounterMeasure : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasCounterMeasure, UBTDecoratorBase)
public:
    EAICounterMeasureType CounterMeasureType = EAICounterMeasureType::None;

    FString GetStaticDescription() const override;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
};

class PRODUCTION_API UBTDGetHitInARow : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDGetHitInARow, UBTDecoratorBase)
public:
    UBTDGetHitInARow();

    float CheckPeriod = 4.0f;
    int32 ReceivingDamageCount = 3;
    int32 DamageResultMode = 0;
    bool bShouldNegateIfInSuperArmor = true;
    bool bShouldOnlyCountPlayerDamage = false;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;
    void OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp) override;
    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);

    int32 GetHitCount() const { return HitCount; }

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn,
                            FBehaviorTreeSearchData& SearchData) override;
    void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                              AAIController* OwnerController, APawn* ControlledPawn,
                              FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;

private:
    void ResetCount();

    bool bIsActive = false;
    bool bIsRelevant = false;
    int32 HitCount = 0;
    FHitCountTimers PendingTimers;
    TWeakObjectPtr<ACharacterAIBase> Enemy;
    TWeakObjectPtr<UBehaviorTreeComponent> TreeComponent;
};

class PRODUCTION_API UBTDDamageTakenPeriod : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDDamageTakenPeriod, UBTDecoratorBase)
public:
    UBTDDamageTakenPeriod();

    int32 DamageResultMode = 0;
    float Period = 0.0f;
    float DamagedPercent = 0.0f;

    void OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp) override;
    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);

    float GetDamagedFraction() const { return DamagedFraction; }

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn,
                            FBehaviorTreeSearchData& SearchData) override;
    void TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;

private:
    TWeakObjectPtr<ACharacterAIBase> Enemy;
    // (time, fraction of the enemy's points) per counted hit, oldest first.
    TArray<TPair<float, float>> DamageSamples;
    float ElapsedTime = 0.0f;
    float DamagedFraction = 0.0f;
};

class PRODUCTION_API UBTDGetAttackedByMe : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDGetAttackedByMe, UBTDecoratorBase)
public:
    UBTDGetAttackedByMe();

    int32 DamageResolveTypes = 0;

    void OnDamageResult(const DamageResult& Result);
    bool IsLatched() const { return bAttacked; }

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;

private:
    bool bAttacked = false;
    TWeakObjectPtr<ACharacterAIBase> Enemy;
};

class PRODUCTION_API UBTDAnimationCancel : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDAnimationCancel, UBTDecoratorBase)
public:
    UBTDAnimationCancel();

    bool bSpecificAnimation = false;
    UAnimMontage* AnimationToCancel = nullptr;
    // Bit 1 << EAnimationCancelMode value.
    int32 AnimationCancelMode = 0;
    FName CancelEventName;
    bool bIsCancelOnAnimationEnd = true;
    bool bCancelOnLoopAnimation = true;
    FBlackboardKeySelector BlackboardLoopingKey;

    void InitializeFromAsset(UBehaviorTree& Asset) override;
    void OnAnimationEnd(UAnimMontage* Montage, bool bInterrupted);
    void OnAnimationRecovery();
    void OnNotifyEventName(UAnimNotify* Notify);
    void OnNotifyStateAdded(UAnimNotifyState* NotifyState);
    void OnNotifyStateRemoved(UAnimNotifyState* NotifyState);

    bool IsCancelAllowed() const { return bCancelAllowed; }

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;

private:
    bool HasMode(int32 Mode) const { return (uint32(AnimationCancelMode) & (1u << uint32(Mode))) != 0; }
    // A valid enemy that, with bSpecificAnimation and AnimationToCancel set, plays it.
    bool IsWatchedAnimationPlaying() const;
    void Unbind();

    TWeakObjectPtr<ACharacterAIBase> Enemy;
    bool bCancelAllowed = false;
};

// Never passes unless inverted.
class PRODUCTION_API UBTDIsReacting : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsReacting, UBTDecoratorBase)
};

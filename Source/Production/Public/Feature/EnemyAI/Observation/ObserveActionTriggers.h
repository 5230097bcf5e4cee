// The trigger events of the observe-action trees: AND / OR over child triggers, and latches set by
// a watched event: hits the enemy took (by outcome, any hit, by counted hit tags), results of the
// enemy's own hits on others, and its player target's relevant actions.
//
// Rules a caller must know:
// - A latch goes from false to true only in a handler, while the node is observing; only
//   ResetTriggerCount clears it (a logic node passes the reset on to its children).
// - Hit events are bound at StartObserving (the enemy's OnDamageReceived, or OnAttackHit for the
//   target variant) and the relevant-action event at BindObservedEvents, to the enemy's attacking
//   target when that target has one (the player). A binding is made only while the handle is
//   empty; unbinding empties it even when the bound object is gone.
// - The modifier is consulted on every observed event before the event's own test, so a chance
//   rolls once per event.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/EnemyAI/Observation/ObserveActionBase.h"
#include "Feature/EnemyAI/Observation/ObserveActionComposites.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "GameplayTagContainer.h"

struct FHitResult;

class PRODUCTION_API UObserveActionTriggerLogic : public UObserveActionTriggerBase
{
    DECLARE_CLASS(UObserveActionTriggerLogic, UObserveActionTriggerBase)
public:
    TArray<UObserveActionTriggerBase*> Triggers;

    OBSERVE_ACTION_FORWARDING_OVERRIDES
};

class PRODUCTION_API UObserveActionTriggerLogicAnd : public UObserveActionTriggerLogic
{
    DECLARE_CLASS(UObserveActionTriggerLogicAnd, UObserveActionTriggerLogic)
public:
    bool IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                     APawn* Pawn) const override;
    FString GetDescription() const override;
};

class PRODUCTION_API UObserveActionTriggerLogicOr : public UObserveActionTriggerLogic
{
    DECLARE_CLASS(UObserveActionTriggerLogicOr, UObserveActionTriggerLogic)
public:
    bool IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                     APawn* Pawn) const override;
    FString GetDescription() const override;
};

class PRODUCTION_API UObserveActionTriggerEvent : public UObserveActionTriggerBase
{
    DECLARE_CLASS(UObserveActionTriggerEvent, UObserveActionTriggerBase)
public:
    UObserveActionTriggerModifierBase* Modifier = nullptr;
    FDelegateHandle ObservedEventHandle;
    bool bTriggered = false;

    void StartObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn) override;
    void StopObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn) override;
    void ResetTriggerCount() override;
    bool IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                     APawn* Pawn) const override;
    // True without a modifier, else the modifier's condition.
    virtual bool CheckModifier() const;

    // The handler of the hit event the trigger watches (nothing by default).
    virtual void OnTriggerDamageResolve(const FHitResult& HitResult, const DamageProperty& Damage,
                                        const DamageResult& Result);

protected:
    // The hit event of the observer this trigger listens to from StartObserving; none by default.
    virtual FOnCharacterHitEvent* GetObservedHitEvent(ACharacterBase& Observer) const;
    // The event's description followed by " With " and the modifier's, when there is one.
    FString WithModifier(const FString& Text) const;
};

// Fires when the enemy takes a hit whose outcome is flagged.
class PRODUCTION_API UObserveActionTriggerDamageResolveOwner : public UObserveActionTriggerEvent
{
    DECLARE_CLASS(UObserveActionTriggerDamageResolveOwner, UObserveActionTriggerEvent)
public:
    int32 DamageResolveFlags = 0;

    void OnTriggerDamageResolve(const FHitResult& HitResult, const DamageProperty& Damage,
                                const DamageResult& Result) override;
    FString GetDescription() const override;

protected:
    FOnCharacterHitEvent* GetObservedHitEvent(ACharacterBase& Observer) const override;
};

// Fires when one of the enemy's own hits on another ends with a flagged outcome.
class PRODUCTION_API UObserveActionTriggerDamageResolveTarget : public UObserveActionTriggerDamageResolveOwner
{
    DECLARE_CLASS(UObserveActionTriggerDamageResolveTarget, UObserveActionTriggerDamageResolveOwner)
public:
    FString GetDescription() const override;

protected:
    FOnCharacterHitEvent* GetObservedHitEvent(ACharacterBase& Observer) const override;
};

class PRODUCTION_API UObserveActionTriggerTakeAnyHit : public UObserveActionTriggerEvent
{
    DECLARE_CLASS(UObserveActionTriggerTakeAnyHit, UObserveActionTriggerEvent)
public:
    bool bCheckAttackDamageGreaterThanZero = true;
    bool bCheckDamageResolveShouldNotMiss = true;

    void OnTriggerDamageResolve(const FHitResult& HitResult, const DamageProperty& Damage,
                                const DamageResult& Result) override;
    FString GetDescription() const override;

protected:
    FOnCharacterHitEvent* GetObservedHitEvent(ACharacterBase& Observer) const override;
};

// Counts every explicit tag of every hit taken while observing; fires when the counts pass.
class PRODUCTION_API UObserveActionTriggerHitTagsCount : public UObserveActionTriggerEvent
{
    DECLARE_CLASS(UObserveActionTriggerHitTagsCount, UObserveActionTriggerEvent)
public:
    bool bCheckAttackDamageGreaterThanZero = true;
    bool bCheckDamageResolveShouldNotMiss = true;
    // Shown in the description only.
    TArray<FName> HitNames;
    FGameplayTagContainer HitTags;
    int32 StackCount = 1;
    ECompositeOperation Operation = ECompositeOperation::GreaterEqual;
    ECompositeFlagsLogic FlagsLogic = ECompositeFlagsLogic::Or;
    TMap<FGameplayTag, uint16> HitTagCounts;

    void ResetTriggerCount() override;
    void OnTriggerDamageResolve(const FHitResult& HitResult, const DamageProperty& Damage,
                                const DamageResult& Result) override;
    FString GetDescription() const override;

protected:
    FOnCharacterHitEvent* GetObservedHitEvent(ACharacterBase& Observer) const override;

private:
    bool EvaluateHitTagCounts() const;
};

// Fires when the enemy's player target performs a flagged relevant action.
class PRODUCTION_API UObserveActionTriggerRelevantAction : public UObserveActionTriggerEvent
{
    DECLARE_CLASS(UObserveActionTriggerRelevantAction, UObserveActionTriggerEvent)
public:
    int32 RelevantActionFlags = 0;

    void BindObservedEvents(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                            APawn* Pawn) override;
    void UnbindObservedEvents(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                              APawn* Pawn) override;
    void OnTriggerRelevantAction(EPlayerRelevantAction Action);
    FString GetDescription() const override;

private:
    TWeakObjectPtr<ACharacterBase> BoundTarget;
};

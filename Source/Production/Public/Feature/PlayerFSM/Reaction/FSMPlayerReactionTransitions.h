// The transitions that take the player into its reactions.
//
// UFSMPlayerDamageResolveTransition: taken at once when a hit the active state resolved ends in
// one of its Resolves (the hurt on Hit, the guard break on GuardBreak, ...).
// UFSMPlayerReviveTransition: taken once a revive charge caught a lethal hit (the revive is
// claimed) and the player's current state type is none of BlockedStates.
//
// Rules a caller must know:
// - It switches its evaluation off when its source state becomes active; only the player's
//   take-damage event takes it, inside that event.
// - A lethal hit never takes it (the death transition follows from IsDead), nor, unless
//   bTakeOnSuperArmorHit is set, a hit that super armour absorbed.
// - The revive transition is evaluated only after the revive's claim or a change of the player's
//   state type found its condition true: a claim during a pair animation waits for the next type.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
struct FHitResult;

class PRODUCTION_API UFSMPlayerDamageResolveTransition : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerDamageResolveTransition, UFSMPlayerTransitionBase)
public:
    UFSMPlayerDamageResolveTransition();

    TArray<EDamageResolve> Resolves = {EDamageResolve::Hit};
    bool bTakeOnSuperArmorHit = false;

    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);

protected:
    bool CanEnterTransition_Implementation() const override { return true; }
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;

private:
    TWeakObjectPtr<ACharacterPlayerBase> DamagePlayer;
};

class PRODUCTION_API UFSMPlayerReviveTransition : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerReviveTransition, UFSMPlayerTransitionBase)
public:
    TArray<EFSMPlayerStateType> BlockedStates = {EFSMPlayerStateType::PairAnimation,
                                                 EFSMPlayerStateType::SmokedStun};

    // Opens or closes the transition on its condition (its arguments are not read).
    void HandlePlayerStateTypeChanged(EFSMPlayerStateType CurrentType, EFSMPlayerStateType PrevType);
    // The player exists, its revive is claimed and its state type is not blocked.
    bool CanEnter() const;

protected:
    bool CanEnterTransition_Implementation() const override { return CanEnter(); }
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;

private:
    void HandleReviveEvent();

    TWeakObjectPtr<ACharacterPlayerBase> RevivePlayer;
    FDelegateHandle ReviveEventHandle;
};

// The transitions that take the player into its reactions.
//
// UFSMPlayerDamageResolveTransition: taken at once when a hit the active state resolved ends in
// one of its Resolves (the hurt on Hit, the guard break on GuardBreak, ...).
//
// Rules a caller must know:
// - It switches its evaluation off when its source state becomes active; only the player's
//   take-damage event takes it, inside that event.
// - A lethal hit never takes it (the death transition follows from IsDead), nor, unless
//   bTakeOnSuperArmorHit is set, a hit that super armour absorbed.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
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

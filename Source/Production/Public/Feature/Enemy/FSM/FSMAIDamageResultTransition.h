// UFSMAIDamageResultTransition: the transition content uses for the outcomes of a hit that have no
// transition of their own (Hit, GuardBreak, ShieldBreak, a killing hit). Like the block transition
// it never evaluates on its own: it is taken at once when the enemy's take-damage event carries a
// result it accepts.
//
// Rules a caller must know:
// - Resolves lists the resolves that take it; an empty set takes any resolve.
// - bOnDeath: when set, only a hit that killed the enemy takes it; when off, a killing hit never
//   does, so a Hit edge and a death edge from the same state never compete.
// - Subclasses with their own rule (the block transition) override AcceptsResult.
#pragma once

#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UFSMAIDamageResultTransition : public UFSMAITransitionBase
{
    DECLARE_CLASS(UFSMAIDamageResultTransition, UFSMAITransitionBase)
public:
    UFSMAIDamageResultTransition();

    TSet<EDamageResolve> Resolves;
    bool bOnDeath = false;

    // Whether a hit with this result takes the transition.
    virtual bool AcceptsResult(const DamageResult& Result) const;
    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);

protected:
    bool CanEnterTransition_Implementation() const override { return true; }
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;

private:
    TWeakObjectPtr<ACharacterAIBase> DamageEnemy;
};

/*
 * Listens to an enemy's damage event and evaluates the transition when a result matches both the
 * death flag and the resolve list. Initialization binds the handler and shutdown removes it
 * through the weakly remembered enemy, so the two must come in pairs.
 */
#include "Feature/Enemy/FSM/FSMAIDamageResultTransition.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

namespace
{
const FName OnTakeDamageName(TEXT("OnTakeDamage"));
} // namespace

IMPLEMENT_CLASS(UFSMAIDamageResultTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Resolves, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bOnDeath, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "Damage", "Result"}, FUNC_None);
    REFLECT_FUNCTION(Class, AcceptsResult, {"Result"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UFSMAIDamageResultTransition::UFSMAIDamageResultTransition()
{
    bCanEvaluate = false;
}

bool UFSMAIDamageResultTransition::AcceptsResult(const DamageResult& Result) const
{
    // An empty list accepts every resolve, but the death flag must still match: with bOnDeath
    // false, a killing hit is refused even when its resolve is listed.
    return Result.bIsDead == bOnDeath && (Resolves.IsEmpty() || Resolves.Contains(Result.Resolve));
}

void UFSMAIDamageResultTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    // Taken only from the damage event (the node's flag follows the instance's from here on).
    SetCanEvaluate(false);
    if (ACharacterAIBase* Enemy = GetAICharacter())
    {
        DamageEnemy = Enemy;
        Enemy->OnEventCharacterTakeDamage.__Internal_AddUniqueDynamic(
            this, &UFSMAIDamageResultTransition::OnTakeDamage, OnTakeDamageName);
    }
}

void UFSMAIDamageResultTransition::OnTransitionShutdown_Implementation()
{
    // The enemy remembered at binding is used rather than a fresh lookup, so the removal reaches
    // the same delegate.
    if (ACharacterAIBase* Enemy = DamageEnemy.Get())
    {
        Enemy->OnEventCharacterTakeDamage.Remove(this, OnTakeDamageName);
    }
    DamageEnemy.Reset();
    Super::OnTransitionShutdown_Implementation();
}

void UFSMAIDamageResultTransition::OnTakeDamage(const FHitResult&, const DamageProperty&,
                                                const DamageResult& Result)
{
    if (AcceptsResult(Result))
    {
        EvaluateFromManuallyBoundEvent();
    }
}

#include "Feature/PlayerFSM/Reaction/FSMPlayerReactionTransitions.h"

#include "Engine/HitResult.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

namespace
{
const FName OnTakeDamageName(TEXT("OnTakeDamage"));
} // namespace

IMPLEMENT_CLASS(UFSMPlayerDamageResolveTransition, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Resolves, Edit);
    REFLECT_PROPERTY(Class, bTakeOnSuperArmorHit, Edit);
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "Damage", "Result"}, FUNC_None);
}

// ---- UFSMPlayerDamageResolveTransition ----------------------------------------------------------

UFSMPlayerDamageResolveTransition::UFSMPlayerDamageResolveTransition()
{
    bCanEvaluate = false;
}

void UFSMPlayerDamageResolveTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    // Taken only from the damage event (the node's flag follows the instance's from here on).
    SetCanEvaluate(false);
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        DamagePlayer = Player;
        Player->OnEventCharacterTakeDamage.__Internal_AddUniqueDynamic(
            this, &UFSMPlayerDamageResolveTransition::OnTakeDamage, OnTakeDamageName);
    }
}

void UFSMPlayerDamageResolveTransition::OnTransitionShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = DamagePlayer.Get())
    {
        Player->OnEventCharacterTakeDamage.Remove(this, OnTakeDamageName);
    }
    DamagePlayer.Reset();
    Super::OnTransitionShutdown_Implementation();
}

void UFSMPlayerDamageResolveTransition::OnTakeDamage(const FHitResult&, const DamageProperty&,
                                                     const DamageResult& Result)
{
    if (Result.bIsDead || (Result.bIsSuperArmorHit && !bTakeOnSuperArmorHit) ||
        !Resolves.Contains(Result.Resolve))
    {
        return;
    }
    EvaluateFromManuallyBoundEvent();
}

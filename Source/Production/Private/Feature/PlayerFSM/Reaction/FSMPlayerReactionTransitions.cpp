/*
 * Opens two transitions out of player events instead of constant polling. The damage transition
 * asks for evaluation when a hit's outcome is one of its configured resolves. The revive
 * transition switches its own evaluation on or off whenever the revive event fires or the player's
 * state type changes. Both remember the player they bound to and unbind from that same one on
 * shutdown.
 */
#include "Feature/PlayerFSM/Reaction/FSMPlayerReactionTransitions.h"

#include "Engine/HitResult.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

namespace
{
// Dynamic delegates call their target by function name, so these strings have to match the
// reflected functions below. The same names are used again to remove the bindings.
const FName OnTakeDamageName(TEXT("OnTakeDamage"));
const FName HandlePlayerStateTypeChangedName(TEXT("HandlePlayerStateTypeChanged"));
} // namespace

IMPLEMENT_CLASS(UFSMPlayerDamageResolveTransition, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Resolves, Edit);
    REFLECT_PROPERTY(Class, bTakeOnSuperArmorHit, Edit);
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "Damage", "Result"}, FUNC_None);
}

IMPLEMENT_CLASS(UFSMPlayerReviveTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BlockedStates, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, HandlePlayerStateTypeChanged, {"CurrentType", "PrevType"}, FUNC_None);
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
    // Death always rules the transition out, and an empty Resolves matches nothing. Example: a
    // super armor hit with a listed resolve is ignored while bTakeOnSuperArmorHit is false and
    // goes through when it is true.
    if (Result.bIsDead || (Result.bIsSuperArmorHit && !bTakeOnSuperArmorHit) ||
        !Resolves.Contains(Result.Resolve))
    {
        return;
    }
    EvaluateFromManuallyBoundEvent();
}

// ---- UFSMPlayerReviveTransition -----------------------------------------------------------------

bool UFSMPlayerReviveTransition::CanEnter() const
{
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    // A claimed revive alone is not enough: while the current state type is blocked, the
    // transition stays shut.
    return Player && Player->IsReviveClaimed() && !BlockedStates.Contains(Player->GetCurrentStateType());
}

void UFSMPlayerReviveTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        RevivePlayer = Player;
        if (FSimpleMulticastDelegate* Revive = Player->GetReviveEvent())
        {
            // This event is a native delegate, removed by handle, while the state type event is
            // removed by object and name; shutdown therefore needs the handle kept.
            ReviveEventHandle = Revive->AddUObject(this, &UFSMPlayerReviveTransition::HandleReviveEvent);
        }
        Player->OnPlayerStateTypeChangedEvent.__Internal_AddUniqueDynamic(
            this, &UFSMPlayerReviveTransition::HandlePlayerStateTypeChanged,
            HandlePlayerStateTypeChangedName);
    }
    // Checked once right away, because a revive claimed before the binding would raise no further
    // event here.
    SetCanEvaluate(CanEnter());
}

void UFSMPlayerReviveTransition::OnTransitionShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = RevivePlayer.Get())
    {
        if (FSimpleMulticastDelegate* Revive = Player->GetReviveEvent();
            Revive && ReviveEventHandle.IsValid())
        {
            Revive->Remove(ReviveEventHandle);
        }
        Player->OnPlayerStateTypeChangedEvent.Remove(this, HandlePlayerStateTypeChangedName);
    }
    ReviveEventHandle.Reset();
    RevivePlayer.Reset();
    Super::OnTransitionShutdown_Implementation();
}

void UFSMPlayerReviveTransition::HandlePlayerStateTypeChanged(EFSMPlayerStateType, EFSMPlayerStateType)
{
    // Ignores the event's arguments and asks the player again. Example: a revive claimed in a
    // blocked state leaves evaluation off, and the later change to an allowed state turns it on
    // here.
    SetCanEvaluate(CanEnter());
}

void UFSMPlayerReviveTransition::HandleReviveEvent()
{
    SetCanEvaluate(CanEnter());
}

/*
 * Supplies the heavy attack's montage to the combo base, where a null result ends the attack, and
 * lets a transition pass only while the player's heavy charge is at Progressing or a later value.
 */
#include "Feature/PlayerFSM/Attack/FSMPlayerHeavyAttackComboState.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerHeavyAttackComboState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
}

IMPLEMENT_CLASS(UFSMPlayerHeavyChargeTransition, "/Script/Production") {}

void UFSMPlayerHeavyAttackComboState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    CharacterPlayer = GetPlayerCharacter();
    bRetainSprinting = true;
}

UAnimMontageInfo* UFSMPlayerHeavyAttackComboState::GetAnimMontage() const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    return Player ? Player->NextLightAttackAnimation(ELightAttackType::HeavyAttack) : nullptr;
}

bool UFSMPlayerHeavyChargeTransition::CheckAdditionalCondition() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    // The comparison relies on the order of EPlayerChargeState, so a value inserted after
    // Progressing would pass as well.
    return Owner && Owner->HeavyChargeState >= EPlayerChargeState::Progressing;
}

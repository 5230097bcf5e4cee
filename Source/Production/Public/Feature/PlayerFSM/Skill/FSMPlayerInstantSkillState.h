// The instant (guard) skills, equipped in two slots and performed by holding Defend and pressing a
// skill input, and the two montage states that take their montage from the player.
//
// UFSMPlayerInstantSkillTransition takes the press while Defend is held (not right after a parry
// unless bCanEnterAfterParry) and enters when the slot is unlocked and holds an instant skill.
//
// UFSMPlayerInstantSkillState picks the montage by the qi bar's answer to the skill's cost and the
// player's hit points, and sets the active qi cost the montage's consume notify takes:
// - bCanFail and too little qi: the overheat montage as a failed attempt, cost 0;
// - a critically cracked bar: the player's instant-skill fail montage, cost 0;
// - otherwise the skill: the default montage, or when overheating the overheat montage (the
//   critical-overheat one at 1 hit point or less, or with "Passive_DisableOverheat").
// Its end switches the overheat off, tells slot -1 and clears the qi-cost preview.
//
// UFSMPlayerJumpSkill and UFSMSpiritRush play the player's jump-skill and spirit-rush montages.
#pragma once

#include "CoreMinimal.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"

class PRODUCTION_API UFSMPlayerInstantSkillTransition : public UFSMInputTransitionBase
{
    DECLARE_CLASS(UFSMPlayerInstantSkillTransition, UFSMInputTransitionBase)
public:
    int32 SkillSlotIndex = 0;
    EPlayerInputAction InputAction = EPlayerInputAction::HeavyAttack;
    bool bCanEnterAfterParry = false;

    void OnGuardTriggered(const FInputActionInstance& Instance);
    void OnGuardReleased(const FInputActionInstance& Instance);
    void OnActionPressed(const FInputActionInstance& Instance);

    bool IsDefendHeld() const { return bDefendHeld; }
    bool IsPressed() const { return bPressed; }

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override;

private:
    // The source state is active, or the input buffer admits the input.
    bool IsInputAdmitted() const;

    bool bDefendHeld = false;
    bool bPressed = false;
    FInputHandlerId GuardTriggeredHandle;
    FInputHandlerId GuardReleasedHandle;
    FInputHandlerId ActionHandle;
};

class PRODUCTION_API UFSMPlayerInstantSkillState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerInstantSkillState, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerInstantSkillState();

    bool IsOverheatPlay() const { return bOverheat; }
    bool IsCriticalOverheatPlay() const { return bCriticalOverheat; }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    // The montage to play (null: the state ends at once).
    UAnimMontage* ChooseMontage();

    bool bOverheat = false;
    bool bCriticalOverheat = false;
};

class PRODUCTION_API UFSMPlayerJumpSkill : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerJumpSkill, UFSMPlayerAnimMontageState)
protected:
    void OnStateInitialized_Implementation() override;
};

class PRODUCTION_API UFSMSpiritRush : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMSpiritRush, UFSMPlayerAnimMontageState)
protected:
    void OnStateInitialized_Implementation() override;
};

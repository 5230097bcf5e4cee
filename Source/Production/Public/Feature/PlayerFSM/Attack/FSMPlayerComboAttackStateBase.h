// UFSMPlayerComboAttackStateBase: the base of the player's ground combo attacks. Each entry asks
// the state for the next attack (GetAnimMontage: the animation chooser knows the previous montage,
// the target and the player's context), refreshes the soft-lock target first, lets the sword
// stance prepare for the montage, then either moves the player to its target (a move-to-target
// info) or plays it; OnComboMontageStarted follows. The content graph chains combo states with
// input transitions, so a combo advances by entering a combo state again.
//
// Rules a caller must know:
// - Every request counts up the play serial; a stance answer or a montage end of an older request
//   (or one that arrives after the state ended) is ignored.
// - No montage, a refused move or a refused stance ends the state's animation at once (logged
//   for a missing montage).
// - End stops a sprint and a running move to the target.
#pragma once

#include "CoreMinimal.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "Logging/LogMacros.h"

class UAnimMontageInfo;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogPlayerCombo, Log, All);

class PRODUCTION_API UFSMPlayerComboAttackStateBase : public UFSMPlayerStateNodeBase,
                                                      public IPlayAnimationState
{
    DECLARE_CLASS(UFSMPlayerComboAttackStateBase, UFSMPlayerStateNodeBase)
public:
    bool bIsMovingToTarget = false;

    // The attack to play; none here.
    virtual UAnimMontageInfo* GetAnimMontage() const { return nullptr; }
    // The attack has started (played, or its move to the target began); nothing here.
    virtual void OnComboMontageStarted(UAnimMontageInfo* Info) { (void)Info; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

    // One combo step: soft-lock refresh, the chooser's montage, the stance, then move or play.
    void PlayComboStep();
    // Ends the state's animation when the play of Serial is still the current one.
    void NotifyAnimationEndedFor(int32 Serial);

private:
    void StartComboMontage(UAnimMontageInfo* Info, int32 Serial);
};

// The Cindervane strike: the follow-up the player may throw during a Cindervane window of another
// attack (or a hit-driven window of the player). Its montage (the light-attack chooser's burning
// light attack) carries the notifies that ignite the sword and start the Cindervane buff; the state
// itself does not touch the buff.
//
// UFSMCindervaneTransition records a press of its input during either window (any time in easy
// mode). A press outside both windows (not in easy mode) blocks the strike until the source state
// is entered again. Out of an ignite skill the strike also needs "Passive_PSV_A_3_3", and a window
// opening there forgets an earlier press.
//
// UFSMPlayerCindervaneState plays the strike and announces the relevant action Cindervane when the
// player reports that the strike took effect.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"

class PRODUCTION_API UFSMCindervaneTransition : public UFSMInputTransitionBase
{
    DECLARE_CLASS(UFSMCindervaneTransition, UFSMInputTransitionBase)
public:
    static constexpr const TCHAR* DisableBurstStrikePassive = TEXT("Passive_DisableBurstStrike");
    static constexpr const TCHAR* FromIgniteSkillPassive = TEXT("Passive_PSV_A_3_3");

    EPlayerInputAction InputAction = EPlayerInputAction::HeavyAttack;
    bool bIsEasyMode = false;
    bool bCheckDisableBurstStrike = false;

    void OnTriggerred(const FInputActionInstance& Instance);

    bool IsTriggered() const { return bTriggered; }
    bool IsMissed() const { return bMissed; }
    bool IsFromIgniteSkill() const { return bFromIgniteSkill; }
    bool HasSeenHitWindow() const { return bHitWindowSeen; }

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override;

private:
    void HandleCindervaneWindow(bool bOpen);
    void HandleHitWindow(bool bOpen);
    void Unbind();

    bool bTriggered = false;
    bool bMissed = false;
    bool bInWindow = false;
    bool bInHitWindow = false;
    bool bFromIgniteSkill = false;
    bool bHitWindowSeen = false;
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;
    FDelegateHandle WindowHandle;
    FDelegateHandle HitWindowHandle;
    FInputHandlerId InputHandle;
};

class PRODUCTION_API UFSMPlayerCindervaneState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerCindervaneState, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerCindervaneState();

    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    void HandleCindervaneActivated(bool bActivated);
    void Unbind();

    FDelegateHandle ActivatedHandle;
};

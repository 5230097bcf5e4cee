// UFSMPlayerGuardState: the player's ground guard while Defend is held. Hits are resolved by the
// shared guard decision (IPlayerGuardableState); a block, deflect or parry sets the sub-state and
// picks a reaction that plays at the next update. Releasing Defend lowers the guard after the
// iron-guard row's delay; the state then announces its animation end, which the transitions out
// of it wait for.
//
// UFSMPlayerIronGuardToOtherState: an input transition out of the guard state that opens only in
// the sub-states of its AllowSubStates bit mask (and, when asked, only once Defend is released).
//
// Rules a caller must know:
// - Every hook and handler does nothing once the player is gone.
// - A press during a block or deflect reaction that followed a release opens a fresh parry window
//   (the Defend hold time restarts); a press during a parry does nothing.
// - The Defend release is subscribed with the trigger event None (the input proxy delivers it when
//   the action completes or is canceled).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/PlayerFSM/Guard/PlayerGuardableState.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimMontage;
class UAnimMontageInfo;
struct FInputActionInstance;

class PRODUCTION_API UFSMPlayerGuardState : public UFSMPlayerStateNodeBase,
                                            public IPlayerGuardableState,
                                            public IPlayAnimationState
{
    DECLARE_CLASS(UFSMPlayerGuardState, UFSMPlayerStateNodeBase)
public:
    // No end: the guard stays up while the count-down holds this.
    static constexpr float GuardUpTimeRemaining = 3.4028235e38f;

    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
    EFSMPlayerGuardSubState GuardSubState = EFSMPlayerGuardSubState::GuardUp;
    uint8 SavedRootMotionMode = 0;
    float GuardDownDelay = 0.0f;
    float GuardDownTimeRemaining = 0.0f;
    bool bDefendReleasedDuringReaction = false;
    bool bReturnToGuardUp = false;
    FInputHandlerId DefendStartedHandle;
    FInputHandlerId DefendCompletedHandle;
    TWeakObjectPtr<UAnimMontageInfo> PendingDefensiveAnimation;
    DamageProperty LastDamageProperty;

    EFSMPlayerStateType GetPlayerStateType() const override { return EFSMPlayerStateType::Guarding; }
    bool CanParry() const override { return true; }
    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                       DamageResult& Result) override;

    void OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted);
    void OnDefendActionStarted(const FInputActionInstance& Instance);
    void OnDefendActionCompleted(const FInputActionInstance& Instance);

    // The push-back direction of the pending reaction, from the last guarded hit.
    FVector GetPushBackDirection() const;

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    void SetGuardSubState(EFSMPlayerGuardSubState SubState);
    void EnterGuardUp();
    void StartLoweringGuard();
    // Plays the pending reaction; without one, whether the player plays any montage.
    bool PlayPendingDefensiveAnimation();
    bool IsReacting() const;

    FGuid ReactionPlayID;
};

class PRODUCTION_API UFSMPlayerIronGuardToOtherState : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMPlayerIronGuardToOtherState, UFSMInputTransition)
public:
    // Bit N stands for the sub-state of value N.
    uint32 AllowSubStates = 0;
    bool bShouldReleaseDefendAction = false;

    bool CheckAdditionalCondition() const override;
};

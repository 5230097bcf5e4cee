// The state bases of the player's grounded and airborne states in which the quick shot (and, in
// the air, the guard) are available: idle, aim, jump, floating and others derive from them.
// They carry their tuning fields; the quick-shot input, its montage choice, the palm charge and
// the air guard are added by the states' own work.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/Player/PlayerDataRows.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimMontage;
struct FInputActionInstance;

class PRODUCTION_API UFSMPlayerQuickShotBase : public UFSMPlayerStateNodeBase
{
    DECLARE_CLASS(UFSMPlayerQuickShotBase, UFSMPlayerStateNodeBase)
public:
    // The input action of the quick shot.
    EPlayerInputAction ActionKey = EPlayerInputAction::RightTrigger;
    // Turn rate while the palm charges.
    float ChargeRotationRate = 10.0f;
    TWeakObjectPtr<ACharacterPlayerBase> Player;
    // Seconds before a new quick shot may start (counted down by the quick shot's update).
    float StartDelay = 0.0f;

protected:
    void OnStateInitialized_Implementation() override;
};

// The airborne states' guard: Defend raises it (state type Guarding), its release lowers it
// after the guard-down delay (at once for a delay not above 2^-23); a reaction montage that ends
// leaves the player Guarding while Defend is held, else Idle.
class PRODUCTION_API UFSMPlayerAirGuardableQuickShotStateBase : public UFSMPlayerQuickShotBase
{
    DECLARE_CLASS(UFSMPlayerAirGuardableQuickShotStateBase, UFSMPlayerQuickShotBase)
public:
    TWeakObjectPtr<ACharacterPlayerBase> CachedPlayer;

    void OnInputActionStarted(const FInputActionInstance& InputActionInstance);
    void OnInputActionReleased(const FInputActionInstance& InputActionInstance);
    void OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted);
    void ClearGuardDownTimer();
    float GetGuardDownDelay() const { return GuardDownDelay; }
    bool IsGuardDownPending() const { return GuardDownTimerHandle.IsValid(); }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateShutdown_Implementation() override;

    // The player's guard tuning as it was at initialise.
    ::IronGuardProperties GuardProperties;
    float GuardDownDelay = 0.1f;
    FTimerHandle GuardDownTimerHandle;

private:
    void GuardDown();

    FInputHandlerId DefendStartedHandle;
    FInputHandlerId DefendReleasedHandle;
};

// The state bases of the player's grounded and airborne states in which the quick shot (and, in
// the air, the guard) are available: idle, aim, jump, floating and others derive from them.
//
// UFSMPlayerQuickShotBase runs the quick shot: a press of ActionKey (or entering the state through
// an input transition on RightTrigger) fires a shot whose montage follows the player's qi-bar
// status for the shot's cost (Normal, an overheating Crack, a failing CriticalCrack). With the palm
// selected on the ground and the qi covering its first level, the press starts a charge instead:
// the level climbs once per QiPalmChargeInterval while the qi covers the next level, and the
// release fires the highest level the qi still covers. These states never spend qi; the shot
// montages' notifies do.
//
// Rules a caller must know:
// - A tracked shot (the palm's charge and its release, an ordinary palm shot on the ground) holds
//   one count of the player's PreventInputMovement notify counter until the shot ends; only the
//   tracked montage's end (or the animation-cancel window) ends it.
// - StartDelay blocks new shots while it is above 2^-23 s; only the aim state and the idle after
//   aiming set it.
// - Falling without qi and without overheat fires nothing.
// - Input subscriptions and the cancel-window binding live from initialise to shutdown.
// - A derived state that does not run this base's update calls UpdateQuickShot itself.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/Player/PlayerDataRows.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/PlayerFSM/Guard/PlayerGuardableState.h"
#include "Misc/Guid.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimMontage;
class UAnimMontageInfo;
class UAudioComponent;
struct FInputActionInstance;

// 2^-23: a start delay at or below it no longer blocks a shot.
inline constexpr float QuickShotDelayEpsilon = 1.1920929e-7f;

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

    void OnInputQuickShot(const FInputActionInstance& InputActionInstance);
    void OnInputQuickShotEnd(const FInputActionInstance& InputActionInstance);
    void OnMontageEnded(UAnimMontage* Montage, bool bInterrupted);

    // Called after a shot that fires (not a failing one); nothing here.
    virtual void OnAfterQuickShot() {}
    // Whether this is the aim state.
    virtual bool IsAimState() const { return false; }

    bool IsShotInProgress() const { return bIsShotInProgress; }
    bool IsCharging() const { return bIsCharging; }
    int32 GetChargeLevel() const { return ChargeLevel; }
    float GetChargeTime() const { return ChargeTime; }
    bool IsHoldingInputMovementLock() const { return bHoldsInputMovementLock; }
    UAnimMontage* GetTrackedMontage() const;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateShutdown_Implementation() override;

    // The quick shot's part of the update: the start delay, the palm's charge, the turn while
    // charging and the end of a tracked shot.
    void UpdateQuickShot(float DeltaSeconds);
    void StartQuickShot();
    void StopCharging();
    void EndShot();

private:
    void FireOrdinaryShot();
    void ReleasePalm();
    void UpdateCharge(ACharacterPlayerBase& Owner, float DeltaSeconds);
    void TurnWhileCharging(ACharacterPlayerBase& Owner, float DeltaSeconds);
    // Plays the montage information for the shot; a tracked one becomes the tracked montage and
    // holds the input-movement lock.
    void PlayShotMontage(ACharacterPlayerBase& Owner, UAnimMontageInfo* Info, bool bTracked);
    void TakeInputMovementLock();
    void ReleaseInputMovementLock();
    void StopChargeSounds();
    bool IsTrackedMontagePlaying() const;
    void HandleAnimationCancelWindow(bool bOpen);
    bool IsPalmSelected() const;
    // The qi the palm reads: the largest integer while qi costs are ignored.
    int32 PalmQi(const ACharacterPlayerBase& Owner) const;
    // The highest level of the palm's cost table (at most 255).
    static int32 PalmTopLevel(const TArray<int32>& Costs);
    static int32 PalmCost(const TArray<int32>& Costs, int32 Level);

    bool bIsShotInProgress = false;
    bool bIsCharging = false;
    int32 ChargeLevel = 0;
    float ChargeTime = 0.0f;
    bool bHoldsInputMovementLock = false;
    TWeakObjectPtr<UAnimMontage> TrackedMontage;
    TArray<TWeakObjectPtr<UAudioComponent>> ChargeSounds;
    FInputHandlerId StartedHandle;
    FInputHandlerId CanceledHandle;
    FInputHandlerId CompletedHandle;
    FDelegateHandle AnimationCancelHandle;
    // Montage ends of shots played before the last one are ignored.
    FGuid LastShotPlayID;
};

// The airborne states' guard: Defend raises it (state type Guarding), its release lowers it
// after the guard-down delay (at once for a delay not above 2^-23); a reaction montage that ends
// leaves the player Guarding while Defend is held, else Idle. Hits take the shared guard decision
// (never a parry): a block or deflect plays the defensive chooser's reaction without push-back;
// while super gliding a deflect plays the montage data's deflect and is pushed along the negated
// flat impact normal of a projectile, else backward.
class PRODUCTION_API UFSMPlayerAirGuardableQuickShotStateBase : public UFSMPlayerQuickShotBase,
                                                                public IPlayerGuardableState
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
    bool CanParry() const override { return false; }
    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                       DamageResult& Result) override;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateShutdown_Implementation() override;

    // The player's guard tuning as it was at initialise.
    ::IronGuardProperties GuardProperties;
    float GuardDownDelay = 0.1f;
    FTimerHandle GuardDownTimerHandle;
    // Draws the super-gliding deflect's variations in shuffled turns.
    UniqueRandomIndex ShuffleStream;
    FGuid LastReactionMontageID;

private:
    void GuardDown();
    // Plays the defensive chooser's reaction of the type through the character's montage player.
    void PlayDefensiveReaction(ACharacterPlayerBase& Owner, EDefensiveType Type,
                               const DamageProperty& Damage);
    void PlaySuperGlidingDeflect(ACharacterPlayerBase& Owner, const FHitResult& HitResult,
                                 const DamageProperty& Damage);

    FInputHandlerId DefendStartedHandle;
    FInputHandlerId DefendReleasedHandle;
};

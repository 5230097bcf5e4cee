// The state bases of the player's grounded and airborne states in which the quick shot (and, in
// the air, the guard) are available: idle, aim, jump, floating and others derive from them.
// They carry their tuning fields; the quick-shot input, its montage choice, the palm charge and
// the air guard are added by the states' own work.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/Player/PlayerDataRows.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/PlayerFSM/Guard/PlayerGuardableState.h"
#include "Misc/Guid.h"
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
    FUniqueRandomIndex ShuffleStream;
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

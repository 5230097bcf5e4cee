// Reaction states that hold an enemy for a while: fear (UFSMAIFear), commanded by UCommandFear,
// loops fear montages with the guard up for the commanded duration; UFSMAIQiDrainRepeatFear keeps
// a fear going while the player is still qi-draining. Freeze (UFSMAIFreezeState) follows the freeze
// status effect: the freeze montage plays its first section, then pauses while the enemy stays
// frozen with the freeze's defence, and enough damage shatters the freeze.
//
// Rules a caller must know:
// - A fear with neither a montage nor a duration logs it and ends at once; with a duration but no
//   montage it holds until the duration runs out.
// - While a freeze holds, a hit never takes the enemy's last guard point: its guard damage is capped
//   at guard points - 1 (none at 1 or below), so only the shattering hit can break the guard.
// - A freeze without a montage (or without a duration) ends the freeze status effect at once.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/Enemy/FSM/FSMAITransitions.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "TimerManager.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UFSMAIFear : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIFear, UFSMAIAnimMontageState)
public:
    UFSMAIFear();

    TWeakObjectPtr<ACharacterAIBase> AICharacter;
    // The player who frightened the enemy (an ACharacterPlayerBase, held as its character base:
    // the player lives above the enemy).
    TWeakObjectPtr<ACharacterBase> PlayerCharacter;

    // Still frightened: the player is qi-draining (for a qi-drain fear) or the fear's animation
    // has not ended; true without a player.
    bool IsQiDrainEnd() const;
    bool IsQiDrainFear() const { return bIsQiDrain; }
    // Whether the player's current state is its qi drain.
    bool IsPlayerQiDraining() const;

    void OnReceiveCommand(UCommandBase* Command) override;
    // A fear montage ended or the duration ran out: while time is left another fear montage plays;
    // otherwise the animation ends.
    void NotifyAnimationEnded() override;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    void OnFearTimeOver();

    float FearDuration = 0.0f;
    bool bIsQiDrain = false;
    bool bTimeOver = false;
    bool bSavedGuardRecoveryPaused = false;
    FTimerHandle FearTimer;
};

// Leaves a fear for another fear while the player still drains or the fear still plays.
class PRODUCTION_API UFSMAIQiDrainRepeatFear : public UFSMAIAnimationEndTransition
{
    DECLARE_CLASS(UFSMAIQiDrainRepeatFear, UFSMAIAnimationEndTransition)
public:
    void OnSourceAnimationEnded() override;
};

class PRODUCTION_API UFSMAIFreezeState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIFreezeState, UFSMAIAnimMontageState)
public:
    UFSMAIFreezeState();

    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                       DamageResult& Result) override;

    bool IsFrozen() const { return bFrozen; }
    bool IsInIntro() const { return bIntro; }
    float GetAccumulatedDamage() const { return AccumulatedDamage; }
    float GetDamageMultiplier() const { return DamageMultiplier; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    // The freeze data the enemy's status-effect component carries; defaults without one.
    static FreezeData ReadFreezeData(const ACharacterAIBase& Enemy);
    // The enemy's "StatusEffect.Freeze" effect ends when it is active.
    static void EndFreezeEffect(ACharacterAIBase& Enemy);
    void BeginFrozen(ACharacterAIBase& Enemy);
    void EndFrozen(ACharacterAIBase& Enemy);

    float LoseHitDamageAmount = 0.0f;
    float AccumulatedDamage = 0.0f;
    float FreezeTime = 0.0f;
    bool bFrozen = false;
    float IntroTime = 0.0f;
    bool bIntro = false;
    float DamageMultiplier = 1.0f;
};

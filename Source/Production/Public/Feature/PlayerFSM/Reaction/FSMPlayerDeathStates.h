// The player's fall: the final death and the revive after a lethal hit that a charge caught.
//
// UFSMPlayerDeadDirectionState: the final death. It stops what would run on after death (the
// burning buff, the status-effect machine, the lock-on) and plays the death reaction of the last
// taken damage, unless the player has just declined a revive (the reaction then played already).
// It plays nothing of its own and never reports an animation's end: it lasts until the machine
// leaves it.
// UFSMPlayerReviveState: the revive. It plays the death reaction, holds the get-up ("Fall") until
// the reaction ends, starts the revive component's revive, then plays the get-up montage the
// component starts and frightens the enemies around the player for the get-up's length plus
// FearExtraSeconds.
//
// Rules a caller must know:
// - Both hold PreventDesiredMovement and PreventInputMovement one count each from begin to end;
//   their end never lowers a counter below 0.
// - The revive's end always ends the revive (EndRevive), which drops every get-up hold: leaving
//   early leaves no "Fall" hold behind.
// - The death reaction and the "Fall" hold play only while the revive mechanic is enabled.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/TimerHandle.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"

class UCommandFear;

class PRODUCTION_API UFSMPlayerDeadDirectionState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerDeadDirectionState, UFSMPlayerAnimMontageState)
protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMPlayerReviveState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerReviveState, UFSMPlayerAnimMontageState)
public:
    // The get-up hold kept while the death reaction plays.
    static constexpr const TCHAR* FallHoldReason = TEXT("Fall");

    float FearExtraSeconds = 1.0f;
    float FearAreaRadius = 5000.0f;
    // Object types of the fear's overlap; empty means Pawn.
    TArray<ECollisionChannel> FearingAreaOverlapChannels;
    // Sent to every enemy in the area; made at initialise when content gave none.
    UCommandFear* CommandFearRevive = nullptr;

    // The revive component started the get-up.
    void HandleReviveGetUp();
    // The death reaction ended.
    void HandleDeathReactionEnded();

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    void FrightenEnemies(ACharacterPlayerBase& Player, const UAnimMontage* GetUp);
    void ClearDeathReactionTimer();

    FDelegateHandle GetUpHandle;
    bool bDeathReactionPending = false;
    FTimerHandle DeathReactionTimer;
};

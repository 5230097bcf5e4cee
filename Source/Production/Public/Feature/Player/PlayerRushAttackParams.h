// PlayerRushAttackParams: a rush of the player to a world location, asked by a bullet or a pull
// notify through the player's OnPlayerRushAttackEvent; the rush-attack state plays it.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"

class UAnimMontage;

struct PRODUCTION_API PlayerRushAttackParams
{
    DECLARE_STRUCT(PlayerRushAttackParams)
    // Loops in its "Loop" section while the player rushes, then jumps to its "End" section.
    UAnimMontage* RushMontage = nullptr;
    float RushSpeed = 3000.0f;
    // The rush ends this close to the target.
    float AcceptRadius = 200.0f;
    // Seconds of the player's own (dilated) time.
    float RushTimeout = 5.0f;
    // Slower than this for StuckDurationThreshold seconds (counted from StuckCheckStartTime
    // after the start) counts as stuck, which ends the rush.
    float StuckVelocityThreshold = 1500.0f;
    float StuckDurationThreshold = 0.05f;
    float StuckCheckStartTime = 0.05f;
    // True: the rush moves from the first update; false: once the montage reaches "Loop".
    bool bRushOnStart = true;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPlayerRushAttackEvent, FVector, InTargetLocation,
                                             const PlayerRushAttackParams&, InParams);

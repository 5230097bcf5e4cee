// The transitions into and out of the player's wall run.
//
// UFSMPlayerToWallRun is the wall-run input pressed in the air while the player's wall-run
// component can run (a wall found beside the player within its grace time, the cooldown drained).
// UFSMPlayerWallRunEnd leaves a running wall run once the run input is released, the wall is
// lost or the run has lasted its WallRunLoopTimer.
//
// Rules a caller must know:
// - Both answer false without a player or its wall-run component; the end also without a wall
//   run as its source.
#pragma once

#include "CoreMinimal.h"
#include "Feature/PlayerFSM/Air/FSMPlayerJump.h"
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"

class PRODUCTION_API UFSMPlayerToWallRun : public UFSMPlayerInputActionInAir
{
    DECLARE_CLASS(UFSMPlayerToWallRun, UFSMPlayerInputActionInAir)
public:
    UFSMPlayerToWallRun() { InputAction = EPlayerInputAction::Dodge; }

    bool CheckAdditionalCondition() const override;
};

class PRODUCTION_API UFSMPlayerWallRunEnd : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerWallRunEnd, UFSMPlayerTransitionBase)
protected:
    bool CanEnterTransition_Implementation() const override;
};

// AWallRunActor: a wall placed as a wall-run surface. It can fix the side of the run (the wall
// counts as being on the runner's right or left whichever trace found it) and can forbid wall
// jumps off it (a wall-jump trace that hits it then finds nothing).
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API AWallRunActor : public AActor
{
    DECLARE_CLASS(AWallRunActor, AActor)
public:
    AWallRunActor();

    bool bCanWallJump = true;
    bool bOneSideWallRun = false;
    // With bOneSideWallRun: the wall counts as being on the runner's right.
    bool bRightDirection = false;

    bool IsOneSideWallRun() const { return bOneSideWallRun; }
    bool IsRightDirection() const { return bRightDirection; }
};

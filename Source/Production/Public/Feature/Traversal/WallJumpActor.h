// AWallJumpActor: a marker placed on a wall that fixes the kick-off direction off it: straight
// along the wall's normal (bWallJump90), or along its arrow's horizontal direction
// (bIsOverrideWallJumpDirection, ignored with bWallJump90).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Traversal/WallJumpInterface.h"
#include "GameFramework/Actor.h"

class UArrowComponent;

class PRODUCTION_API AWallJumpActor : public AActor, public IWallJumpInterface
{
    DECLARE_CLASS(AWallJumpActor, AActor)
public:
    AWallJumpActor();

    // Its forward vector is the authored kick-off direction.
    UArrowComponent* ArrowComponent = nullptr;
    bool bWallJump90 = false;
    bool bIsOverrideWallJumpDirection = false;

    bool IsWallJump90() const override { return bWallJump90; }
    bool IsOverrideWallJumpDirection() const override;
    // The arrow's forward with the height dropped, as a unit vector in the plane; zero without the
    // arrow or when the arrow points (almost) straight up or down.
    FVector GetWallJumpDirection() const override;
};

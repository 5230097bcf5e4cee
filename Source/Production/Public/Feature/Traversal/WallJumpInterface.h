// UWallJumpInterface: a wall that fixes the direction the player kicks off it (AWallJumpActor).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API UWallJumpInterface : public UInterface
{
    DECLARE_CLASS(UWallJumpInterface, UInterface)
};

class PRODUCTION_API IWallJumpInterface
{
    DECLARE_INTERFACE(IWallJumpInterface, UWallJumpInterface)

    // Kick off straight along the wall's impact normal.
    virtual bool IsWallJump90() const = 0;
    // Kick off along GetWallJumpDirection (never together with IsWallJump90).
    virtual bool IsOverrideWallJumpDirection() const = 0;
    virtual FVector GetWallJumpDirection() const = 0;
};

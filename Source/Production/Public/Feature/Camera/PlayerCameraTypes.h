// The records the player's camera is tuned and driven with.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// The spring arm's length of a camera set-up.
struct PRODUCTION_API PlayerCameraSpringArmLength
{
    DECLARE_STRUCT(PlayerCameraSpringArmLength)
    float Length = 400.0f;
};

// One camera set-up: what the camera component falls back to when nothing overrides it.
struct PRODUCTION_API PlayerCameraParams
{
    DECLARE_STRUCT(PlayerCameraParams)
    PlayerCameraSpringArmLength SpringArmLength;
};

// A request to turn the camera behind the player.
struct PRODUCTION_API PlayerCameraRotateBehindParams
{
    DECLARE_STRUCT(PlayerCameraRotateBehindParams)
    bool bOverrideRotateSpeed = false;
    float RotateSpeed = 0.0f;
    bool bRotatePitch = false;
    bool bDisableMovementInput = false;
    bool bOverrideInputInterruptMagnitude = false;
    float InputInterruptMagnitudeThreshold = 10.0f;
    float RotatePercentage = 0.0f;
};

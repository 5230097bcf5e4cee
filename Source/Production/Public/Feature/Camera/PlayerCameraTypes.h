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

// The aim camera's set-up: the shoulder offset, arm length, field of view and pitch range while
// aiming, the look sensitivity and how fast the camera blends into them.
struct PRODUCTION_API PlayerCameraAimParams
{
    DECLARE_STRUCT(PlayerCameraAimParams)
    float ShoulderOffset = 80.0f;
    float AimSpringArmLength = 300.0f;
    float AimTraceLength = 2000.0f;
    float AimPitchMin = -45.0f;
    float AimPitchMax = 45.0f;
    float AimYawLimit = 0.0f;
    float LookInputSensitivity = 1.0f;
    float AlreadyAimLookInputSensitivity = 0.5f;
    float AimFieldOfView = 90.0f;
    float AimSpringArmLengthInterpSpeed = 10.0f;
    float AimFieldOfViewInterpSpeed = 10.0f;
    float AimLeftRightOffsetInterpSpeed = 10.0f;
    float AimAnglePitchInterpSpeed = 90.0f;
};

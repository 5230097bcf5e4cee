// UPlayerCameraControllerTargetBase: what the lock-target and auto-target controllers share. It turns
// the distance and side of a target into arm length and offsets and a look direction, and pulls the
// control rotation into a soft yaw cone and pitch band around the target.
//
// Rules a caller must know:
// - UpdateTargetFraming writes the camera state from the working record; a freeze keeps the distance
//   and the side measured when it began, and either target controller's activation ends it.
// - ApplySoftLimitRotation turns the control rotation only toward the nearer edge of the cone and the
//   band, at the record's speed (scaled by its curve when it has one); a speed of 0 or less jumps.
// - A look input at or above the record's pause threshold (the gamepad's or the mouse's) calls
//   OnLookInputPause while the controller is active; while the camera makes the controller ignore
//   look input the pause is cleared instead.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "Math/Vector.h"

class PRODUCTION_API UPlayerCameraControllerTargetBase : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerTargetBase, UPlayerCameraControllerBase)
public:
    // The pull is paused by a strong look input, and the seconds it has been so.
    bool bInputPaused = false;
    float InputPauseElapsed = 0.0f;

    // ToTarget: from the spring arm's world location to the target's focus location.
    void UpdateTargetFraming(const FVector& ToTarget);
    void ApplySoftLimitRotation(const FVector& ToTarget, float DeltaTime);

    void ProcessLookInput(const FVector2D& Input2D) override;
    // A look input reached the pause threshold: the pull pauses.
    virtual void OnLookInputPause();

    // A horizontal squared distance below this (50 cm) keeps the yaw while falling onto a target.
    static constexpr double FallingKeepYawDistanceSquared = 2500.0;
    // A framing vector shorter than this gives no look direction.
    static constexpr double MinFramingLength = 0.0001;
};

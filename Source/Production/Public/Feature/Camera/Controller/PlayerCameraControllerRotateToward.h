// UPlayerCameraControllerRotateToward: blends the control rotation to a given rotation (the
// rotate-back after a bone ride); active while a blend runs.
//
// Rules a caller must know:
// - The blend goes from the control rotation at its start to the target along the shorter way on
//   each axis, BlendRate of the way per second (the request's speed when overridden, else
//   DefaultRotateSpeed; a negative or NaN speed is logged and counts as the default), and ends in
//   the frame after the one that reached the target. Any look input ends it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Math/Rotator.h"

class PRODUCTION_API UPlayerCameraControllerRotateToward : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerRotateToward, UPlayerCameraControllerBase)
public:
    // A blend is running.
    bool bRotating = false;
    // The target rotation and speed.
    PlayerCameraRotateTowardParams Params;
    // The control rotation when the blend started.
    FRotator StartRotation = FRotator::ZeroRotator;
    // Alpha gained per second, and the progress (0..1).
    float BlendRate = 0.0f;
    float BlendAlpha = 0.0f;
    // The rate when the speed is not overridden.
    float DefaultRotateSpeed = 1.0f;

    // Starts a blend from From to InParams' target.
    void BeginRotateToward(const PlayerCameraRotateTowardParams& InParams, const FRotator& From);

    void Update(float DeltaTime) override;
    bool IsActive() const override;
    void ProcessLookInput(const FVector2D& Input2D) override;
};

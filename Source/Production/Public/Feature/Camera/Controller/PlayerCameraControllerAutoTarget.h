// UPlayerCameraControllerAutoTarget: frames the player's current target while the camera
// auto-targets (a soft-lock or lock-on candidate close by and on screen). Its pull is suppressed
// once the player's look input takes over, until the player's soft-lock event resumes it
// (UPlayerCameraComponent::ResumeAutoTargetRotation).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"

class PRODUCTION_API UPlayerCameraControllerAutoTarget : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerAutoTarget, UPlayerCameraControllerBase)
public:
    // The pull toward the target is stopped; only ResumeAutoTargetRotation clears it.
    bool bRotationSuppressed = false;

    // Active while the camera component auto-targets.
    bool IsActive() const override;
};

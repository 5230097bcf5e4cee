// UPlayerCameraControllerAutoTarget: frames the player's current target while the camera
// auto-targets (a soft-lock or lock-on candidate close by and on screen).
//
// Rules a caller must know:
// - A strong look input latches bLookInputSeen; the next update turns it into bRotationSuppressed,
//   which stops the pull until the player's soft-lock event resumes it
//   (UPlayerCameraComponent::ResumeAutoTargetRotation); nothing else clears it.
// - With the game's auto-rotate camera setting off there is no pull; the framing still applies.
// - Its deactivation starts the component's blend-out of InterpOutDuration, during which the
//   auto-target speeds still apply.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerTargetBase.h"

class PRODUCTION_API UPlayerCameraControllerAutoTarget : public UPlayerCameraControllerTargetBase
{
    DECLARE_CLASS(UPlayerCameraControllerAutoTarget, UPlayerCameraControllerTargetBase)
public:
    // The pull toward the target is stopped; only ResumeAutoTargetRotation clears it.
    bool bRotationSuppressed = false;
    // A strong look input came since the last update.
    bool bLookInputSeen = false;

    void Update(float DeltaTime) override;
    // Active while the camera component auto-targets.
    bool IsActive() const override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnLookInputPause() override;
};

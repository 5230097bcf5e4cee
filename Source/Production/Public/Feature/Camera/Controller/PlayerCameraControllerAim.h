// UPlayerCameraControllerAim: the over-the-shoulder aim; active while the camera component aims. It
// keeps the length of the aim trace and, from the control rotation when aiming starts (RebaseAim),
// the rotation it aims along, and sets the control rotation's pitch and yaw to it every frame.
//
// Rules a caller must know:
// - Look input moves the aim by itself (the delta time does not scale it): the raw input times the
//   device's aim sensitivity level multiplier is accumulated and applied, times the camera's aim look
//   sensitivity, once either axis exceeds AccumulateThreshold; the pitch is clamped between the aim
//   pitch bounds (in either order), the yaw within AimYawLimit of the yaw at aim start.
// - Activation rebases the aim and asks the camera to turn the view to the aim point in the same
//   update.
// - The aim state's assist turns the aim through AddYawInput and AddPitchInput (degrees, onto the aim
//   rotation, applied and clamped at the next update); LastLookInput is the player's last raw look
//   input while aiming.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "Math/Rotator.h"

class PRODUCTION_API UPlayerCameraControllerAim : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerAim, UPlayerCameraControllerBase)
public:
    // Accumulated look input at or below this on both axes waits for more.
    static constexpr double AccumulateThreshold = 0.0001;

    // The length of the aim trace; begin play of the component sets its aim trace length.
    float AimTraceDistance = 0.0f;
    // The control rotation the aim drives, and the yaw at aim start (the centre of the yaw limit).
    FRotator AimRotation = FRotator::ZeroRotator;
    double AimBaseYaw = 0.0;
    // Scaled look input not applied yet (x yaw, y pitch).
    FVector2D AccumulatedLookInput = FVector2D(0.0, 0.0);
    // AimRotation has been taken from the control rotation.
    bool bAimBased = false;
    FVector2D LastLookInput = FVector2D(0.0, 0.0);

    float GetAimTraceDistance() const { return AimTraceDistance; }
    // Negative distances count as 0.
    void SetAimTraceDistance(float InAimTraceDistance);
    // Takes the aim from the player controller's control rotation (and gives it to the component's
    // AimStartControlRotation); nothing without the component or the controller.
    void RebaseAim();

    void Update(float DeltaTime) override;
    bool IsActive() const override;
    void OnActivated() override;
    void OnDeactivated() override;
    void ProcessLookInput(const FVector2D& Input2D) override;

    void AddYawInput(float Degrees);
    void AddPitchInput(float Degrees);
    FVector2D GetLastLookInput() const { return LastLookInput; }

private:
    void AddRotation(const FRotator& Delta);
    // The look input scaled by the device's aim sensitivity levels (unscaled without configuration
    // or game instance).
    FVector2D ScaleBySensitivity(const FVector2D& Input2D, bool bGamepad) const;
};

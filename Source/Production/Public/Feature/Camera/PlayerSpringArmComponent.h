// UPlayerSpringArmComponent: the player's camera arm, the engine's spring arm with lag aim
// compensation. With location lag the arm's origin trails the character, so a camera that keeps its
// rotation looks beside it while it moves; the compensation turns the camera that share of the way
// back toward the character's true position.
//
// Rules a caller must know:
// - The compensation is kept within 0..1; the player camera eases it every frame (or sets it at
//   once on a snap).
// - It acts only in an update in which the location lag ran and while it is above 0; otherwise the
//   engine's arm is unchanged. A turn of more than 90 degrees of yaw keeps the old yaw and pins the
//   pitch to +-89.
#pragma once

#include "Camera/SpringArmComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UPlayerSpringArmComponent : public USpringArmComponent
{
    DECLARE_CLASS(UPlayerSpringArmComponent, USpringArmComponent)
public:
    UPlayerSpringArmComponent() = default;
    explicit UPlayerSpringArmComponent(const FObjectInitializer& ObjectInitializer);

    // Stores Value clamped into 0..1 (a NaN counts as 0).
    void SetLagAimCompensation(float Value);
    float GetLagAimCompensation() const { return LagAimCompensation; }

protected:
    void UpdateDesiredArmLocation(bool bDoTrace, bool bDoLocationLag, bool bDoRotationLag,
                                  float DeltaTime) override;

private:
    // The largest yaw swing (degrees) the compensation may make, and the pitch it pins to beyond it.
    static constexpr double MaxCompensationYawSwing = 90.0;
    static constexpr double PinnedPitch = 89.0;

    float LagAimCompensation = 0.0f;
};

// FDetachedCameraHold: how the volumes that park the player's camera at a spot of their own (the
// detach centre, the camera-block path limit) take it off the spring arm and give it back.
//
// Rules a caller must know:
// - Take saves the arm's rotation-lag switch and lag speed and turns rotation lag on, switches the
//   camera component's update off and then its lag off, raises the player's two look-input counters,
//   notes where the camera was and detaches it keeping its world transform. Give back undoes each
//   step in the same order and puts the camera back at the arm's end, keeping its world transform.
// - A player without a camera component is skipped; a camera component without a spring arm leaves
//   the camera detached. Give back does nothing unless Take held the camera.
// - TurnToward is the per-frame turn of the control rotation (and the camera) toward the player.
#pragma once

#include "CoreMinimal.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class AActor;

struct PRODUCTION_API FDetachedCameraHold
{
    bool bSavedRotationLag = false;
    float SavedCameraLagSpeed = 0.0f;
    FVector CameraStartLocation = FVector::ZeroVector;
    // Take held the camera and it has not been given back.
    bool bHolding = false;

    void Take(AActor* Player, float CameraLagInterpTime);
    void GiveBack(AActor* Player, float CameraLagInterpTime);

    // The rotation from the camera toward the player's root, each axis interpolated from the
    // control rotation at its speed (yaw: Horizontal, pitch: Vertical), roll 0; false without a
    // player controller or camera.
    static bool TurnToward(AActor* Player, float DeltaTime, float HorizontalSpeed, float VerticalSpeed,
                           FRotator& OutRotation);
    // Puts the camera between CameraStartLocation and Destination by Alpha, and the control rotation
    // and the camera's rotation to Rotation.
    void Place(AActor* Player, const FVector& Destination, float Alpha, const FRotator& Rotation) const;
};

// UPlayerCameraComponent: the player's camera. This first version carries the aiming switch and
// the aim target: the point the camera's centre line meets within AimTraceDistance.
//
// Rules a caller must know:
// - ResolveAimTarget traces the visibility channel from the camera along its forward vector,
//   ignoring the owner; without a hit the aim point is the end of the line (World).
#pragma once

#include "Camera/CameraComponent.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class ACharacter;

// What the camera aims at.
enum class EAimTargetType : uint8
{
    None = 0,
    Character = 1,
    QuickShotInteractable = 2,
    Obstacle = 3,
    World = 4,
};
DECLARE_ENUM(EAimTargetType)

class PRODUCTION_API UPlayerCameraComponent : public UCameraComponent
{
    DECLARE_CLASS(UPlayerCameraComponent, UCameraComponent)
public:
    float AimTraceDistance = 10000.0f;

    void SetAiming(bool bNewAiming) { bIsAiming = bNewAiming; }
    bool IsAiming() const { return bIsAiming; }
    // The camera's centre line: its location and forward vector; false without a world.
    bool GetAimRay(FVector& OutOrigin, FVector& OutDirection) const;
    // The aim point and what lies there (a character it hit, when one).
    EAimTargetType ResolveAimTarget(FVector& OutPosition, ACharacter*& OutHitCharacter) const;
    FVector ResolveAimTarget() const;

private:
    bool bIsAiming = false;
};

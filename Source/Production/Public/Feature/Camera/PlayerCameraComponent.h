// UPlayerCameraComponent: the player's camera. This first version carries the aiming switch and
// the aim target: the point the camera's centre line meets within AimTraceDistance.
//
// Rules a caller must know:
// - ResolveAimTarget traces the visibility channel from the camera along its forward vector,
//   ignoring the owner; without a hit the aim point is the end of the line (World).
#pragma once

#include "Camera/CameraComponent.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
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

    // ---- Decorators ----
    // Adds the entry under a fresh handle; an entry without decorator is refused (invalid handle).
    PlayerCameraDecoratorHandle AddCameraDecorator(const PlayerCameraDecoratorData& Data);
    // Adds each entry in order; the result holds the handles of the added ones only.
    TArray<PlayerCameraDecoratorHandle> AddCameraDecorators(const TArray<PlayerCameraDecoratorData>& Data);
    // Removes the entries of the handle at once, or starts their delayed removal when they ask
    // for one; an unknown handle changes nothing.
    void RemoveCameraDecorator(const PlayerCameraDecoratorHandle& CameraDecoratorHandle);
    void RemoveCameraDecorators(const TArray<PlayerCameraDecoratorHandle>& Handles);
    // Drops every entry whose delayed removal is running, with the entries sharing its handle.
    void ClearDelayRemoves();
    const TArray<ActivePlayerCameraDecoratorData>& GetActiveCameraDecorators() const
    {
        return ActiveCameraDecorators;
    }

    TArray<ActivePlayerCameraDecoratorData> ActiveCameraDecorators;

private:
    bool bIsAiming = false;
};

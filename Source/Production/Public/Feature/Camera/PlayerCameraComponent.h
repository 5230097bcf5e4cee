// UPlayerCameraComponent: the player's camera. It carries the aiming switch and the aim target
// (the point the camera's centre line meets within AimTraceDistance), the camera controllers that
// receive the player's look input, the base camera set-up, the view-pitch override and weak
// references to the player's camera, spring arm and lock-target component.
//
// Rules a caller must know:
// - The aim ray starts at the view camera (the player's camera when set, else this component) and
//   points along the owning pawn's control rotation while a controller holds it, else along the
//   view camera's forward vector.
// - ResolveAimTarget traces the visibility channel along the aim ray, ignoring the owner; without a hit the
// aim point is the end of the line (World).
#pragma once

#include "Camera/CameraComponent.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Math/Vector2D.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class ACharacter;
class UActorComponent;
class UPlayerCameraControllerAim;
class UPlayerCameraControllerAutoTarget;
class UPlayerCameraControllerBase;
class UPlayerCameraDecoratorBase;
class UPlayerCameraControllerRotateBehind;
class USpringArmComponent;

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
    // The camera's centre line (see above); false without a world.
    bool GetAimRay(FVector& OutOrigin, FVector& OutDirection) const;
    // The aim point and what lies there (a character it hit, when one).
    EAimTargetType ResolveAimTarget(FVector& OutPosition, ACharacter*& OutHitCharacter) const;
    FVector ResolveAimTarget() const;

    // ---- Aim set-up ------------------------------------------------------------------------------
    // What the aim camera uses while the aim decorator is on; the aim state may replace it.
    PlayerCameraAimParams AimCameraParams;
    void SetAimCameraParams(const PlayerCameraAimParams& Params) { AimCameraParams = Params; }
    // Off: the spring arm's lag is switched off; on again: it gets back what it had.
    void SetCameraLagEnabled(bool bEnabled);
    bool IsCameraLagEnabled() const { return bCameraLagEnabled; }

    // ---- Decorators ----
    // A state's decorator instance, pushed with the State priority type.
    PlayerCameraDecoratorHandle AddCameraDecorator(UPlayerCameraDecoratorBase* Decorator);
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
    UPlayerCameraComponent();
    explicit UPlayerCameraComponent(const FObjectInitializer& ObjectInitializer);

    // ---- Controllers ----------------------------------------------------------------------------
    // Every controller of the camera; each receives the look input (null entries are skipped).
    TArray<UPlayerCameraControllerBase*> CameraControllers;
    UPlayerCameraControllerRotateBehind* CameraControllerRotateBehind = nullptr;
    UPlayerCameraControllerAutoTarget* CameraControllerAutoTarget = nullptr;
    UPlayerCameraControllerAim* CameraControllerAim = nullptr;
    UPlayerCameraControllerAim* GetCameraControllerAim() const { return CameraControllerAim; }
    UPlayerCameraControllerRotateBehind* GetCameraControllerRotateBehind() const
    {
        return CameraControllerRotateBehind;
    }
    void InputLook(const FVector2D& LookValue);

    // ---- Set-up and per-frame update ------------------------------------------------------------
    PlayerCameraParams BaseCameraParams;
    PlayerCameraParams GetBaseCameraParams() const { return BaseCameraParams; }
    // The player's tick drives the camera; the frames it was updated are counted.
    void UpdateCamera(float DeltaSeconds);
    int32 GetUpdateCount() const { return UpdateCount; }
    // Zeroes the camera's velocity.
    void ResetVelocity() { CameraVelocity = FVector::ZeroVector; }
    FVector CameraVelocity = FVector::ZeroVector;

    // ---- View-pitch override --------------------------------------------------------------------
    // While the weight is above 0 the view pitch blends towards the target pitch (weights above 1
    // count as 1).
    float ViewPitchOverrideTarget = 0.0f;
    float ViewPitchOverrideWeight = 0.0f;
    FRotator ApplyViewPitchOverride(const FRotator& ViewRotation) const;

    // ---- The player's camera parts, set after its components are initialised -------------------
    TWeakObjectPtr<UCameraComponent> CameraComp;
    TWeakObjectPtr<USpringArmComponent> SpringArmComp;
    TWeakObjectPtr<UActorComponent> LockTargetComp;
    void SetCameraReferences(UCameraComponent* InCamera, USpringArmComponent* InSpringArm,
                             UActorComponent* InLockTarget);

private:
    void CreateControllers();
    bool bIsAiming = false;
    bool bCameraLagEnabled = true;
    bool bSavedSpringArmLag = false;
    int32 UpdateCount = 0;
};

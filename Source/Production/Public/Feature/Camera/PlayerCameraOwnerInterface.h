// UPlayerCameraOwnerInterface: what the player camera asks of the character that owns it (the player
// implements it; the camera sits below the player and calls back through this). A camera whose owner
// does not implement it runs no frame update and classifies no aim hit as a character.
//
// Rules a caller must know:
// - Every answer is the owner's at the moment of the call; nothing is cached. Game thread only.
#pragma once

#include "Camera/CameraTypes.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/Interface.h"

class AActor;
class ATriggerBoxFixedAngleCamera;
class UPlayerCameraComponent;

class PRODUCTION_API UPlayerCameraOwnerInterface : public UInterface
{
    DECLARE_CLASS(UPlayerCameraOwnerInterface, UInterface)
};

class PRODUCTION_API IPlayerCameraOwnerInterface
{
    DECLARE_INTERFACE(IPlayerCameraOwnerInterface, UPlayerCameraOwnerInterface)

    // ---- Targets --------------------------------------------------------------------------------
    // The actor the owner's lock-on component holds, or none.
    virtual AActor* GetCameraLockingTarget() const = 0;
    // The owner has a lock-on target or a soft-lock target.
    virtual bool HasCameraSoftOrLockTarget() const = 0;
    // The owner's current target (the lock-on target, else the soft-lock target), or none.
    virtual AActor* GetCameraStrafeTarget() const = 0;
    // The point of Actor the camera frames and aims at; the zero vector for none.
    virtual FVector GetCameraFocusLocation(AActor* Actor) const = 0;
    // An aim hit on Actor counts as a character (a character or an attackable prop).
    virtual bool IsCameraAimCharacter(const AActor* Actor) const = 0;
    // The six face centres of Actor's bounds box when Actor is a character with a bounds
    // component; false (OutPoints emptied) otherwise.
    virtual bool GetCameraBoundsFaceCenters(const AActor* Actor, TArray<FVector>& OutPoints) const = 0;

    // ---- The owner's state ----------------------------------------------------------------------
    // The state type the owner's state machine set last (Aiming while it aims).
    virtual EFSMPlayerStateType GetCameraOwnerStateType() const = 0;
    virtual bool IsCameraOwnerJumping() const = 0;
    virtual bool IsCameraOwnerFalling() const = 0;
    // The owner's yaw-only view rotation (pitch and roll 0).
    virtual FRotator GetCameraYawControlRotation() const = 0;
    // The owner's last input came from a gamepad.
    virtual bool IsCameraOwnerUsingGamepad() const = 0;
    // The owner plays a paired animation with another character.
    virtual bool IsCameraOwnerPlayingPairAnimation() const = 0;
    // The owner's player camera component, or none.
    virtual UPlayerCameraComponent* GetOwnerPlayerCameraComponent() const = 0;

    // ---- What the camera does to the owner ------------------------------------------------------
    // Points the owner's desired movement along its facing.
    virtual void ForceCameraOwnerMovementForward() = 0;
    // Raises the owner's counter that keeps the stick from moving it by one; the lowering takes one
    // away while it is above 0.
    virtual void RaiseCameraOwnerPreventInputMovement() = 0;
    virtual void LowerCameraOwnerPreventInputMovement() = 0;
    // Raises the owner's two counters that keep look input from turning the view's pitch and yaw by
    // one each; the lowering takes one away from each while it is above 0.
    virtual void RaiseCameraOwnerLookInputBlock() = 0;
    virtual void LowerCameraOwnerLookInputBlock() = 0;

    // ---- Fixed-angle boxes (forwarded to the owner's fixed-angle camera component) ---------------
    virtual bool BeginCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float TargetYaw, float BlendTime,
                                            EViewTargetBlendFunction BlendFunction, float BlendExp,
                                            bool bDisableDefaultCameraUpdate) = 0;
    virtual void EndCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float BlendTime,
                                          EViewTargetBlendFunction BlendFunction, float BlendExp) = 0;
    virtual PlayerCameraParams GetCameraOwnerFixedAngleParams(ATriggerBoxFixedAngleCamera* Box,
                                                              const PlayerCameraParams& BaseParams,
                                                              float DeltaTime) = 0;
};

// Test support of the camera suites: a character that owns a player camera the way the player does
// (the camera component under the root, the player spring arm under it, the camera at the arm's
// end), answers the camera's questions from fields the test sets and updates the camera from its
// tick; and a fixture that possesses it with player 0 in an empty world, standing at the origin
// with its movement off, facing +X.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "GameFramework/Character.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

class APlayerCameraManager;
class UFixedAngleCameraComponent;
class APlayerController;
class UCameraComponent;
class UPlayerCameraComponent;
class UPlayerSpringArmComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCameraTestRespawn);

class ACameraTestOwner : public ACharacter, public IPlayerCameraOwnerInterface
{
    DECLARE_CLASS(ACameraTestOwner, ACharacter)
public:
    ACameraTestOwner();

    UPlayerCameraComponent* PlayerCamera = nullptr;
    UPlayerSpringArmComponent* Arm = nullptr;
    UCameraComponent* View = nullptr;
    UFixedAngleCameraComponent* FixedAngle = nullptr;
    // The player's respawn event, which the fixed-angle component binds by name.
    FCameraTestRespawn OnRespawnPlayer;

    // What the camera is told.
    AActor* LockTarget = nullptr;
    AActor* SoftTarget = nullptr;
    EFSMPlayerStateType StateType = EFSMPlayerStateType::Idle;
    // The actors an aim hit counts as a character on; with bEverythingIsACharacter every actor
    // and no actor at all do.
    TArray<AActor*> AimCharacters;
    bool bEverythingIsACharacter = false;
    bool bGamepad = false;
    bool bJumping = false;
    bool bFalling = false;
    bool bPlayingPairAnimation = false;
    // The bounds face centres the camera is told for an actor; an actor missing here has none.
    TMap<const AActor*, TArray<FVector>> BoundsFaceCenters;
    // What the camera did to its owner.
    int32 PreventInputMovementCount = 0;
    int32 ForcedForwardCount = 0;
    int32 LookInputBlockCount = 0;

    void Tick(float DeltaSeconds) override;

    AActor* GetCameraLockingTarget() const override { return LockTarget; }
    bool HasCameraSoftOrLockTarget() const override { return LockTarget || SoftTarget; }
    AActor* GetCameraStrafeTarget() const override { return LockTarget ? LockTarget : SoftTarget; }
    FVector GetCameraFocusLocation(AActor* Actor) const override;
    bool IsCameraAimCharacter(const AActor* Actor) const override;
    EFSMPlayerStateType GetCameraOwnerStateType() const override { return StateType; }
    bool IsCameraOwnerJumping() const override { return bJumping; }
    bool IsCameraOwnerFalling() const override { return bFalling; }
    FRotator GetCameraYawControlRotation() const override;
    bool IsCameraOwnerUsingGamepad() const override { return bGamepad; }
    void ForceCameraOwnerMovementForward() override { ++ForcedForwardCount; }
    void RaiseCameraOwnerPreventInputMovement() override { ++PreventInputMovementCount; }
    void LowerCameraOwnerPreventInputMovement() override
    {
        PreventInputMovementCount = PreventInputMovementCount > 0 ? PreventInputMovementCount - 1 : 0;
    }
    bool GetCameraBoundsFaceCenters(const AActor* Actor, TArray<FVector>& OutPoints) const override;
    bool IsCameraOwnerPlayingPairAnimation() const override { return bPlayingPairAnimation; }
    UPlayerCameraComponent* GetOwnerPlayerCameraComponent() const override { return PlayerCamera; }
    void RaiseCameraOwnerLookInputBlock() override { ++LookInputBlockCount; }
    void LowerCameraOwnerLookInputBlock() override
    {
        LookInputBlockCount = LookInputBlockCount > 0 ? LookInputBlockCount - 1 : 0;
    }
    bool BeginCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float TargetYaw, float BlendTime,
                                    EViewTargetBlendFunction BlendFunction, float BlendExp,
                                    bool bDisableDefaultCameraUpdate) override;
    void EndCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float BlendTime,
                                  EViewTargetBlendFunction BlendFunction, float BlendExp) override;
    PlayerCameraParams GetCameraOwnerFixedAngleParams(ATriggerBoxFixedAngleCamera* Box,
                                                      const PlayerCameraParams& BaseParams,
                                                      float DeltaTime) override;
};

class PlayerCameraTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An actor with a root scene component at Location, for targets.
    AActor* SpawnMarker(const FVector& Location);
    // An actor whose root is a box of the object type at Location (half size Extent).
    AActor* SpawnBox(const FVector& Location, ECollisionChannel ObjectType, double Extent = 20.0);
    UPlayerCameraComponent* Camera() const;

    FEngineTestFixture Game;
    UWorld* World = nullptr;
    APlayerController* Controller = nullptr;
    APlayerCameraManager* Manager = nullptr;
    ACameraTestOwner* Owner = nullptr;
    // Held weakly: a test may destroy what it spawned, and the frames after collect it.
    TArray<TWeakObjectPtr<AActor>> Spawned;
};

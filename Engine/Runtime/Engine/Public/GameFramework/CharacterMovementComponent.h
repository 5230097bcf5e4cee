// UCharacterMovementComponent: the movement settings and state of a character: movement mode,
// velocity, speeds, gravity scale, jump and launch, walkable floor.
//
// Rules a caller must know:
// - No physics is simulated yet: the component keeps the state content and game code read and
//   write. Its tick (TG_DuringPhysics) applies a pending launch (velocity set, mode Falling) and
//   takes the pawn's movement input as the last input.
// - SetWalkableFloorAngle and SetWalkableFloorZ keep each other consistent (Z = cos(angle)).
// - SetMovementMode calls the character's OnMovementModeChanged when the mode changes.
#pragma once

#include "Engine/EngineTypes.h"
#include "GameFramework/PawnMovementComponent.h"

class ACharacter;

class UCharacterMovementComponent : public UPawnMovementComponent
{
    DECLARE_CLASS(UCharacterMovementComponent, UPawnMovementComponent)
public:
    UCharacterMovementComponent();
    explicit UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer);

    ACharacter* CharacterOwner = nullptr;
    float GravityScale = 1.0f;
    float MaxStepHeight = 45.0f;
    float JumpZVelocity = 420.0f;
    float JumpOffJumpZFactor = 0.5f;
    float MaxWalkSpeed = 600.0f;
    float MaxWalkSpeedCrouched = 300.0f;
    float MaxSwimSpeed = 300.0f;
    float MaxFlySpeed = 600.0f;
    float MaxCustomMovementSpeed = 600.0f;
    float MaxAcceleration = 2048.0f;
    float MinAnalogWalkSpeed = 0.0f;
    float BrakingDecelerationWalking = 2048.0f;
    float BrakingDecelerationFalling = 0.0f;
    float BrakingDecelerationFlying = 0.0f;
    float BrakingDecelerationSwimming = 0.0f;
    float BrakingFrictionFactor = 2.0f;
    float GroundFriction = 8.0f;
    float AirControl = 0.05f;
    float AirControlBoostMultiplier = 2.0f;
    float FallingLateralFriction = 0.0f;
    float Mass = 100.0f;
    FRotator RotationRate = FRotator(0.0, 360.0, 0.0);
    bool bOrientRotationToMovement = false;
    bool bUseControllerDesiredRotation = false;
    bool bCanWalkOffLedges = true;
    bool bNotifyApex = false;
    bool bWantsToCrouch = false;
    float CrouchedHalfHeight = 40.0f;
    EMovementMode DefaultLandMovementMode = MOVE_Walking;
    EMovementMode DefaultWaterMovementMode = MOVE_Swimming;
    EMovementMode MovementMode = MOVE_Walking;
    uint8 CustomMovementMode = 0;
    FVector PendingLaunchVelocity = FVector::ZeroVector;

    // ---- Mode ---------------------------------------------------------------------------------
    virtual void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);
    void SetDefaultMovementMode();
    bool IsFalling() const override { return MovementMode == MOVE_Falling; }
    bool IsMovingOnGround() const override
    {
        return MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking;
    }
    bool IsFlying() const override { return MovementMode == MOVE_Flying; }
    bool IsSwimming() const override { return MovementMode == MOVE_Swimming; }
    bool IsWalking() const { return IsMovingOnGround(); }
    bool IsCrouching() const override { return bIsCrouched; }
    bool IsCustomMovementMode(uint8 InCustomMovementMode) const
    {
        return MovementMode == MOVE_Custom && CustomMovementMode == InCustomMovementMode;
    }

    // ---- Speeds and gravity -------------------------------------------------------------------
    float GetMaxSpeed() const override;
    float GetMaxAcceleration() const { return MaxAcceleration; }
    float GetGravityZ() const override;
    FVector GetCurrentAcceleration() const { return Acceleration; }
    FVector GetLastUpdateVelocity() const { return Velocity; }

    // ---- Floor --------------------------------------------------------------------------------
    void SetWalkableFloorAngle(float InWalkableFloorAngle);
    float GetWalkableFloorAngle() const { return WalkableFloorAngle; }
    void SetWalkableFloorZ(float InWalkableFloorZ);
    float GetWalkableFloorZ() const { return WalkableFloorZ; }

    // ---- Jump, launch, crouch -----------------------------------------------------------------
    // Jumps when allowed: Z velocity set to JumpZVelocity, mode Falling. False otherwise.
    virtual bool DoJump(bool bReplayingMoves);
    virtual bool CanAttemptJump() const;
    // Stored; applied at the next tick.
    virtual void Launch(const FVector& LaunchVel);
    virtual bool HandlePendingLaunch();
    virtual void Crouch(bool bClientSimulation = false);
    virtual void UnCrouch(bool bClientSimulation = false);
    void AddImpulse(FVector Impulse, bool bVelocityChange = false);
    void AddForce(FVector Force);
    void StopMovementImmediately() override;
    void DisableMovement() { SetMovementMode(MOVE_None); }

    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

protected:
    virtual void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode);

private:
    float WalkableFloorAngle = 44.765f;
    float WalkableFloorZ = 0.71f;
    FVector Acceleration = FVector::ZeroVector;
    FVector PendingImpulseToApply = FVector::ZeroVector;
    FVector PendingForceToApply = FVector::ZeroVector;
    bool bIsCrouched = false;
};

#include "GameFramework/CharacterMovementComponent.h"

#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

namespace
{
constexpr float UnitFloorZTolerance = 1.0e-4f;
} // namespace

IMPLEMENT_CLASS(UCharacterMovementComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, GravityScale, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxStepHeight, CPF_Edit);
    REFLECT_PROPERTY(Class, JumpZVelocity, CPF_Edit);
    REFLECT_PROPERTY(Class, JumpOffJumpZFactor, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxWalkSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxWalkSpeedCrouched, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxSwimSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxFlySpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxCustomMovementSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxAcceleration, CPF_Edit);
    REFLECT_PROPERTY(Class, BrakingDecelerationWalking, CPF_Edit);
    REFLECT_PROPERTY(Class, BrakingDecelerationFalling, CPF_Edit);
    REFLECT_PROPERTY(Class, GroundFriction, CPF_Edit);
    REFLECT_PROPERTY(Class, AirControl, CPF_Edit);
    REFLECT_PROPERTY(Class, Mass, CPF_Edit);
    REFLECT_PROPERTY(Class, RotationRate, CPF_Edit);
    REFLECT_PROPERTY(Class, bOrientRotationToMovement, CPF_Edit);
    REFLECT_PROPERTY(Class, bUseControllerDesiredRotation, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanWalkOffLedges, CPF_Edit);
    REFLECT_PROPERTY(Class, DefaultLandMovementMode, CPF_Edit);
    REFLECT_PROPERTY(Class, DefaultWaterMovementMode, CPF_Edit);
    REFLECT_PROPERTY(Class, MovementMode);
    REFLECT_PROPERTY(Class, CustomMovementMode);
    REFLECT_FUNCTION(Class, SetMovementMode, {"NewMovementMode", "NewCustomMode"});
    REFLECT_FUNCTION(Class, SetWalkableFloorAngle, {"InWalkableFloorAngle"});
    REFLECT_FUNCTION(Class, GetWalkableFloorAngle);
    REFLECT_FUNCTION(Class, SetWalkableFloorZ, {"InWalkableFloorZ"});
    REFLECT_FUNCTION(Class, GetWalkableFloorZ);
    REFLECT_FUNCTION(Class, GetMaxSpeed);
}

UCharacterMovementComponent::UCharacterMovementComponent()
{
    PrimaryComponentTick.TickGroup = TG_DuringPhysics;
    SetWalkableFloorAngle(44.765f);
}

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer)
    : UCharacterMovementComponent()
{
    (void)ObjectInitializer;
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UPawnMovementComponent::SetUpdatedComponent(NewUpdatedComponent);
    CharacterOwner = Cast<ACharacter>(PawnOwner);
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
    if (NewMovementMode != MOVE_Custom)
    {
        NewCustomMode = 0;
    }
    if (MovementMode == NewMovementMode && CustomMovementMode == NewCustomMode)
    {
        return;
    }
    const EMovementMode PrevMovementMode = MovementMode;
    const uint8 PrevCustomMode = CustomMovementMode;
    MovementMode = NewMovementMode;
    CustomMovementMode = NewCustomMode;
    OnMovementModeChanged(PrevMovementMode, PrevCustomMode);
}

void UCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode,
                                                        uint8 PreviousCustomMode)
{
    if (MovementMode == MOVE_None)
    {
        Velocity = FVector::ZeroVector;
    }
    if (MovementMode != MOVE_Falling && PreviousMovementMode == MOVE_Falling && IsMovingOnGround())
    {
        Velocity.Z = 0.0;
    }
    if (CharacterOwner)
    {
        CharacterOwner->OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
    }
}

void UCharacterMovementComponent::SetDefaultMovementMode()
{
    SetMovementMode(DefaultLandMovementMode);
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
        return IsCrouching() ? MaxWalkSpeedCrouched : MaxWalkSpeed;
    case MOVE_Falling:
        return MaxWalkSpeed;
    case MOVE_Swimming:
        return MaxSwimSpeed;
    case MOVE_Flying:
        return MaxFlySpeed;
    case MOVE_Custom:
        return MaxCustomMovementSpeed;
    case MOVE_None:
    default:
        return 0.0f;
    }
}

float UCharacterMovementComponent::GetGravityZ() const
{
    return UPawnMovementComponent::GetGravityZ() * GravityScale;
}

void UCharacterMovementComponent::SetWalkableFloorAngle(float InWalkableFloorAngle)
{
    WalkableFloorAngle = FMath::Clamp(InWalkableFloorAngle, 0.0f, 90.0f);
    WalkableFloorZ = FMath::Cos(FMath::DegreesToRadians(WalkableFloorAngle));
}

void UCharacterMovementComponent::SetWalkableFloorZ(float InWalkableFloorZ)
{
    WalkableFloorZ = FMath::Clamp(InWalkableFloorZ, 0.0f, 1.0f);
    WalkableFloorAngle = FMath::RadiansToDegrees(FMath::Acos(WalkableFloorZ));
    if (FMath::Abs(WalkableFloorZ - 1.0f) < UnitFloorZTolerance)
    {
        WalkableFloorAngle = 0.0f;
    }
}

bool UCharacterMovementComponent::CanAttemptJump() const
{
    return IsActive() && (IsMovingOnGround() || IsFalling());
}

bool UCharacterMovementComponent::DoJump(bool bReplayingMoves)
{
    (void)bReplayingMoves;
    if (!CharacterOwner || !CharacterOwner->CanJump())
    {
        return false;
    }
    Velocity.Z = FMath::Max<double>(Velocity.Z, JumpZVelocity);
    SetMovementMode(MOVE_Falling);
    UpdateComponentVelocity();
    return true;
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVel)
{
    if (MovementMode != MOVE_None && IsActive())
    {
        PendingLaunchVelocity = LaunchVel;
    }
}

bool UCharacterMovementComponent::HandlePendingLaunch()
{
    if (PendingLaunchVelocity.IsZero())
    {
        return false;
    }
    Velocity = PendingLaunchVelocity;
    PendingLaunchVelocity = FVector::ZeroVector;
    SetMovementMode(MOVE_Falling);
    UpdateComponentVelocity();
    return true;
}

void UCharacterMovementComponent::Crouch(bool bClientSimulation)
{
    (void)bClientSimulation;
    if (IsMovingOnGround())
    {
        bIsCrouched = true;
    }
}

void UCharacterMovementComponent::UnCrouch(bool bClientSimulation)
{
    (void)bClientSimulation;
    bIsCrouched = false;
}

void UCharacterMovementComponent::AddImpulse(FVector Impulse, bool bVelocityChange)
{
    if (Impulse.IsZero() || MovementMode == MOVE_None || !IsActive())
    {
        return;
    }
    PendingImpulseToApply += bVelocityChange || Mass <= 0.0f ? Impulse : Impulse / Mass;
}

void UCharacterMovementComponent::AddForce(FVector Force)
{
    if (Force.IsZero() || MovementMode == MOVE_None || !IsActive() || Mass <= 0.0f)
    {
        return;
    }
    PendingForceToApply += Force / Mass;
}

void UCharacterMovementComponent::StopMovementImmediately()
{
    UPawnMovementComponent::StopMovementImmediately();
    PendingLaunchVelocity = FVector::ZeroVector;
    PendingImpulseToApply = FVector::ZeroVector;
    PendingForceToApply = FVector::ZeroVector;
    Acceleration = FVector::ZeroVector;
    UpdateComponentVelocity();
}

/*
 * Holds a character's movement mode, its speed limits and the requests that wait for the next
 * tick. Launches, impulses and forces are only stored when asked for, and the tick turns them into
 * velocity. Mode changes go through SetMovementMode, which informs the owning character once the
 * new mode is in place. The avoidance calls keep AvoidanceUID in step with bUseRVOAvoidance, where
 * 0 means not registered, and lock a chosen velocity for a time so that other agents can plan
 * around it.
 */
#include "GameFramework/CharacterMovementComponent.h"

#include "AI/Navigation/AvoidanceManager.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

namespace
{
// How close to 1 a floor Z must be to count as perfectly flat in SetWalkableFloorZ.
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
    REFLECT_PROPERTY(Class, MinAnalogWalkSpeed, CPF_Edit);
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
    REFLECT_PROPERTY(Class, bUseRVOAvoidance, CPF_Edit);
    REFLECT_PROPERTY(Class, AvoidanceConsiderationRadius, CPF_Edit);
    REFLECT_PROPERTY(Class, AvoidanceWeight, CPF_Edit);
    REFLECT_PROPERTY(Class, AvoidanceGroup, CPF_Edit);
    REFLECT_PROPERTY(Class, GroupsToAvoid, CPF_Edit);
    REFLECT_PROPERTY(Class, GroupsToIgnore, CPF_Edit);
    REFLECT_PROPERTY(Class, MovementMode);
    REFLECT_PROPERTY(Class, CustomMovementMode);
    REFLECT_FUNCTION(Class, SetMovementMode, {"NewMovementMode", "NewCustomMode"});
    REFLECT_FUNCTION(Class, SetWalkableFloorAngle, {"InWalkableFloorAngle"});
    REFLECT_FUNCTION(Class, GetWalkableFloorAngle);
    REFLECT_FUNCTION(Class, SetWalkableFloorZ, {"InWalkableFloorZ"});
    REFLECT_FUNCTION(Class, GetWalkableFloorZ);
    REFLECT_FUNCTION(Class, GetMaxSpeed);
    REFLECT_FUNCTION(Class, SetAvoidanceEnabled, {"bEnable"});
    REFLECT_FUNCTION(Class, SetAvoidanceGroup, {"GroupFlags"});
    REFLECT_FUNCTION(Class, SetGroupsToAvoid, {"GroupFlags"});
    REFLECT_FUNCTION(Class, SetGroupsToIgnore, {"GroupFlags"});
}

UCharacterMovementComponent::UCharacterMovementComponent()
{
    PrimaryComponentTick.TickGroup = TG_DuringPhysics;
    // Goes through the setter so that WalkableFloorZ is filled in as well: the cosine of this
    // angle is about 0.71.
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
    // PawnOwner is read after the base call, which settles it. The cast gives null for a pawn that
    // is no character, and the tick then does not move it.
    CharacterOwner = Cast<ACharacter>(PawnOwner);
    SyncAvoidanceRegistration();
}

void UCharacterMovementComponent::OnUnregister()
{
    if (AvoidanceUID != 0)
    {
        if (UAvoidanceManager* AvoidanceManager = GetAvoidanceManager())
        {
            AvoidanceManager->RemoveAvoidanceObject(AvoidanceUID);
        }
        // Cleared even if no manager is found, so that a later registration starts afresh and does
        // not take the old entry for its own.
        AvoidanceUID = 0;
    }
    UPawnMovementComponent::OnUnregister();
}

// ---- Avoidance ------------------------------------------------------------------------------------

UAvoidanceManager* UCharacterMovementComponent::GetAvoidanceManager() const
{
    UWorld* World = GetWorld();
    // Templates get no manager, so a class default object never enters a world's avoidance.
    return World && !IsTemplate() ? World->GetAvoidanceManager() : nullptr;
}

void UCharacterMovementComponent::SetAvoidanceEnabled(bool bEnable)
{
    bUseRVOAvoidance = bEnable;
    SyncAvoidanceRegistration();
}

void UCharacterMovementComponent::SyncAvoidanceRegistration()
{
    // Wanted and actual state already agree. This makes the call cheap enough for each tick, which
    // repeats it to pick up a flag that was changed directly.
    if (bUseRVOAvoidance == (AvoidanceUID != 0))
    {
        return;
    }
    if (!bUseRVOAvoidance)
    {
        if (UAvoidanceManager* AvoidanceManager = GetAvoidanceManager())
        {
            AvoidanceManager->RemoveAvoidanceObject(AvoidanceUID);
        }
        AvoidanceUID = 0;
        return;
    }
    // Too early to register, as before the owner is known. AvoidanceUID stays 0, so the next call
    // tries again.
    if (!CharacterOwner || !UpdatedComponent || !IsRegistered())
    {
        return;
    }
    if (UAvoidanceManager* AvoidanceManager = GetAvoidanceManager())
    {
        AvoidanceManager->RegisterMovementComponent(this, AvoidanceWeight);
    }
}

float UCharacterMovementComponent::GetRVOAvoidanceRadius() const
{
    const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(UpdatedComponent);
    // Zero for anything but a capsule; CalcAvoidanceVelocity does not steer such a component
    // either.
    return Capsule ? Capsule->GetScaledCapsuleRadius() : 0.0f;
}

FVector UCharacterMovementComponent::GetRVOAvoidanceOrigin() const
{
    return UpdatedComponent ? UpdatedComponent->GetComponentLocation() : FVector::ZeroVector;
}

void UCharacterMovementComponent::SetAvoidanceVelocityLock(UAvoidanceManager* Avoidance, float Duration)
{
    if (Avoidance)
    {
        Avoidance->OverrideToMaxWeight(AvoidanceUID, Duration);
    }
    // Locks the velocity as it is now, so a caller that changes course must assign Velocity first.
    // The timer runs down in TickComponent.
    AvoidanceLockVelocity = Velocity;
    AvoidanceLockTimer = Duration;
}

void UCharacterMovementComponent::CalcAvoidanceVelocity(float DeltaTime)
{
    (void)DeltaTime;
    UAvoidanceManager* AvoidanceManager = AvoidanceUID != 0 ? GetAvoidanceManager() : nullptr;
    // A character of full weight never gives way; nor does one this machine does not control.
    if (!AvoidanceManager || AvoidanceWeight >= 1.0f || !CharacterOwner || !CharacterOwner->HasAuthority())
    {
        return;
    }
    if (Velocity.IsZero() || !IsMovingOnGround() || !Cast<UCapsuleComponent>(UpdatedComponent))
    {
        return;
    }
    // While the lock lasts, the stored velocity replaces what input or braking has just computed,
    // and the manager is not asked for a new one.
    if (AvoidanceLockTimer > 0.0f)
    {
        Velocity = AvoidanceLockVelocity;
    }
    else
    {
        const FVector NewVelocity = AvoidanceManager->GetAvoidanceVelocityForComponent(this);
        if (!NewVelocity.Equals(Velocity))
        {
            // A changed course is kept for a while: the others see a fixed velocity to avoid.
            Velocity = NewVelocity;
            SetAvoidanceVelocityLock(AvoidanceManager, AvoidanceManager->LockTimeAfterAvoid);
        }
        else
        {
            // Decided for this frame: agents asking later do not count on this one giving way.
            SetAvoidanceVelocityLock(AvoidanceManager, AvoidanceManager->LockTimeAfterClean);
        }
    }
    AvoidanceManager->UpdateRVO(this);
    // Tells UpdateDefaultAvoidance at the end of the tick that this frame's lock is already
    // decided and must not be overwritten with a clean one.
    bWasAvoidanceUpdated = true;
}

void UCharacterMovementComponent::UpdateDefaultAvoidance()
{
    if (AvoidanceUID == 0)
    {
        bWasAvoidanceUpdated = false;
        return;
    }
    if (UAvoidanceManager* AvoidanceManager = GetAvoidanceManager())
    {
        // Where the character went this tick; one that did not ask counts as a clean move.
        AvoidanceManager->UpdateRVO(this);
        if (!bWasAvoidanceUpdated)
        {
            SetAvoidanceVelocityLock(AvoidanceManager, AvoidanceManager->LockTimeAfterClean);
        }
    }
    // Reset for the next tick, where only CalcAvoidanceVelocity sets it again.
    bWasAvoidanceUpdated = false;
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
    if (NewMovementMode != MOVE_Custom)
    {
        // The custom number has a meaning only with MOVE_Custom. Clearing it keeps the comparison
        // below from seeing a change where there is none.
        NewCustomMode = 0;
    }
    // Setting the current mode again does nothing and notifies nobody. Two custom modes with
    // different numbers still count as a change.
    if (MovementMode == NewMovementMode && CustomMovementMode == NewCustomMode)
    {
        return;
    }
    const EMovementMode PrevMovementMode = MovementMode;
    const uint8 PrevCustomMode = CustomMovementMode;
    MovementMode = NewMovementMode;
    CustomMovementMode = NewCustomMode;
    // Called after both fields are written, so that listeners asking for the mode see the new one
    // and get the old one as arguments.
    OnMovementModeChanged(PrevMovementMode, PrevCustomMode);
}

void UCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode,
                                                        uint8 PreviousCustomMode)
{
    if (MovementMode == MOVE_None)
    {
        Velocity = FVector::ZeroVector;
    }
    // The fall speed ends with the fall; left in place it would still be there when the character
    // next leaves the ground.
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
        // Crouching does not lower the limit in the air, so the lateral speed limit of a fall is
        // the standing one.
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
    // Scales the base gravity: with a GravityScale of 2, a base of -980 becomes -1960. A scale of
    // 0 lets a falling character keep its vertical speed.
    return UPawnMovementComponent::GetGravityZ() * GravityScale;
}

void UCharacterMovementComponent::SetWalkableFloorAngle(float InWalkableFloorAngle)
{
    // Angle and Z describe one limit and are always written together. 60 degrees gives a Z of 0.5;
    // 0 accepts only level floors and 90 accepts anything up to a vertical face. Values outside
    // are clamped.
    WalkableFloorAngle = FMath::Clamp(InWalkableFloorAngle, 0.0f, 90.0f);
    WalkableFloorZ = FMath::Cos(FMath::DegreesToRadians(WalkableFloorAngle));
}

void UCharacterMovementComponent::SetWalkableFloorZ(float InWalkableFloorZ)
{
    WalkableFloorZ = FMath::Clamp(InWalkableFloorZ, 0.0f, 1.0f);
    WalkableFloorAngle = FMath::RadiansToDegrees(FMath::Acos(WalkableFloorZ));
    // The arc cosine is very steep near 1: a Z of 0.99995 would give about 0.57 degrees. Such
    // values are taken as level and give exactly 0.
    if (FMath::Abs(WalkableFloorZ - 1.0f) < UnitFloorZTolerance)
    {
        WalkableFloorAngle = 0.0f;
    }
}

bool UCharacterMovementComponent::CanAttemptJump() const
{
    // Falling is allowed here for the sake of further jumps in the air; how many there may be is
    // decided by the character's CanJumpInternal.
    return IsActive() && (IsMovingOnGround() || IsFalling());
}

bool UCharacterMovementComponent::DoJump(bool bReplayingMoves)
{
    (void)bReplayingMoves;
    // Asked again although CheckJumpInput has done so, which holds direct callers to the same
    // limit.
    if (!CharacterOwner || !CharacterOwner->CanJump())
    {
        return false;
    }
    // Replaces a fall but never slows a rise: with a JumpZVelocity of 420, a Z of -300 becomes 420
    // while a Z of 600 stays 600.
    Velocity.Z = FMath::Max<double>(Velocity.Z, JumpZVelocity);
    SetMovementMode(MOVE_Falling);
    UpdateComponentVelocity();
    return true;
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVel)
{
    if (MovementMode != MOVE_None && IsActive())
    {
        // Overwrites a launch that is still waiting, so the last one before the tick wins;
        // launches do not add up as impulses do.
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
    // Cleared before the mode changes, so that a launch asked for by a mode listener is kept for
    // the next tick. A zero vector is the mark for no launch waiting.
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
    // Impulses add up until the tick. An impulse of 1000 on a mass of 100 changes the velocity by
    // 10; with bVelocityChange, or without a positive mass, it is taken as the velocity change
    // itself, which also avoids dividing by zero.
    PendingImpulseToApply += bVelocityChange || Mass <= 0.0f ? Impulse : Impulse / Mass;
}

void UCharacterMovementComponent::AddForce(FVector Force)
{
    if (Force.IsZero() || MovementMode == MOVE_None || !IsActive() || Mass <= 0.0f)
    {
        return;
    }
    // Stored as an acceleration, which the tick multiplies by its DeltaTime. Unlike an impulse, a
    // force on a body without positive mass is dropped.
    PendingForceToApply += Force / Mass;
}

void UCharacterMovementComponent::StopMovementImmediately()
{
    UPawnMovementComponent::StopMovementImmediately();
    // Anything still waiting would set the character moving again in the next tick, so it is
    // dropped together with the velocity.
    PendingLaunchVelocity = FVector::ZeroVector;
    PendingImpulseToApply = FVector::ZeroVector;
    PendingForceToApply = FVector::ZeroVector;
    Acceleration = FVector::ZeroVector;
    UpdateComponentVelocity();
}

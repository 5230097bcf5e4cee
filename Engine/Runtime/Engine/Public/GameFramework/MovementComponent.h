// UMovementComponent: moves its updated component (the owner's root by default) by Velocity.
// Only the state is kept here: nothing simulates physics.
#pragma once

#include "Components/ActorComponent.h"

// Keeps a target component and a velocity, and gives callers one interface for asking how
// something moves. The base answers its speed and mode queries with constants that describe no
// movement, and subclasses override those that apply to them. A displacement is passed to
// MoveUpdatedComponent as an explicit delta, separate from the stored Velocity.
class USceneComponent;
class UPrimitiveComponent;

class ENGINE_API UMovementComponent : public UActorComponent
{
    DECLARE_CLASS(UMovementComponent, UActorComponent)
public:
    UMovementComponent();
    explicit UMovementComponent(const FObjectInitializer& ObjectInitializer);

    USceneComponent* UpdatedComponent = nullptr;
    NOT_OWNED UPrimitiveComponent* UpdatedPrimitive = nullptr;
    FVector Velocity = FVector::ZeroVector;
    bool bUpdateOnlyIfRendered = false;
    bool bAutoUpdateTickRegistration = true;
    bool bAutoRegisterUpdatedComponent = true;
    bool bConstrainToPlane = false;
    FVector PlaneConstraintNormal = FVector::ZeroVector;

    virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
    // Clamping a velocity to this base value leaves no motion, so a subclass that moves needs its
    // own answer.
    virtual float GetMaxSpeed() const { return 0.0f; }
    virtual float GetGravityZ() const;
    // Clears Velocity alone; a subclass with further motion state must override this to drop it
    // too.
    virtual void StopMovementImmediately() { Velocity = FVector::ZeroVector; }
    // False from one mode query doesn't imply another is true: here a component is neither falling
    // nor on the ground.
    virtual bool IsFalling() const { return false; }
    virtual bool IsMovingOnGround() const { return false; }
    virtual bool IsFlying() const { return false; }
    virtual bool IsSwimming() const { return false; }
    virtual bool IsCrouching() const { return false; }
    // Moves the updated component by Delta (no collision) and answers true.
    virtual bool MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                      struct FHitResult* OutHit = nullptr,
                                      ETeleportType Teleport = ETeleportType::None);
    void UpdateComponentVelocity();

    void InitializeComponent() override;
    void OnRegister() override;
};

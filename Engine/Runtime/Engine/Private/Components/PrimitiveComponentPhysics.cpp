// UPrimitiveComponent's part in the physics scene: its body's settings, and keeping the body (when
// the world simulates rigid bodies) in step with them.
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "PhysicsEngine/PhysicsScene.h"

// Makes the physics scene match the component: an old body is removed when the scene changes or is
// no longer wanted, then the current scene updates its own. The setters below store their value
// first and call this, so it reads the new setting.
void UPrimitiveComponent::SyncPhysicsBody()
{
    // A world may have no physics scene, in which case the settings are simply kept for later.
    const UWorld* World = IsRegistered() && !IsTemplate() && IsValid(this) ? GetWorld() : nullptr;
    FPhysicsScene* Scene = World ? World->GetPhysicsScene() : nullptr;
    if (OwningPhysicsScene && OwningPhysicsScene != Scene)
    {
        OwningPhysicsScene->RemoveBody(this);
    }
    if (Scene)
    {
        Scene->SyncBody(this);
    }
}

void UPrimitiveComponent::SetSimulatePhysics(bool bSimulate)
{
    bSimulatePhysics = bSimulate;
    SyncPhysicsBody();
}

void UPrimitiveComponent::SetEnableGravity(bool bGravityEnabled)
{
    bEnableGravity = bGravityEnabled;
    SyncPhysicsBody();
}

void UPrimitiveComponent::SetLinearDamping(float InDamping)
{
    LinearDamping = InDamping;
    SyncPhysicsBody();
}

void UPrimitiveComponent::SetAngularDamping(float InDamping)
{
    AngularDamping = InDamping;
    SyncPhysicsBody();
}

void UPrimitiveComponent::SetMassScale(FName BoneName, float InMassScale)
{
    (void)BoneName;
    MassScale = InMassScale;
    SyncPhysicsBody();
}

void UPrimitiveComponent::SetCenterOfMass(FVector InCenterOfMassOffset, FName BoneName)
{
    (void)BoneName;
    CenterOfMassOffset = InCenterOfMassOffset;
    SyncPhysicsBody();
}

void UPrimitiveComponent::SetMobility(EComponentMobility::Type NewMobility)
{
    USceneComponent::SetMobility(NewMobility);
    SyncPhysicsBody();
}

// Derived from shape volume, a fixed density and MassScale, so it changes with the component's
// size. A shape without volume has no mass.
float UPrimitiveComponent::GetMass() const
{
    FCollisionShape Shape;
    FVector LocalCenter;
    if (!GetPhysicsBodyShape(Shape, LocalCenter))
    {
        return 0.0f;
    }
    // A negative scale counts as 0; a scale of 2 doubles the mass.
    return static_cast<float>(FPhysicsScene::GetShapeVolume(Shape) * FPhysicsScene::DensityKgPerCubicCm *
                              FMath::Max(0.0f, MassScale));
}

// The outputs are filled in either way, but describe a usable body only when the result is true.
bool UPrimitiveComponent::GetPhysicsBodyShape(FCollisionShape& OutShape, FVector& OutLocalCenter) const
{
    OutShape = GetCollisionShape();
    OutLocalCenter = GetCollisionShapeLocalCenter();
    return !OutShape.IsLine();
}

// The velocity is stored here first and then pushed to the body, if there is one. With (10, 0, 0)
// stored, adding (0, 5, 0) gives (10, 5, 0).
void UPrimitiveComponent::SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent, FName BoneName)
{
    (void)BoneName;
    PhysicsLinearVelocity = bAddToCurrent ? PhysicsLinearVelocity + NewVel : NewVel;
    if (OwningPhysicsScene)
    {
        OwningPhysicsScene->SetBodyVelocity(this);
    }
}

void UPrimitiveComponent::SetPhysicsAngularVelocityInRadians(FVector NewAngVel, bool bAddToCurrent,
                                                             FName BoneName)
{
    (void)BoneName;
    PhysicsAngularVelocity = bAddToCurrent ? PhysicsAngularVelocity + NewAngVel : NewAngVel;
    if (OwningPhysicsScene)
    {
        OwningPhysicsScene->SetBodyVelocity(this);
    }
}

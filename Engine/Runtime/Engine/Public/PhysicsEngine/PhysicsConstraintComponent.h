// UPhysicsConstraintComponent: a scene component that joins two primitive components' bodies (or
// one body and the world) with the joint its ConstraintInstance describes.
//
// Rules a caller must know:
// - The joint sits where the component stands when it is made: at SetConstrainedComponents on a
//   registered component, or at registration. Moving the component afterwards moves nothing.
// - A joint exists only in a world that simulates rigid bodies (AWorldSettings::bEnableRigidBodies)
//   and while each named component has a body; a missing second component is the world. Set the
//   instance (ConstraintInstance = ...) before SetConstrainedComponents; the setters below also
//   update a joint that exists.
// - BreakConstraint breaks it for good: the joint goes, IsBroken answers true (also in a world
//   without rigid bodies), and a later SetConstrainedComponents makes no joint.
#pragma once

#include "Components/SceneComponent.h"
#include "PhysicsEngine/ConstraintInstance.h"
#include "UObject/WeakObjectPtr.h"

class FPhysicsScene;
class UPrimitiveComponent;

class ENGINE_API UPhysicsConstraintComponent : public USceneComponent
{
    DECLARE_CLASS(UPhysicsConstraintComponent, USceneComponent)
public:
    UPhysicsConstraintComponent();
    explicit UPhysicsConstraintComponent(const FObjectInitializer& ObjectInitializer);

    FConstraintInstance ConstraintInstance;
    // The constrained components (set through SetConstrainedComponents).
    TWeakObjectPtr<UPrimitiveComponent> OverrideComponent1;
    TWeakObjectPtr<UPrimitiveComponent> OverrideComponent2;

    // Joins Component1's body at BoneName1 to Component2's at BoneName2 (none: the world).
    void SetConstrainedComponents(UPrimitiveComponent* Component1, FName BoneName1,
                                  UPrimitiveComponent* Component2, FName BoneName2);
    UPrimitiveComponent* GetConstrainedComponent1() const { return OverrideComponent1.Get(); }
    UPrimitiveComponent* GetConstrainedComponent2() const { return OverrideComponent2.Get(); }

    void BreakConstraint();
    bool IsBroken() const { return ConstraintInstance.IsBroken(); }
    // True while the world's physics scene holds this constraint's joint.
    bool HasJoint() const;

    // The instance's setters, brought to the joint at once.
    void SetLinearXLimit(ELinearConstraintMotion::Type Motion, float LinearLimitSize);
    void SetLinearYLimit(ELinearConstraintMotion::Type Motion, float LinearLimitSize);
    void SetLinearZLimit(ELinearConstraintMotion::Type Motion, float LinearLimitSize);
    void SetAngularSwing1Limit(EAngularConstraintMotion::Type Motion, float Swing1LimitAngle);
    void SetAngularSwing2Limit(EAngularConstraintMotion::Type Motion, float Swing2LimitAngle);
    void SetAngularTwistLimit(EAngularConstraintMotion::Type Motion, float TwistLimitAngle);
    void SetLinearPositionDrive(bool bEnableDriveX, bool bEnableDriveY, bool bEnableDriveZ);
    void SetLinearDriveParams(float PositionStrength, float VelocityStrength, float InForceLimit);
    void SetAngularDriveMode(EAngularDriveMode::Type DriveMode);
    void SetDisableCollision(bool bDisableCollision);
    void SetLinearBreakable(bool bLinearBreakable, float LinearBreakThreshold);
    void SetAngularBreakable(bool bAngularBreakable, float AngularBreakThreshold);

    void OnRegister() override;
    void OnUnregister() override;
    void BeginDestroy() override;

private:
    friend class FPhysicsScene;

    // Makes the joint again (from where the component stands now) or removes it.
    void SyncJoint();
    // Brings the instance's settings to the joint that exists.
    void UpdateJoint();

    // The scene that holds this constraint; the scene clears it when it goes first.
    FPhysicsScene* OwningPhysicsScene = nullptr;
};

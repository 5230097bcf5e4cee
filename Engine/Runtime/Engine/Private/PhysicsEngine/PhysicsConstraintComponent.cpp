/*
 * Ties a constraint's settings to a joint in the physics scene for as long as the component is
 * registered. SyncJoint finds the scene and has it set up the joint for this component, or removes
 * the component from its old scene when there is none to use. UpdateJoint only passes changed
 * settings to the scene that already holds the component. The limit, linear drive and collision
 * setters store into ConstraintInstance first and then call UpdateJoint, since the scene is handed
 * the component and not the new values. Unregistering and destruction both take the constraint out
 * of its scene.
 */
#include "PhysicsEngine/PhysicsConstraintComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "PhysicsEngine/PhysicsScene.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPhysicsConstraintComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ConstraintInstance, CPF_Edit);
    REFLECT_PROPERTY(Class, OverrideComponent1, CPF_Transient);
    REFLECT_PROPERTY(Class, OverrideComponent2, CPF_Transient);
    // The names are listed in the order of the C++ parameters and have to be kept in step with the
    // signature.
    REFLECT_FUNCTION(Class, SetConstrainedComponents, {"Component1", "BoneName1", "Component2", "BoneName2"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, BreakConstraint, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsBroken, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetLinearBreakable, {"bLinearBreakable", "LinearBreakThreshold"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetAngularBreakable, {"bAngularBreakable", "AngularBreakThreshold"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetDisableCollision, {"bDisableCollision"}, FUNC_BlueprintCallable);
}

UPhysicsConstraintComponent::UPhysicsConstraintComponent() {}

UPhysicsConstraintComponent::UPhysicsConstraintComponent(const FObjectInitializer& ObjectInitializer)
    : USceneComponent(ObjectInitializer)
{
}

void UPhysicsConstraintComponent::SetConstrainedComponents(UPrimitiveComponent* Component1, FName BoneName1,
                                                           UPrimitiveComponent* Component2, FName BoneName2)
{
    OverrideComponent1 = Component1;
    OverrideComponent2 = Component2;
    ConstraintInstance.ConstraintBone1 = BoneName1;
    ConstraintInstance.ConstraintBone2 = BoneName2;
    // The constrained components themselves have changed, so this goes through SyncJoint, which
    // can also reach a scene that does not hold this component yet. UpdateJoint would do nothing
    // in that case.
    SyncJoint();
}

void UPhysicsConstraintComponent::BreakConstraint()
{
    // The flag is set before the update so that the scene reads the broken state. Without an
    // owning scene the flag is still recorded.
    ConstraintInstance.bBroken = true;
    UpdateJoint();
}

bool UPhysicsConstraintComponent::HasJoint() const
{
    // Having an owning scene is not enough to have a joint, so the scene is asked as well. Without
    // a scene the answer is false.
    return OwningPhysicsScene && OwningPhysicsScene->HasJoint(this);
}

void UPhysicsConstraintComponent::SyncJoint()
{
    // Templates and unregistered components get no world here and so never enter a scene. The
    // physics scene can also be missing from a world that exists, hence the second null check.
    UWorld* World = IsRegistered() && !IsTemplate() ? GetWorld() : nullptr;
    FPhysicsScene* Scene = World ? World->GetPhysicsScene() : nullptr;
    if (Scene)
    {
        Scene->SyncConstraint(this);
    }
    else if (OwningPhysicsScene)
    {
        // No scene can be used now, but an earlier one still holds this component, so it is
        // removed there.
        OwningPhysicsScene->RemoveConstraint(this);
    }
}

void UPhysicsConstraintComponent::UpdateJoint()
{
    // Before registration there is no owning scene and this does nothing. Values set that early
    // are not lost: they stay in ConstraintInstance, and OnRegister hands the component to the
    // scene through SyncJoint.
    if (OwningPhysicsScene)
    {
        OwningPhysicsScene->UpdateConstraint(this);
    }
}

void UPhysicsConstraintComponent::SetLinearXLimit(ELinearConstraintMotion::Type Motion, float LinearLimitSize)
{
    // As the instance keeps one size for all linear axes, this call also changes the limit of Y
    // and Z, and the update below carries that to the joint.
    ConstraintInstance.SetLinearXLimit(Motion, LinearLimitSize);
    UpdateJoint();
}

void UPhysicsConstraintComponent::SetLinearYLimit(ELinearConstraintMotion::Type Motion, float LinearLimitSize)
{
    ConstraintInstance.SetLinearYLimit(Motion, LinearLimitSize);
    UpdateJoint();
}

void UPhysicsConstraintComponent::SetLinearZLimit(ELinearConstraintMotion::Type Motion, float LinearLimitSize)
{
    ConstraintInstance.SetLinearZLimit(Motion, LinearLimitSize);
    UpdateJoint();
}

void UPhysicsConstraintComponent::SetAngularSwing1Limit(EAngularConstraintMotion::Type Motion,
                                                        float Swing1LimitAngle)
{
    ConstraintInstance.SetAngularSwing1Limit(Motion, Swing1LimitAngle);
    UpdateJoint();
}

void UPhysicsConstraintComponent::SetAngularSwing2Limit(EAngularConstraintMotion::Type Motion,
                                                        float Swing2LimitAngle)
{
    ConstraintInstance.SetAngularSwing2Limit(Motion, Swing2LimitAngle);
    UpdateJoint();
}

void UPhysicsConstraintComponent::SetAngularTwistLimit(EAngularConstraintMotion::Type Motion,
                                                       float TwistLimitAngle)
{
    ConstraintInstance.SetAngularTwistLimit(Motion, TwistLimitAngle);
    UpdateJoint();
}

void UPhysicsConstraintComponent::SetLinearPositionDrive(bool bEnableDriveX, bool bEnableDriveY,
                                                         bool bEnableDriveZ)
{
    ConstraintInstance.SetLinearPositionDrive(bEnableDriveX, bEnableDriveY, bEnableDriveZ);
    UpdateJoint();
}

void UPhysicsConstraintComponent::SetLinearDriveParams(float PositionStrength, float VelocityStrength,
                                                       float InForceLimit)
{
    ConstraintInstance.SetLinearDriveParams(PositionStrength, VelocityStrength, InForceLimit);
    UpdateJoint();
}

void UPhysicsConstraintComponent::SetAngularDriveMode(EAngularDriveMode::Type DriveMode)
{
    ConstraintInstance.SetAngularDriveMode(DriveMode);
}

void UPhysicsConstraintComponent::SetDisableCollision(bool bDisableCollision)
{
    // Stored in the instance first, then sent to the scene, so the change also takes effect on a
    // joint that already exists.
    ConstraintInstance.SetDisableCollision(bDisableCollision);
    UpdateJoint();
}

void UPhysicsConstraintComponent::SetLinearBreakable(bool bLinearBreakable, float LinearBreakThreshold)
{
    ConstraintInstance.SetLinearBreakable(bLinearBreakable, LinearBreakThreshold);
}

void UPhysicsConstraintComponent::SetAngularBreakable(bool bAngularBreakable, float AngularBreakThreshold)
{
    ConstraintInstance.SetAngularBreakable(bAngularBreakable, AngularBreakThreshold);
}

void UPhysicsConstraintComponent::OnRegister()
{
    USceneComponent::OnRegister();
    // Runs after the base call because SyncJoint accepts a world only when IsRegistered() is true.
    SyncJoint();
}

void UPhysicsConstraintComponent::OnUnregister()
{
    // The constraint leaves the scene before the base class unregisters, while the component is
    // still fully set up. A component that never entered a scene skips this.
    if (OwningPhysicsScene)
    {
        OwningPhysicsScene->RemoveConstraint(this);
    }
    USceneComponent::OnUnregister();
}

void UPhysicsConstraintComponent::BeginDestroy()
{
    // Covers a component that is destroyed while a scene still holds it, so that the scene does
    // not keep an entry for an object about to go away.
    if (OwningPhysicsScene)
    {
        OwningPhysicsScene->RemoveConstraint(this);
    }
    USceneComponent::BeginDestroy();
}

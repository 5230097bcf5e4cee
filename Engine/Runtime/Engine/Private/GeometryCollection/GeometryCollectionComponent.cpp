/*
 * Implements a geometry collection component that keeps its breakage, fields and impulses as plain
 * bookkeeping. SetRestCollection assigns the asset and restarts the count of broken pieces, which
 * ApplyBreakingDamage then raises up to the asset's piece count. Impulses are appended to a list
 * and kinematic fields are counted with the latest one remembered; neither moves anything in this
 * code. Collision events reach listeners only while rigid body notification is switched on.
 */
#include "GeometryCollection/GeometryCollectionComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EObjectStateTypeEnum, "/Script/Engine")
{
    Enum.Value(EObjectStateTypeEnum::Chaos_NONE, "Chaos_NONE");
    Enum.Value(EObjectStateTypeEnum::Chaos_Object_Sleeping, "Chaos_Object_Sleeping");
    Enum.Value(EObjectStateTypeEnum::Chaos_Object_Kinematic, "Chaos_Object_Kinematic");
    Enum.Value(EObjectStateTypeEnum::Chaos_Object_Static, "Chaos_Object_Static");
    Enum.Value(EObjectStateTypeEnum::Chaos_Object_Dynamic, "Chaos_Object_Dynamic");
    Enum.Value(EObjectStateTypeEnum::Chaos_Object_UserDefined, "Chaos_Object_UserDefined");
}

IMPLEMENT_STRUCT(FGeometryCollectionDamagePropagationData, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, bEnabled);
    REFLECT_PROPERTY(Struct, BreakDamagePropagationFactor);
    REFLECT_PROPERTY(Struct, ShockDamagePropagationFactor);
}

IMPLEMENT_STRUCT(FChaosPhysicsCollisionInfo, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Component);
    REFLECT_PROPERTY(Struct, OtherComponent);
    REFLECT_PROPERTY(Struct, Location);
    REFLECT_PROPERTY(Struct, Normal);
    REFLECT_PROPERTY(Struct, AccumulatedImpulse);
    REFLECT_PROPERTY(Struct, Velocity);
    REFLECT_PROPERTY(Struct, OtherVelocity);
    REFLECT_PROPERTY(Struct, Mass);
    REFLECT_PROPERTY(Struct, OtherMass);
}

IMPLEMENT_CLASS(UGeometryCollection, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, NumPieces);
    REFLECT_PROPERTY(Class, ObjectStateType);
    REFLECT_PROPERTY(Class, DamagePropagationData);
}

IMPLEMENT_CLASS(UGeometryCollectionComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, RestCollection);
    REFLECT_PROPERTY(Class, ObjectType);
    REFLECT_PROPERTY(Class, DamagePropagationData);
    REFLECT_PROPERTY(Class, bEnableDamageFromCollision);
    REFLECT_PROPERTY(Class, OnChaosPhysicsCollision, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, CrumbleActiveClusters);
    REFLECT_FUNCTION(Class, ApplyKinematicField, {"Radius", "Position"});
}

UGeometryCollectionComponent::UGeometryCollectionComponent()
    : UGeometryCollectionComponent(FObjectInitializer::Get())
{
}

UGeometryCollectionComponent::UGeometryCollectionComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
}

// Swapping the asset always clears the broken count, since it refers to the old asset's pieces.
// The object type and damage data are overwritten only when bApplyAssetDefaults is set, so
// per-component values can survive a swap.
void UGeometryCollectionComponent::SetRestCollection(const UGeometryCollection* RestCollectionIn,
                                                     bool bApplyAssetDefaults)
{
    RestCollection = RestCollectionIn;
    NumBrokenPieces = 0;
    if (RestCollection && bApplyAssetDefaults)
    {
        ObjectType = RestCollection->ObjectStateType;
        DamagePropagationData = RestCollection->DamagePropagationData;
    }
}

// Returns true only if at least one more piece broke. With 10 pieces and 8 broken, a request for 5
// clamps 13 to 10 and returns true; the next request returns false. Physics simulation is switched
// on only in the first case.
bool UGeometryCollectionComponent::ApplyBreakingDamage(int32 NumPiecesToBreak)
{
    // An asset that reports no pieces still counts as one, so it can break once. Without an asset
    // the limit is 0 and nothing can break.
    const int32 Pieces = RestCollection ? FMath::Max(RestCollection->NumPieces, 1) : 0;
    // A negative request counts as zero, so damage cannot mend pieces.
    const int32 Broken = FMath::Clamp(NumBrokenPieces + FMath::Max(NumPiecesToBreak, 0), 0, Pieces);
    if (Broken == NumBrokenPieces)
    {
        return false;
    }
    NumBrokenPieces = Broken;
    SetSimulatePhysics(true);
    return true;
}

// Keeps only the latest radius and position, but counts all calls. Whatever ObjectType was before,
// it becomes dynamic, even if the component lies outside the radius.
void UGeometryCollectionComponent::ApplyKinematicField(float Radius, FVector Position)
{
    ++KinematicFields;
    LastKinematicFieldRadius = Radius;
    LastKinematicFieldPosition = Position;
    ObjectType = EObjectStateTypeEnum::Chaos_Object_Dynamic;
}

// The impulse is recorded for the component as a whole; BoneName has no effect.
void UGeometryCollectionComponent::AddImpulse(FVector Impulse, FName BoneName, bool bVelChange)
{
    (void)BoneName;
    FRecordedImpulse Record;
    Record.Impulse = Impulse;
    Record.bVelChange = bVelChange;
    Impulses.Add(Record);
}

void UGeometryCollectionComponent::AddRadialImpulse(FVector Origin, float Radius, float Strength,
                                                    ERadialImpulseFalloff Falloff, bool bVelChange)
{
    FRecordedImpulse Record;
    Record.Origin = Origin;
    Record.Radius = Radius;
    Record.Strength = Strength;
    Record.Falloff = Falloff;
    Record.bVelChange = bVelChange;
    // Marks which fields of the record are meaningful, as plain and radial impulses share one list
    // in call order.
    Record.bRadial = true;
    Impulses.Add(Record);
}

void UGeometryCollectionComponent::DispatchChaosPhysicsCollision(const FChaosPhysicsCollisionInfo& CollisionInfo)
{
    // Checked on every dispatch, so toggling the flag takes effect with the next collision.
    if (bNotifyRigidBodyCollision)
    {
        OnChaosPhysicsCollision.Broadcast(CollisionInfo);
    }
}

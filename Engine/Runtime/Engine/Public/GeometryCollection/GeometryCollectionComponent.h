// UGeometryCollectionComponent: a breakable body built from its rest collection. It keeps how
// many of its pieces broke off; breaking switches physics simulation on, as the engine's body
// starts simulating when it fractures.
//
// Rules a caller must know:
// - SetRestCollection replaces the body with the unbroken asset; with bApplyAssetDefaults the
//   asset's object state and damage propagation are taken too.
// - ApplyBreakingDamage breaks pieces only while the body has a rest collection.
// - RecreatePhysicsState rebuilds the body's physics from its current settings (counted, so a
//   caller can tell it happened).
// - Nothing is simulated: the kinematic field, the crumbles and the impulses are recorded for
//   the code and tests that read them; the body's mass is a settable value (1 by default).
// - DispatchChaosPhysicsCollision raises a scripted collision of the pieces (the host and tests
//   stand in for the solver): OnChaosPhysicsCollision broadcasts it while rigid-body collision
//   notifications are on.
#pragma once

#include "Components/MeshComponent.h"
#include "GeometryCollection/GeometryCollectionObject.h"
#include "UObject/ScriptDelegates.h"

// How a radial impulse weakens away from its origin.
enum ERadialImpulseFalloff : uint8
{
    RIF_Constant,
    RIF_Linear,
};

// One collision of the pieces with something else, as the solver reports it.
struct ENGINE_API FChaosPhysicsCollisionInfo
{
    DECLARE_STRUCT(FChaosPhysicsCollisionInfo)

    UPrimitiveComponent* Component = nullptr;
    UPrimitiveComponent* OtherComponent = nullptr;
    FVector Location = FVector::ZeroVector;
    FVector Normal = FVector::ZeroVector;
    FVector AccumulatedImpulse = FVector::ZeroVector;
    FVector Velocity = FVector::ZeroVector;
    FVector OtherVelocity = FVector::ZeroVector;
    float Mass = 0.0f;
    float OtherMass = 0.0f;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnChaosPhysicsCollision, const FChaosPhysicsCollisionInfo&,
                                            CollisionInfo);

// One recorded impulse.
struct ENGINE_API FRecordedImpulse
{
    FVector Impulse = FVector::ZeroVector; // the direction and size (a linear impulse)
    FVector Origin = FVector::ZeroVector;  // a radial impulse's origin
    float Radius = 0.0f;                   // a radial impulse's radius (0: linear)
    float Strength = 0.0f;                 // a radial impulse's strength
    ERadialImpulseFalloff Falloff = RIF_Constant;
    bool bVelChange = false;
    bool bRadial = false;
};

class ENGINE_API UGeometryCollectionComponent : public UMeshComponent
{
    DECLARE_CLASS(UGeometryCollectionComponent, UMeshComponent)
public:
    UGeometryCollectionComponent();
    explicit UGeometryCollectionComponent(const FObjectInitializer& ObjectInitializer);

    void SetRestCollection(const UGeometryCollection* RestCollectionIn, bool bApplyAssetDefaults = true);
    const UGeometryCollection* GetRestCollection() const { return RestCollection; }

    EObjectStateTypeEnum ObjectType = EObjectStateTypeEnum::Chaos_Object_Dynamic;
    FGeometryCollectionDamagePropagationData DamagePropagationData;

    // Breaks NumPieces more pieces off (all that are left at most); false when nothing broke.
    bool ApplyBreakingDamage(int32 NumPiecesToBreak = 1);
    // Breaks every piece off.
    void CrumbleActiveClusters()
    {
        ++Crumbles;
        ApplyBreakingDamage(RestCollection ? RestCollection->NumPieces : 0);
    }
    int32 GetNumBrokenPieces() const { return NumBrokenPieces; }
    bool IsBroken() const { return NumBrokenPieces > 0; }

    // ---- Fields, crumbling and collision damage (recorded) ---------------------------------------
    // Makes the pieces within Radius of Position dynamic (every piece with a radius of 0 or less
    // meaning unlimited is the caller's choice); the body becomes Chaos_Object_Dynamic.
    void ApplyKinematicField(float Radius, FVector Position);
    int32 GetNumKinematicFields() const { return KinematicFields; }
    FVector GetLastKinematicFieldPosition() const { return LastKinematicFieldPosition; }
    float GetLastKinematicFieldRadius() const { return LastKinematicFieldRadius; }
    int32 GetNumCrumbles() const { return Crumbles; }
    // Whether collisions break the body on their own (the solver's collision damage).
    void SetEnableDamageFromCollision(bool bValue) { bEnableDamageFromCollision = bValue; }
    bool bEnableDamageFromCollision = true;

    // ---- Mass and impulses ------------------------------------------------------------------------
    float GetMass() const { return Mass; }
    void SetMass(float InMass) { Mass = InMass; }
    void AddImpulse(FVector Impulse, FName BoneName = NAME_None, bool bVelChange = false);
    void AddRadialImpulse(FVector Origin, float Radius, float Strength, ERadialImpulseFalloff Falloff,
                          bool bVelChange = false);
    const TArray<FRecordedImpulse>& GetImpulses() const { return Impulses; }

    // ---- Collision events -------------------------------------------------------------------------
    FOnChaosPhysicsCollision OnChaosPhysicsCollision;
    void DispatchChaosPhysicsCollision(const FChaosPhysicsCollisionInfo& CollisionInfo);

    void RecreatePhysicsState() { ++PhysicsStateCreations; }
    int32 GetNumPhysicsStateCreations() const { return PhysicsStateCreations; }

    // The unbroken asset the body is built from (set through SetRestCollection).
    const UGeometryCollection* RestCollection = nullptr;

private:
    int32 NumBrokenPieces = 0;
    int32 PhysicsStateCreations = 0;
    int32 KinematicFields = 0;
    FVector LastKinematicFieldPosition = FVector::ZeroVector;
    float LastKinematicFieldRadius = 0.0f;
    int32 Crumbles = 0;
    float Mass = 1.0f;
    TArray<FRecordedImpulse> Impulses;
};

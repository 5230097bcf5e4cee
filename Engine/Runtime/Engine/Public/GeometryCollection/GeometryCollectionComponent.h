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
#pragma once

#include "Components/PrimitiveComponent.h"
#include "GeometryCollection/GeometryCollectionObject.h"

class ENGINE_API UGeometryCollectionComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UGeometryCollectionComponent, UPrimitiveComponent)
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
    void CrumbleActiveClusters() { ApplyBreakingDamage(RestCollection ? RestCollection->NumPieces : 0); }
    int32 GetNumBrokenPieces() const { return NumBrokenPieces; }
    bool IsBroken() const { return NumBrokenPieces > 0; }

    void RecreatePhysicsState() { ++PhysicsStateCreations; }
    int32 GetNumPhysicsStateCreations() const { return PhysicsStateCreations; }

    // The unbroken asset the body is built from (set through SetRestCollection).
    const UGeometryCollection* RestCollection = nullptr;

private:
    int32 NumBrokenPieces = 0;
    int32 PhysicsStateCreations = 0;
};

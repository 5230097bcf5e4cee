// ADestructiblePooledActor: a pooled actor with a breakable body that goes back to its pool whole.
// At begin play it copies its body's settings (object state, collision object type and responses,
// damage propagation); each return to the pool, and each ResetDestruction, replaces the body with
// a fresh one built from OriginalGeometryCollection and that copy.
//
// Rules a caller must know:
// - ResetDestruction does nothing without a body or without OriginalGeometryCollection: the body
//   stays as it is, broken or not.
// - The rebuilt body does not simulate physics and collides for query and physics.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GeometryCollection/GeometryCollectionObject.h"
#include "PooledActor.h"

class UGeometryCollectionComponent;

class PRODUCTION_API ADestructiblePooledActor : public APooledActor
{
    DECLARE_CLASS(ADestructiblePooledActor, APooledActor)
public:
    ADestructiblePooledActor();
    explicit ADestructiblePooledActor(const FObjectInitializer& ObjectInitializer);

    // Made at construction ("UGeometryCollectionComp") as the root.
    UGeometryCollectionComponent* GeometryCollectionComponent = nullptr;
    // The unbroken asset a reset rebuilds the body from.
    UGeometryCollection* OriginalGeometryCollection = nullptr;

    void BeginPlay() override;
    void ResetDestruction();
    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    // The body's settings as begin play found them (the engine's defaults before).
    ECollisionChannel CollisionObjectType = ECC_WorldStatic;
    FCollisionResponseContainer CollisionResponses;
    EObjectStateTypeEnum ObjectStateType = EObjectStateTypeEnum::Chaos_Object_Dynamic;
    FGeometryCollectionDamagePropagationData DamagePropagationData;
};

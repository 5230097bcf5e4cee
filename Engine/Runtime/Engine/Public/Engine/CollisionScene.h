// FCollisionScene: the collision geometry of one world, on Bullet's collision module (its
// broadphase, ray tests, convex sweeps and contact tests; no rigid-body dynamics). Primitive
// components add their shape when registered, keep it in step with their transform and leave on
// unregister; the world's trace, sweep and overlap functions query it.
//
// Rules a caller must know:
// - The scene holds components by pointer and never owns them: a component removes itself
//   before it goes (UPrimitiveComponent does this on unregister and on destroy).
// - Only components with query collision enabled answer queries; which of them block, overlap or
//   are ignored is the filter's business (FCollisionQueryFilter).
// - Trace results come nearest first: shapes overlapping at the start first (Time 0,
//   bStartPenetrating), then hits along the path; a multi query ends at the first block.
// - A zero-length sweep is an overlap test at the start that reports initial overlaps.
// - Planes are endless, so they stay out of the broadphase's tree (a plane's box would hold every
//   node above it): every query tests them one by one before it walks the tree.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/EngineTypes.h"
#include "Templates/UniquePtr.h"

struct FHitResult;
struct FOverlapResult;
class UPrimitiveComponent;

// Which components a query sees and how they respond to it.
struct ENGINE_API FCollisionQueryFilter
{
    // A query by channel: a component's response is the lower of its response to the channel and
    // the querier's response to the component's object type.
    static FCollisionQueryFilter ByChannel(ECollisionChannel Channel, const FCollisionQueryParams& Params,
                                           const FCollisionResponseParams& ResponseParams);
    // A query by object types: matching components block a single query and overlap a multi one.
    static FCollisionQueryFilter ByObjectType(const FCollisionObjectQueryParams& ObjectParams,
                                              const FCollisionQueryParams& Params, bool bMulti);

    ECollisionResponse ResponseTo(const UPrimitiveComponent& Component) const;

    bool bByObjectType = false;
    bool bObjectQueryMulti = false;
    ECollisionChannel Channel = ECC_WorldStatic;
    uint32 ObjectTypes = 0;
    FCollisionResponseContainer Responses;
    const FCollisionQueryParams* Params = &FCollisionQueryParams::DefaultQueryParam;
};

class ENGINE_API FCollisionScene
{
public:
    FCollisionScene();
    ~FCollisionScene();
    FCollisionScene(const FCollisionScene&) = delete;
    FCollisionScene& operator=(const FCollisionScene&) = delete;

    // Adds the component's shape, or refreshes it (shape, size and transform) when already there.
    // False when the component was there already with the same shape at the same place: queries
    // find it as before.
    bool AddOrUpdateComponent(UPrimitiveComponent* Component);
    void RemoveComponent(const UPrimitiveComponent* Component);
    bool ContainsComponent(const UPrimitiveComponent* Component) const;
    int32 GetNumComponents() const;

    // Every hit of Shape moved from Start to End (a line when Shape is a line), nearest first,
    // ignored components left out; bBlockingHit tells blocks from overlaps. With bStopAtFirstBlock
    // the list ends at the first block.
    void Trace(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
               const FCollisionQueryFilter& Filter, bool bStopAtFirstBlock,
               TArray<FHitResult>& OutHits) const;
    // Every component the shape overlaps at Location (ignored ones left out).
    void Overlap(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Location,
                 const FCollisionQueryFilter& Filter, TArray<FOverlapResult>& OutOverlaps) const;
    // The components that overlap Component where it stands, by its own shape.
    void OverlapComponent(const UPrimitiveComponent* Component, const FCollisionQueryFilter& Filter,
                          TArray<FOverlapResult>& OutOverlaps) const;
    // Shape moved from Start to End against Component alone; false without a hit.
    bool TraceComponent(const UPrimitiveComponent* Component, const FCollisionShape& Shape,
                        const FQuat& Rotation, const FVector& Start, const FVector& End,
                        FHitResult& OutHit) const;

    // Keeps a single-hit result: the first block of a sorted list (false when none).
    static bool FirstBlockingHit(const TArray<FHitResult>& Hits, FHitResult& OutHit);
    // Whether a move by Delta comes closer to a surface of this normal. A move that leaves it or
    // runs along it does not, also when rounding tilts a face's normal by a hair against the move
    // (a box's side touched by a capsule reads as (1, 4e-16, 1e-15)): a shape resting on a wall
    // goes on sliding down or along it.
    static bool MoveApproachesSurface(const FVector& Delta, const FVector& SurfaceNormal);
    // The first block of a sorted list whose surface a move by Delta approaches (false when none):
    // what stops the move, the blocks it only touches while passing left out.
    static bool FirstApproachedBlockingHit(const TArray<FHitResult>& Hits, const FVector& Delta,
                                           FHitResult& OutHit);

private:
    struct FImpl;
    TUniquePtr<FImpl> Impl;
};

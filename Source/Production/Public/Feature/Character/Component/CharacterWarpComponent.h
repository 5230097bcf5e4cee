// UCharacterWarpComponent: warps its character's mesh away from the capsule (onto a target, away
// from an actor, in a random direction) and back. Characters create it in their constructor and
// answer the character-warp interface through it; it works only while something asks it to.
//
// Rules a caller must know:
// - The point search and the mesh warp are not built yet: the searches find nothing (false, the
//   output untouched) and the mesh stays under the capsule.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class AActor;

class UCharacterWarpComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterWarpComponent, UActorComponent)
public:
    // The distance used when a caller gives none.
    float WarpDistance = 150.0f;

    virtual bool FindRandomWarpLocation(AActor* TargetActor, FVector& OutLocation, float Distance);
    virtual bool FindWarpLocationAwayFrom(AActor* TargetActor, FVector& OutLocation, float Distance);
    virtual void WarpMeshTo(const FVector& Location, const FRotator& Rotation);
    virtual void RestoreWarpedMesh(float BlendTime);
};

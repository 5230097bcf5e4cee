// CharacterWarpInterface: a character whose mesh can be warped away from its capsule and back, and
// that finds free, floored points around itself. The anim notifies that warp onto a target call
// it without knowing the character's class.
#pragma once

#include "CoreMinimal.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "UObject/Interface.h"

class AActor;

class UCharacterWarpInterface : public UInterface
{
    DECLARE_CLASS(UCharacterWarpInterface, UInterface)
};

class ICharacterWarpInterface
{
    DECLARE_INTERFACE(ICharacterWarpInterface, UCharacterWarpInterface)

    // A free point in a random direction around the character; false when none was found.
    virtual bool FindRandomWarpLocation(AActor* TargetActor, FVector& OutLocation, float Distance)
    {
        (void)TargetActor;
        (void)OutLocation;
        (void)Distance;
        return false;
    }
    // A free point on the far side of the character from TargetActor; false when none was found.
    virtual bool FindWarpLocationAwayFrom(AActor* TargetActor, FVector& OutLocation, float Distance)
    {
        (void)TargetActor;
        (void)OutLocation;
        (void)Distance;
        return false;
    }
    virtual void WarpMeshTo(const FVector& Location, const FRotator& Rotation)
    {
        (void)Location;
        (void)Rotation;
    }
    // Brings the mesh back under the capsule, at once or blended over BlendTime seconds.
    virtual void RestoreWarpedMesh(float BlendTime) { (void)BlendTime; }
};

// UNotifyRebound: the window of an enemy's rebound. At its begin the enemy's rebound collision is
// moved to the window's placement on the mesh when the enemy already carries one, else drawn from
// the level's shared pool (or, without a pool, spawned directly); either way it is attached to the
// mesh and registered on the enemy. At its end the enemy's registered rebound is removed.
// The placement is relative to the mesh, with a fixed yaw of -90 degrees added to Rotation.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class AReboundCollision;

class PRODUCTION_API UNotifyRebound : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyRebound, UAnimNotifyState)
public:
    TSubclassOf<AReboundCollision> ReboundCollisionClass;
    FRotator Rotation = FRotator::ZeroRotator;
    FVector Scale = FVector(1.0, 1.0, 1.0);
    FVector SpawnPosition = FVector::ZeroVector;
    // Whether the last window placed a rebound (kept for content; the end asks the owner).
    bool bReboundSpawned = true;

    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

// The anim notifies that throw bombs from an attacking character's montage, both drawing from the
// level's shared pool:
// - UNotifyThrowBomb: from a socket of the mesh at the thrower's attacking target (or ahead of the
//   thrower without one); the bomb's damage record names the montage that fired the notify.
// - UNotifySpawnBombAroundTarget: dropped from the attacking target's location plus TargetOffset;
//   nothing without a target.
// Nothing happens without a bomb class, a character owning the mesh, a world or a level pool.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class ABomb;

class PRODUCTION_API UNotifyThrowBomb : public UAnimNotify
{
    DECLARE_CLASS(UNotifyThrowBomb, UAnimNotify)
public:
    TSubclassOf<ABomb> BombTemplate;
    // Relative to the socket; only the resulting location is used.
    FTransform SpawnTransform = FTransform::Identity;
    FName BoneSocketName;
    // X along the thrower's forward, Y along its right, Z added to the height.
    FVector TargetOffset = FVector::ZeroVector;
    float MaxAccuracyPercentages = 0.0f;
    float MinAccuracyPercentages = 0.0f;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class PRODUCTION_API UNotifySpawnBombAroundTarget : public UAnimNotify
{
    DECLARE_CLASS(UNotifySpawnBombAroundTarget, UAnimNotify)
public:
    TSubclassOf<ABomb> BombTemplate;
    // A world offset from the target's location.
    FVector TargetOffset = FVector::ZeroVector;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

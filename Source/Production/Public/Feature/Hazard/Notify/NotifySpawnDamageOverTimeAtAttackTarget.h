// UNotifySpawnDamageOverTimeAtAttackTarget: places a damage area at the attacking target of the
// character whose montage fires it (the target's root location plus SpawnOffset, a world offset),
// drawn from the character's own shared pool when it has one, else from the level's. The area is
// set up in the character's name with the montage that fired the notify.
// Nothing happens without a character owner, a target, a class, a world or a pool (logged verbosely).
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class APooledDamageOverTimeBase;

class PRODUCTION_API UNotifySpawnDamageOverTimeAtAttackTarget : public UAnimNotify
{
    DECLARE_CLASS(UNotifySpawnDamageOverTimeAtAttackTarget, UAnimNotify)
public:
    TSubclassOf<APooledDamageOverTimeBase> DamageClass;
    // Normalised when used; a zero quaternion counts as the identity.
    FQuat SpawnRotation = FQuat::Identity;
    FVector SpawnOffset = FVector::ZeroVector;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

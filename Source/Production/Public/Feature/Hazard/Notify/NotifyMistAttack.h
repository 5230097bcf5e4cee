// UNotifyMistAttack: spawns one mist of MistAttackClass at each of Sockets on the mesh, owned by
// the mesh's owner. Nothing without an owner or a mist class.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class AMistAttackBulletBase;

class PRODUCTION_API UNotifyMistAttack : public UAnimNotify
{
    DECLARE_CLASS(UNotifyMistAttack, UAnimNotify)
public:
    TSubclassOf<AMistAttackBulletBase> MistAttackClass;
    TArray<FName> Sockets;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    // One mist per socket of MeshComp; the number spawned.
    static int32 SpawnAtSockets(USkeletalMeshComponent* MeshComp, UClass* MistClass, const TArray<FName>& Sockets);
};

// UNotifyStateMistAttack: through its window, spawns one mist per socket every SpawnDelayTime (the
// first on the window's first tick), owned by the mesh's owner.
//
// Rules a caller must know:
// - Each caster's countdown is its own (kept per mesh, weakly), so two enemies playing the same
//   montage do not share one, and it carries over from one window to the next.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class AMistAttackBulletBase;

class PRODUCTION_API UNotifyStateMistAttack : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateMistAttack, UAnimNotifyState)
public:
    TSubclassOf<AMistAttackBulletBase> MistAttackClass;
    TArray<FName> Sockets;
    float SpawnDelayTime = 0.0f;
    // Seconds left before each caster's next spawn.
    TMap<TWeakObjectPtr<USkeletalMeshComponent>, float> SpawnCountdown;

    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyRotateToCounterAttackTarget: a window in which the player faces (snaps each frame to)
// the enemy it counters, while it has one.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UNotifyRotateToCounterAttackTarget : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyRotateToCounterAttackTarget, UAnimNotifyState)
public:
    // The player of the last window begun.
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

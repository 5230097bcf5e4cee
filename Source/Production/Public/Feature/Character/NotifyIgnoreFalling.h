// UNotifyIgnoreFalling: a window on a montage during which falling tests wait (the enemy's falling state, the
// player's falling jump and falling transitions). While it runs it is one of its character's active notify
// states; it has no other behaviour.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyIgnoreFalling : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyIgnoreFalling, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

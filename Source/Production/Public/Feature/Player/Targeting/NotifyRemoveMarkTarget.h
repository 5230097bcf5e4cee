// UNotifyRemoveMarkTarget: clears the player's quick-shot mark.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

// Acts in a single call when playback reaches the notify, not over a window, and declares no
// fields of its own.
class PRODUCTION_API UNotifyRemoveMarkTarget : public UAnimNotify
{
    DECLARE_CLASS(UNotifyRemoveMarkTarget, UAnimNotify)
public:
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

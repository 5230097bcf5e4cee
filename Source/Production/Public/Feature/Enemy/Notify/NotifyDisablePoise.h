// UNotifyDisablePoise: a window in which the enemy's poise takes no wear.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

// Keeps no fields: one notify object serves every enemy playing the montage, so a plain member
// would mix their windows.
class PRODUCTION_API UNotifyDisablePoise : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyDisablePoise, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    // Also runs when the montage is cut short inside the window.
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

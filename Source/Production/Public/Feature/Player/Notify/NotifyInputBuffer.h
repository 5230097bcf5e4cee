// UNotifyInputBuffer: the point of the player's montage at which buffered input is handed on:
// the player's input-buffer event.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyInputBuffer : public UAnimNotify
{
    DECLARE_CLASS(UNotifyInputBuffer, UAnimNotify)
public:
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyLoopMontageEnd: one pass of a loop montage; the character's loop ends after RequiredPasses
// passes (at least one).
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyLoopMontageEnd : public UAnimNotify
{
    DECLARE_CLASS(UNotifyLoopMontageEnd, UAnimNotify)
public:
    int32 RequiredPasses = 0;

    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

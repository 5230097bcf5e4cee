// UNotifyAIInstanceResetGuard: a montage moment that refills an enemy's guard points.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAIInstanceResetGuard : public UAnimNotify
{
    DECLARE_CLASS(UNotifyAIInstanceResetGuard, UAnimNotify)
public:
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyAddHitPoint: heals the owner by HitPointAmount.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAddHitPoint : public UAnimNotify
{
    DECLARE_CLASS(UNotifyAddHitPoint, UAnimNotify)
public:
    // Defaults to zero, so a notify left unset heals by nothing.
    float HitPointAmount = 0.0f;

    // Characters playing the same montage share this object, so per-owner state must not be kept
    // in plain members.
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

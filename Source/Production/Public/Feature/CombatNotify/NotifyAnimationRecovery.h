// UNotifyAnimationRecovery: the point from which the playing montage no longer counts as playing
// for gameplay. It records the montage instance and its section at the notify on the character,
// then broadcasts the character's OnEventAnimationRecovery.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAnimationRecovery : public UAnimNotify
{
    DECLARE_CLASS(UNotifyAnimationRecovery, UAnimNotify)
public:
    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyCutBodyPart: on an enemy's death or finishing montage, cuts the body part that the
// killing hit chose (nothing when it chose none).
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyCutBodyPart : public UAnimNotify
{
    DECLARE_CLASS(UNotifyCutBodyPart, UAnimNotify)
public:
    FString GetNotifyName() const override { return TEXT("Cut Body Part"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

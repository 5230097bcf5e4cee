// UNotifyReleaseQiDrain: lets the wearing enemy go from a drain: its drain marks and prompt are
// cleared, and its guard break is not kept.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyReleaseQiDrain : public UAnimNotify
{
    DECLARE_CLASS(UNotifyReleaseQiDrain, UAnimNotify)
public:
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

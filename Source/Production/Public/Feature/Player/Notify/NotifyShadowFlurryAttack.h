// UNotifyShadowFlurryAttack: the shadow flurry skill's attack point. The player wearing the montage
// sends its ghost with the notify's data (after the data's delay); any other wearer does nothing.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/Combat/ShadowFlurryGhost.h"

class PRODUCTION_API UNotifyShadowFlurryAttack : public UAnimNotify
{
    DECLARE_CLASS(UNotifyShadowFlurryAttack, UAnimNotify)
public:
    ShadowFlurrySkillData SkillData;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

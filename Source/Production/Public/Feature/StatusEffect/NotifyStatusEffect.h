// UNotifyStatusEffect ("Status Effect"): an anim notify that hands its application to the
// status-effect component of the animated mesh's owner, as build-up or, forced, as an activation
// request. Owners without status effects are left alone.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StatusEffectTypes.h"

class PRODUCTION_API UNotifyStatusEffect : public UAnimNotify
{
    DECLARE_CLASS(UNotifyStatusEffect, UAnimNotify)
public:
    StatusEffectApplicationData ApplicationData;

    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

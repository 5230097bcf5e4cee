// UNotifyAnimCancelByOverHeat: the point of an overheat montage from which the player may cancel
// it: the player's OnAnimNotifyTriggered carries this notify.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAnimCancelByOverHeat : public UAnimNotify
{
    DECLARE_CLASS(UNotifyAnimCancelByOverHeat, UAnimNotify)
public:
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyCindervaneBuffCancel: ends the player's Cindervane buff when its window ends.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyCindervaneBuffCancel : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyCindervaneBuffCancel, UAnimNotifyState)
public:
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyPlayerWidgetQuicktime: a window of the player's montage in which its quick-time prompt
// (QuicktimeType: counter attack or qi drain) shows; it is hidden again at the window's end.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerQuicktime.h"

class PRODUCTION_API UNotifyPlayerWidgetQuicktime : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyPlayerWidgetQuicktime, UAnimNotifyState)
public:
    EPlayerWidgetQuicktimeType QuicktimeType = EPlayerWidgetQuicktimeType::Unassigned;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    void UpdatePrompt(USkeletalMeshComponent* MeshComp, bool bIsVisible) const;
};

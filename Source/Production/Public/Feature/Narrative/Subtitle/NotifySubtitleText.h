// UNotifySubtitleText: an anim notify state that queues a text-only line when a montage enters its
// window, for the window's whole length. The line then runs out its time on its own: the window's
// end, or a montage cut short, does not take it away.
//
// Rules a caller must know: an empty text queues nothing, as does a mesh whose owner reaches no
// subtitle subsystem.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"

class PRODUCTION_API UNotifySubtitleText : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifySubtitleText, UAnimNotifyState)
public:
    FText SubtitleName;
    FText SubtitleText;
    ESubtitlePriority SubtitlePriority = ESubtitlePriority::Ambient;
    int32 SubtitleWeight = 0;

    // "Subtitle: <text>".
    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
};

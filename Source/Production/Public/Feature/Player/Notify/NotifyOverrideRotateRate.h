// UNotifyOverrideRotateRate: a window in which the player's desired movement turns at
// OverrideRotateRate. The OverrideRotateRate counter is raised while it runs; the rate goes back
// to the desired movement's own rate when the last window ends.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Math/Color.h"

class PRODUCTION_API UNotifyOverrideRotateRate : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyOverrideRotateRate, UAnimNotifyState)
public:
    float OverrideRotateRate = 20.0f;

    // "Override Rotate Rate".
    FString GetNotifyName() const override;
    // Green in the montage editor.
    FLinearColor GetEditorColor() const { return FLinearColor(0.0f, 1.0f, 0.0f, 1.0f); }
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

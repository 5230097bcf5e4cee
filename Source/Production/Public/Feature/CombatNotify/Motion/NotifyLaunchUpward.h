// UNotifyLaunchUpward: launches the owner upward with JumpForce; the vertical velocity is
// replaced (bReplaceVerticalVelocity) or added to, the horizontal one stopped
// (bStopHorizontalVelocity) or kept.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyLaunchUpward : public UAnimNotify
{
    DECLARE_CLASS(UNotifyLaunchUpward, UAnimNotify)
public:
    float JumpForce = 1000.0f;
    bool bReplaceVerticalVelocity = true;
    bool bStopHorizontalVelocity = false;

    // "Launch Upward (<JumpForce>)".
    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

// NotifyPlayRate: scales the animation play rate of the montage's character over the notify's
// window, from PlayRateStart towards PlayRateEnd (or 1.0 without bSetNotifyEnd); the end rate is
// set when the window ends. While slow time is on the rate stays 1.0 (slow time owns the speed).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UCurveFloat;

class PRODUCTION_API NotifyPlayRate : public UAnimNotifyState
{
    DECLARE_CLASS(NotifyPlayRate, UAnimNotifyState)
public:
    bool bSetNotifyEnd = true;
    float PlayRateStart = 1.0f;
    float PlayRateEnd = 1.0f;
    EAlphaBlendOption BlendOption = EAlphaBlendOption::Custom;
    UCurveFloat* Curve = nullptr;

    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // The rate at fraction Alpha (0..1) of the window.
    float RateAt(float Alpha) const;

private:
    // The window's length by mesh: the notify object is shared by every use of its montage.
    TMap<TWeakObjectPtr<const USkeletalMeshComponent>, float> Durations;

    bool IsBlending() const { return BlendOption != EAlphaBlendOption::Custom || Curve != nullptr; }
};

// UNotifyRotateCameraToBehindPlayer: an old notify kept so that old montages load; it only puts a
// red line on screen at its begin. Its properties do nothing.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyRotateCameraToBehindPlayer : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyRotateCameraToBehindPlayer, UAnimNotifyState)
public:
    bool bIsCheckEnableAutoRotate = true;
    bool bIsOverrideRotateSpeed = false;
    float RotateSpeed = 10.0f;
    bool bIsRotatePitch = false;
    bool bIsDisableMovementInput = true;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;

    // Puts Message on screen for 5 seconds in red, newest on top, when the engine exists.
    static void ShowDeprecated(const TCHAR* Message);
    static constexpr float DeprecatedMessageSeconds = 5.0f;
};

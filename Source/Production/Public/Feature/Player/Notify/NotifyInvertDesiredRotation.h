// UNotifyInvertDesiredRotation: at the end of the window the player faces away from where it
// faced at its begin (yaw turned by 180 degrees; pitch and roll kept), its desired movement too.
// The rotation at begin is kept per owner.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UNotifyInvertDesiredRotation : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyInvertDesiredRotation, UAnimNotifyState)
public:
    // "Invert Root Rotation".
    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    TMap<TWeakObjectPtr<const USkeletalMeshComponent>, FRotator> BeginRotations;
};

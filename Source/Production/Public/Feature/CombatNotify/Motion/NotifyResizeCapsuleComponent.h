// UNotifyResizeCapsuleComponent: a window in which the owner's capsule and mesh take the Start
// size and place (a crouch, a roll). At the end the sizes saved at begin come back
// (bIsSetToDefaultAfterEnd), or the End ones are set. The saved sizes are kept per owner.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Math/Color.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UNotifyResizeCapsuleComponent : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyResizeCapsuleComponent, UAnimNotifyState)
public:
    // The debug fields draw nothing.
    bool bDebug = false;
    FLinearColor DebugColor = FLinearColor(1.0f, 0.0f, 0.0f, 1.0f);
    float DebugDuration = 1.0f;
    float DebugLineThickness = 5.0f;
    float StartCapsuleHalfHeight = 0.0f;
    float StartCapsuleRadius = 0.0f;
    FVector StartMeshLocation = FVector::ZeroVector;
    bool bIsSetToDefaultAfterEnd = true;
    float EndCapsuleHalfHeight = 0.0f;
    float EndCapsuleRadius = 0.0f;
    FVector EndMeshLocation = FVector::ZeroVector;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    struct SavedShape
    {
        float HalfHeight = 0.0f;
        float Radius = 0.0f;
        FVector MeshLocation = FVector::ZeroVector;
    };
    TMap<TWeakObjectPtr<const USkeletalMeshComponent>, SavedShape> Saved;
};

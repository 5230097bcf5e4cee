// UNotifyAIParryWindow ("AI Parry Window"): a montage window during which an enemy's parry command
// that asks for a window is answered. While it runs it is one of its character's active notify
// states; it has no other behaviour.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyAIParryWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAIParryWindow, UAnimNotifyState)
public:
    FString GetNotifyName() const override { return TEXT("AI Parry Window"); }
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

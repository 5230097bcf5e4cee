// UNotifyPlayerNotifyTypeState: the base of the windows that hold one of the player's notify
// counters (EPlayerNotifyType) raised while they run: begin adds one, end removes one, never
// below 0, so nested and overlapping windows hold until the last one ends.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"

class PRODUCTION_API UNotifyPlayerNotifyTypeState : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyPlayerNotifyTypeState, UAnimNotifyState)
public:
    // The counter the window holds.
    virtual EPlayerNotifyType GetPlayerNotifyType() const { return EPlayerNotifyType::Max; }

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

// UNotifyStateAIWatching: a window in which the AI may react to what the player does. Actions
// describe the reactions (play Reaction after DelayTime when the player is within InDistance, or
// beyond it when inverted, and/or in PlayerState); the game runs none of them natively. At begin
// the window records, per owner, how much of the montage remains from the window's start.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/WeakObjectPtr.h"

class UAnimMontage;

struct PRODUCTION_API WatchingActionSet
{
    DECLARE_STRUCT(WatchingActionSet)
    bool bUseDistanceCondition = true;
    bool bInverseDistanceCondition = false;
    float InDistance = 300.0f;
    bool bUseStateCondition = true;
    EFSMPlayerStateType PlayerState = EFSMPlayerStateType::Idle;
    UAnimMontage* Reaction = nullptr;
    float DelayTime = 0.0f;
};

class PRODUCTION_API UNotifyStateAIWatching : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateAIWatching, UAnimNotifyState)
public:
    bool bIsShowDebug = false;
    TArray<WatchingActionSet> Actions;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // The montage time that remained when the owner's window began; 0 outside a window.
    float GetRemainingTime(const USkeletalMeshComponent* MeshComp) const;

private:
    TMap<TWeakObjectPtr<const USkeletalMeshComponent>, float> RemainingTimes;
};

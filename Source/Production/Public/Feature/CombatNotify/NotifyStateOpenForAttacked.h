// UNotifyStateOpenForAttacked ("Open for Attacked"): a montage window in which the character is open
// to being attacked, for every hit or only for hits carrying one of MatchHitTags. While it runs it is
// one of its character's active notify states (an enemy's poise is inactive meanwhile).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifyStateOpenForAttacked : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateOpenForAttacked, UAnimNotifyState)
public:
    // A matching hit reports GamePlayTagReceiveAttackEvent to the enemy's receive-attack listeners.
    bool bIsCallReceiveAttackEvent = false;
    FGameplayTagContainer MatchHitTags;
    // The special hurt a matching hit plays on an enemy.
    FGameplayTag GamePlayTagReceiveAttackEvent;

    // True when MatchHitTags is empty, else when one of its tags is among the hit's tags
    // (explicitly or as a parent).
    bool MatchesHitTags(const FGameplayTagContainer& HitTags) const;

    FString GetNotifyName() const override { return TEXT("Open for Attacked"); }
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

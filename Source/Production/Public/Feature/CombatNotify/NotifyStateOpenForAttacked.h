// UNotifyStateOpenForAttacked: a montage window in which the character is open to being
// attacked, for every hit or only for hits carrying one of MatchHitTags.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifyStateOpenForAttacked : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateOpenForAttacked, UAnimNotifyState)
public:
    FGameplayTagContainer MatchHitTags;
    // The special hurt a matching hit plays on an enemy.
    FGameplayTag GamePlayTagReceiveAttackEvent;
    // A hit taken unblocked during the window calls the enemy's open-for-attack receive event.
    bool bIsCallReceiveAttackEvent = false;

    // True when MatchHitTags is empty, else when one of its tags is among the hit's tags
    // (explicitly or as a parent).
    bool MatchesHitTags(const FGameplayTagContainer& HitTags) const;
};

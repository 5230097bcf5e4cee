// UPlayerQiDrainCharmComponent: the buffs that the qi-drain charms grant the player after a drain.
// It follows the player's state type and sword stance; this first version keeps what it was told,
// and the buffs last until their end time passes or ResetCharm takes them away.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UPlayerQiDrainCharmComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerQiDrainCharmComponent, UActorComponent)
public:
    // The player's state type changed (or was set again).
    void OnPlayerStateTypeChanged() { ++StateTypeNoticeCount; }
    void OnSwordStateChanged(bool bInHand, bool bSwordHidden)
    {
        bIsSwordInHand = bInHand;
        bIsSwordHidden = bSwordHidden;
    }
    // The buffs a qi drain granted (end times in game seconds, damage factors).
    float QuickShotBuffEndTime = 0.0f;
    float QuickShotBuffFactor = 1.0f;
    float AttackBuffEndTime = 0.0f;
    float AttackBuffFactor = 1.0f;
    bool bIsLightAttackBuffed = false;
    // Ends every buff at once (a respawn at a checkpoint).
    void ResetCharm();
    // A qi drain landed: each equipped charm grants its buff ("Charm_044_QiDrainQiBulletBuff" the
    // quick-shot buff and "Charm_046_QiDrainAttackBuff" the attack buff, each for its level's
    // Duration at its Multiplier, restarted by every drain; "Charm_045_QiDrainLightAttack" arms
    // the light-attack buff) and "Charm_048_QiDrainIgniteCharge" adds its value as ignite stacks.
    // Nothing without a skill manager or a character owner.
    void OnQiDrainPerformed();
    // The damage the buffs add to a hit of the tags: (factor - 1) of the attack buff and, for a
    // quick shot, of the quick-shot buff while they last; a buffed light attack adds the light-attack
    // charm's (v - 1).
    float GetDamageBonus(const FGameplayTagContainer& HitTags) const;
    int32 GetStateTypeNoticeCount() const { return StateTypeNoticeCount; }
    bool IsSwordInHand() const { return bIsSwordInHand; }
    bool IsSwordHidden() const { return bIsSwordHidden; }

private:
    int32 StateTypeNoticeCount = 0;
    bool bIsSwordInHand = false;
    bool bIsSwordHidden = false;
};

// UPlayerQiDrainCharmComponent: the buffs that the qi-drain charms grant the player. It follows the
// player's state type and sword stance; this first version keeps what it was told.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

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
    int32 GetStateTypeNoticeCount() const { return StateTypeNoticeCount; }
    bool IsSwordInHand() const { return bIsSwordInHand; }
    bool IsSwordHidden() const { return bIsSwordHidden; }
    // The player respawned or was reset: the charm buffs end (counted here).
    void ResetCharm() { ++ResetCount; }
    int32 GetResetCount() const { return ResetCount; }

private:
    int32 StateTypeNoticeCount = 0;
    bool bIsSwordInHand = false;
    bool bIsSwordHidden = false;
    int32 ResetCount = 0;
};

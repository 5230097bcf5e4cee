// UNotifyPerformOverheadDodge: a window in which the player's dodge goes over the attacker (the
// PerformOverheadDodge counter).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Notify/NotifyPlayerNotifyTypeState.h"

class PRODUCTION_API UNotifyPerformOverheadDodge : public UNotifyPlayerNotifyTypeState
{
    DECLARE_CLASS(UNotifyPerformOverheadDodge, UNotifyPlayerNotifyTypeState)
public:
    EPlayerNotifyType GetPlayerNotifyType() const override { return EPlayerNotifyType::PerformOverheadDodge; }
};

// UNotifyDodgePerfect: a window in which the player's dodge counts as perfect (the DodgePerfect counter).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Notify/NotifyPlayerNotifyTypeState.h"

class PRODUCTION_API UNotifyDodgePerfect : public UNotifyPlayerNotifyTypeState
{
    DECLARE_CLASS(UNotifyDodgePerfect, UNotifyPlayerNotifyTypeState)
public:
    EPlayerNotifyType GetPlayerNotifyType() const override { return EPlayerNotifyType::DodgePerfect; }
};

// UNotifyDodgeSuccess: a window in which the player's dodge counts as successful (the DodgeSuccess counter).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Notify/NotifyPlayerNotifyTypeState.h"

class PRODUCTION_API UNotifyDodgeSuccess : public UNotifyPlayerNotifyTypeState
{
    DECLARE_CLASS(UNotifyDodgeSuccess, UNotifyPlayerNotifyTypeState)
public:
    EPlayerNotifyType GetPlayerNotifyType() const override { return EPlayerNotifyType::DodgeSuccess; }
};

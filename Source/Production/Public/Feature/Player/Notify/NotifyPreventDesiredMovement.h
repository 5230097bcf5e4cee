// UNotifyPreventDesiredMovement: a window in which the player's desired movement does not follow the stick
// (the PreventDesiredMovement counter).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Notify/NotifyPlayerNotifyTypeState.h"

class PRODUCTION_API UNotifyPreventDesiredMovement : public UNotifyPlayerNotifyTypeState
{
    DECLARE_CLASS(UNotifyPreventDesiredMovement, UNotifyPlayerNotifyTypeState)
public:
    EPlayerNotifyType GetPlayerNotifyType() const override
    {
        return EPlayerNotifyType::PreventDesiredMovement;
    }
};

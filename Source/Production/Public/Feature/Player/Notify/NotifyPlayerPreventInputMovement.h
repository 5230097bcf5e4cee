// UNotifyPlayerPreventInputMovement: a window in which the stick does not move the player (the
// PreventInputMovement counter).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Notify/NotifyPlayerNotifyTypeState.h"

class PRODUCTION_API UNotifyPlayerPreventInputMovement : public UNotifyPlayerNotifyTypeState
{
    DECLARE_CLASS(UNotifyPlayerPreventInputMovement, UNotifyPlayerNotifyTypeState)
public:
    EPlayerNotifyType GetPlayerNotifyType() const override { return EPlayerNotifyType::PreventInputMovement; }
};

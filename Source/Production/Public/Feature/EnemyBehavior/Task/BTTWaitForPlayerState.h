// UBTTWaitForPlayerState: waits until the player is in the state the tree asks for, within
// Timeout. Here: the time limit; the state check comes with the player's action states.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyBehavior/Task/BTTTimedWaitBase.h"

class PRODUCTION_API UBTTWaitForPlayerState : public UBTTTimedWaitBase
{
    DECLARE_CLASS(UBTTWaitForPlayerState, UBTTTimedWaitBase)
public:
};

// UBTTWaitFSMState: waits until the enemy's reaction machine is in one of the states StateFlags
// names (or, with bIsInverse, in none of them), within Timeout. Here: the time limit; the state
// check comes with the enemy's reaction machine.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyBehavior/Task/BTTTimedWaitBase.h"

class PRODUCTION_API UBTTWaitFSMState : public UBTTTimedWaitBase
{
    DECLARE_CLASS(UBTTWaitFSMState, UBTTTimedWaitBase)
public:
    // Bits of the enemy state types to wait for.
    int32 StateFlags = 0;
    bool bIsInverse = false;
};

// UBTTWaitFSMState: waits until the enemy's reaction machine is in one of the states StateFlags
// names (or, with bIsInverse, in none of them), within Timeout.
//
// Rules a caller must know:
// - Bit n of StateFlags stands for EFSMAIStateType n, for all 32 states.
// - The state is first checked on the task's first tick, never at execute; a pawn that is no enemy
//   keeps the task waiting (only the time-out ends it).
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

    FString GetStaticDescription() const override;

protected:
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
};

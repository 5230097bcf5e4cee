// UBTTWaitForPlayerState: waits until the player (player 0, or with bUseAttackingTarget the
// enemy's attack target) is in one of the action states StateFlags names (or, with bIsInverse, in
// none of them), within Timeout.
//
// Rules a caller must know:
// - Bit n of StateFlags stands for EFSMPlayerStateType n, for all 32 states.
// - The state is first checked on the task's first tick; a watched character that is missing or
//   not the player fails the task on that tick.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyBehavior/Task/BTTTimedWaitBase.h"

class PRODUCTION_API UBTTWaitForPlayerState : public UBTTTimedWaitBase
{
    DECLARE_CLASS(UBTTWaitForPlayerState, UBTTTimedWaitBase)
public:
    bool bUseAttackingTarget = false;
    // Bits of the player state types to wait for.
    int32 StateFlags = 0;
    bool bIsInverse = false;

    FString GetStaticDescription() const override;

protected:
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
};

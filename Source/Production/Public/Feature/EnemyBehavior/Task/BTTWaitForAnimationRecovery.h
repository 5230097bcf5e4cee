// UBTTWaitForAnimationRecovery: waits for the enemy's animation-recovery event, then tells its
// reaction machine to cancel the animation (two cancel commands: a fresh one, then the task's own
// EndCommand) and succeeds. A pawn that is no enemy fails at once.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UBehaviorTreeComponent;
class UCommandAnimationCancel;

class PRODUCTION_API UBTTWaitForAnimationRecovery : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTWaitForAnimationRecovery, UBTTaskNodeBase)
public:
    UBTTWaitForAnimationRecovery();

    // Made on the first run when empty.
    UCommandAnimationCancel* EndCommand = nullptr;

    void OnAnimationRecovery();

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

private:
    TWeakObjectPtr<ACharacterAIBase> Enemy;
    TWeakObjectPtr<UBehaviorTreeComponent> TreeComponent;
};

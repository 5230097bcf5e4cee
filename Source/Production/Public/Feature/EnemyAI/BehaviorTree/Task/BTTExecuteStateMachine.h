// UBTTExecuteStateMachine: runs a state machine of StateMachineAIClass with the tree's pawn as its
// context, and with bWaitForStateMachineEnd waits until the machine reaches an end state.
// Instanced per behaviour-tree component: each enemy keeps its own machine.
//
// Rules a caller must know:
// - The first execution makes the machine (initialised at once) and starts it; later executions
//   restart the same machine. Without a class, without a pawn, or when the machine cannot be
//   made, the task fails at once with a warning.
// - While waiting: the machine's end state succeeds the task, Timeout seconds (a value that is
//   not above the smallest normal float means none) fail it; in a tick where both happen the end
//   wins. Either way the machine is stopped. An abort stops it too.
// - Without bWaitForStateMachineEnd the task succeeds at once and the machine runs on its own.
// - The machine lives as long as the node instance: destroying the instance stops and frees it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Templates/SubclassOf.h"

class USMInstance;

class PRODUCTION_API UBTTExecuteStateMachine : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTExecuteStateMachine, UBTTaskNodeBase)
public:
    UBTTExecuteStateMachine();

    TSubclassOf<USMInstance> StateMachineAIClass;
    bool bWaitForStateMachineEnd = true;
    // Seconds; 0 runs without a time-out.
    float Timeout = 0.0f;
    // The machine this node instance made.
    USMInstance* StateMachine = nullptr;

    FString GetStaticDescription() const override;
    void OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp) override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    EBTNodeResult::Type AbortTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;

private:
    // Restarts the machine, or makes and starts it; false when there is none to run.
    bool StartStateMachine(APawn* ControlledPawn);

    // Seconds since the last execution.
    float ElapsedTime = 0.0f;
};

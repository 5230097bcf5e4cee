// UBTTaskNodeBase: the base of the game's behaviour-tree tasks. It hands each engine entry of a
// task to an operation ending in AI that also receives the tree's AI controller and its pawn;
// game tasks override only those.
//
// Rules a caller must know:
// - Ticks and the task-finished notification are on; instancing stays off (a task that keeps run
//   state in its members turns it on in its constructor).
// - The controller is the tree component's owner as an AI controller; the pawn is that
//   controller's pawn. Either may be null: tasks test the pawn before using it.
// - A task that does not override ExecuteTaskAI succeeds at once; AbortTaskAI reports Aborted.
#pragma once

#include "BehaviorTree/BTTaskNode.h"
#include "CoreMinimal.h"

class AAIController;
class APawn;

class PRODUCTION_API UBTTaskNodeBase : public UBTTaskNode
{
    DECLARE_CLASS(UBTTaskNodeBase, UBTTaskNode)
public:
    UBTTaskNodeBase();

protected:
    virtual EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                              AAIController* OwnerController, APawn* ControlledPawn);
    virtual EBTNodeResult::Type AbortTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                            AAIController* OwnerController, APawn* ControlledPawn);
    virtual void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn, float DeltaSeconds);
    virtual void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                  AAIController* OwnerController, APawn* ControlledPawn,
                                  EBTNodeResult::Type TaskResult);

private:
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) final;
    EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) final;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) final;
    void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                        EBTNodeResult::Type TaskResult) final;
};

// The combo nodes of the enemy trees: the task that starts a combo, the receiver's decorator that
// opens its branch while the enemy holds a combo step and moves the combo on when that branch
// ends, and the receiver's task that runs the step's subtree.
//
// Rules a caller must know:
// - A receiving tree has, under a High-priority can-receive-command service, a branch decorated
//   with UBTDReceiveComboCommand that holds UBTTExecuteComboCommand.
// - Only the current step's receiver moves a running combo on; any other enemy's ending branch
//   just clears that enemy's commands.
#pragma once

#include "BehaviorTree/Tasks/BTTask_RunBehaviorDynamic.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/EnemyAI/Command/ComboCommandTypes.h"
#include "Feature/EnemyBehavior/CommandNodes.h"

class PRODUCTION_API UBTTRunComboCommand : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTRunComboCommand, UBTTaskNodeBase)
public:
    UBTTRunComboCommand();

    TArray<SequenceComboCommandInfo> CommandSenders;
    ESequenceComboResultCondition ResultCondition = ESequenceComboResultCondition::AbortOnFail;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTDReceiveComboCommand : public UBTDCommandDecoratorBase
{
    DECLARE_CLASS(UBTDReceiveComboCommand, UBTDCommandDecoratorBase)
public:
    UBTDReceiveComboCommand();

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                              AAIController* OwnerController, APawn* ControlledPawn,
                              FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;
};

class PRODUCTION_API UBTTExecuteComboCommand : public UBTTask_RunBehaviorDynamic
{
    DECLARE_CLASS(UBTTExecuteComboCommand, UBTTask_RunBehaviorDynamic)
public:
    UBTTExecuteComboCommand();

protected:
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
};

// Behaviour-tree nodes for tests: each records what happens to it in the event log it is given.
#pragma once

#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "Delegates/Delegate.h"
#include "Tests/EngineTestFixture.h"

DECLARE_MULTICAST_DELEGATE(FTestSignal);

// A task that answers ExecuteResult (InProgress: it waits for FinishLatentTask, or for Signal when
// one is given) and AbortResult.
class UTestBTTask : public UBTTaskNode
{
    DECLARE_CLASS(UTestBTTask, UBTTaskNode)
public:
    UTestBTTask();

    FEventLog* Log = nullptr;
    EBTNodeResult::Type ExecuteResult = EBTNodeResult::Succeeded;
    EBTNodeResult::Type AbortResult = EBTNodeResult::Aborted;
    // When set, an InProgress task finishes with SignalResult when the signal is broadcast.
    FTestSignal* Signal = nullptr;
    EBTNodeResult::Type SignalResult = EBTNodeResult::Succeeded;
    bool bLogTicks = false;

protected:
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
    void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                        EBTNodeResult::Type TaskResult) override;

private:
    FDelegateHandle SignalHandle;
};

// A decorator whose raw condition is *Condition (true when none is given); every notification on.
class UTestBTDecorator : public UBTDecorator
{
    DECLARE_CLASS(UTestBTDecorator, UBTDecorator)
public:
    UTestBTDecorator();

    FEventLog* Log = nullptr;
    const bool* Condition = nullptr;
    // Turns a processed Failed into Succeeded (like a force-success decorator).
    bool bForceSuccess = false;

protected:
    bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
    void OnNodeActivation(FBehaviorTreeSearchData& SearchData) override;
    void OnNodeDeactivation(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;
    void OnNodeProcessed(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type& NodeResult) override;
    void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
};

// A service that records its ticks with the world time; bReArm false ticks every frame after the
// first interval (it does not call the base tick).
class UTestBTService : public UBTService
{
    DECLARE_CLASS(UTestBTService, UBTService)
public:
    UTestBTService();

    FEventLog* Log = nullptr;
    bool bReArm = true;

protected:
    void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
    void OnSearchStart(FBehaviorTreeSearchData& SearchData) override;
    void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
};

// An instanced task that counts its executions in a member (each AI has its own count).
class UTestBTInstancedTask : public UBTTaskNode
{
    DECLARE_CLASS(UTestBTInstancedTask, UBTTaskNode)
public:
    UTestBTInstancedTask();

    FEventLog* Log = nullptr;
    int32 Executions = 0;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;
    void OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp) override;

protected:
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
};

FString DescribeResult(EBTNodeResult::Type Result);

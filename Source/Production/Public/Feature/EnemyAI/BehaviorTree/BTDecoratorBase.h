// UBTDecoratorBase: the base of the game's behaviour-tree decorators. It hands each engine entry of
// a decorator to an operation ending in AI that also receives the tree's AI controller and its
// pawn; game decorators override only those, and compute the raw condition in
// OnPerformConditionCheckAI (the engine applies the inverse flag afterwards).
//
// Rules a caller must know:
// - Tick, node activation and node deactivation notifications are on; become-relevant,
//   cease-relevant and node-processed stay off (a decorator that needs them turns them on in its
//   constructor). The flow-abort mode starts at None.
// - Every tick, after TickNodeAI, the decorator re-checks its condition: while its branch runs,
//   modes Self and Both request execution (the branch is aborted) once the condition is false;
//   while a lower-priority branch runs, modes LowerPriority and Both request execution once it is
//   true. A decorator whose condition only changes through its tick needs no request of its own.
// - The controller is the tree component's AI owner for become relevant and the condition, its
//   owner as an AI controller for the other entries; the pawn is that controller's pawn. Either
//   may be null: decorators test the pawn and answer false or do nothing without the one they need.
// - GetBaseStaticDescription is the standard first line of a description ("( aborts self,
//   inversed )\n" and the like, empty for mode None without inversion); decorators that describe
//   themselves append their own text to it.
#pragma once

#include "BehaviorTree/BTDecorator.h"
#include "CoreMinimal.h"

class AAIController;
class APawn;

class PRODUCTION_API UBTDecoratorBase : public UBTDecorator
{
    DECLARE_CLASS(UBTDecoratorBase, UBTDecorator)
public:
    UBTDecoratorBase();

    virtual FString GetBaseStaticDescription() const;

protected:
    virtual bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                           AAIController* OwnerController, APawn* ControlledPawn) const;
    virtual void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn);
    virtual void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn);
    virtual void OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn,
                                    FBehaviorTreeSearchData& SearchData);
    virtual void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn,
                                      FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult);
    virtual void OnNodeProcessedAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn,
                                   FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type& NodeResult);
    virtual void TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn, float DeltaSeconds);

private:
    bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const final;
    void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) final;
    void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) final;
    void OnNodeActivation(FBehaviorTreeSearchData& SearchData) final;
    void OnNodeDeactivation(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) final;
    void OnNodeProcessed(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type& NodeResult) final;
    void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) final;

    // Asks the tree to re-plan when the condition no longer fits the branch that runs.
    void RequestFlowAbortIfChanged(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
};

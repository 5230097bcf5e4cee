/*
 * Adapts the engine's behaviour-tree decorator callbacks to hooks that also receive the AI
 * controller and its pawn. An engine callback finds the controller through the tree component,
 * takes the pawn from it and passes both on; the default hooks do nothing, or fail the condition.
 * Ticking also evaluates the condition again and asks the tree for a new search when the result no
 * longer suits the branch that is running, as far as the flow abort mode allows.
 */
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"

#include "BTNodeOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTDecoratorBase, "/Script/Production", CLASS_Abstract) {}

UBTDecoratorBase::UBTDecoratorBase()
{
    // The engine skips the tick, activation and deactivation callbacks unless these flags are set.
    // The relevance and processed notices are not switched on here, so a subclass that needs those
    // hooks sets their flags itself.
    bNotifyTick = true;
    bNotifyActivation = true;
    bNotifyDeactivation = true;
    // With None, RequestFlowAbortIfChanged returns at once; aborts begin only when another mode is
    // chosen.
    FlowAbortMode = EBTFlowAbortMode::None;
}

FString UBTDecoratorBase::GetBaseStaticDescription() const
{
    return GetStaticDescriptionPrefix();
}

bool UBTDecoratorBase::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                 APawn*) const
{
    // The raw condition fails until a subclass overrides this, so an inverted decorator would
    // pass.
    return false;
}
void UBTDecoratorBase::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) {}
void UBTDecoratorBase::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) {}
void UBTDecoratorBase::OnNodeActivationAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                          FBehaviorTreeSearchData&)
{
}
void UBTDecoratorBase::OnNodeDeactivationAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                            FBehaviorTreeSearchData&, EBTNodeResult::Type)
{
}
void UBTDecoratorBase::OnNodeProcessedAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                         FBehaviorTreeSearchData&, EBTNodeResult::Type&)
{
}
void UBTDecoratorBase::TickNodeAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*, float) {}

// The pawn comes from the controller, so without an AI owner the hook receives null for both, and
// overrides must allow for that.
bool UBTDecoratorBase::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    AAIController* Controller = BTNodeOwner::AIOwner(OwnerComp);
    return OnPerformConditionCheckAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller));
}

void UBTDecoratorBase::OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    Super::OnBecomeRelevant(OwnerComp, NodeMemory);
    AAIController* Controller = BTNodeOwner::AIOwner(OwnerComp);
    OnBecomeRelevantAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller));
}

void UBTDecoratorBase::OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    Super::OnCeaseRelevant(OwnerComp, NodeMemory);
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    OnCeaseRelevantAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller));
}

void UBTDecoratorBase::OnNodeActivation(FBehaviorTreeSearchData& SearchData)
{
    Super::OnNodeActivation(SearchData);
    UBehaviorTreeComponent& OwnerComp = SearchData.OwnerComp;
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    // Search callbacks carry no memory pointer, so this node's block is looked up from the
    // component.
    OnNodeActivationAI(OwnerComp, GetNodeMemoryBlock(OwnerComp), Controller, BTNodeOwner::Pawn(Controller),
                       SearchData);
}

void UBTDecoratorBase::OnNodeDeactivation(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult)
{
    Super::OnNodeDeactivation(SearchData, NodeResult);
    UBehaviorTreeComponent& OwnerComp = SearchData.OwnerComp;
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    OnNodeDeactivationAI(OwnerComp, GetNodeMemoryBlock(OwnerComp), Controller, BTNodeOwner::Pawn(Controller),
                         SearchData, NodeResult);
}

void UBTDecoratorBase::OnNodeProcessed(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type& NodeResult)
{
    Super::OnNodeProcessed(SearchData, NodeResult);
    UBehaviorTreeComponent& OwnerComp = SearchData.OwnerComp;
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    OnNodeProcessedAI(OwnerComp, GetNodeMemoryBlock(OwnerComp), Controller, BTNodeOwner::Pawn(Controller),
                      SearchData, NodeResult);
}

void UBTDecoratorBase::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    TickNodeAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller), DeltaSeconds);
    // Runs after TickNodeAI, so whatever the hook changed in this tick already counts in the
    // condition.
    RequestFlowAbortIfChanged(OwnerComp, NodeMemory);
}

void UBTDecoratorBase::RequestFlowAbortIfChanged(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    const EBTFlowAbortMode::Type Mode = GetFlowAbortMode();
    if (Mode == EBTFlowAbortMode::None)
    {
        return;
    }
    // The raw value ignores inversion, so it is applied here: raw false on an inverted decorator
    // gives false != true, which is a pass.
    const bool bPasses = CalculateRawConditionValue(OwnerComp, NodeMemory) != IsInversed();
    if (OwnerComp.IsExecutingBranch(this, GetChildIndex()))
    {
        // This decorator's own branch is running, so only a failed condition matters, and only
        // modes that may abort the branch itself act on it.
        if (!bPasses && (Mode == EBTFlowAbortMode::Self || Mode == EBTFlowAbortMode::Both))
        {
            OwnerComp.RequestExecution(this);
        }
        return;
    }
    // Another part of the tree is running, so only a passing condition matters: the new search
    // gives this branch the chance to take over.
    if (bPasses && (Mode == EBTFlowAbortMode::LowerPriority || Mode == EBTFlowAbortMode::Both))
    {
        OwnerComp.RequestExecution(this);
    }
}

/*
 * Gives behaviour-tree services hooks that receive the AI controller and its pawn. An engine
 * callback takes the controller from the tree component's owner and the pawn from that controller,
 * then forwards to a hook that stays empty until a subclass overrides it. Both pointers can reach
 * a hook as null.
 */
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"

#include "BTNodeOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTServiceBase, "/Script/Production", CLASS_Abstract) {}

UBTServiceBase::UBTServiceBase()
{
    // Switches on the notices behind the hooks. A subclass with no use for one clears its flag in
    // its own constructor, which runs after this one.
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyTick = true;
    bNotifyOnSearch = true;
}

void UBTServiceBase::OnSearchStartAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) {}
void UBTServiceBase::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) {}
void UBTServiceBase::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) {}
void UBTServiceBase::TickNodeAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*, float) {}

void UBTServiceBase::OnSearchStart(FBehaviorTreeSearchData& SearchData)
{
    UBehaviorTreeComponent& OwnerComp = SearchData.OwnerComp;
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    // The search-start callback is given no node memory, so the block is looked up from the
    // component.
    OnSearchStartAI(OwnerComp, GetNodeMemoryBlock(OwnerComp), Controller, BTNodeOwner::Pawn(Controller));
}

void UBTServiceBase::OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    OnBecomeRelevantAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller));
}

void UBTServiceBase::OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    OnCeaseRelevantAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller));
}

void UBTServiceBase::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    AAIController* Controller = BTNodeOwner::Controller(OwnerComp);
    TickNodeAI(OwnerComp, NodeMemory, Controller, BTNodeOwner::Pawn(Controller), DeltaSeconds);
}

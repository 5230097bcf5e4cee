/*
 * Keeps a decorator tied to one blackboard key. The selected key is resolved to an ID when the
 * tree asset loads, and that ID is what gets observed while the node is relevant. Each accepted
 * change asks the owning behavior tree component to re-evaluate from this node, and the observer
 * is dropped when relevance ends.
 */
#include "BehaviorTree/Decorators/BTDecorator_BlackboardBase.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTDecorator_BlackboardBase, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, BlackboardKey);
}

UBTDecorator_BlackboardBase::UBTDecorator_BlackboardBase()
{
    // Both flags must be on, since the observer is registered in one notification and removed in
    // the other.
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
}

void UBTDecorator_BlackboardBase::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    if (const UBlackboardData* Blackboard = GetBlackboardAsset())
    {
        BlackboardKey.ResolveSelectedKey(*Blackboard);
    }
}

void UBTDecorator_BlackboardBase::OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8*)
{
    if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
    {
        FOnBlackboardChangeNotification Delegate;
        Delegate.BindUObject(this, &UBTDecorator_BlackboardBase::OnBlackboardKeyValueChange);
        Blackboard->RegisterObserver(BlackboardKey.GetSelectedKeyID(), this, Delegate);
    }
}

void UBTDecorator_BlackboardBase::OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8*)
{
    if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
    {
        // Removal goes by owner object rather than by key, so it undoes whatever this node
        // registered on the blackboard.
        Blackboard->UnregisterObserversFrom(this);
    }
}

EBlackboardNotificationResult::Type
UBTDecorator_BlackboardBase::OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard,
                                                        FBlackboard::FKey ChangedKeyID)
{
    auto* OwnerComp = Cast<UBehaviorTreeComponent>(Blackboard.GetBrainComponent());
    if (!OwnerComp || ChangedKeyID != BlackboardKey.GetSelectedKeyID())
    {
        // Without a behavior tree component there is nothing to restart, so the observer is
        // removed. A change to another key is just ignored and observation goes on.
        return OwnerComp ? EBlackboardNotificationResult::ContinueObserving
                         : EBlackboardNotificationResult::RemoveObserver;
    }
    OwnerComp->RequestExecution(this);
    return EBlackboardNotificationResult::ContinueObserving;
}

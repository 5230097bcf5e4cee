/*
 * Runs another behavior tree as a child of this node. The asset comes from GetSubtreeAsset, and
 * the node stays in progress once the component has accepted the subtree.
 */
#include "BehaviorTree/Tasks/BTTask_RunBehavior.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTask_RunBehavior, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, BehaviorAsset);
}

UBehaviorTree* UBTTask_RunBehavior::GetSubtreeAsset(const UBehaviorTreeComponent&) const
{
    return BehaviorAsset;
}

EBTNodeResult::Type UBTTask_RunBehavior::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8*)
{
    UBehaviorTree* Subtree = GetSubtreeAsset(OwnerComp);
    // A missing asset or one without a root node fails here, before anything is pushed.
    if (!Subtree || !Subtree->RootNode)
    {
        return EBTNodeResult::Failed;
    }
    return OwnerComp.PushSubtree(*this, *Subtree) ? EBTNodeResult::InProgress : EBTNodeResult::Failed;
}

/*
 * Forwards relevance and tick events from a shared tree node to the object that handles them for
 * one component. Each wrapper tests its notify flag first, then resolves the node instance and
 * calls the virtual method on it. Interval ticking keeps its countdown in the node's special
 * memory.
 */
#include "BehaviorTree/BTAuxiliaryNode.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTAuxiliaryNode, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bNotifyBecomeRelevant);
    REFLECT_PROPERTY(Class, bNotifyCeaseRelevant);
    REFLECT_PROPERTY(Class, bNotifyTick);
    REFLECT_PROPERTY(Class, bTickIntervals);
}

void UBTAuxiliaryNode::OnBecomeRelevant(UBehaviorTreeComponent&, uint8*) {}
void UBTAuxiliaryNode::OnCeaseRelevant(UBehaviorTreeComponent&, uint8*) {}
void UBTAuxiliaryNode::TickNode(UBehaviorTreeComponent&, uint8*, float) {}

void UBTAuxiliaryNode::WrappedOnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    if (!bNotifyBecomeRelevant)
    {
        return;
    }
    auto* Node = static_cast<UBTAuxiliaryNode*>(GetNodeInstance(OwnerComp, NodeMemory));
    if (Node)
    {
        Node->OnBecomeRelevant(OwnerComp, NodeMemory);
    }
}

void UBTAuxiliaryNode::WrappedOnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    if (!bNotifyCeaseRelevant)
    {
        return;
    }
    auto* Node = static_cast<UBTAuxiliaryNode*>(GetNodeInstance(OwnerComp, NodeMemory));
    if (Node)
    {
        Node->OnCeaseRelevant(OwnerComp, NodeMemory);
    }
}

// Returns true only when TickNode ran. With intervals on, time is collected until the countdown
// reaches zero: with 0.5 left, three frames of 0.2 leave 0.3, 0.1 and -0.1, and the third ticks
// with a delta of 0.6.
bool UBTAuxiliaryNode::WrappedTickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                       float DeltaSeconds) const
{
    if (!bNotifyTick)
    {
        return false;
    }
    float TickDelta = DeltaSeconds;
    if (bTickIntervals)
    {
        FBTAuxiliaryMemory* Special = GetSpecialMemory(NodeMemory);
        Special->AccumulatedDeltaTime += DeltaSeconds;
        // Nothing here restarts the countdown; unless TickNode calls SetNextTickTime, the node
        // ticks again on the next frame.
        Special->NextTickRemainingTime -= DeltaSeconds;
        if (Special->NextTickRemainingTime > 0.0f)
        {
            return false;
        }
        TickDelta = Special->AccumulatedDeltaTime;
        Special->AccumulatedDeltaTime = 0.0f;
    }
    auto* Node = static_cast<UBTAuxiliaryNode*>(GetNodeInstance(OwnerComp, NodeMemory));
    if (!Node)
    {
        return false;
    }
    Node->TickNode(OwnerComp, NodeMemory, TickDelta);
    return true;
}

void UBTAuxiliaryNode::SetNextTickTime(uint8* NodeMemory, float RemainingTime) const
{
    if (bTickIntervals)
    {
        GetSpecialMemory(NodeMemory)->NextTickRemainingTime = RemainingTime;
    }
}

float UBTAuxiliaryNode::GetNextTickRemainingTime(uint8* NodeMemory) const
{
    return bTickIntervals ? GetSpecialMemory(NodeMemory)->NextTickRemainingTime : 0.0f;
}

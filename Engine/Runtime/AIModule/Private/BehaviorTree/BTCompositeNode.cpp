/*
 * Gives access to a composite's children by index, by node and by execution order. Derived
 * composites choose the running order through GetNextChildHandler; the base version runs no child.
 */
#include "BehaviorTree/BTCompositeNode.h"

#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FBTCompositeChild, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, ChildComposite, CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, ChildTask, CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, Decorators, CPF_InstancedReference);
}

IMPLEMENT_CLASS(UBTCompositeNode, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Children);
    REFLECT_PROPERTY(Class, Services, CPF_InstancedReference);
}

int32 UBTCompositeNode::GetNextChildHandler(FBehaviorTreeSearchData&, int32, EBTNodeResult::Type) const
{
    return BTSpecialChild::ReturnToParent;
}

UBTNode* UBTCompositeNode::GetChildNode(int32 Index) const
{
    if (!Children.IsValidIndex(Index))
    {
        return nullptr;
    }
    const FBTCompositeChild& Child = Children[Index];
    // A composite wins when both pointers are set; an empty slot gives null.
    return Child.ChildComposite ? static_cast<UBTNode*>(Child.ChildComposite) : Child.ChildTask;
}

int32 UBTCompositeNode::GetChildIndex(const UBTNode& ChildNode) const
{
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        if (GetChildNode(Index) == &ChildNode)
        {
            return Index;
        }
    }
    return BTSpecialChild::ReturnToParent;
}

// The index where the child's branch begins. Decorators are laid out before the node they guard,
// so the first one marks the start. An invalid index or empty slot gives LastExecutionIndex, one
// past the last node of this composite's subtree.
uint16 UBTCompositeNode::GetChildExecutionIndex(int32 Index) const
{
    if (!Children.IsValidIndex(Index))
    {
        return LastExecutionIndex;
    }
    const FBTCompositeChild& Child = Children[Index];
    if (!Child.Decorators.IsEmpty() && Child.Decorators[0])
    {
        return Child.Decorators[0]->GetExecutionIndex();
    }
    const UBTNode* Node = GetChildNode(Index);
    return Node ? Node->GetExecutionIndex() : LastExecutionIndex;
}

/*
 * Holds what tree nodes have in common: their place in the tree, their display name and the
 * lookups from a shared node to its state in one component. The component owns the per-run objects
 * and memory, so the lookups ask it each time.
 */
#include "BehaviorTree/BTNode.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTNode, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, NodeName);
}

void UBTNode::InitializeMemory(UBehaviorTreeComponent&, uint8*, EBTMemoryInit::Type) const {}
void UBTNode::CleanupMemory(UBehaviorTreeComponent&, uint8*, EBTMemoryClear::Type) const {}
void UBTNode::OnInstanceCreated(UBehaviorTreeComponent&) {}
void UBTNode::OnInstanceDestroyed(UBehaviorTreeComponent&) {}
void UBTNode::InitializeFromAsset(UBehaviorTree& Asset)
{
    TreeAsset = &Asset;
}

FString UBTNode::GetStaticDescription() const
{
    return GetNodeName();
}

FString UBTNode::GetNodeName() const
{
    if (!NodeName.IsEmpty())
    {
        return NodeName;
    }
    // The class name without its prefix letter and the node family's prefix.
    FString Name = GetClass()->GetName();
    // UBTTask_Wait becomes BTTask_Wait here and Wait below. A name that matches no prefix is
    // returned as it is.
    if (Name.StartsWith(TEXT("UBT"), ESearchCase::CaseSensitive))
    {
        Name = Name.RightChop(1);
    }
    for (const TCHAR* Prefix :
         {TEXT("BTComposite_"), TEXT("BTDecorator_"), TEXT("BTService_"), TEXT("BTTask_")})
    {
        if (Name.StartsWith(Prefix))
        {
            return Name.RightChop(FString(Prefix).Len());
        }
    }
    return Name;
}

// Gives the node itself when it is shared, its runtime copy when it is instanced, or null when its
// tree is not on the component's stack.
UBTNode* UBTNode::GetNodeInstance(const UBehaviorTreeComponent& OwnerComp, uint8*) const
{
    return OwnerComp.FindNodeInstance(this);
}

UBTNode* UBTNode::GetNodeInstance(FBehaviorTreeSearchData& SearchData) const
{
    return SearchData.OwnerComp.FindNodeInstance(this);
}

// Null when no running instance holds this node's tree.
uint8* UBTNode::GetNodeMemoryBlock(const UBehaviorTreeComponent& OwnerComp) const
{
    return OwnerComp.GetNodeMemory(this, OwnerComp.FindInstanceContainingNode(this));
}

UBlackboardData* UBTNode::GetBlackboardAsset() const
{
    return TreeAsset ? TreeAsset->BlackboardAsset : nullptr;
}

UWorld* UBTNode::GetWorld() const
{
    // Templates live in their asset; instances live in their behaviour-tree component.
    return bIsInstanced ? Super::GetWorld() : nullptr;
}

// Called from the tree layout, and again for each runtime copy so that it shares its template's
// index and memory offset.
void UBTNode::InitializeNode(UBTCompositeNode* InParentNode, uint16 InExecutionIndex, uint16 InMemoryOffset,
                             uint8 InTreeDepth)
{
    ParentNode = InParentNode;
    ExecutionIndex = InExecutionIndex;
    MemoryOffset = InMemoryOffset;
    TreeDepth = InTreeDepth;
}

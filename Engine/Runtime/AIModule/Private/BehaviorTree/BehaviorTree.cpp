/*
 * Lays out a tree asset for execution. A depth-first walk gives each node its execution index,
 * depth and memory offset, and the total becomes the size of the block each running instance
 * allocates. The result is kept until the layout is reset.
 */
#include "BehaviorTree/BehaviorTree.h"

#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BlackboardData.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBehaviorTree, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, RootNode, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, BlackboardAsset);
    REFLECT_PROPERTY(Class, RootDecorators, CPF_InstancedReference);
}

namespace
{
constexpr int32 MemoryAlignment = 16;

// Rounds up to a multiple of 16: 1 gives 16, 16 stays 16, 17 gives 32. The mask works because the
// alignment is a power of two.
int32 Align(int32 Value)
{
    return (Value + MemoryAlignment - 1) & ~(MemoryAlignment - 1);
}
} // namespace

// Special memory goes in front of the node's own block. From size 32, with 8 special bytes and 20
// of its own, the offset is 48 and the new size 80. The index is taken before the add, so it
// equals the node's position in Nodes.
void UBehaviorTree::LayoutNode(UBTNode& Node, UBTCompositeNode* Parent, uint8 Depth)
{
    InstanceMemorySize = Align(InstanceMemorySize + Node.GetSpecialMemorySize());
    Node.InitializeNode(Parent, static_cast<uint16>(Nodes.Num()), static_cast<uint16>(InstanceMemorySize),
                        Depth);
    InstanceMemorySize = Align(InstanceMemorySize + Node.GetInstanceMemorySize());
    Nodes.Add(&Node);
}

bool UBehaviorTree::InitializeTree()
{
    if (bLayoutDone)
    {
        return RootNode != nullptr;
    }
    Nodes.Reset();
    InstanceMemorySize = 0;
    // bLayoutDone stays false here, so a root set later is still picked up.
    if (!RootNode)
    {
        return false;
    }
    // Depth-first walk: a composite, its services, then each child's decorators and subtree.
    struct FWalker
    {
        UBehaviorTree& Tree;
        void Composite(UBTCompositeNode& Node, UBTCompositeNode* Parent, uint8 Depth)
        {
            Tree.LayoutNode(Node, Parent, Depth);
            for (UBTService* Service : Node.Services)
            {
                if (Service)
                {
                    Tree.LayoutNode(*Service, &Node, Depth);
                    // Child index -1 marks a service of the composite itself, not of one child.
                    Service->InitializeParentLink(-1);
                }
            }
            for (int32 ChildIndex = 0; ChildIndex < Node.Children.Num(); ++ChildIndex)
            {
                FBTCompositeChild& Child = Node.Children[ChildIndex];
                for (UBTDecorator* Decorator : Child.Decorators)
                {
                    if (Decorator)
                    {
                        Tree.LayoutNode(*Decorator, &Node, Depth + 1);
                        Decorator->InitializeParentLink(ChildIndex);
                    }
                }
                if (Child.ChildComposite)
                {
                    Composite(*Child.ChildComposite, &Node, Depth + 1);
                }
                else if (Child.ChildTask)
                {
                    Tree.LayoutNode(*Child.ChildTask, &Node, Depth + 1);
                    for (UBTService* Service : Child.ChildTask->Services)
                    {
                        if (Service)
                        {
                            // The link goes to the composite with the child's index, as a task
                            // cannot be a parent.
                            Tree.LayoutNode(*Service, &Node, Depth + 1);
                            Service->InitializeParentLink(ChildIndex);
                        }
                    }
                }
            }
            // One past the subtree's last node: a root with two plain tasks has indices 0 to 2 and
            // stores 3.
            Node.SetLastExecutionIndex(static_cast<uint16>(Tree.Nodes.Num()));
        }
    };
    FWalker{*this}.Composite(*RootNode, nullptr, 0);
    bLayoutDone = true;
    // Runs after the whole walk, so InitializeFromAsset can rely on final indices and offsets
    // throughout the tree.
    for (UBTNode* Node : Nodes)
    {
        Node->InitializeFromAsset(*this);
    }
    return true;
}

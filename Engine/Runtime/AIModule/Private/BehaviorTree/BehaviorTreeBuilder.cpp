/*
 * Builds a behaviour tree asset in code. Root comes first, since its return value is the parent
 * for the nodes added beneath it, and Finish lays the tree out. Each edit resets the layout so
 * that indices and offsets are computed again.
 */
#include "BehaviorTree/BehaviorTreeBuilder.h"

#include "AIModuleLog.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "UObject/UObjectGlobals.h"

FBehaviorTreeBuilder::FBehaviorTreeBuilder(FName TreeName, UObject* Outer)
    : Tree(NewObject<UBehaviorTree>(Outer, TreeName))
{
    // Tree stays null after a failure; SetBlackboard, Root and Finish then do nothing or return
    // null.
    if (!Tree)
    {
        UE_LOG(LogBehaviorTree, Warning, TEXT("Could not make the tree asset %s (is the name taken?)"),
               *TreeName.ToString());
    }
}

void FBehaviorTreeBuilder::SetBlackboard(UBlackboardData* BlackboardAsset)
{
    if (!Tree)
    {
        return;
    }
    Tree->BlackboardAsset = BlackboardAsset;
}

UBTCompositeNode* FBehaviorTreeBuilder::Root(UClass* CompositeClass)
{
    if (!Tree)
    {
        return nullptr;
    }
    Tree->RootNode = NewObject<UBTCompositeNode>(Tree, CompositeClass);
    Tree->ResetLayout();
    return Tree->RootNode;
}

// A null parent gives null, so a failed step passes down a chain of calls. The child slot is added
// only once the node exists.
UBTCompositeNode* FBehaviorTreeBuilder::AddComposite(UBTCompositeNode* Parent, UClass* CompositeClass)
{
    auto* Node = Parent ? NewObject<UBTCompositeNode>(Tree, CompositeClass) : nullptr;
    if (Node)
    {
        Parent->Children.AddDefaulted_GetRef().ChildComposite = Node;
        Tree->ResetLayout();
    }
    return Node;
}

UBTTaskNode* FBehaviorTreeBuilder::AddTask(UBTCompositeNode* Parent, UClass* TaskClass)
{
    auto* Node = Parent ? NewObject<UBTTaskNode>(Tree, TaskClass) : nullptr;
    if (Node)
    {
        Parent->Children.AddDefaulted_GetRef().ChildTask = Node;
        Tree->ResetLayout();
    }
    return Node;
}

// A negative ChildIndex means the child added last: with three children, -1 selects index 2. An
// index past the end gives null. Decorators on one child are tested in the order they were added.
UBTDecorator* FBehaviorTreeBuilder::AddDecorator(UBTCompositeNode* Parent, UClass* DecoratorClass,
                                                 int32 ChildIndex)
{
    if (!Parent || Parent->Children.IsEmpty())
    {
        UE_LOG(LogBehaviorTree, Warning, TEXT("A decorator needs a child to sit on"));
        return nullptr;
    }
    const int32 Index = ChildIndex < 0 ? Parent->Children.Num() - 1 : ChildIndex;
    if (!Parent->Children.IsValidIndex(Index))
    {
        return nullptr;
    }
    auto* Node = NewObject<UBTDecorator>(Tree, DecoratorClass);
    if (Node)
    {
        Parent->Children[Index].Decorators.Add(Node);
        Tree->ResetLayout();
    }
    return Node;
}

UBTService* FBehaviorTreeBuilder::AddService(UBTCompositeNode* Composite, UClass* ServiceClass)
{
    auto* Node = Composite ? NewObject<UBTService>(Tree, ServiceClass) : nullptr;
    if (Node)
    {
        Composite->Services.Add(Node);
        Tree->ResetLayout();
    }
    return Node;
}

// The service belongs to the task, so it is relevant only while that task runs.
UBTService* FBehaviorTreeBuilder::AddTaskService(UBTTaskNode* Task, UClass* ServiceClass)
{
    auto* Node = Task ? NewObject<UBTService>(Tree, ServiceClass) : nullptr;
    if (Node)
    {
        Task->Services.Add(Node);
        Tree->ResetLayout();
    }
    return Node;
}

// The tree is returned even when it has no root; StartTree and PushSubtree turn such a tree down.
UBehaviorTree* FBehaviorTreeBuilder::Finish()
{
    if (!Tree)
    {
        return nullptr;
    }
    Tree->InitializeTree();
    return Tree;
}

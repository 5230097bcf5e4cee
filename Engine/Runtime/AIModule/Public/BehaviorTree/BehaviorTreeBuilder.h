// FBehaviorTreeBuilder: makes a behaviour-tree asset in code (tests and content written in code).
//
//   FBehaviorTreeBuilder Builder(TEXT("Patrol"));
//   auto* Root = Builder.Root<UBTComposite_Selector>();
//   auto* Wait = Builder.AddTask<UBTTask_Wait>(Root);
//   Builder.AddDecorator<UBTDecorator_Blackboard>(Root);       // on the child just added
//   UBehaviorTree* Tree = Builder.Finish();
//
// Nodes are made inside the asset. AddDecorator decorates a child of Parent (the last one added
// unless ChildIndex says otherwise). Finish lays the tree out and answers it.
#pragma once

#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BehaviorTree.h"

class UBTDecorator;
class UBTService;
class UBlackboardData;

class AIMODULE_API FBehaviorTreeBuilder
{
public:
    explicit FBehaviorTreeBuilder(FName TreeName = NAME_None, UObject* Outer = nullptr);

    UBehaviorTree* GetTree() const { return Tree; }
    void SetBlackboard(UBlackboardData* BlackboardAsset);

    UBTCompositeNode* Root(UClass* CompositeClass);
    UBTCompositeNode* AddComposite(UBTCompositeNode* Parent, UClass* CompositeClass);
    UBTTaskNode* AddTask(UBTCompositeNode* Parent, UClass* TaskClass);
    UBTDecorator* AddDecorator(UBTCompositeNode* Parent, UClass* DecoratorClass, int32 ChildIndex = -1);
    UBTService* AddService(UBTCompositeNode* Composite, UClass* ServiceClass);
    UBTService* AddTaskService(UBTTaskNode* Task, UClass* ServiceClass);

    template <class T> T* Root() { return static_cast<T*>(Root(T::StaticClass())); }
    template <class T> T* AddComposite(UBTCompositeNode* Parent)
    {
        return static_cast<T*>(AddComposite(Parent, T::StaticClass()));
    }
    template <class T> T* AddTask(UBTCompositeNode* Parent)
    {
        return static_cast<T*>(AddTask(Parent, T::StaticClass()));
    }
    template <class T> T* AddDecorator(UBTCompositeNode* Parent, int32 ChildIndex = -1)
    {
        return static_cast<T*>(AddDecorator(Parent, T::StaticClass(), ChildIndex));
    }
    template <class T> T* AddService(UBTCompositeNode* Composite)
    {
        return static_cast<T*>(AddService(Composite, T::StaticClass()));
    }
    template <class T> T* AddTaskService(UBTTaskNode* Task)
    {
        return static_cast<T*>(AddTaskService(Task, T::StaticClass()));
    }

    UBehaviorTree* Finish();

private:
    UBehaviorTree* Tree = nullptr;
};

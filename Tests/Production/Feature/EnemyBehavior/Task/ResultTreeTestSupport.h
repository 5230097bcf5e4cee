// A tree that tells a task's result: Selector [Sequence [Task, Succeeded], Failed] run on an AI
// controller; the active wait afterwards says how the task ended. Shared by the enemy task suites.
#pragma once

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Templates/Function.h"

#include <gtest/gtest.h>

class UBlackboardData;

struct FResultTree
{
    // Starts the tree on Controller; the task's node instance (the template when not instanced).
    template <class T>
    T* Run(AAIController& Controller, TFunction<void(T&)> SetUpTask, UBlackboardData* Blackboard)
    {
        FBehaviorTreeBuilder Builder;
        if (Blackboard)
        {
            Builder.SetBlackboard(Blackboard);
        }
        auto* Root = Builder.Root<UBTComposite_Selector>();
        auto* Sequence = Builder.AddComposite<UBTComposite_Sequence>(Root);
        T* Template = Builder.AddTask<T>(Sequence);
        if (SetUpTask)
        {
            SetUpTask(*Template);
        }
        SucceededMarker = Builder.AddTask<UBTTask_Wait>(Sequence);
        SucceededMarker->WaitTime = 100.0f;
        FailedMarker = Builder.AddTask<UBTTask_Wait>(Root);
        FailedMarker->WaitTime = 100.0f;
        EXPECT_TRUE(Controller.RunBehaviorTree(Builder.Finish()));
        Tree = Cast<UBehaviorTreeComponent>(Controller.GetBrainComponent());
        T* Instance = Tree ? Cast<T>(Tree->FindNodeInstance(Template)) : nullptr;
        return Instance ? Instance : Template;
    }
    // "Running", "Succeeded" or "Failed".
    FString Result() const
    {
        const UBTNode* Active = Tree ? Tree->GetActiveNode() : nullptr;
        return Active == SucceededMarker ? TEXT("Succeeded") : Active == FailedMarker ? TEXT("Failed") : TEXT("Running");
    }

    UBehaviorTreeComponent* Tree = nullptr;
    UBTTask_Wait* SucceededMarker = nullptr;
    UBTTask_Wait* FailedMarker = nullptr;
};

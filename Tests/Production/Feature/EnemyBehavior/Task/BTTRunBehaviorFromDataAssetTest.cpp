// The common behaviour subtree nodes in an enemy's running tree: the decorator tests for the
// enemy's subtree of a tag and the task runs it, from the enemy's own override map first and its
// common behaviour data second.
#include "Feature/EnemyBehavior/Task/BTTRunBehaviorFromDataAsset.h"
#include "../../EnemyAI/BehaviorTree/BTTestNodes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/BehaviorTree/CommonBehaviorData.h"
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "Feature/EnemyBehavior/Decorator/BTDHasSubtreeFromDataAsset.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Engine/World.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagSubtreeAttack, "AI.Test.Subtree.Attack");

// Each test builds a small tree, runs it through a controller and reads from Log which recording
// task was executed.
class BTTRunBehaviorFromDataAssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // Data comes first because Recording and Run both hand it to their tree builders.
        Data = NewObject<UCommonBehaviorData>();
        CommonBehaviorSubtreeEntry Entry;
        Entry.Subtree = Recording(TEXT("Common"));
        Data->SubtreeEntries.Add(TagSubtreeAttack, Entry);
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        Enemy->CommonBehaviorData = Data;
    }
    void TearDown() override { Data->MarkAsGarbage(); }

    // A tree of one recording task.
    UBehaviorTree* Recording(const TCHAR* Name)
    {
        FBehaviorTreeBuilder Builder(FName(Name), Data);
        // The node name is what turns up in Log, so a single event tells which tree was run.
        Builder.AddTask<UBTRecordingTestTask>(Builder.Root<UBTComposite_Sequence>())->NodeName = Name;
        return Builder.Finish();
    }

    // Selector [run the tag's subtree (guarded when bGuarded), Fallback]; run by a new controller.
    UBTTRunBehaviorFromDataAsset* Run(bool bGuarded,
                                      UClass* ControllerClass = AControllerAIBase::StaticClass(),
                                      UBehaviorTree* DefaultAsset = nullptr)
    {
        // A selector moves on only when a child fails, so a Fallback event means that the subtree
        // task failed or its guard kept it from running.
        FBehaviorTreeBuilder Builder(NAME_None, Data);
        auto* Root = Builder.Root<UBTComposite_Selector>();
        auto* Task = Builder.AddTask<UBTTRunBehaviorFromDataAsset>(Root);
        Task->SubtreeTag = TagSubtreeAttack;
        Task->DefaultBehaviorAsset = DefaultAsset;
        if (bGuarded)
        {
            // Added straight after the task and before Fallback, so that the guard sits on the
            // subtree task.
            Builder.AddDecorator<UBTDHasSubtreeFromDataAsset>(Root)->SubtreeTag = TagSubtreeAttack;
        }
        Builder.AddTask<UBTRecordingTestTask>(Root)->NodeName = TEXT("Fallback");
        // The tree must be on the enemy before Possess, since the default controller class starts
        // it on possession.
        Enemy->Behavior = Builder.Finish();
        Controller = Cast<AAIController>(Game.World()->SpawnActor(ControllerClass));
        Controller->Possess(Enemy);
        // A plain AAIController starts no tree when it possesses a pawn and so has no brain
        // component yet; the tree is then run by hand.
        if (!Controller->GetBrainComponent())
        {
            Controller->RunBehaviorTree(Enemy->Behavior);
        }
        Tree = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
        // One frame lets the tree execute, so callers can read Log as soon as this returns.
        Game.TickFrames(1);
        return Task;
    }

    FEngineTestFixture Game;
    FEventLog Log;
    // Declared after Log because it refers to it; members are destroyed in reverse order, so the
    // scope ends while Log still exists.
    FScopedBTTestLog LogScope{Log};
    UCommonBehaviorData* Data = nullptr;
    ACharacterAIBase* Enemy = nullptr;
    AAIController* Controller = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
};
} // namespace

TEST_F(BTTRunBehaviorFromDataAssetTest, TheEnemysOverrideMapComesBeforeItsCommonData)
{
    struct FCase
    {
        // Name is used only for the trace that marks which case failed.
        const char* Name;
        // Kept apart from OverrideTree because no entry and an entry holding null behave
        // differently: the first falls through to the common data, the second does not.
        bool bOverride;
        const TCHAR* OverrideTree; // null: an override entry without a tree
        bool bGuarded;
        const TCHAR* Runs;
    };
    // The unguarded cases repeat the lookup without the decorator, so the task's own handling is
    // seen too. With an empty override, both the guard and the bare task must lead to Fallback.
    const FCase Cases[] = {
        {"the common data's subtree", false, nullptr, true, TEXT("Common")},
        {"the common data's subtree, unguarded", false, nullptr, false, TEXT("Common")},
        {"the enemy's own subtree", true, TEXT("Own"), true, TEXT("Own")},
        {"an empty override hides the common one: the decorator fails", true, nullptr, true,
         TEXT("Fallback")},
        {"an empty override hides the common one: the task fails", true, nullptr, false, TEXT("Fallback")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TMap<FGameplayTag, UBehaviorTree*> Overrides;
        if (Case.bOverride)
        {
            // A null tree is still added under the tag. The lookup finds the key and stops there,
            // which is how an empty override hides the common subtree.
            Overrides.Add(TagSubtreeAttack, Case.OverrideTree ? Recording(Case.OverrideTree) : nullptr);
        }
        // Set in every case, even when the map is empty, so that one case's override does not
        // carry over into the next.
        Enemy->SetCommonBehaviorSubtreeOverrideMap(Overrides);
        Run(Case.bGuarded);
        Game.TickFrames(1);
        // The whole list is compared, so a subtree that ran and was then followed by Fallback
        // would fail as well.
        EXPECT_EQ(Log.Events, (TArray<FString>{Case.Runs}));
        // The next case possesses the same enemy with a new controller, so the old one must let go
        // of it first. The log is emptied because each case expects exactly one event.
        Controller->UnPossess();
        Controller->Destroy();
        Log.Reset();
    }
}

TEST_F(BTTRunBehaviorFromDataAssetTest, EachRunLooksTheSubtreeUpAgain)
{
    Run(true);
    // Confirms that the first lookup gave the common subtree, without which the change below would
    // show nothing.
    ASSERT_EQ(Log.Events, (TArray<FString>{TEXT("Common")}));
    TMap<FGameplayTag, UBehaviorTree*> Overrides;
    Overrides.Add(TagSubtreeAttack, Recording(TEXT("Changed")));
    Enemy->SetCommonBehaviorSubtreeOverrideMap(Overrides);
    // The same tree and task node are run again, so a subtree remembered from the first run would
    // log Common a second time.
    Tree->RestartTree();
    Game.TickFrames(1);
    // Log was not reset, so both runs appear in order.
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("Common"), TEXT("Changed")}));
}

TEST_F(BTTRunBehaviorFromDataAssetTest, AnotherControllerRunsTheTreeTheTaskAlreadyHolds)
{
    // The enemy still has a common subtree for the tag, yet Default is what runs: the lookup is
    // not applied under a controller that is not an AControllerAIBase. The task is unguarded, so
    // this result is its own.
    Run(false, AAIController::StaticClass(), Recording(TEXT("Default")));
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("Default")}));
}

TEST_F(BTTRunBehaviorFromDataAssetTest, DescriptionsNameTheTag)
{
    // Neither node is placed in a tree; their texts depend only on the properties set here.
    auto* Task = NewObject<UBTTRunBehaviorFromDataAsset>(Data);
    Task->SubtreeTag = TagSubtreeAttack;
    EXPECT_EQ(Task->GetStaticDescription(), FString(TEXT("RunBehaviorFromDA: AI.Test.Subtree.Attack")));
    EXPECT_EQ(Task->GetNodeName(), FString(TEXT("Run Behavior From DA")));

    auto* Decorator = NewObject<UBTDHasSubtreeFromDataAsset>(Data);
    // Read before a tag is set, to cover the text for an empty tag, which prints as None.
    EXPECT_EQ(Decorator->GetStaticDescription(), FString(TEXT("Has Subtree From DA: None")));
    Decorator->SubtreeTag = TagSubtreeAttack;
    // An abort mode puts its own line in front of the decorator's text, so the expected string
    // starts with it.
    Decorator->FlowAbortMode = EBTFlowAbortMode::Self;
    EXPECT_EQ(Decorator->GetStaticDescription(),
              FString(TEXT("( aborts self )\nHas Subtree From DA: AI.Test.Subtree.Attack")));
}

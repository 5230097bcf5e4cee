/*
 * Writes a blackboard and a behaviour tree as JSON into an in-memory content folder, loads the
 * tree through the asset registry and runs it on a possessed AI controller. The fixture points the
 * shared registry at that folder before each test and resets it afterwards; a test must save its
 * files before it asks for the asset. One test follows a tree from text to running nodes and
 * switches its branch with a blackboard change, the other expects a tree whose root is a task to
 * be refused with an error.
 */
#include "../AITestNodes.h"

#include "AIController.h"
#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Decorators/BTDecorator_Blackboard.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Misc/FileSystem.h"
#include "UObject/AssetRegistry.h"

#include <gtest/gtest.h>

namespace
{
// A blackboard and a tree written as content: a selector whose first branch waits while "Alert"
// is set (aborting lower priorities), else a second, longer wait.
constexpr const char* BlackboardJson = R"({
  "Class": "/Script/AIModule.BlackboardData",
  "Properties": { "Keys": [ { "EntryName": "Alert",
                              "KeyType": { "Class": "/Script/AIModule.BlackboardKeyType_Bool" } } ] }
})";
// The tree names its blackboard by object path, so loading the tree has to bring in the blackboard
// as well: /Game stands for the content folder, and /Game/AI/BB_Guard.BB_Guard is found in
// AI/BB_Guard.json.
constexpr const char* TreeJson = R"({
  "Class": "/Script/AIModule.BehaviorTree",
  "Properties": {
    "BlackboardAsset": "/Game/AI/BB_Guard.BB_Guard",
    "RootNode": { "Class": "/Script/AIModule.BTComposite_Selector", "Properties": { "Children": [
      { "ChildTask": { "Class": "/Script/AIModule.BTTask_Wait", "Properties": { "NodeName": "Alerted", "WaitTime": 1.0 } },
        "Decorators": [ { "Class": "/Script/AIModule.BTDecorator_Blackboard",
                          "Properties": { "BlackboardKey": { "SelectedKeyName": "Alert" }, "FlowAbortMode": "LowerPriority" } } ] },
      { "ChildTask": { "Class": "/Script/AIModule.BTTask_Wait", "Properties": { "NodeName": "Idle", "WaitTime": 30.0 } } }
    ] } }
  }
})";

class FBehaviorTreeAssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        FAssetRegistry::Get().SetContentDir(TEXT("/mem/Content"));
        Files = Game->GetMemoryFileSystem();
        ASSERT_NE(Files, nullptr);
    }
    void TearDown() override
    {
        // The registry is reached through a static Get and outlives the fixture, so it is reset
        // here before the engine goes.
        FAssetRegistry::Get().Reset();
        Game.Reset();
    }

    TUniquePtr<FEngineTestFixture> Game;
    IFileSystem* Files = nullptr;
};

TEST_F(FBehaviorTreeAssetTest, TreeWrittenAsContentLoadsAndRunsWithItsBlackboard)
{
    ASSERT_TRUE(Files->SaveStringToFile(BlackboardJson, TEXT("/mem/Content/AI/BB_Guard.json")));
    ASSERT_TRUE(Files->SaveStringToFile(TreeJson, TEXT("/mem/Content/AI/BT_Guard.json")));
    FString Error;
    auto* Tree = Cast<UBehaviorTree>(
        FAssetRegistry::Get().LoadAsset(FSoftObjectPath(TEXT("/Game/AI/BT_Guard.BT_Guard")), &Error));
    ASSERT_NE(Tree, nullptr) << Error.ToStdString();
    ASSERT_TRUE(Tree->InitializeTree());
    ASSERT_EQ(Tree->GetNodes().Num(), 4); // selector, decorator, two waits
    // List position and execution index agree: the selector takes 0 and the decorator, which comes
    // before the wait it guards, takes 1.
    EXPECT_EQ(Tree->GetNodes()[1]->GetExecutionIndex(), 1);

    AAIController* Controller = Game->World()->SpawnActor<AAIController>();
    Controller->Possess(Game->World()->SpawnActor<APawn>());
    ASSERT_TRUE(Controller->RunBehaviorTree(Tree));
    auto* BT = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
    Game->TickFrames(1);
    ASSERT_NE(BT->GetActiveNode(), nullptr);
    EXPECT_EQ(BT->GetActiveNode()->GetNodeName(), TEXT("Idle"));

    // Idle still has nearly all of its 30 seconds left, so only the decorator's lower-priority
    // abort can bring up Alerted within one frame.
    Controller->GetBlackboardComponent()->SetValueAsBool(FName(TEXT("Alert")), true);
    Game->TickFrames(1);
    EXPECT_EQ(BT->GetActiveNode()->GetNodeName(), TEXT("Alerted"));
    // The wait ends after its second; the selector then succeeds and the loop starts it again.
    Game->AdvanceSeconds(1.2);
    // Alert is still true, so the new pass enters the first branch again and does not fall through
    // to Idle.
    EXPECT_EQ(BT->GetActiveNode()->GetNodeName(), TEXT("Alerted"));
}

TEST_F(FBehaviorTreeAssetTest, TreeWithANodeOfTheWrongKindLoadsNothing)
{
    const char* Bad = R"({ "Class": "/Script/AIModule.BehaviorTree",
      "Properties": { "RootNode": { "Class": "/Script/AIModule.BTTask_Wait" } } })";
    ASSERT_TRUE(Files->SaveStringToFile(Bad, TEXT("/mem/Content/AI/BT_Bad.json")));
    FString Error;
    EXPECT_EQ(FAssetRegistry::Get().LoadAsset(FSoftObjectPath(TEXT("/Game/AI/BT_Bad.BT_Bad")), &Error),
              nullptr);
    // A null result could also come from a wrong path or malformed text; the class name in the
    // error ties the refusal to the type of RootNode.
    EXPECT_TRUE(Error.Contains(TEXT("BTCompositeNode"))) << Error.ToStdString();
}
} // namespace

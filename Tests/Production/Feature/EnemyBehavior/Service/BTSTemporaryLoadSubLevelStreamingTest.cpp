// The sub-level streaming service in a running tree: its branch's start queues the loads on the
// level script's streaming queue, its end the unloads, unless a cutscene still plays.
#include "Feature/EnemyBehavior/Service/BTSTemporaryLoadSubLevelStreaming.h"
#include "../../EnemyAI/BehaviorTree/BTTestNodes.h"
#include "../../Level/LevelTestSupport.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Flattens a queue entry into one line such as "Load LevelTest_SubA delay 0.25 gc 1", so that a
// failed comparison prints something readable and order, delay and flags are checked together.
FString Describe(const FLevelToLoad& Entry)
{
    return FString::Printf(TEXT("%s %s delay %.2f gc %d"),
                           Entry.LoadOperation == ELevelLoadOperation::Load ? TEXT("Load") : TEXT("Unload"),
                           *Entry.LevelToLoad.ToSoftObjectPath().GetAssetName(), Entry.DelayLoadUnLoad,
                           Entry.bCollectGarbage ? 1 : 0);
}

class BTSTemporaryLoadSubLevelStreamingTest : public ::testing::Test
{
protected:
    BTSTemporaryLoadSubLevelStreamingTest()
        : Game(
              [](ALevelScriptActorBase& Script) {
                  // The level script's cutscene list, which the service streams unless it is told
                  // to use its own levels.
                  Script.DefaultCutsceneLoadLevels = {LevelRef(LevelTestMaps::SubA),
                                                      LevelRef(LevelTestMaps::SubB)};
              })
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        ASSERT_NE(Game.LevelScript(), nullptr);
        ASSERT_NE(Game.Player(), nullptr);
        // Lets the loads of the level's own start finish before the listener is added, so that
        // Queued holds only what the service causes.
        ASSERT_TRUE(Game.TickUntilQueueIdle());
        EnqueuedHandle = Game.LevelScript()->GetStreamingQueueComponent()->OnLevelEnqueued.AddLambda(
            [this](const FLevelToLoad& Entry, ACharacterPlayerBase* Player, bool bDisableInput)
            {
                // Adds who the entry was queued for and whether input is disabled, which are
                // passed next to the entry and not in it.
                Queued.Add(Describe(Entry) + (Player == Game.Player() ? TEXT(" player") : TEXT(" other")) +
                           (bDisableInput ? TEXT(" input off") : TEXT("")));
            });
        Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Game.World()->SpawnActor<APawn>());
    }

    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no level script. The listener
        // refers to the fixture and so must not outlive it.
        if (ALevelScriptActorBase* Script = Game.LevelScript())
        {
            Script->GetStreamingQueueComponent()->OnLevelEnqueued.Remove(EnqueuedHandle);
        }
    }

    UBTSTemporaryLoadSubLevelStreaming*
    Run(TFunction<void(UBTSTemporaryLoadSubLevelStreaming&)> SetUpService = {})
    {
        FBehaviorTreeBuilder Builder;
        auto* Task = Builder.AddTask<UBTRecordingTestTask>(Builder.Root<UBTComposite_Sequence>());
        // The service sits on the task itself and not on the sequence, so it starts and ends with
        // that task.
        auto* Service = Builder.AddTaskService<UBTSTemporaryLoadSubLevelStreaming>(Task);
        if (SetUpService)
        {
            SetUpService(*Service);
        }
        EXPECT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        Game.TickFrames(1);
        return Service;
    }
    // Stopping the tree ends the running task and with it the service.
    void LeaveBranch() { Controller->GetBrainComponent()->StopLogic(TEXT("branch ends")); }

    FLevelTestGame Game;
    TArray<FString> Queued;
    FDelegateHandle EnqueuedHandle;
    AAIController* Controller = nullptr;
};
} // namespace

TEST_F(BTSTemporaryLoadSubLevelStreamingTest, TheBranchStreamsTheCutsceneSubLevelsInAndOut)
{
    Run([](UBTSTemporaryLoadSubLevelStreaming& Service) { Service.LoadSubLevelDelayTime = 0.25f; });
    // The order follows the level script's list, and the delay set on the service is passed to
    // each entry.
    EXPECT_EQ(Queued, (TArray<FString>{TEXT("Load LevelTest_SubA delay 0.25 gc 1 player input off"),
                                       TEXT("Load LevelTest_SubB delay 0.25 gc 1 player input off")}));
    Queued.Reset();
    // The loads have to be finished before the branch ends, so the unloads act on levels that are
    // really loaded.
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    LeaveBranch();
    // Checked without a tick in between: the unloads are queued while the tree is being stopped.
    // They carry the same delay as the loads.
    EXPECT_EQ(Queued, (TArray<FString>{TEXT("Unload LevelTest_SubA delay 0.25 gc 1 player input off"),
                                       TEXT("Unload LevelTest_SubB delay 0.25 gc 1 player input off")}));
}

TEST_F(BTSTemporaryLoadSubLevelStreamingTest, WithoutTheCutsceneListItStreamsItsOwnLevels)
{
    Run(
        [](UBTSTemporaryLoadSubLevelStreaming& Service)
        {
            // The cutscene list is still filled in the level script, so the single expected entry
            // also shows that the two lists are not combined.
            Service.bIsCutsceneSubLevels = false;
            Service.SubLevelToLoads = {LevelRef(LevelTestMaps::Owner)};
        });
    EXPECT_EQ(Queued, (TArray<FString>{TEXT("Load LevelTest_Owner delay 0.00 gc 1 player input off")}));
}

TEST_F(BTSTemporaryLoadSubLevelStreamingTest, LeavingTheBranchWhileACutscenePlaysKeepsTheSubLevels)
{
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
    ASSERT_NE(Cutscenes, nullptr);
    Run();
    ASSERT_EQ(Queued.Num(), 2);
    // Drops the two loads, so an empty array at the end means that no unload was queued.
    Queued.Reset();
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    // The flag only has to be set while the branch ends, because that is when the service decides
    // about the unloads. It is cleared right afterwards, so the manager is not left playing.
    Cutscenes->bIsPlaying = true;
    LeaveBranch();
    Cutscenes->bIsPlaying = false;
    EXPECT_TRUE(Queued.IsEmpty());
}

TEST_F(BTSTemporaryLoadSubLevelStreamingTest, WithoutTheGamesPlayerNothingIsStreamed)
{
    Game.Player()->Destroy();
    // The destroyed player is given a frame to disappear before the service looks for one.
    Game.TickFrames(1);
    Run();
    // Both ends of the branch are covered: neither a load nor an unload may be queued without a
    // player.
    LeaveBranch();
    EXPECT_TRUE(Queued.IsEmpty());
}

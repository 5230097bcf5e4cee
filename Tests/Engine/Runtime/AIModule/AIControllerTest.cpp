/*
 * Checks how an AI controller runs its behavior tree, picks its focus and judges other teams. Each
 * test gets a fresh world with a controller and a pawn that are not yet joined, so the test
 * decides when possession happens. The tree tests read what happened from the log of a scripted
 * task, while the others ask the controller directly.
 */
#include "AITestNodes.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

#include <gtest/gtest.h>

namespace
{
class FAIControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        Controller = Game->World()->SpawnActor<AAIController>();
        Pawn = Game->World()->SpawnActor<APawn>();
    }
    void TearDown() override { Game.Reset(); }

    FEventLog Log; // outlives the world, whose end stops the trees that write to it
    TUniquePtr<FEngineTestFixture> Game;
    AAIController* Controller = nullptr;
    APawn* Pawn = nullptr;
};

TEST_F(FAIControllerTest, PossessionStartsTheBrainAndUnpossessionStopsIt)
{
    FBehaviorTreeBuilder Builder;
    auto* Work = Builder.AddTask<UTestBTTask>(Builder.Root<UBTComposite_Sequence>());
    Work->NodeName = TEXT("Work");
    Work->Log = &Log;
    // The task has no signal to finish it, so it runs until something aborts it, which gives
    // UnPossess work to cut short.
    Work->ExecuteResult = EBTNodeResult::InProgress;
    ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
    UBrainComponent* Brain = Controller->GetBrainComponent();
    ASSERT_NE(Brain, nullptr);

    Controller->Possess(Pawn);
    Game->TickFrames(1);
    EXPECT_TRUE(Brain->IsRunning());
    EXPECT_TRUE(Log.Contains(TEXT("Work:Execute")));

    // No frame is ticked before the checks: the brain stops and the task is aborted within this
    // call.
    Controller->UnPossess();
    EXPECT_FALSE(Brain->IsRunning());
    EXPECT_TRUE(Log.Contains(TEXT("Work:Finished Aborted")));

    // Emptied so that the Execute found below can only come from the second possession.
    // RunBehaviorTree is not called again.
    Log.Reset();
    Controller->Possess(Pawn);
    Game->TickFrames(1);
    EXPECT_TRUE(Log.Contains(TEXT("Work:Execute"))) << "possessing again starts the same tree";
}

TEST_F(FAIControllerTest, PausedBrainDoesNotTickUntilResumed)
{
    FBehaviorTreeBuilder Builder;
    auto* Work = Builder.AddTask<UTestBTTask>(Builder.Root<UBTComposite_Sequence>());
    Work->NodeName = TEXT("Work");
    Work->Log = &Log;
    Work->bLogTicks = true;
    Work->ExecuteResult = EBTNodeResult::InProgress;
    Controller->Possess(Pawn);
    ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
    Game->TickFrames(2);
    Controller->GetBrainComponent()->PauseLogic(TEXT("cutscene"));
    // Drops the Execute entry and the ticks from before the pause.
    Log.Reset();
    Game->TickFrames(3);
    EXPECT_TRUE(Log.Events.IsEmpty());
    EXPECT_EQ(Controller->GetBrainComponent()->ResumeLogic(TEXT("cutscene over")),
              EAILogicResuming::Continue);
    Game->TickFrames(1);
    // Just one tick: the three paused frames are not made up for, and the task goes on without a
    // new Execute.
    EXPECT_EQ(Log.Events, TArray<FString>{TEXT("Work:Tick")});
}

TEST_F(FAIControllerTest, FocusOfTheHighestPriorityWins)
{
    APawn* Other = Game->World()->SpawnActor<APawn>();
    Controller->SetFocus(Pawn, EAIFocusPriority::Default);
    EXPECT_EQ(Controller->GetFocusActor(), Pawn);
    // Each priority keeps its own focus. Gameplay hides the Default one without replacing it, so
    // clearing Gameplay brings Pawn back.
    Controller->SetFocus(Other, EAIFocusPriority::Gameplay);
    EXPECT_EQ(Controller->GetFocusActor(), Other);
    Controller->ClearFocus(EAIFocusPriority::Gameplay);
    EXPECT_EQ(Controller->GetFocusActor(), Pawn);
    // A point has no actor, and it still outranks Pawn, so the focus actor is null rather than the
    // lower priority's.
    Controller->SetFocalPoint(FVector(5, 0, 0), EAIFocusPriority::Gameplay);
    EXPECT_EQ(Controller->GetFocusActor(), nullptr);
    EXPECT_EQ(Controller->GetFocalPoint(), FVector(5, 0, 0));
}

TEST_F(FAIControllerTest, TeamAttitudeComesFromTheTeamsOfBothSides)
{
    AAIController* Ally = Game->World()->SpawnActor<AAIController>();
    APawn* AllyPawn = Game->World()->SpawnActor<APawn>();
    // The team is set on the controller but the attitude is asked about the pawn, so the two have
    // to be joined first. Stranger has no controller and stays neutral in each row.
    Ally->Possess(AllyPawn);
    APawn* Stranger = Game->World()->SpawnActor<APawn>();
    struct FCase
    {
        uint8 MyTeam;
        uint8 AllyTeam;
        ETeamAttitude::Type TowardsAllyPawn;
    };
    const FCase Cases[] = {{1, 1, ETeamAttitude::Friendly},
                           {1, 2, ETeamAttitude::Hostile},
                           {FGenericTeamId::NoTeamValue, 2, ETeamAttitude::Neutral}};
    for (const FCase& Case : Cases)
    {
        Controller->SetGenericTeamId(Case.MyTeam);
        Ally->SetGenericTeamId(Case.AllyTeam);
        EXPECT_EQ(Controller->GetTeamAttitudeTowards(*AllyPawn), Case.TowardsAllyPawn);
        EXPECT_EQ(Controller->GetTeamAttitudeTowards(*Stranger), ETeamAttitude::Neutral);
    }
}
} // namespace

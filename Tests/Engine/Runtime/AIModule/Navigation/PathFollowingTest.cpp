/*
 * Drives a walking character through real navigation data and checks how its moves start, end,
 * fail, repath and get cancelled. SetUp lays a floor and a wall, builds the navigation, and lets a
 * possessed character settle on one side of the wall. Tests start moves through the controller or
 * through a move task, advance the game, and then read status, path points and distances. A test
 * that changes the geometry must build the navigation again before it relies on the new layout.
 * The last test sends messages to a behaviour tree task instead of moving.
 */
#include "../AITestNodes.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BrainComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Navigation/PathFollowingComponent.h"
#include "NavigationSystem.h"
#include "Tasks/AITask_MoveTo.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A task that waits for "RepathFailed" and takes the default message handling.
class UTestBTWaitForRepathTask : public UBTTaskNode
{
    DECLARE_CLASS(UTestBTWaitForRepathTask, UBTTaskNode)
public:
    // Without this flag OnTaskFinished is not called and nothing would reach the log.
    UTestBTWaitForRepathTask() { bNotifyTaskFinished = true; }
    // Not owned, and used without a null check, so it must be set before the tree runs.
    FEventLog* Log = nullptr;

protected:
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8*) override
    {
        // Registers for the message before reporting InProgress. The task then stays active until
        // the message arrives, and the default handler turns the message's success flag into the
        // task's result.
        WaitForMessage(OwnerComp, UBrainComponent::AIMessage_RepathFailed);
        return EBTNodeResult::InProgress;
    }
    void OnTaskFinished(UBehaviorTreeComponent&, uint8*, EBTNodeResult::Type Result) override
    {
        Log->Add(TEXT("Finished ") + DescribeResult(Result));
    }
};
IMPLEMENT_CLASS(UTestBTWaitForRepathTask, "/Script/AIModuleTests") {}

namespace
{
// A floor 2000 x 2000 (top at 0) and a wall from y -1000 to 600 across x = 0.
class FPathFollowingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        World = Game->World();
        AddBox(FVector(0, 0, -10), FVector(1000, 1000, 10));
        // The wall covers x -50 to 50 and reaches the floor's edge at y -1000, so the only way
        // across is the gap between y 600 and 1000.
        Wall = AddBox(FVector(0, -200, 100), FVector(50, 800, 100));
        NavSys = UNavigationSystemV1::GetCurrent(World);
        // The build comes after both boxes are placed, since the navigation is made from the
        // geometry present at that time.
        ASSERT_TRUE(NavSys->Build());
        FActorSpawnParameters Params;
        Walker = World->SpawnActor<ACharacter>(Params);
        Walker->SetActorLocation(FVector(-500, -500, 100));
        Controller = World->SpawnActor<AAIController>();
        Controller->Possess(Walker);
        Game->TickFrames(10); // settle on the floor
    }
    void TearDown() override { Game.Reset(); }

    AActor* AddBox(const FVector& Location, const FVector& Extent)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        auto* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        return Actor;
    }

    // Declared before Game and so destroyed after it, because a task in the running tree holds a
    // raw pointer to this log.
    FEventLog Log;
    TUniquePtr<FEngineTestFixture> Game;
    UWorld* World = nullptr;
    UNavigationSystemV1* NavSys = nullptr;
    AActor* Wall = nullptr;
    ACharacter* Walker = nullptr;
    AAIController* Controller = nullptr;
};

TEST_F(FPathFollowingTest, CharacterWalksAroundTheWallAndTheMoveEndsWithSuccess)
{
    TArray<FString> Results;
    Controller->GetPathFollowingComponent()->OnRequestFinished.AddLambda(
        [&Results](FAIRequestID, const FPathFollowingResult& Result) { Results.Add(Result.ToString()); });
    // The straight line from (-500, -500) to this goal runs into the wall.
    ASSERT_EQ(Controller->MoveToLocation(FVector(500, -500, 0), 50.0f),
              EPathFollowingRequestResult::RequestSuccessful);
    EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);
    // A straight path has just a start and an end, so more than two points means the route bends.
    EXPECT_GT(Controller->GetPathFollowingComponent()->GetPathPoints().Num(), 2);

    // The detour goes from y -500 to beyond 600 and back, at least 2200 units along Y alone, so
    // the move needs several seconds.
    Game->AdvanceSeconds(10.0);
    // Comparing the whole array also checks that the finish is reported only once.
    EXPECT_EQ(Results, TArray<FString>{TEXT("Success")});
    EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
    // The limit is the acceptance radius of 50, the walker's capsule radius of 34 and 1 of slack:
    // 85 in all. The distance is flat because the actor's location is at its capsule's centre,
    // above the goal on the floor.
    EXPECT_LT(FVector::Dist2D(Walker->GetActorLocation(), FVector(500, -500, 0)), 50.0 + 34.0 + 1.0);
    EXPECT_EQ(Controller->MoveToLocation(FVector(500, -500, 0), 50.0f),
              EPathFollowingRequestResult::AlreadyAtGoal);
}

// A move to a character ends where the acceptance radius, plus the mover's capsule radius and the
// goal's each when the request counts it, reaches the goal: four stops 100, 134, 150 and 184 from it.
TEST_F(FPathFollowingTest, TheReachTestCountsTheMoversAndTheGoalsRadiusEachOnlyWhenAsked)
{
    struct FReachCase
    {
        bool bAgentRadius;
        bool bGoalRadius;
        double StopsAt;
    };
    constexpr float Acceptance = 100.0f;
    constexpr double WalkerRadius = 34.0;
    constexpr double GoalRadius = 50.0;
    const FReachCase Cases[] = {
        {false, false, Acceptance},
        {true, false, Acceptance + WalkerRadius},
        {false, true, Acceptance + GoalRadius},
        {true, true, Acceptance + WalkerRadius + GoalRadius},
    };
    // The expected distances are built from this constant, so they hold only while the walker's
    // capsule really has this radius.
    ASSERT_NEAR(Walker->GetCapsuleComponent()->GetScaledCapsuleRadius(), WalkerRadius, 1.0e-3);
    FActorSpawnParameters Params;
    ACharacter* Goal = World->SpawnActor<ACharacter>(Params);
    Goal->GetCapsuleComponent()->SetCapsuleRadius(static_cast<float>(GoalRadius));
    // The goal is 900 units from the walker along Y and on the same side of the wall, so the
    // approach is a straight line.
    Goal->SetActorLocation(FVector(-500, 400, 100));
    // Taken after SetUp has let the walker settle, so each case starts from a standing position.
    const FVector Start = Walker->GetActorLocation();
    Game->TickFrames(10);
    for (const FReachCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "agent radius " << Case.bAgentRadius << ", goal radius "
                                        << Case.bGoalRadius);
        // The cases share one walker. Left where the previous case stopped, it could already be in
        // reach, and the request would not answer RequestSuccessful.
        Walker->SetActorLocation(Start);
        Game->TickFrames(5);
        FAIMoveRequest Request(Goal);
        Request.SetAcceptanceRadius(Acceptance)
            .SetReachTestIncludesAgentRadius(Case.bAgentRadius)
            .SetReachTestIncludesGoalRadius(Case.bGoalRadius);
        ASSERT_EQ(Controller->MoveTo(Request).Code, EPathFollowingRequestResult::RequestSuccessful);
        Game->AdvanceSeconds(4.0);
        ASSERT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle) << "the move ended";
        const double Distance = FVector::Dist2D(Walker->GetActorLocation(), Goal->GetActorLocation());
        // The upper bound fails if the move stops too early, and the lower bound below fails if it
        // runs on. With both radii counted, the stop must lie between 159 and 184.5.
        EXPECT_LE(Distance, Case.StopsAt + 0.5);
        // Within a frame's walk and the braking after the stop.
        EXPECT_GT(Distance, Case.StopsAt - 25.0) << "stopped as it came in reach";
        EXPECT_TRUE(Controller->GetPathFollowingComponent()->HasReached(Request));
        // Asks about the same spot as a plain location. When the goal's radius was counted, the
        // walker stands too far out for this request: it stops beyond 125 against a limit of 100,
        // or beyond 159 against a limit of 134.
        FAIMoveRequest Location(Goal->GetActorLocation());
        Location.SetAcceptanceRadius(Acceptance)
            .SetReachTestIncludesAgentRadius(Case.bAgentRadius)
            .SetReachTestIncludesGoalRadius(Case.bGoalRadius);
        EXPECT_EQ(Controller->GetPathFollowingComponent()->HasReached(Location),
                  Distance <= Acceptance + (Case.bAgentRadius ? WalkerRadius : 0.0))
            << "a goal location has no radius";
    }
}

TEST_F(FPathFollowingTest, UnreachableGoalFailsTheMoveTask)
{
    // A closed box around the goal.
    AddBox(FVector(700, 700, 100), FVector(10, 200, 100));
    AddBox(FVector(300, 700, 100), FVector(10, 200, 100));
    AddBox(FVector(500, 500, 100), FVector(200, 10, 100));
    AddBox(FVector(500, 900, 100), FVector(200, 10, 100));
    // The four walls went up after SetUp's build, so the navigation has to be built again for the
    // goal to be cut off.
    ASSERT_TRUE(NavSys->Build());
    UAITask_MoveTo* Task =
        UAITask_MoveTo::AIMoveTo(Controller, FVector(500, 700, 0), nullptr, 10.0f, true, /*partial*/ false);
    bool bRequestFailed = false;
    // Bound before activation, because the request fails inside ReadyForActivation and a later
    // handler would miss it.
    Task->OnRequestFailed.AddLambda([&bRequestFailed] { bRequestFailed = true; });
    Task->ReadyForActivation();
    EXPECT_TRUE(Task->IsFinished());
    EXPECT_TRUE(bRequestFailed);
    // No move ever started, so there is no outcome to report.
    EXPECT_EQ(Task->GetMoveResult(), EPathFollowingResult::Invalid);
}

TEST_F(FPathFollowingTest, RemovingTheWallMakesTheMoveRepathOntoAShorterRoute)
{
    ASSERT_EQ(Controller->MoveToLocation(FVector(500, -500, 0), 50.0f),
              EPathFollowingRequestResult::RequestSuccessful);
    UPathFollowingComponent* PathFollowing = Controller->GetPathFollowingComponent();
    Game->TickFrames(2);
    // Read while the move still follows the route around the wall, to compare with the route after
    // the repath.
    const int32 PointsBefore = PathFollowing->GetPathPoints().Num();
    Wall->Destroy();
    Game->TickFrames(1);
    // The running move can find the direct route only once the navigation has been rebuilt without
    // the wall. The tick that follows gives it time to take the new path.
    ASSERT_TRUE(NavSys->Build());
    Game->TickFrames(1);
    EXPECT_EQ(PathFollowing->GetRepathCount(), 1);
    EXPECT_LT(PathFollowing->GetPathPoints().Num(), PointsBefore);
    EXPECT_EQ(PathFollowing->GetPathPoints().Num(), 2) << "nothing is in the way any more";
}

TEST_F(FPathFollowingTest, MoveTaskCancelledByItsOwnerStopsTheMove)
{
    UAITask_MoveTo* Task = UAITask_MoveTo::AIMoveTo(Controller, FVector(500, -500, 0), nullptr, 50.0f);
    TArray<EPathFollowingResult::Type> Finished;
    Task->OnMoveFinished.AddLambda([&Finished](EPathFollowingResult::Type Result, AAIController*)
                                   { Finished.Add(Result); });
    Task->ReadyForActivation();
    Game->TickFrames(5);
    // Makes sure the cancel below hits a move that is still under way.
    EXPECT_FALSE(Task->IsFinished());
    Task->ExternalCancel();
    EXPECT_TRUE(Task->IsFinished());
    // Cancelling the task must also stop the controller's path following, and not just mark the
    // task as finished.
    EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
    EXPECT_TRUE(Finished.IsEmpty()) << "a cancelled task does not report a move result";
}

TEST_F(FPathFollowingTest, RepathFailedMessageFailsTheTaskThatWaitsForIt)
{
    FBehaviorTreeBuilder Builder;
    auto* Wait = Builder.AddTask<UTestBTWaitForRepathTask>(Builder.Root<UBTComposite_Sequence>());
    Wait->Log = &Log;
    ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
    // The task has to be executing, and so registered for its message, before anything is sent.
    Game->TickFrames(2);
    FAIMessage::Send(Controller,
                     FAIMessage(UBrainComponent::AIMessage_MoveFinished, nullptr, FAIRequestID(1), true));
    Game->TickFrames(1);
    EXPECT_TRUE(Log.Events.IsEmpty()) << "another message is not waited for";
    FAIMessage::Send(Controller,
                     FAIMessage(UBrainComponent::AIMessage_RepathFailed, nullptr, FAIRequestID(1), false));
    Game->TickFrames(1);
    EXPECT_EQ(Log.Events, TArray<FString>{TEXT("Finished Failed")});
}
} // namespace

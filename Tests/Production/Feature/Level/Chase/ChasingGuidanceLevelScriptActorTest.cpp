// The chase level script: its queue from the checkpoint's leg, the speeds of the distance and curve
// rules, the opening leg's wait, the snap back onto the spline, the goal box and the failure, with
// a player standing where each case puts it and a fixed 1/60 s step.
#include "Feature/Level/Chase/ChasingGuidanceLevelScriptActor.h"

#include "Components/SplineComponent.h"
#include "Data/CurveFloat.h"
#include "Engine/World.h"
#include "Feature/Enemy/Chasing/AnimInstanceChasingCharacter.h"
#include "Feature/Enemy/Chasing/CharacterChasingBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Level/Chase/ChasingGuidanceSpline.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/ChasingWidget.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/TriggerBox.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
class AChaseTestRunner : public ACharacterChasingBase
{
    DECLARE_CLASS(AChaseTestRunner, ACharacterChasingBase)
public:
    // Names the anim instance class for the mesh. The test that follows the spline reads the
    // chasing speed from that instance if there is one.
    AChaseTestRunner() { GetMesh()->SetAnimInstanceClass(UAnimInstanceChasingCharacter::StaticClass()); }
};

// Kept in order of arrival, so the last record is the latest event.
struct FChaseRecord
{
    EChaseEvent Event;
    int32 Leg;
};

// SetUp prepares the player, its controller, the runner and the overlay, but no chase. Each test
// spawns its own through SpawnChase, because the legs have to be known before spawning finishes.
class ChasingGuidanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The event is static and outlives the fixture, while the lambda holds this, so TearDown
        // has to remove it by its handle. It is added before any chase is spawned, so no early
        // event is missed.
        Handle = AChasingGuidanceLevelScriptActor::OnAnyChaseEvent().AddLambda(
            [this](const AChasingGuidanceLevelScriptActor&, EChaseEvent Event, int32 Leg) {
                Events.push_back({Event, Leg});
            });
        // Thousands of centimetres from the paths used below, so the distance rule treats the
        // player as out of sight until a test moves it.
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(-5000.0, 0.0, 100.0), FRotator::ZeroRotator);
        Controller = Game.World()->SpawnActor<AControllerPlayerBase>();
        Runner = Game.World()->SpawnActor<AChaseTestRunner>(FVector(0.0, 500.0, 100.0), FRotator::ZeroRotator);
        ASSERT_TRUE(Player && Controller && Runner);
        Controller->Possess(Player);
        // The controller's overlay is on screen already: requests get it at once.
        Widget = NewObject<UChasingWidget>(Controller);
        Widget->AddToViewport();
        ASSERT_TRUE(Widget->IsInViewport());
        Controller->ChasingWidget = Widget;
    }
    void TearDown() override { AChasingGuidanceLevelScriptActor::OnAnyChaseEvent().Remove(Handle); }

    // A straight path of Length cm along +X from Start.
    AChasingGuidanceSpline* SpawnPath(const FVector& Start, double Length = 1000.0)
    {
        auto* Path = Game.World()->SpawnActor<AChasingGuidanceSpline>(Start, FRotator::ZeroRotator);
        if (Path)
        {
            // The points are given in world space. The actor already stands at Start, so local
            // points would add that offset a second time.
            Path->GetSplineComponent()->SetSplinePoints({Start, Start + FVector(Length, 0.0, 0.0)},
                                                        ESplineCoordinateSpace::World);
        }
        return Path;
    }

    // The other fields keep their defaults, which leaves the leg on the distance rule. A null path
    // is allowed and makes a leg without a spline.
    static GuidanceData Leg(AChasingGuidanceSpline* Path)
    {
        GuidanceData Data;
        Data.GuidanceSpline = Path;
        return Data;
    }

    AChasingGuidanceLevelScriptActor* SpawnChase(TArray<GuidanceData> Legs,
                                                 const std::function<void(AChasingGuidanceLevelScriptActor&)>& Edit = {})
    {
        FActorSpawnParameters Params;
        // The queue is built while spawning finishes, so the legs, the characters and the changes
        // from Edit must all be in place before that. Set on a chase that is already spawned, they
        // would come too late for it.
        Params.bDeferConstruction = true;
        auto* Chase = Game.World()->SpawnActor<AChasingGuidanceLevelScriptActor>(
            AChasingGuidanceLevelScriptActor::StaticClass(), FTransform(), Params);
        if (!Chase)
        {
            return nullptr;
        }
        Chase->GuidanceDatas = MoveTemp(Legs);
        Chase->ChasingGuidanceCharacter = Runner;
        Chase->PlayerCharacter = Player;
        Chase->PlayerController = Controller;
        // Runs after the default setup, so a test can replace any of the values above. An empty
        // function counts as false and is skipped.
        if (Edit)
        {
            Edit(*Chase);
        }
        Chase->FinishSpawning(FTransform());
        return Chase;
    }

    // Gives a reference to the save data itself, so what a test writes here is seen by the chases,
    // and what they note can be read back.
    CurrentLevelProgressionSaveData& Progression()
    {
        return IProductionGameInstance::Get()->GetCurrentLevelProgressionSaveData();
    }

    // The records do not say which chase sent them, so with several chases in one test this counts
    // the events of all of them.
    int32 Count(EChaseEvent Event) const
    {
        int32 N = 0;
        for (const FChaseRecord& Record : Events)
        {
            N += Record.Event == Event ? 1 : 0;
        }
        return N;
    }

    // The save data is reached through the game instance, so the fixture has to run with the
    // project's own class.
    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    FDelegateHandle Handle;
    std::vector<FChaseRecord> Events;
    ACharacterPlayerBase* Player = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    AChaseTestRunner* Runner = nullptr;
    UChasingWidget* Widget = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AChaseTestRunner, "/Script/ProductionTests") {}

TEST_F(ChasingGuidanceTest, TheQueueStartsAtTheCheckpointsLegAndLeavesOutLegsWithoutASpline)
{
    AChasingGuidanceSpline* First = SpawnPath(FVector(0.0, 0.0, 100.0));
    AChasingGuidanceSpline* Second = SpawnPath(FVector(0.0, 1000.0, 100.0));
    ASSERT_TRUE(First && Second);

    AChasingGuidanceLevelScriptActor* All = SpawnChase({Leg(First), Leg(nullptr), Leg(Second)});
    ASSERT_NE(All, nullptr);
    EXPECT_TRUE(All->bIsChasingReady);
    ASSERT_EQ(All->GuidanceDataInQueue.Num(), 2) << "the leg without a spline is left out";
    EXPECT_EQ(All->GuidanceDataInQueue[1].GuidanceSpline.Get(), Second);

    // Written before the next chase is spawned, since the first leg to queue is chosen while
    // spawning finishes.
    Progression().CheckPointData.UniqueID = FName(TEXT("Chase_Gate"));
    AChasingGuidanceLevelScriptActor* Restarted = SpawnChase({Leg(First), Leg(Second)}, [](auto& Chase) {
        // Two checkpoints with different legs show that the saved name is looked up: Chase_Gate
        // gives leg 1, so the queue holds the second path alone.
        Chase.CheckPointDatas.Add(FName(TEXT("Chase_Start")), 0);
        Chase.CheckPointDatas.Add(FName(TEXT("Chase_Gate")), 1);
    });
    ASSERT_NE(Restarted, nullptr);
    EXPECT_EQ(Restarted->StartGuidanceIndex, 1);
    ASSERT_EQ(Restarted->GuidanceDataInQueue.Num(), 1);
    EXPECT_EQ(Restarted->GuidanceDataInQueue[0].GuidanceSpline.Get(), Second);
    Game.TickFrames(1);
    EXPECT_TRUE(Restarted->bIsGuidanceActive) << "a later leg starts itself";

    AChasingGuidanceLevelScriptActor* PastTheEnd = SpawnChase({Leg(First)}, [](auto& Chase) {
        // Leg 5 lies past the single leg at index 0. The queue must end up empty instead of
        // reading beyond the list.
        Chase.CheckPointDatas.Add(FName(TEXT("Chase_Gate")), 5);
    });
    ASSERT_NE(PastTheEnd, nullptr);
    EXPECT_TRUE(PastTheEnd->GuidanceDataInQueue.IsEmpty());
    Game.TickFrames(2);
    EXPECT_FALSE(PastTheEnd->bIsGuidanceActive) << "an empty queue does nothing";
}

TEST_F(ChasingGuidanceTest, TheDistanceRuleSlowsTheRunnerAsThePlayerFallsBehindUntilItLosesSight)
{
    AChasingGuidanceSpline* Path = SpawnPath(FVector(0.0, 0.0, 100.0));
    AChasingGuidanceLevelScriptActor* Chase = SpawnChase({Leg(Path)});
    ASSERT_TRUE(Path && Chase);
    struct Case
    {
        double Distance;
        float Speed;
    };
    // Up to 100 cm the speed stays at 1220, and from there it falls evenly to 100 at 500 cm, or
    // 2.8 cm/s for each centimetre. At 300 cm that is 1220 - 200 * 2.8 = 660. One centimetre past
    // 500 the player is out of sight and the speed jumps to 1500.
    const Case Cases[] = {{50.0, 1220.0f}, {100.0, 1220.0f}, {300.0, 660.0f}, {500.0, 100.0f}, {501.0, 1500.0f}};
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Distance);
        Player->SetActorLocation(FVector(C.Distance, 0.0, 100.0));
        float Speed = 0.0f;
        // The position is passed in, so the player's X is the distance. The runner's own place,
        // 500 cm to the side, does not enter into it.
        EXPECT_TRUE(Chase->ComputeSpeed(Chase->GuidanceDataInQueue[0], FVector(0.0, 0.0, 100.0), Speed));
        EXPECT_NEAR(Speed, C.Speed, 1.0e-3);
    }
    // At 900 cm the player is past the 500 cm limit, so this value is the one that gets used.
    Chase->DefaultLoseSightSpeed = 0.0f;
    Player->SetActorLocation(FVector(900.0, 0.0, 100.0));
    float Held = -1.0f;
    EXPECT_FALSE(Chase->ComputeSpeed(Chase->GuidanceDataInQueue[0], FVector(0.0, 0.0, 100.0), Held))
        << "a speed of 0 holds the runner";
    // Without a player there is no distance to measure, and the answer is again false, as for a
    // speed of 0.
    Chase->PlayerCharacter = nullptr;
    EXPECT_FALSE(Chase->ComputeSpeed(Chase->GuidanceDataInQueue[0], FVector(0.0, 0.0, 100.0), Held));
}

TEST_F(ChasingGuidanceTest, TheOpeningLegWaitsForItsActivationAndACurveOfZeroEndsALegAtOnce)
{
    AChasingGuidanceSpline* First = SpawnPath(FVector(0.0, 0.0, 100.0));
    AChasingGuidanceSpline* Second = SpawnPath(FVector(0.0, 1000.0, 100.0));
    auto* Zero = NewObject<UCurveFloat>(Game.World());
    // Both keys are 0, so the curve is 0 all the way. Under the distance rule a speed of 0 holds
    // the runner, but under the curve rule it ends the leg.
    Zero->FloatCurve.AddKey(0.0f, 0.0f);
    Zero->FloatCurve.AddKey(1.0f, 0.0f);
    GuidanceData Opening = Leg(First);
    Opening.bIsSpeedCurve = true;
    Opening.bIsOverrideSpeedCurveProperties = true;
    Opening.SpeedCurve = Zero;
    AChasingGuidanceLevelScriptActor* Chase = SpawnChase({Opening, Leg(Second)});
    ASSERT_TRUE(First && Second && Chase);

    Game.TickFrames(3);
    EXPECT_FALSE(Chase->bIsGuidanceActive) << "the opening leg waits";
    EXPECT_EQ(Count(EChaseEvent::LegStarted), 0);

    // Takes effect within the call, with no tick needed, and also notes the start cutscene's ID in
    // the save data.
    Chase->OnActivateChasing();
    EXPECT_TRUE(Chase->bIsGuidanceActive);
    EXPECT_TRUE(Progression().ObjectID.Contains(FName(AChasingGuidanceLevelScriptActor::StartCutsceneObjectID())));
    Chase->OnActivateChasing();
    // A second entry would go unnoticed by Contains, so the matching entries are counted.
    EXPECT_EQ(Progression().ObjectID.FilterByPredicate([](FName ID) {
                  return ID == FName(AChasingGuidanceLevelScriptActor::StartCutsceneObjectID());
              }).Num(),
              1)
        << "noted once";

    // The change of legs is given two frames: after the first the finished leg must be gone from
    // the queue, and after the second the next one must have started.
    Game.TickFrames(1);
    ASSERT_EQ(Chase->GuidanceDataInQueue.Num(), 1) << "a curve of 0 ends the leg at once";
    EXPECT_EQ(Chase->GuidanceDataInQueue[0].GuidanceSpline.Get(), Second);
    Game.TickFrames(1);
    EXPECT_TRUE(Chase->GuidanceDataInQueue[0].bStarted) << "the next leg starts itself";
    // The runner was spawned at Y 500, so being near Y 1000 shows that it was moved to the second
    // path. The margin leaves room for its first step: at 1500 cm/s a frame of 1/60 s covers 25
    // cm.
    EXPECT_TRUE(Runner->GetActorLocation().Equals(FVector(0.0, 1000.0, 100.0), 50.0)) << "from its start";

    // With the cutscene noted, a reloaded chase's opening leg starts itself.
    AChasingGuidanceLevelScriptActor* Reloaded = SpawnChase({Leg(First)});
    ASSERT_NE(Reloaded, nullptr);
    Game.TickFrames(1);
    EXPECT_TRUE(Reloaded->bIsGuidanceActive);
}

TEST_F(ChasingGuidanceTest, TheRunnerFollowsItsSplineAndSnapsBackWhenPushedFarOff)
{
    AChasingGuidanceSpline* Path = SpawnPath(FVector(0.0, 0.0, 100.0));
    AChasingGuidanceLevelScriptActor* Chase = SpawnChase({Leg(Path)});
    ASSERT_TRUE(Path && Chase);
    // 300 cm behind the start of the path, which gives the runner 660 cm/s there. The 30 frames
    // make half a second, enough for more than 100 cm even though the speed falls as the gap
    // grows.
    Player->SetActorLocation(FVector(-300.0, 0.0, 100.0));
    Chase->OnActivateChasing();
    Game.TickFrames(30);
    const FVector Ran = Runner->GetActorLocation();
    EXPECT_GT(Ran.X, 100.0) << "it runs along +X";
    EXPECT_GT(Chase->GuidanceProgress, 0.0f);
    EXPECT_TRUE(Runner->GetAnimInstanceChasing() == nullptr ||
                Runner->GetAnimInstanceChasing()->CharacterChasingSpeed > 0.0f);

    // Pushed sideways, so Y alone shows the distance from the path. Even at 1500 cm/s a frame
    // covers 25 cm, so coming back from 600 cm in one frame has to be a jump and not a run.
    Runner->SetActorLocation(Ran + FVector(0.0, 600.0, 0.0));
    Game.TickFrames(1);
    EXPECT_LT(FMath::Abs(Runner->GetActorLocation().Y), 50.0) << "a 600 cm push snaps back";
}

TEST_F(ChasingGuidanceTest, TheGoalBoxFadesInForTheRunnerAndFinishesForThePlayer)
{
    AChasingGuidanceSpline* First = SpawnPath(FVector(0.0, 0.0, 100.0));
    AChasingGuidanceSpline* Second = SpawnPath(FVector(0.0, 1000.0, 100.0));
    // Stands beyond the end of the 1000 cm paths. The overlaps are broadcast by hand, so nobody
    // has to run there and the order of arrival is fixed.
    auto* Box = Game.World()->SpawnActor<ATriggerBox>(FVector(2000.0, 0.0, 100.0), FRotator::ZeroRotator);
    ASSERT_TRUE(First && Second && Box);
    AChasingGuidanceLevelScriptActor* Chase =
        SpawnChase({Leg(First), Leg(Second)}, [Box](auto& Chase) { Chase.DeactivateTriggerBox = Box; });
    ASSERT_NE(Chase, nullptr);
    Chase->OnActivateChasing();

    Box->OnActorBeginOverlap.Broadcast(Box, Runner);
    EXPECT_EQ(Widget->GetFadeInCount(), 1);
    EXPECT_EQ(Chase->GuidanceDataInQueue.Num(), 2) << "the runner leaves the queue alone";

    // The player's arrival empties the whole queue, including the leg that never started, but
    // reports just the current leg and not the end of the chase.
    Box->OnActorBeginOverlap.Broadcast(Box, Player);
    EXPECT_TRUE(Chase->GuidanceDataInQueue.IsEmpty());
    EXPECT_EQ(Widget->GetFadeOutCount(), 1);
    EXPECT_EQ(Count(EChaseEvent::LegFinished), 1) << "two legs were queued: the current one finished";
    EXPECT_EQ(Count(EChaseEvent::Finished), 0);

    // A second chase with a single leg shares the box. The first one is still in the world with an
    // empty queue and must not add a Finished event of its own.
    AChasingGuidanceLevelScriptActor* Last =
        SpawnChase({Leg(Second)}, [Box](auto& Chase) { Chase.DeactivateTriggerBox = Box; });
    ASSERT_NE(Last, nullptr);
    Last->OnActivateChasing();
    Box->OnActorBeginOverlap.Broadcast(Box, Player);
    EXPECT_EQ(Count(EChaseEvent::Finished), 1) << "one leg left: the chase is finished";
}

TEST_F(ChasingGuidanceTest, ARespawnOrTheFadeToBlackFailsTheChaseWithTheCheckpointsLeg)
{
    AChasingGuidanceSpline* First = SpawnPath(FVector(0.0, 0.0, 100.0));
    AChasingGuidanceSpline* Second = SpawnPath(FVector(0.0, 1000.0, 100.0));
    AChasingGuidanceLevelScriptActor* Chase = SpawnChase({Leg(First), Leg(Second)}, [](auto& Chase) {
        Chase.CheckPointDatas.Add(FName(TEXT("Chase_Gate")), 1);
    });
    ASSERT_TRUE(First && Second && Chase);
    // Cleared so that the activation has to fetch the overlay from the controller again.
    Chase->ChasingWidget = nullptr;
    Chase->OnActivateChasing();
    EXPECT_EQ(Chase->ChasingWidget.Get(), Widget) << "the controller's widget";

    // Set after the chase has started at leg 0, so the failure has to look up the checkpoint at
    // that moment to report leg 1.
    Progression().CheckPointData.UniqueID = FName(TEXT("Chase_Gate"));
    Player->OnRespawnPlayer.Broadcast();
    ASSERT_EQ(Count(EChaseEvent::Failed), 1);
    EXPECT_EQ(Events.back().Leg, 1) << "restart from the checkpoint's leg";
    // The second way to fail. It is counted again although the respawn has already been reported.
    Widget->FinishFadeToBlack();
    EXPECT_EQ(Count(EChaseEvent::Failed), 2);

    // Both ways to fail are tried again after the finish, and the count must stay at 2.
    Chase->OnFinishProcessing();
    Player->OnRespawnPlayer.Broadcast();
    Widget->FinishFadeToBlack();
    EXPECT_EQ(Count(EChaseEvent::Failed), 2) << "a finished chase fails no more";
}

TEST_F(ChasingGuidanceTest, AnOverlayTheControllerStillHasToLoadIsTakenWhenItArrives)
{
    AChasingGuidanceSpline* First = SpawnPath(FVector(0.0, 0.0, 100.0));
    AChasingGuidanceLevelScriptActor* Chase = SpawnChase({Leg(First)});
    ASSERT_TRUE(First && Chase);
    // Undoes what SetUp prepared: the controller now has no overlay, just the class to make one
    // from, so the request cannot be met at once.
    Widget->RemoveFromParent();
    Controller->ChasingWidget = nullptr;
    Controller->ChasingWidgetClass = UChasingWidget::StaticClass();
    Chase->ChasingWidget = nullptr;
    Chase->OnActivateChasing();
    EXPECT_EQ(Chase->ChasingWidget.Get(), nullptr) << "the class loads first";
    EXPECT_EQ(Count(EChaseEvent::LegStarted), 1) << "the leg does not wait for the overlay";

    // One frame is enough for the overlay to be made and handed over. The chase must hold the same
    // object as the controller, not a second one.
    Game.TickFrames(1);
    UChasingWidget* Made = Chase->ChasingWidget.Get();
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made, Controller->ChasingWidget.Get());
    EXPECT_TRUE(Made->IsInViewport());
    // Shows that the chase also listens to the late overlay and does not merely keep a pointer to
    // it.
    Made->FinishFadeToBlack();
    EXPECT_EQ(Count(EChaseEvent::Failed), 1) << "the arrived overlay's fade to black fails the chase";
}

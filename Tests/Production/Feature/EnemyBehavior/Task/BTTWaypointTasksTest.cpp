// The waypoint tasks on the stand-in collision world and navigation mesh: the candidates' band, the
// named and the random pick, the reposition's end and abort, the teleport's hide and time-out, the
// patrol point around home; and the spline speed task's three sources.
#include "EnemyTaskTreeTestSupport.h"
#include "Feature/EnemyBehavior/Task/BTTWaypointTasks.h"
#include "Feature/EnemyBehavior/Task/BTTask_ModifySplineSpeed.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Feature/Traversal/SplineMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

using EnemyTaskTreeTest::Frame;

namespace
{
// Records the commands the enemy receives.
class UWaypointTestCommandRecorder : public UObject
{
    DECLARE_CLASS(UWaypointTestCommandRecorder, UObject)
public:
    // Bound as a dynamic delegate handler, so it has to stay registered with REFLECT_FUNCTION
    // below. A null command is still recorded, with a null class, so both arrays grow together.
    void HandleCommand(UCommandBase* Command)
    {
        Received.Add(Command);
        ReceivedClasses.Add(Command ? Command->GetClass() : nullptr);
    }
    TArray<UCommandBase*> Received;
    // Kept apart: a node instance's commands go with it.
    TArray<UClass*> ReceivedClasses;
};

class WaypointTasksTest : public FEnemyTaskTreeTest
{
protected:
    void SetUp() override
    {
        // The base fixture spawns the enemy, so it has to run before the recorder can be bound to
        // the enemy's delegate.
        FEnemyTaskTreeTest::SetUp();
        Recorder = Keep(NewObject<UWaypointTestCommandRecorder>());
        Enemy->OnExecuteCommand.AddDynamic(Recorder, &UWaypointTestCommandRecorder::HandleCommand);
    }
    UCommandRepositionToLocation* LastReposition() const
    {
        // Searches from the newest command back, so after several runs the latest reposition is
        // found. Other commands in between are skipped by the cast; null means that no reposition
        // was received.
        for (int32 Index = Recorder->Received.Num() - 1; Index >= 0; --Index)
        {
            if (auto* Command = Cast<UCommandRepositionToLocation>(Recorder->Received[Index]))
            {
                return Command;
            }
        }
        return nullptr;
    }
    FVector Here() const { return Enemy->GetActorLocation(); }
    UWaypointTestCommandRecorder* Recorder = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UWaypointTestCommandRecorder, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleCommand, {"Command"});
}

TEST_F(WaypointTasksTest, CandidatesLieStrictlyBeyondTheMinimumAndANamedPickTakesTheFirstMatch)
{
    // The offsets run along one axis from the enemy's own location, so each distance is the number
    // written here: 700, 700.5 and 3000 against a band of 700 to 2500.
    PlaceWaypoint(TEXT("OnTheMinimum"), Here() + FVector(700.0, 0, 0));
    AWaypointActor* Just = PlaceWaypoint(TEXT("Just"), Here() + FVector(0, 700.5, 0));
    PlaceWaypoint(TEXT("Beyond"), Here() + FVector(0, 3000, 0));
    const TArray<AActor*> Candidates =
        FindWaypointCandidates(*Enemy, {AWaypointActor::WaypointObjectChannel}, 700.0f, 2500.0f);
    ASSERT_EQ(Candidates.Num(), 1) << "700 is not taken, 700.5 is, 3000 is out of range";
    EXPECT_EQ(Candidates[0], Just);

    // Run ticks one frame itself, in which the tree executes the task, so the command is already
    // sent when it returns. Only the name is set; the time-out checked below is the task's
    // default.
    UBTTExecuteRepositionToRandomWaypoint* Task = Run<UBTTExecuteRepositionToRandomWaypoint>(
        [](UBTTExecuteRepositionToRandomWaypoint& Each) { Each.WaypointName = FName(TEXT("Just")); });
    // A task that had failed on execute would have moved the tree to its Failed marker by the end
    // of this frame, so "Running" is only conclusive after it.
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Running"));
    UCommandRepositionToLocation* Command = LastReposition();
    ASSERT_NE(Command, nullptr);
    EXPECT_TRUE(Command->GetWaypointLocation().Equals(Just->GetActorLocation(), 0.01));
    EXPECT_FLOAT_EQ(Command->GetTimeOutTime(), 3.0f);

    // The reposition state reports its end (a time-out too): the task succeeds on its next tick.
    Command->OnRepositionFinished.ExecuteIfBound();
    // The delegate sets the flag at once, but the tree only learns of it by ticking, hence the
    // frames before the result is read.
    EXPECT_TRUE(Task->IsRepositionFinished());
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Succeeded"));

    // A named waypoint out of range fails although another one is near.
    Run<UBTTExecuteRepositionToRandomWaypoint>(
        [](UBTTExecuteRepositionToRandomWaypoint& Each) { Each.WaypointName = FName(TEXT("Beyond")); });
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Failed"));
}

TEST_F(WaypointTasksTest, ARandomDrawOfANonWaypointFailsAndAnAbortAlwaysSendsTheStop)
{
    // Waypoint and crate both stand 1000 away, on opposite sides, so distance cannot decide
    // between them; only the draw does.
    PlaceWaypoint(TEXT("A"), Here() + FVector(1000, 0, 0));
    AActor* Crate = World->SpawnActor<AActor>();
    // A plain actor starts without a root component, and AddMarker makes the marker its root. The
    // crate can only be moved after that.
    AddMarker(*Crate, AWaypointActor::WaypointObjectChannel);
    Crate->SetActorLocation(Here() + FVector(-1000, 0, 0));
    const TArray<AActor*> Candidates =
        FindWaypointCandidates(*Enemy, {AWaypointActor::WaypointObjectChannel}, 700.0f, 2500.0f);
    ASSERT_EQ(Candidates.Num(), 2);
    // The order of the candidates is not fixed, so the draw is derived from the crate's index.
    // With the crate at 1, the draw is 0x7FFF, which selects 1; with the crate at 0, it is 0.
    const int32 CrateIndex = Candidates.IndexOfByKey(Crate);
    // RandRange(0, 1) is 0 for draws below half of 0x7FFF and 1 above.
    const int32 Draw = CrateIndex == 0 ? 0 : 0x7FFF;
    FMath::SetRandomGenerator([Draw]() { return Draw; });
    Run<UBTTExecuteRepositionToRandomWaypoint>();
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Failed")) << "no second draw";
    EXPECT_EQ(LastReposition(), nullptr) << "nothing sent";

    // The opposite draw over the same two candidates now lands on the waypoint.
    const int32 WaypointDraw = CrateIndex == 0 ? 0x7FFF : 0;
    FMath::SetRandomGenerator([WaypointDraw]() { return WaypointDraw; });
    Run<UBTTExecuteRepositionToRandomWaypoint>();
    // The pick happens in the frame that Run ticks, so the generator can be restored before the
    // next frame and cannot leak into other tests.
    FMath::ResetRandomGenerator();
    Game.TickFrames(1);
    ASSERT_EQ(Result(), TEXT("Running"));
    // Drops the reposition command sent at the start, so that what is counted below comes from the
    // abort alone.
    Recorder->Received.Reset();
    Recorder->ReceivedClasses.Reset();
    Abort();
    // The abort can take the node instance and its commands with it. The pointers are dropped
    // unread and only the classes are compared.
    Recorder->Received.Reset();
    ASSERT_EQ(Recorder->ReceivedClasses.Num(), 1);
    EXPECT_EQ(Recorder->ReceivedClasses[0], UCommandStopRepositionToLocation::StaticClass());
}

TEST_F(WaypointTasksTest, TheTeleportHidesMovesAndShowsTheEnemyOrFailsUnmoved)
{
    AWaypointActor* Target = PlaceWaypoint(TEXT("T"), FVector(1200, 0, 0));
    // Height of the actor's location above its feet. The teleport puts the feet on the waypoint,
    // so the actor's own Z must end at the waypoint's Z plus this offset.
    const double FeetOffset = Enemy->GetActorLocation().Z - Enemy->GetCharacterFeetLocation().Z;
    struct FCase
    {
        const TCHAR* Name;
        bool bHide;
        float TimeOut;
        float Hide;
        const TCHAR* Expected;
        bool bMoves;
        // Seconds from the return of Run to the task's end. The refused case has 0.0 and not 0.2:
        // a hide of 0.3 s cannot fit into a time-out of 0.2 s, so the task fails at once and does
        // not wait for the time-out.
        double EndsNear;
    };
    const FCase Cases[] = {
        {TEXT("without hiding: at once"), false, 5.0f, 0.3f, TEXT("Succeeded"), true, 0.0},
        {TEXT("hidden for 0.3 s"), true, 5.0f, 0.3f, TEXT("Succeeded"), true, 0.3},
        {TEXT("a time-out shorter than the hide"), true, 0.2f, 0.3f, TEXT("Failed"), false, 0.0},
        {TEXT("time-out 0 is none"), true, 0.0f, 0.3f, TEXT("Succeeded"), true, 0.3},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Puts the enemy back at the start, since a case that succeeded leaves it on the waypoint.
        Enemy->SetActorLocation(FVector(0, 0, 100));
        Game.TickFrames(2);
        const FVector Before = Enemy->GetActorLocation();
        Run<UBTTTeleportToWaypoint>(
            [&](UBTTTeleportToWaypoint& Each)
            {
                Each.ObjectType = {AWaypointActor::WaypointObjectChannel};
                Each.bIsHideWhileTeleport = Case.bHide;
                Each.TimeOutTime = Case.TimeOut;
                Each.HideWhileTeleportDuration = Case.Hide;
            });
        // Read straight after Run, while a hiding task is still running: the enemy is moved at the
        // start of the hide and only shown again at its end.
        const FVector Placed = Enemy->GetActorLocation();
        if (Case.bMoves)
        {
            EXPECT_NEAR(Placed.X, 1200.0, 0.01);
            EXPECT_NEAR(Placed.Z, Target->GetActorLocation().Z + FeetOffset, 0.01) << "the feet on the waypoint";
            EXPECT_EQ(Enemy->IsHidden(), Case.bHide);
        }
        else
        {
            EXPECT_TRUE(Placed.Equals(Before, 0.01));
        }
        // The cap of 2 s keeps a stuck task from hanging the test; its result would then still
        // read "Running".
        const double Seconds = TickUntilDone(2.0);
        EXPECT_EQ(Result(), Case.Expected);
        // Three frames are 0.05 s, which covers the frame spent inside Run and the rounding to
        // whole frames, yet still separates 0.3 s from an immediate end.
        EXPECT_NEAR(Seconds, Case.EndsNear, 3 * Frame);
        EXPECT_FALSE(Enemy->IsHidden()) << "never left hidden";
    }
}

TEST_F(WaypointTasksTest, ThePatrolPointIsDrawnAroundHome)
{
    const FName Key(TEXT("Patrol"));
    Blackboard->AddKey<UBlackboardKeyType_Vector>(Key);
    const FVector Home = Enemy->GetDefaultTransform().GetLocation();
    // Standing 1500 from home with a radius of 300, a point drawn around the enemy would be at
    // least 1200 from home. The bound below therefore tells the two centres apart.
    Enemy->SetActorLocation(Home + FVector(1500, 0, 0));
    // The point is random, so several draws are checked, each with a freshly built tree.
    for (int32 Draw = 0; Draw < 5; ++Draw)
    {
        Run<UBTTRandomLocationToPatrol>(
            [Key](UBTTRandomLocationToPatrol& Each)
            {
                Each.BlackboardLocationKey.SelectedKeyName = Key;
                Each.RandomRadius = 300.0f;
            });
        Game.TickFrames(1);
        EXPECT_EQ(Result(), TEXT("Succeeded"));
        // Compared in the plane, because home is the height of the actor's location and the point
        // need not share it. The extra unit is tolerance on the radius.
        EXPECT_LE(FVector::Dist2D(Controller->GetBlackboardComponent()->GetValueAsVector(Key), Home), 301.0);
    }
}

TEST_F(WaypointTasksTest, TheSplineSpeedGoesToTheKeysActorThePawnOrEveryComponent)
{
    const FName Key(TEXT("Platform"));
    Blackboard->AddKey<UBlackboardKeyType_Object>(Key);
    UBlackboardComponent* Used = nullptr;
    // The component is created before any tree runs, so that the key can be filled first. Run
    // later passes the same blackboard asset, and the value has to survive that for the first case
    // to hold.
    ASSERT_TRUE(Controller->UseBlackboard(Blackboard, Used));
    auto AddSpline = [this](AActor& Actor, float Speed)
    {
        auto* Spline = NewObject<USplineMovementComponent>(&Actor);
        Spline->RegisterComponent();
        Spline->SetSpeed(Speed);
        return Spline;
    };
    AActor* Platform = World->SpawnActor<AActor>();
    USplineMovementComponent* PlatformSpline = AddSpline(*Platform, 100.0f);
    AActor* Other = World->SpawnActor<AActor>();
    USplineMovementComponent* OtherSpline = AddSpline(*Other, 100.0f);
    Used->SetValueAsObject(Key, Platform);

    auto RunTask = [&](UClass* Allowed, float Speed)
    {
        Run<UBTTask_ModifySplineSpeed>(
            [&](UBTTask_ModifySplineSpeed& Each)
            {
                Each.TargetActorKey.SelectedKeyName = Key;
                Each.AllowedActorClass = Allowed;
                Each.TargetSpeed = Speed;
            });
        Game.TickFrames(1);
        EXPECT_EQ(Result(), TEXT("Succeeded"));
    };
    // Every actor passes AActor as the allowed class, so the key's platform is accepted and the
    // other spline keeps its 100.
    RunTask(AActor::StaticClass(), 300.0f);
    EXPECT_FLOAT_EQ(PlatformSpline->GetSpeed(), 300.0f) << "the key's actor";
    EXPECT_FLOAT_EQ(OtherSpline->GetSpeed(), 100.0f);

    // The default allowed class (attackable actors) refuses the plain platform: every component.
    RunTask(UBTTask_ModifySplineSpeed::StaticClass()->GetDefaultObject<UBTTask_ModifySplineSpeed>()->AllowedActorClass,
            0.0f);
    EXPECT_FLOAT_EQ(PlatformSpline->GetSpeed(), 0.0f) << "a speed of 0 stops them all";
    EXPECT_FLOAT_EQ(OtherSpline->GetSpeed(), 0.0f);

    // The platform is still refused, but now the pawn has a component of its own. It goes from 50
    // to 80, and the others staying at 0 shows that the world search was not reached.
    USplineMovementComponent* PawnSpline = AddSpline(*Enemy, 50.0f);
    RunTask(UBTTask_ModifySplineSpeed::StaticClass()->GetDefaultObject<UBTTask_ModifySplineSpeed>()->AllowedActorClass,
            80.0f);
    EXPECT_FLOAT_EQ(PawnSpline->GetSpeed(), 80.0f) << "the pawn's own before the world's";
    EXPECT_FLOAT_EQ(OtherSpline->GetSpeed(), 0.0f);

    // Never run, only asked for its text. No key is selected, so the description names the
    // fallback sources, and 2.5 appears without trailing zeros.
    UBTTask_ModifySplineSpeed* Task = Keep(NewObject<UBTTask_ModifySplineSpeed>());
    Task->TargetSpeed = 2.5f;
    EXPECT_EQ(Task->GetStaticDescription(),
              TEXT("Set SplineMovement speed to 2.5 on 'Pawn / World Search' [AttackableActorBase] (instant, "
                   "fire-and-forget)"));
}

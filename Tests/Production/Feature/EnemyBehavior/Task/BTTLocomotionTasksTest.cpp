// The locomotion tasks on the stand-in navigation mesh at 60 Hz: the move request and its goal,
// the wait for a montage, the turn priorities, the clean state after every end; direct control's
// duration, control and failures; the dash's speed profile and its exact restore; the path query.
#include "EnemyTaskTreeTestSupport.h"
#include "Feature/EnemyBehavior/Task/BTTLocomotionTasks.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "Tasks/AITask_MoveTo.h"
#include "UObject/Reflection.h"

// Runs movement tasks inside a behavior tree on a simulated enemy and checks both how each run
// ends and what it leaves on the enemy. The fixture gives the controller a blackboard with four
// named keys. A test fills those keys, passes Run a callback that sets the task's properties,
// advances the game by frames or seconds, and then reads Result, the task's getters and the
// enemy's movement state. Enemy, controller and blackboard are shared by all runs within one test,
// so cases in a loop reset position and keys and often abort the last task before the next begins.
IMPLEMENT_CLASS(AEnemyTaskTestEnemy, "/Script/ProductionTests") {}

using EnemyTaskTreeTest::Frame;

namespace
{
const FName GoalKey(TEXT("Goal"));
const FName TargetKey(TEXT("Target"));
const FName RadiusKey(TEXT("Radius"));
const FName ControlKeyName(TEXT("Control"));

// Every draw of the engine's random functions answers Value.
class FFixedRandom
{
public:
    // The generator is replaced for the whole process, not for one object, so an instance must
    // exist before the task makes its draw. The lambda holds its own copy of Value and does not
    // depend on this object.
    explicit FFixedRandom(int32 Value)
    {
        FMath::SetRandomGenerator([Value]() { return Value; });
    }
    // Runs on scope exit, including the early return of a failed ASSERT, so a fixed generator
    // cannot leak into later tests.
    ~FFixedRandom() { FMath::ResetRandomGenerator(); }
};

class LocomotionTasksTest : public FEnemyTaskTreeTest
{
protected:
    void SetUp() override
    {
        FEnemyTaskTreeTest::SetUp();
        // The keys go in before UseBlackboard, because the component lays out its value memory
        // from the asset at that moment.
        Blackboard->AddKey<UBlackboardKeyType_Object>(GoalKey);
        Blackboard->AddKey<UBlackboardKeyType_Object>(TargetKey);
        Blackboard->AddKey<UBlackboardKeyType_Float>(RadiusKey);
        Blackboard->AddKey<UBlackboardKeyType_Vector>(ControlKeyName);
        UBlackboardComponent* Used = nullptr;
        ASSERT_TRUE(Controller->UseBlackboard(Blackboard, Used));
    }
    UBlackboardComponent& Values() const { return *Controller->GetBlackboardComponent(); }
    // Every actor placed this way serves as a goal or an attack target. The marker is added before
    // the location is set, since a bare AActor has no root component that could hold a position.
    AActor* SpawnGoal(const FVector& Location)
    {
        AActor* Goal = World->SpawnActor<AActor>();
        AddMarker(*Goal, ECC_WorldDynamic);
        Goal->SetActorLocation(Location);
        return Goal;
    }
    // Move-to toward the goal key.
    UBTTLocomotionMoveTo* RunMoveTo(TFunction<void(UBTTLocomotionMoveTo&)> Extra = {})
    {
        return Run<UBTTLocomotionMoveTo>(
            [Extra](UBTTLocomotionMoveTo& Task)
            {
                // These settings come first and Extra runs last, so a test can override any of
                // them. With the default argument Extra is an empty TFunction, and calling it
                // unchecked would assert.
                Task.BlackboardLocationKey.SelectedKeyName = GoalKey;
                Task.BlackboardAttackTargetKey.SelectedKeyName = TargetKey;
                Task.MovementType = ECharacterMovementType::Run;
                if (Extra)
                {
                    Extra(Task);
                }
            });
    }
    // The state each finished move must leave behind: the Stand gait and an input scale back at 1.
    // The scale matters because the start ramp lowers it, and a leftover value would slow whatever
    // moves the enemy next.
    void ExpectCleanEnd(const TCHAR* How) const
    {
        EXPECT_EQ(Enemy->GetCharacterMovementType(), ECharacterMovementType::Stand) << How;
        EXPECT_FLOAT_EQ(Enemy->LocomotionInputScale, 1.0f) << How;
    }
};
} // namespace

TEST_F(LocomotionTasksTest, TheMoveRequestTakesItsRadiusAndGoalFromTheBlackboard)
{
    AActor* Goal = SpawnGoal(FVector(800, 0, 50));
    struct FCase
    {
        const TCHAR* Name;
        bool bUseKey;
        float KeyValue; // below 0: the key is not named
        float Expected;
    };
    // The own radius is 300 in every row, so each row shows a different source: 300 with the key
    // switched off, 100 when the key is switched on but not named, 250 when it is named and holds
    // 250.
    const FCase Cases[] = {
        {TEXT("own radius"), false, -1.0f, 300.0f},
        {TEXT("unset key: 100 whatever the own radius"), true, -1.0f, 100.0f},
        {TEXT("the key's value"), true, 250.0f, 250.0f},
    };
    for (const FCase& Case : Cases)
    {
        // Written even when the key is not named. A task that read it anyway would show -1 instead
        // of the expected 300 or 100.
        Values().SetValueAsFloat(RadiusKey, Case.KeyValue);
        Values().SetValueAsObject(GoalKey, Goal);
        UBTTLocomotionMoveTo* Task = RunMoveTo(
            [&](UBTTLocomotionMoveTo& Each)
            {
                Each.AcceptanceRadius = 300.0f;
                Each.bUseAcceptanceRadiusKey = Case.bUseKey;
                if (Case.KeyValue >= 0.0f)
                {
                    Each.AcceptanceRadiusKey.SelectedKeyName = RadiusKey;
                }
            });
        // Checked right after Run with no tick between, so the move request must already exist
        // when the task has started. The ASSERT also guards the dereferences below.
        ASSERT_NE(Task->MoveToTask, nullptr) << Case.Name;
        EXPECT_FLOAT_EQ(Task->MoveToTask->GetMoveRequest().GetAcceptanceRadius(), Case.Expected) << Case.Name;
        EXPECT_EQ(Task->MoveToTask->GetMoveRequest().GetGoalActor(), Goal) << Case.Name;
        EXPECT_EQ(Task->MoveToTask->GetPriority(), EAITaskPriority::High);
    }
}

// One enemy goes through the three ways a move can end, in sequence: arrival, a start without a
// goal, and an abort midway. Each part begins from the state the one before left, so a bad cleanup
// can also disturb the next part.
TEST_F(LocomotionTasksTest, AMoveReachesItsGoalAndEveryEndLeavesTheEnemyStanding)
{
    AActor* Goal = SpawnGoal(FVector(600, 0, 50));
    Values().SetValueAsObject(GoalKey, Goal);
    RunMoveTo();
    Game.TickFrames(2);
    EXPECT_EQ(Enemy->GetCharacterMovementType(), ECharacterMovementType::Run);
    EXPECT_LT(Enemy->LocomotionInputScale, 1.0f) << "the ramp starts from standstill";
    TickUntilDone(6.0);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    // Measured in the plane, because the enemy and the goal actor do not have to share a height.
    EXPECT_LT(FVector::Dist2D(Enemy->GetActorLocation(), Goal->GetActorLocation()), 200.0);
    ExpectCleanEnd(TEXT("after success"));

    // No goal: the start fails.
    Values().ClearValue(GoalKey);
    RunMoveTo();
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Failed"));
    ExpectCleanEnd(TEXT("after failure"));

    // An abort cancels the move.
    Values().SetValueAsObject(GoalKey, SpawnGoal(FVector(-1500, 0, 50)));
    UBTTLocomotionMoveTo* Task = RunMoveTo();
    Game.TickFrames(5);
    ASSERT_EQ(Result(), TEXT("Running"));
    ASSERT_NE(Task->MoveToTask, nullptr);
    Abort();
    ExpectCleanEnd(TEXT("after abort"));
    EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle) << "the move was cancelled";
}

TEST_F(LocomotionTasksTest, AWaypointMoveWithoutAWaypointInTheBandFailsAtOnce)
{
    // The default band is 700 to 2500, as the description test below spells out. Seen from the
    // origin, 500 is too near and 3000 too far, so neither qualifies until the waypoint at 1200 is
    // added.
    PlaceWaypoint(TEXT("Near"), FVector(500, 0, 50));
    PlaceWaypoint(TEXT("Far"), FVector(3000, 0, 50));
    Run<UBTTLocomotionMoveTo>([](UBTTLocomotionMoveTo& Task) { Task.TargetMode = ELocomotionMoveToTargetMode::Waypoint; });
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Failed"));
    AWaypointActor* InBand = PlaceWaypoint(TEXT("Mid"), FVector(1200, 0, 50));
    UBTTLocomotionMoveTo* Task = Run<UBTTLocomotionMoveTo>(
        [](UBTTLocomotionMoveTo& Each) { Each.TargetMode = ELocomotionMoveToTargetMode::Waypoint; });
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Running"));
    EXPECT_EQ(Task->GetSelectedWaypoint(), InBand);
}

// The montage lasts 0.5 s. Three ticks, 0.05 s, fall inside the wait, and the further 0.6 s pass
// its end. The goal can vanish in between, so the task has to look at it again when the wait is
// over.
TEST_F(LocomotionTasksTest, TheMoveWaitsForAMontageWithItsGaitSetAndFailsWhenItsGoalIsGoneByThen)
{
    UAnimMontage* Attack = MakeMontage(0.5f);
    for (const bool bGoalDestroyed : {false, true})
    {
        SCOPED_TRACE(bGoalDestroyed ? "the goal is destroyed while waiting" : "the goal stays");
        AActor* Goal = SpawnGoal(FVector(900, 0, 50));
        Values().SetValueAsObject(GoalKey, Goal);
        ASSERT_GT(Enemy->PlayAnimMontage(Attack), 0.0f);
        UBTTLocomotionMoveTo* Task = RunMoveTo(
            [](UBTTLocomotionMoveTo& Each)
            {
                Each.bShouldWaitMontageEnd = true;
                // With the recovery start off, only the end of the montage releases the move,
                // which makes the moment predictable.
                Each.bStartOnRecovery = false;
            });
        Game.TickFrames(3);
        EXPECT_EQ(Enemy->GetCharacterMovementType(), ECharacterMovementType::Run) << "the gait is set at once";
        EXPECT_FALSE(Task->HasMoveStarted());
        EXPECT_EQ(Result(), TEXT("Running"));
        if (bGoalDestroyed)
        {
            Goal->Destroy();
        }
        Game.AdvanceSeconds(0.6);
        if (bGoalDestroyed)
        {
            EXPECT_EQ(Result(), TEXT("Failed"));
            ExpectCleanEnd(TEXT("a failed start"));
        }
        else
        {
            EXPECT_TRUE(Task->HasMoveStarted()) << "started once the montage ended";
            // Ends the move that is still running, so the next round starts its montage and its
            // task afresh.
            Abort();
        }
    }
}

TEST_F(LocomotionTasksTest, OneTurnModePerTickAndAnEmptyAttackTargetKeyTurnsNothing)
{
    AActor* Goal = SpawnGoal(FVector(1500, 0, 50));
    // The side target stands at a right angle to the path along +X, so facing it and facing the
    // path give clearly different yaws.
    AActor* Side = SpawnGoal(FVector(0, 1500, 50));
    Values().SetValueAsObject(GoalKey, Goal);
    struct FCase
    {
        const TCHAR* Name;
        bool bTarget;
        double ExpectedYaw; // after a second of walking
        double Tolerance;
    };
    const FCase Cases[] = {
        {TEXT("faces the attack target over the path"), true, 90.0, 10.0},
        {TEXT("an empty key: no turn and no fallback"), false, 180.0, 1.0},
    };
    for (const FCase& Case : Cases)
    {
        // Each case starts at the origin facing away from the path. A yaw still at 180 then means
        // that nothing turned the enemy.
        Enemy->SetActorLocationAndRotation(FVector(0, 0, 100), FRotator(0, 180, 0));
        Values().SetValueAsObject(TargetKey, Case.bTarget ? Side : nullptr);
        RunMoveTo([](UBTTLocomotionMoveTo& Each) { Each.InterpDuration = 0.0f; });
        Game.AdvanceSeconds(1.0);
        const FVector Here = Enemy->GetActorLocation();
        // The bearing is taken from where the enemy stands now, because walking shifts it. At X =
        // 300 the target at (0, 1500) lies at atan2(1500, -300), about 101 degrees, which is
        // already outside a tolerance of 10 around 90.
        const double Expected = Case.bTarget ? FMath::RadiansToDegrees(FMath::Atan2(Side->GetActorLocation().Y - Here.Y,
                                                                                    Side->GetActorLocation().X - Here.X))
                                             : Case.ExpectedYaw;
        // Absolute values are compared because 180 and -180 are the same heading.
        EXPECT_NEAR(FMath::Abs(Enemy->GetActorRotation().Yaw), FMath::Abs(Expected), Case.Tolerance) << Case.Name;
        Abort();
    }
    // Without an attack target to face, it faces its path.
    Enemy->SetActorLocationAndRotation(FVector(0, 0, 100), FRotator(0, 180, 0));
    RunMoveTo(
        [](UBTTLocomotionMoveTo& Each)
        {
            Each.InterpDuration = 0.0f;
            Each.bShouldRotateToAttackingTarget = false;
        });
    Game.AdvanceSeconds(1.0);
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 0.0, 10.0) << "faces the path toward +X";
    Abort();
}

TEST_F(LocomotionTasksTest, PathFacingStopsInsideTheAcceptanceRadiusWhileTheMoveGoesOn)
{
    // The move itself stops at 100 (its radius key is unset); the facing stops at the task's 600.
    AActor* Goal = SpawnGoal(FVector(1500, 0, 50));
    Values().SetValueAsObject(GoalKey, Goal);
    Enemy->SetActorLocationAndRotation(FVector(0, 0, 100), FRotator(0, 180, 0));
    RunMoveTo(
        [](UBTTLocomotionMoveTo& Each)
        {
            Each.InterpDuration = 0.0f;
            Each.bShouldRotateToAttackingTarget = false;
            Each.AcceptanceRadius = 600.0f;
            Each.bUseAcceptanceRadiusKey = true;
        });
    // Captures by reference and measures anew on each call, so it follows the enemy as it walks.
    const auto DistanceLeft = [&] { return FVector::Dist2D(Enemy->GetActorLocation(), Goal->GetActorLocation()); };
    struct FCase
    {
        const TCHAR* Name;
        double FarthestLeft; // walk until this close to the goal
        bool bTurnsBack;
    };
    // Both cases use the same running move, so they must stand in order of shrinking distance. 900
    // lies outside the facing radius of 600; 500 lies inside it but is still well short of the
    // move's own stop at 100.
    const FCase Cases[] = {
        {TEXT("outside the radius the path turns it back"), 900.0, true},
        {TEXT("inside the radius nothing turns it"), 500.0, false},
    };
    for (const FCase& Case : Cases)
    {
        // The limit of 600 frames, 10 s at 60 Hz, keeps a stuck enemy from hanging the test; the
        // asserts after the loop check that the move is still running.
        for (int32 Frame = 0; Frame < 600 && DistanceLeft() > Case.FarthestLeft; ++Frame)
        {
            // The qualified name is needed here, because the loop counter Frame hides the constant
            // of the same name.
            Game.Tick(EnemyTaskTreeTest::Frame);
        }
        ASSERT_EQ(Result(), TEXT("Running")) << Case.Name;
        ASSERT_GT(DistanceLeft(), 120.0) << "the move goes on";
        // Turns the enemy away by hand while it walks, then allows six ticks, 0.1 s, for a
        // correction. More than 10 degrees off 180 counts as turning back.
        Enemy->SetActorRotation(FRotator(0, 180, 0));
        Game.TickFrames(6);
        EXPECT_EQ(FMath::Abs(Enemy->GetActorRotation().Yaw) < 170.0, Case.bTurnsBack)
            << Case.Name << ": yaw " << Enemy->GetActorRotation().Yaw;
    }
    Abort();
}

// The order matters: the montage plays before the task starts, so the task has to wait, and the
// random generator is fixed before Run, because the duration is drawn at the start.
TEST_F(LocomotionTasksTest, DirectControlRunsItsDrawnDurationOfMovingTicks)
{
    UAnimMontage* Busy = MakeMontage(1.0f);
    ASSERT_GT(Enemy->PlayAnimMontage(Busy), 0.0f);
    FFixedRandom Random(0x7FFF); // r = 1: the deviation at its top, +0.5
    UBTTLocomotionDirect* Task = Run<UBTTLocomotionDirect>(
        [](UBTTLocomotionDirect& Each)
        {
            Each.Duration = 3.0f;
            Each.RandomDeviation = 0.5f;
            Each.bCustomDefendFlagWhilePlaying = true;
        });
    EXPECT_FLOAT_EQ(Task->GetEffectiveDuration(), 3.5f);
    // 0.9 s is still inside the montage of 1.0 s, so neither the clock nor direct control may have
    // begun.
    Game.AdvanceSeconds(0.9);
    EXPECT_FLOAT_EQ(Task->GetElapsedTime(), 0.0f) << "waiting for the montage does not count";
    EXPECT_FALSE(Enemy->bDirectControl);
    const double Seconds = 0.9 + TickUntilDone(6.0);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    // The total is 1.0 s of montage plus 3.5 s of control, 4.5 s. Four frames, about 0.07 s, allow
    // for the steps at which the wait and the end are noticed.
    EXPECT_NEAR(Seconds, 1.0 + 3.5, 4 * Frame);
    EXPECT_FALSE(Enemy->bDirectControl);
    EXPECT_EQ(Enemy->GetCharacterMovementType(), ECharacterMovementType::Stand);
    // The task was told to set its own defend flag while playing, so None shows that the flag was
    // taken back at the end.
    EXPECT_EQ(Enemy->GetTemporaryDefendFlag().DefendFlag, ECharacterDefendFlag::None);
}

TEST_F(LocomotionTasksTest, DirectControlClampsItsKeyAndFailsWithoutKeyOrTarget)
{
    Values().SetValueAsVector(ControlKeyName, FVector(3.0, -2.0, 0.0));
    UBTTLocomotionDirect* Task = Run<UBTTLocomotionDirect>(
        [](UBTTLocomotionDirect& Each)
        {
            Each.ControlMode = ELocomotionDirectControlMode::ControlKey;
            Each.ControlKey.SelectedKeyName = ControlKeyName;
            Each.InterpDuration = 0.0f; // no ramp, and no 0 / 0
        });
    Game.TickFrames(2);
    // Each axis is clamped to -1..1 on its own: (3, -2) becomes (1, -1). Scaling the vector to
    // unit length would give about (0.83, -0.55) instead.
    EXPECT_EQ(Task->GetCurrentControl(), FVector2D(1.0, -1.0));
    EXPECT_TRUE(Enemy->bDirectControl);
    EXPECT_EQ(Enemy->DirectControlInput, FVector2D(1.0, -1.0));
    Abort();

    struct FCase
    {
        const TCHAR* Name;
        ELocomotionDirectControlMode Mode;
        ELocomotionDirectSuccessMode Success;
    };
    // The first row names no control key. The second measures success by distance while the enemy
    // has no attack target, so there is nothing to measure to. Both must fail without leaving
    // direct control on.
    const FCase Cases[] = {
        {TEXT("unset control key"), ELocomotionDirectControlMode::ControlKey, ELocomotionDirectSuccessMode::Duration},
        {TEXT("no attack target"), ELocomotionDirectControlMode::Forward,
         ELocomotionDirectSuccessMode::AcceptanceRadius},
    };
    for (const FCase& Case : Cases)
    {
        Run<UBTTLocomotionDirect>(
            [&](UBTTLocomotionDirect& Each)
            {
                Each.ControlMode = Case.Mode;
                Each.SuccessMode = Case.Success;
            });
        Game.TickFrames(2);
        EXPECT_EQ(Result(), TEXT("Failed")) << Case.Name;
        EXPECT_FALSE(Enemy->bDirectControl) << Case.Name;
    }
}

TEST_F(LocomotionTasksTest, TheDashStartsFromTheCurrentSpeedAndRestoresTheMovementOnEveryEnd)
{
    UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
    ASSERT_NE(Movement, nullptr);
    // These are the values the dash must put back. 950 differs from the dash speed of 1200, so a
    // missing restore shows up.
    Movement->MaxWalkSpeed = 950.0f;
    Movement->MaxAcceleration = 1500.0f;
    Movement->BrakingDecelerationWalking = 0.0f; // a set speed holds until the dash starts
    Movement->GroundFriction = 0.0f;
    AActor* Target = SpawnGoal(FVector(1800, 0, 100));
    Enemy->SetAttackingTarget(Target);
    // At 5 s the montage outlasts every case, so when it stops, the task has stopped it.
    UAnimMontage* Dash = MakeMontage(5.0f);

    struct FCase
    {
        const TCHAR* Name;
        double StartSpeed;
        float Timeout;
        bool bTimeoutSucceeds;
        bool bAbort;
        float ExpectedAlpha;
        const TCHAR* Expected;
    };
    // The start alpha is the current speed over the dash speed of 1200, with a floor of 0.2: 900 /
    // 1200 = 0.75, while standstill gives 0 and is raised to 0.2. In 0.2 s the dash covers at most
    // 240 of the 1800 to the target, so the time-out ends it and not the arrival. The aborted
    // row's result text is not compared.
    const FCase Cases[] = {
        {TEXT("from standstill, time-out succeeds"), 0.0, 0.2f, true, false, 0.2f, TEXT("Succeeded")},
        {TEXT("from 900, time-out fails"), 900.0, 0.2f, false, false, 0.75f, TEXT("Failed")},
        {TEXT("aborted"), 0.0, 4.0f, true, true, 0.2f, TEXT("")},
    };
    for (const FCase& Case : Cases)
    {
        Enemy->SetActorLocation(FVector(0, 0, 100));
        Movement->Velocity = FVector(Case.StartSpeed, 0.0, 0.0);
        UBTTLocomotionDashToTarget* Task = Run<UBTTLocomotionDashToTarget>(
            [&](UBTTLocomotionDashToTarget& Each)
            {
                Each.Timeout = Case.Timeout;
                Each.bTimeoutSucceeds = Case.bTimeoutSucceeds;
                Each.DashMontage = Dash;
            });
        // Read before the first tick, so the start itself must compute the alpha, raise the
        // acceleration and play the montage.
        EXPECT_NEAR(Task->GetStartSpeedAlpha(), Case.ExpectedAlpha, 0.01f) << Case.Name;
        EXPECT_FLOAT_EQ(Movement->MaxAcceleration, UBTTLocomotionDashToTarget::DashAcceleration) << Case.Name;
        EXPECT_TRUE(Enemy->IsPlayingAnimMontage(Dash)) << Case.Name;
        if (Case.bAbort)
        {
            Game.TickFrames(3);
            Abort();
        }
        else
        {
            TickUntilDone(1.0);
            EXPECT_EQ(Result(), Case.Expected) << Case.Name;
        }
        EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 950.0f) << Case.Name;
        EXPECT_FLOAT_EQ(Movement->MaxAcceleration, 1500.0f) << Case.Name;
        if (!Case.bAbort)
        {
            EXPECT_FALSE(Task->IsDashActive()) << Case.Name;
        }
        // Gives the montage time to blend out, since the end of the task only begins that.
        Game.AdvanceSeconds(0.25);
        EXPECT_FALSE(Enemy->IsPlayingAnimMontage(Dash)) << Case.Name << ": blended out";
    }

    // Started inside the radius: success with nothing touched.
    Enemy->SetActorLocation(FVector(1700, 0, 100));
    Movement->MaxAcceleration = 1500.0f;
    Run<UBTTLocomotionDashToTarget>();
    Game.TickFrames(1);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_FLOAT_EQ(Movement->MaxAcceleration, 1500.0f);
}

TEST_F(LocomotionTasksTest, WithoutAFleeRateTheDashNeverBrakes)
{
    UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
    // 400 is also outside the acceptance radius of 150, so the dash really starts instead of
    // succeeding at once.
    AActor* Target = SpawnGoal(FVector(400, 0, 100)); // inside the braking distance from the start
    Enemy->SetAttackingTarget(Target);
    for (const float FleeRate : {0.0f, 200.0f})
    {
        Enemy->SetActorLocation(FVector(0, 0, 100));
        Movement->Velocity = FVector::ZeroVector;
        Run<UBTTLocomotionDashToTarget>(
            [FleeRate](UBTTLocomotionDashToTarget& Each)
            {
                Each.FleeSuppressRate = FleeRate;
                // Without a ramp the first tick is already at full speed, so a MaxWalkSpeed below
                // 1200 can only come from braking. With the rate at 200 it must drop under 960.
                Each.RampUpTime = 0.0f;
                Each.bRotateToTarget = false;
            });
        Game.TickFrames(1);
        if (FleeRate <= 0.0f)
        {
            EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 1200.0f) << "no braking at all";
        }
        else
        {
            EXPECT_LT(Movement->MaxWalkSpeed, 1200.0f * 0.8f) << "it brakes near a standing target";
        }
        // Puts the movement values back before the next rate is tried.
        Abort();
    }
}

TEST_F(LocomotionTasksTest, FindPathSyncAnswersThePathAndFalseForAGoalWithinTheRadius)
{
    TArray<FVector> Points;
    FVector MovingTo;
    float Length = 0.0f;
    const FVector Start(-1000, 0, 0);
    ASSERT_TRUE(UBTTaskNavigationBase::FindPathSync(Enemy, Start, FVector(1000, 0, 0), 50.0f, nullptr, Points,
                                                    MovingTo, Length));
    EXPECT_GE(Points.Num(), 2);
    // The ends lie 2000 apart along X; the tolerance leaves room for small differences in how the
    // path is laid.
    EXPECT_NEAR(Length, 2000.0f, 60.0f);
    EXPECT_GE(FVector::Dist(MovingTo, Start), 50.0);
    // Emptied so that the count below can only come from the second call, which returns false
    // because the goal is 30 away and the radius is 100.
    Points.Reset();
    EXPECT_FALSE(UBTTaskNavigationBase::FindPathSync(Enemy, Start, Start + FVector(30, 0, 0), 100.0f, nullptr,
                                                     Points, MovingTo, Length));
    EXPECT_GE(Points.Num(), 2) << "the points stay filled";
}

// Apart from the fields set here, the texts show default values, so they also pin defaults that
// the tests above build on: the dash speed of 1200, its radius of 150 and the waypoint band of 700
// to 2500.
TEST_F(LocomotionTasksTest, DescriptionsNameTheSettings)
{
    UBTTLocomotionMoveTo* Move = Keep(NewObject<UBTTLocomotionMoveTo>());
    Move->BlackboardLocationKey.SelectedKeyName = GoalKey;
    Move->bShouldWaitMontageEnd = true;
    EXPECT_EQ(Move->GetStaticDescription(),
              TEXT("Location: Goal\nAttack Target: None\nMovement: Walk\nFace Path Direction (until 100 from goal)\n"
                   "Interp Duration: 0.50s\nWait Montage End: Yes (start on Recovery)"));
    Move->TargetMode = ELocomotionMoveToTargetMode::Waypoint;
    Move->bUsePathFinding = false;
    Move->InterpDuration = 0.0f;
    Move->bShouldWaitMontageEnd = false;
    // Lines whose setting is off disappear altogether: with no path finding, no interpolation and
    // no wait, only the target and the movement type are left.
    EXPECT_EQ(Move->GetStaticDescription(),
              TEXT("Waypoint: Any (Radius 700-2500)\nAttack Target: None\nMovement: Walk"));
    UBTTLocomotionDirect* Direct = Keep(NewObject<UBTTLocomotionDirect>());
    EXPECT_EQ(Direct->GetStaticDescription(),
              TEXT("MovementType: Walk\nControlMode: Forward\nRotateToAttackingTarget: No\nSuccessMode: Duration "
                   "3.000000+-0.000000s"));
    UBTTLocomotionDashToTarget* Dash = Keep(NewObject<UBTTLocomotionDashToTarget>());
    EXPECT_EQ(Dash->GetStaticDescription(),
              TEXT("DashSpeed: 1200\nAcceptanceRadius: 150\nTimeout: 4.0s (Succeed)\nMontage: None"));
    UBTTSwitchMovementType* Switch = Keep(NewObject<UBTTSwitchMovementType>());
    Switch->MovementType = ECharacterMovementType::Sprint;
    EXPECT_EQ(Switch->GetStaticDescription(), TEXT("Switch movement type to Sprint"));
}

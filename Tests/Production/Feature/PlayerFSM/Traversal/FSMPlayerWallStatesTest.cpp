/*
 * Tests wall jumps and wall runs with a real player in a world of blocking boxes. The first
 * fixture enters the states by named events, so a test can prepare the wall data itself; the
 * second goes through the real input and end transitions with live wall detection. Both hang the
 * player in the air and let the components trace static geometry only, then advance time and read
 * phase, gravity, movement mode and position. The last test needs no wall state and checks the
 * kick-off arithmetic on the component alone. Boxes stay in the world until destroyed, so tests
 * with several cases remove theirs in between.
 */
#include "Feature/PlayerFSM/Traversal/FSMPlayerWallStates.h"
#include "Feature/PlayerFSM/Traversal/FSMPlayerWallTransitions.h"
#include "../PlayerFSMTestSupport.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/Traversal/WallJumpComponent.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"

#include <gtest/gtest.h>

namespace
{
// A blocking box actor of the extent at the location.
AActor* SpawnBlockingBox(UWorld* World, const FVector& Extent, const FVector& Location)
{
    AActor* Actor = World->SpawnActor<AActor>();
    // A plain actor comes without a root component, so the box becomes the root and carries the
    // location, which is why the location is set on the box and not passed to the spawn.
    UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
    Actor->SetRootComponent(Box);
    // The extent is a half size: 10 along an axis makes the box 20 thick.
    Box->SetBoxExtent(Extent);
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    Box->SetWorldLocation(Location);
    return Actor;
}

// A box world: the floor and a wall whose face looks down -X, WallX ahead of the player, who
// hangs Height above the floor. From Start the events "WallJump" and "WallRun" enter the wall
// states; "Other" leaves them.
class FSMPlayerWallStatesTest : public ::testing::Test
{
protected:
    // Measured from z = 0 to the bottom of the player's capsule, not to the actor's origin.
    static constexpr double Height = 500.0;

    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    ARecordingPlayer* Spawn(float AttractionForce = 20000.0f)
    {
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_WallGraph%d"), ++Built),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Start =
            Builder.AddState(TEXT("Start"), Builder.Root(), UFSMPlayerAnimMontageState::StaticClass());
        const FSMNodeHandle WallJump =
            Builder.AddState(TEXT("WallJump"), Builder.Root(), UFSMPlayerWallJump::StaticClass());
        const FSMNodeHandle WallRun =
            Builder.AddState(TEXT("WallRun"), Builder.Root(), UFSMPlayerWallRun::StaticClass());
        const FSMNodeHandle Other =
            Builder.AddState(TEXT("Other"), Builder.Root(), UFSMPlayerAnimMontageState::StaticClass());
        Builder.Entry(Start);
        // The force is put in the state's template before the class is built, so the spawned
        // player's state begins with it.
        Builder.EditTemplate(WallJump, [AttractionForce](USMNodeInstance& T)
                             { static_cast<UFSMPlayerWallJump&>(T).AttractionForce = AttractionForce; });
        const auto OnEvent = [&Builder](FSMNodeHandle From, FSMNodeHandle To, const TCHAR* Name)
        { FPlayerFSMGame::AddEventTransition(Builder, From, To, Name); };
        OnEvent(Start, WallJump, TEXT("WallJump"));
        OnEvent(Start, WallRun, TEXT("WallRun"));
        OnEvent(WallJump, Other, TEXT("Other"));
        OnEvent(WallRun, Other, TEXT("Other"));
        ARecordingPlayer* Player = Game.SpawnPlayer(Builder);
        if (!Player)
        {
            return nullptr;
        }
        const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        // An actor's location is the centre of its capsule. With a half height of 90, for example,
        // the origin goes to 590 and the feet hang at 500.
        Player->SetActorLocation(FVector(0.0, 0.0, HalfHeight + Height));
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
        UWallJumpComponent* Walls = Player->GetWallJumpComponent();
        // Boxes with the BlockAll profile are of the static world type, so this one channel is
        // enough to find them. Only the wall jump component is set up here; a test that needs wall
        // run traces has to set those channels itself.
        Walls->CollisionChannels = {ECC_WorldStatic};
        Walls->GroundCollisionChannels = {ECC_WorldStatic};
        return Player;
    }

    // The centre lies one half thickness behind the face: for WallX = 100 it is at 110 and the
    // near face at 100. The half height of 2000 around z = 0 reaches well past the hanging player.
    AActor* AddWall(double WallX)
    {
        return SpawnBlockingBox(Game.Fixture().World(), FVector(10.0, 1000.0, 2000.0),
                                FVector(WallX + 10.0, 0.0, 0.0));
    }

    template <class T> static T* ActiveAs(const ACharacterBase* Player)
    {
        return Cast<T>(FPlayerFSMGame::ActiveState(Player));
    }

    FPlayerFSMGame Game;
    int32 Built = 0;
};
} // namespace

TEST_F(FSMPlayerWallStatesTest, AWallInsideTheReachSnapsAtOnceAndOneOutOfReachTimesOut)
{
    struct Case
    {
        const char* Name;
        double WallX;
        float AttractionForce;
        bool bSnaps;
    };
    // The second row pairs the greater distance with a force of only 10, so the player is not
    // drawn into reach before the time runs out.
    const Case Cases[] = {{"inside the box", 100.0, 20000.0f, true}, {"out of reach", 190.0, 10.0f, false}};
    for (const Case& C : Cases)
    {
        AActor* Wall = AddWall(C.WallX);
        ARecordingPlayer* Player = Spawn(C.AttractionForce);
        ASSERT_NE(Player, nullptr);
        Player->GetWallJumpComponent()->StartWallDetection(true);
        // Both walls must be found by the trace. Otherwise the distant one would end the state at
        // its begin, as a jump without a wall does, and the time-out would not be tested.
        ASSERT_TRUE(Player->GetWallJumpComponent()->CanWallJump()) << C.Name << ": the trace finds the wall";
        Game.FireEvent(Player, TEXT("WallJump"));
        UFSMPlayerWallJump* State = ActiveAs<UFSMPlayerWallJump>(Player);
        ASSERT_NE(State, nullptr);
        EXPECT_FALSE(Player->HasGravity()) << C.Name << ": gravity off on the wall";
        Game.Fixture().TickFrames(1);
        // Compares two truth values: a snap must have raised the phase to 1 or more after one
        // frame, and the wall out of reach must not have.
        EXPECT_EQ(State->GetPhase() >= 1, C.bSnaps) << C.Name;
        if (C.bSnaps)
        {
            // Three more frames have to be enough to get from the snap to the push-off.
            Game.Fixture().TickFrames(3);
            EXPECT_TRUE(State->IsPushedOff()) << C.Name;
            EXPECT_TRUE(Player->HasGravity()) << C.Name << ": gravity back at the push-off";
            // The wall's face looks down -X, so away from it means a negative X speed.
            EXPECT_LT(Player->GetCharacterMovement()->Velocity.X, 0.0)
                << C.Name << ": launched away from the wall";
        }
        else
        {
            // The single frame above plus 0.2 s stays under the 0.25 s limit; the further 0.1 s
            // brings the total past 0.3 s and over it.
            Game.Fixture().AdvanceSeconds(0.2);
            EXPECT_FALSE(State->IsAnimationEnded()) << C.Name << ": not before 0.25 s";
            Game.Fixture().AdvanceSeconds(0.1);
            EXPECT_EQ(State->GetPhase(), 3) << C.Name;
            EXPECT_FALSE(State->IsPushedOff()) << C.Name;
        }
        EXPECT_TRUE(State->IsAnimationEnded()) << C.Name;
        // Leaving by the event runs the state's end. The timed-out case had no push-off, so it
        // shows that gravity returns without a launch too.
        Game.FireEvent(Player, TEXT("Other"));
        EXPECT_TRUE(Player->HasGravity()) << C.Name << ": gravity back at the end";
        Player->Destroy();
        // The game lives on through both cases, and a wall left at 100 would stand in front of the
        // one at 190.
        Wall->Destroy();
    }
}

TEST_F(FSMPlayerWallStatesTest, AWallJumpWithoutAWallEndsAtItsBegin)
{
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Game.FireEvent(Player, TEXT("WallJump"));
    UFSMPlayerWallJump* State = ActiveAs<UFSMPlayerWallJump>(Player);
    ASSERT_NE(State, nullptr);
    // Neither a wall nor a detection came before the event, and no frame has passed since, so the
    // state must have ended as it began, with its phase still 0.
    EXPECT_TRUE(State->IsAnimationEnded());
    EXPECT_EQ(State->GetPhase(), 0);
}

TEST_F(FSMPlayerWallStatesTest, AWallRunStartingTooFarIsPulledInAndNeverPushedAway)
{
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    UWallRunComponent* WallRun = Player->GetWallRunComponent();
    // The capsule's radius is added to the wall's distance, so the gap between the capsule's side
    // and the wall is 60.
    const double Reach = Player->GetCapsuleComponent()->GetScaledCapsuleRadius();
    // The wall is described by hand and no actor stands there, so no collision can stop the player
    // or hide a wrong pull. The normal must point from the wall back to the player.
    WallRun->WallRunNormal = FVector(-1.0, 0.0, 0.0);
    WallRun->bWallOnRight = true;
    WallRun->WallRunPoint = Player->GetActorLocation() + FVector(60.0 + Reach, 0.0, 0.0);
    Game.FireEvent(Player, TEXT("WallRun"));
    UFSMPlayerWallRun* State = ActiveAs<UFSMPlayerWallRun>(Player);
    ASSERT_NE(State, nullptr);
    EXPECT_FALSE(Player->HasGravity());
    EXPECT_EQ(Player->GetCharacterMovement()->MovementMode, MOVE_Flying);
    EXPECT_FALSE(WallRun->bGroundCheck) << "no ground check along the wall";
    double LastX = Player->GetActorLocation().X;
    // Each position is compared with the one before it, so a single frame of outward movement
    // fails even if later frames make up for it. The 1e-6 only absorbs rounding.
    for (int32 Frame = 0; Frame < 30; ++Frame)
    {
        Game.Fixture().TickFrames(1);
        const double X = Player->GetActorLocation().X;
        EXPECT_GE(X, LastX - 1e-6) << "frame " << Frame << ": never pushed away from the wall";
        LastX = X;
    }
    EXPECT_TRUE(State->IsTooFar());
    EXPECT_FALSE(State->IsTooClose()) << "the pull keeps the push off for the run";
    EXPECT_GT(LastX, 30.0) << "pulled toward the wall";
    // With the wall on the right in the +X direction, forward along it is -Y.
    EXPECT_LT(Player->GetActorLocation().Y, 0.0) << "runs along the wall";

    const FVector Before = Player->GetActorLocation();
    Game.Fixture().Tick(0.0);
    // The comparison is exact, without a tolerance, so even a tiny drift would show.
    EXPECT_EQ(Player->GetActorLocation(), Before) << "a frame of no length moves the runner nothing";

    Game.FireEvent(Player, TEXT("Other"));
    EXPECT_TRUE(Player->HasGravity());
    EXPECT_EQ(Player->GetCharacterMovement()->MovementMode, MOVE_Falling);
    EXPECT_FALSE(WallRun->CanWallRun()) << "the cooldown runs";
    EXPECT_FALSE(WallRun->bIsActivate);
    EXPECT_TRUE(WallRun->bGroundCheck) << "the ground check is back after the run";

    // After the run, standing on the ground beside a wall is no runnable wall.
    Player->SetActorLocationAndRotation(FVector(0.0, 0.0, 1000.0), FRotator::ZeroRotator);
    // Height of the capsule's bottom. The ground box is centred 30 below it with a half height of
    // 10, so its top lies 20 under the feet.
    const double Feet = 1000.0 - Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    AActor* Ground = SpawnBlockingBox(Game.Fixture().World(), FVector(500.0, 500.0, 10.0),
                                      FVector(0.0, 0.0, Feet - 30.0));
    // Centred at Y = 70 with a half thickness of 10, so the face is 60 to the right of the player,
    // whose rotation was just reset to look along +X.
    AActor* Beside = SpawnBlockingBox(Game.Fixture().World(), FVector(400.0, 10.0, 300.0),
                                      FVector(0.0, 70.0, 1000.0));
    WallRun->WallRunCollisionChannels = {ECC_WorldStatic};
    WallRun->GroundCollisionChannels = {ECC_WorldStatic};
    // Stops the player from falling through the 20 gap, so both detections below are made from the
    // same place.
    Player->GetCharacterMovement()->DisableMovement();
    // The run's end must have switched the ground check back on by itself; the test does not do it
    // before this detection.
    WallRun->StartWallRunDetection();
    Game.Fixture().TickFrames(1);
    EXPECT_FALSE(WallRun->bWallFoundThisTick) << "the ground below blocks the detection again";
    // Nothing else in the scene changes, so the different result can only come from the ground
    // check.
    WallRun->SetGroundCheckEnabled(false);
    Game.Fixture().TickFrames(1);
    EXPECT_TRUE(WallRun->bWallFoundThisTick) << "the wall is there: only the ground check blocked it";
    Ground->Destroy();
    Beside->Destroy();
}

// The wall run's way in and out: from Start (a plain player state) the wall-run press in the air
// enters the run while the wall-run component can run; the run's end leads to Other. The player
// falls 500 above the floor facing +X; the wall, when there, runs along X 70 to its right.
class FSMPlayerWallRunTransitionsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    ARecordingPlayer* Spawn(bool bWithWall)
    {
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_WallRunGraph%d"), ++Built),
                                         UFSMPlayerStateMachineBase::StaticClass());
        // Start and Other are bare player states, and no named event is used: the graph moves only
        // when its own transitions allow it.
        const FSMNodeHandle Start =
            Builder.AddState(TEXT("Start"), Builder.Root(), UFSMPlayerStateNodeBase::StaticClass());
        const FSMNodeHandle WallRun =
            Builder.AddState(TEXT("WallRun"), Builder.Root(), UFSMPlayerWallRun::StaticClass());
        const FSMNodeHandle Other =
            Builder.AddState(TEXT("Other"), Builder.Root(), UFSMPlayerStateNodeBase::StaticClass());
        Builder.Entry(Start);
        Builder.AddTransition(Start, WallRun, 0, UFSMPlayerToWallRun::StaticClass());
        Builder.AddTransition(WallRun, Other, 0, UFSMPlayerWallRunEnd::StaticClass());
        ARecordingPlayer* Player = Game.SpawnPlayer(Builder);
        if (!Player)
        {
            return nullptr;
        }
        const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        // The zero rotation matters: it makes +X forward and +Y right, so the wall lies on the
        // player's right-hand side.
        Player->SetActorLocationAndRotation(FVector(0.0, 0.0, HalfHeight + 500.0), FRotator::ZeroRotator);
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
        UWallRunComponent* Walls = Player->GetWallRunComponent();
        Walls->WallRunCollisionChannels = {ECC_WorldStatic};
        Walls->GroundCollisionChannels = {ECC_WorldStatic};
        if (bWithWall)
        {
            // The centre at Y = 80 less the half thickness of 10 gives the face at 70. A half
            // length of 5000 leaves the run far more wall than a test uses up. The pointer is
            // overwritten here, so an earlier wall has to be destroyed before the next call.
            Wall = SpawnBlockingBox(Game.Fixture().World(), FVector(5000.0, 10.0, 2000.0),
                                    FVector(0.0, 80.0, 0.0));
        }
        // Comes after the channels and the wall, so that the first detection already has both; the
        // frame that follows carries it out before the caller asks whether a run is possible.
        Walls->StartWallRunDetection();
        Game.Fixture().TickFrames(1);
        return Player;
    }

    void TearDown() override
    {
        // Removes the wall a test still holds. A test that destroys it earlier must also clear the
        // pointer, or it would be destroyed twice.
        if (Wall)
        {
            Wall->Destroy();
        }
    }

    // Presses the wall-run input for Start's transition, then lets the graph evaluate it.
    void PressWallRun(const ACharacterBase* Player)
    {
        const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Player);
        TArray<USMTransitionInstance*> Transitions;
        if (State)
        {
            State->GetOutgoingTransitions(Transitions);
        }
        // Reaches the handler through the active state, so a press in a state without this
        // transition does nothing.
        for (USMTransitionInstance* Transition : Transitions)
        {
            if (UFSMPlayerToWallRun* Press = Cast<UFSMPlayerToWallRun>(Transition))
            {
                Press->OnTriggered(FInputActionInstance());
            }
        }
        // The press is only noted by the handler; these frames let the graph evaluate it and enter
        // the run.
        Game.Fixture().TickFrames(2);
    }

    FPlayerFSMGame Game;
    AActor* Wall = nullptr;
    int32 Built = 0;
};

TEST_F(FSMPlayerWallRunTransitionsTest, TheWallRunInputStartsARunOnlyBesideARunnableWall)
{
    ARecordingPlayer* Bare = Spawn(false);
    ASSERT_NE(Bare, nullptr);
    EXPECT_FALSE(Bare->GetWallRunComponent()->CanWallRun());
    PressWallRun(Bare);
    EXPECT_EQ(Cast<UFSMPlayerWallRun>(FPlayerFSMGame::ActiveState(Bare)), nullptr) << "no wall: no run";
    Bare->Destroy();

    ARecordingPlayer* Player = Spawn(true);
    ASSERT_NE(Player, nullptr);
    UWallRunComponent* WallRun = Player->GetWallRunComponent();
    ASSERT_TRUE(WallRun->CanWallRun());
    // Starts the cooldown by hand, as if a run had just ended. The check above has shown that a
    // run was possible, so the refusal below is due to the cooldown.
    WallRun->WallRunCooldown.ResetValue(true);
    PressWallRun(Player);
    EXPECT_EQ(Cast<UFSMPlayerWallRun>(FPlayerFSMGame::ActiveState(Player)), nullptr)
        << "the cooldown after a run holds the next one back";
    // Lets the cooldown run out while the player keeps falling beside the wall.
    Game.Fixture().AdvanceSeconds(0.6);
    PressWallRun(Player);
    UFSMPlayerWallRun* Run = Cast<UFSMPlayerWallRun>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(Run, nullptr) << "beside the wall, off cooldown, the press runs";
    EXPECT_TRUE(WallRun->IsWallOnRight());
    // The press that opened the transition counts as held input inside the run, with no further
    // input call.
    EXPECT_TRUE(Run->IsHoldWallRunInput());
    Game.Fixture().AdvanceSeconds(0.3);
    // Compares the state objects: the graph must still be in the very state it entered.
    EXPECT_EQ(FPlayerFSMGame::ActiveState(Player), Run) << "the run holds while the wall is found";
    // Facing +X with the wall on the right, the player is carried along +X from 0.
    EXPECT_GT(Player->GetActorLocation().X, 100.0) << "and carries the player along it";
    Player->Destroy();
}

TEST_F(FSMPlayerWallRunTransitionsTest, TheRunEndsOnTheReleaseTheLostWallOrItsLoopTime)
{
    enum class EEnd : uint8
    {
        Release,
        LoseWall,
        LoopTime
    };
    struct Case
    {
        const char* Name;
        EEnd End;
        // Seconds after the trigger at which the run must still be active; 0 skips that check.
        double StillRunningAfter;
        // Further seconds, added to the ones above. For the lost wall the run is looked at after
        // 0.1 s and after 0.35 s, on both sides of the 0.2 s grace; for the loop time after 0.3 s
        // and 0.6 s, around 0.5 s.
        double EndedAfter;
    };
    // The wall lost keeps the run for the 0.2 s grace; the loop time is set to 0.5 s.
    const Case Cases[] = {{"released", EEnd::Release, 0.0, 0.05},
                          {"wall lost", EEnd::LoseWall, 0.1, 0.25},
                          {"loop time", EEnd::LoopTime, 0.3, 0.3}};
    for (const Case& C : Cases)
    {
        ARecordingPlayer* Player = Spawn(true);
        ASSERT_NE(Player, nullptr);
        PressWallRun(Player);
        UFSMPlayerWallRun* Run = Cast<UFSMPlayerWallRun>(FPlayerFSMGame::ActiveState(Player));
        ASSERT_NE(Run, nullptr) << C.Name;
        // 100 s keeps the loop time out of the release and lost-wall cases, so only the intended
        // cause can end the run.
        Run->WallRunLoopTimer = C.End == EEnd::LoopTime ? 0.5f : 100.0f;
        if (C.End == EEnd::Release)
        {
            Run->OnInputWallRunReleased(FInputActionInstance());
        }
        if (C.End == EEnd::LoseWall)
        {
            Wall->Destroy();
            // Cleared so that neither the clean-up below nor TearDown destroys this wall again.
            Wall = nullptr;
        }
        Game.Fixture().AdvanceSeconds(C.StillRunningAfter);
        if (C.StillRunningAfter > 0.0)
        {
            EXPECT_EQ(FPlayerFSMGame::ActiveState(Player), Run) << C.Name << ": not yet";
        }
        Game.Fixture().AdvanceSeconds(C.EndedAfter);
        EXPECT_EQ(Cast<UFSMPlayerWallRun>(FPlayerFSMGame::ActiveState(Player)), nullptr) << C.Name;
        // Whatever ended the run, its end must put the player back into falling and switch the
        // ground check on again.
        EXPECT_EQ(Player->GetCharacterMovement()->MovementMode, MOVE_Falling) << C.Name;
        EXPECT_TRUE(Player->GetWallRunComponent()->bGroundCheck) << C.Name;
        Player->Destroy();
        // The next Spawn places a new wall and overwrites the pointer, so the old one goes first;
        // the lost-wall case has none left.
        if (Wall)
        {
            Wall->Destroy();
            Wall = nullptr;
        }
    }
}

TEST(WallJumpComponent, TheKickOffDirectionFollowsTheInputOrTheApproach)
{
    struct Case
    {
        const char* Name;
        FVector PlayerLocation;
        FVector Expected;
    };
    // The wall's face looks down -X at x = 100; no stick input.
    const Case Cases[] = {
        {"within the inner cone: along the normal", FVector(0.0, 10.0, 0.0), FVector(-1.0, 0.0, 0.0)},
        {"from a shallow angle: the approach reflected", FVector(50.0, -200.0, 0.0),
         FVector(-50.0, 200.0, 0.0).GetSafeNormal()},
    };
    FPlayerFSMGame Game;
    ASSERT_TRUE(Game.IsReady());
    FSMGeneratedClassBuilder Builder(TEXT("BP_WallDirectionGraph"),
                                     UFSMPlayerStateMachineBase::StaticClass());
    Builder.Entry(Builder.AddState(TEXT("Start"), Builder.Root(), UFSMPlayerAnimMontageState::StaticClass()));
    ARecordingPlayer* Player = Game.SpawnPlayer(Builder);
    ASSERT_NE(Player, nullptr);
    UWallJumpComponent* Walls = Player->GetWallJumpComponent();
    // The wall is given as plain values, since the direction depends on its normal, its hit point
    // and the player's position, and no box is needed.
    Walls->WallImpactNormal = FVector(-1.0, 0.0, 0.0);
    Walls->WallImpactPoint = FVector(100.0, 0.0, 0.0);
    for (const Case& C : Cases)
    {
        Player->SetActorLocation(C.PlayerLocation);
        // From (0, 10) the approach to (100, 0) is about 6 degrees off the normal, so the result
        // is the normal itself. From (50, -200) it is (50, 200), about 76 degrees off; mirroring X
        // gives (-50, 200), or roughly (-0.243, 0.970) as a unit vector.
        const FVector Direction = Walls->ComputeWallJumpDirection();
        EXPECT_NEAR(Direction.X, C.Expected.X, 1e-3) << C.Name;
        EXPECT_NEAR(Direction.Y, C.Expected.Y, 1e-3) << C.Name;
    }
    // The height of 5 is there to be ignored: the upward speed must equal the component's height
    // force, and X its horizontal force in the -X direction.
    Walls->LaunchWallJump(FVector(-1.0, 0.0, 5.0));
    EXPECT_EQ(Player->GetCharacterMovement()->Velocity,
              FVector(-Walls->WallJumpHorizontalForce, 0.0, Walls->WallJumpHeightForce))
        << "the direction's height is not used";
    // The launch itself starts the cooldown, without any wall jump state taking part.
    EXPECT_GT(Walls->WallJumpCooldown.Value, 0.0f);
}

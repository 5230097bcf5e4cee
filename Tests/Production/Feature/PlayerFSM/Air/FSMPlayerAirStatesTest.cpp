/*
 * Runs the player's airborne states in a small state machine graph and checks what they do to
 * velocity, gravity, collision, montages and player flags. A test usually fills the shared Data
 * asset, spawns a player with its own graph, sets its height or velocity, then fires a named event
 * and reads the active state instance. Time passes through the game fixture's ticks, so checks
 * made straight after an event see the effect of entering a state, and checks after a tick see its
 * update. Tests that loop over cases destroy each player before the next one is spawned.
 */
#include "../PlayerFSMTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/PlayerFSM/Air/FSMPlayerAirAttacks.h"
#include "Feature/PlayerFSM/Air/FSMPlayerFloatingState.h"
#include "Feature/PlayerFSM/Air/FSMPlayerJump.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMTransitionInstance.h"

#include <gtest/gtest.h>

namespace
{
// The air graph: from Start (a montage state) the events "Jump", "Air", "Plunge", "Float" and
// "Dive" enter the jump, the in-air attack, the plunge, the float and the dive. The jump has its
// falling-jump transition first; "Air" chains in-air attacks and leads there from Other; "End"
// takes the plunge to its end and "Other" leaves any of them for Other. From Start the plunge
// input transition and from Other the float transition wait.
class FSMPlayerAirStatesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    void TearDown() override
    {
        // Data and PlungeLoop put themselves on this list while the fixture is constructed, so it
        // is not empty even in tests that add nothing.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    // Builds a new graph class for each call and returns the player that runs it, or null if the
    // spawn failed, which callers must check. Template edits come before SpawnPlayer because they
    // belong to the class the player is made from.
    ARecordingPlayer* Spawn()
    {
        // The counter gives each graph class its own name: two calls in one test build
        // BP_AirGraph1 and BP_AirGraph2.
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_AirGraph%d"), ++Built),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const auto State = [&Builder](const TCHAR* Name, UClass* Class)
        { return Builder.AddState(Name, Builder.Root(), Class); };
        const FSMNodeHandle Start = State(TEXT("Start"), UFSMPlayerAnimMontageState::StaticClass());
        const FSMNodeHandle Jump = State(TEXT("Jump"), UFSMPlayerJump::StaticClass());
        const FSMNodeHandle Air = State(TEXT("Air"), UFSMPlayerInAirLightAttack::StaticClass());
        const FSMNodeHandle Other = State(TEXT("Other"), UFSMPlayerAnimMontageState::StaticClass());
        const FSMNodeHandle Plunge = State(TEXT("Plunge"), UFSMPlayerPlungeAttack::StaticClass());
        const FSMNodeHandle PlungeEnd = State(TEXT("PlungeEnd"), UFSMPlayerPlungeAttackEnd::StaticClass());
        const FSMNodeHandle Float = State(TEXT("Float"), UFSMPlayerFloatingState::StaticClass());
        const FSMNodeHandle Dive = State(TEXT("Dive"), UFSMPlayerDirectionPlungeAttackState::StaticClass());
        Builder.Entry(Start);
        // The pointer is copied to a local so that the lambda captures the asset itself and not
        // the fixture.
        UAnimMontageLoopWithPushBack* Loop = PlungeLoop;
        Builder.EditTemplate(Plunge, [Loop](USMNodeInstance& T)
                             { static_cast<UFSMPlayerPlungeAttack&>(T).PlungeMontage = Loop; });
        const auto OnEvent = [&Builder](FSMNodeHandle From, FSMNodeHandle To, const TCHAR* Name)
        { FPlayerFSMGame::AddEventTransition(Builder, From, To, Name); };
        // This transition leads from the jump back into the jump, so taking it enters the same
        // state a second time. It is added ahead of the jump's "Other" event.
        Builder.EditTemplate(
            Builder.AddTransition(Jump, Jump, 0, UFSMPlayerFallingJumpTransition::StaticClass()),
            [](USMNodeInstance& T)
            { static_cast<UFSMPlayerFallingJumpTransition&>(T).bAllowFullyCancel = true; });
        OnEvent(Start, Jump, TEXT("Jump"));
        Builder.AddTransition(Start, Plunge, 1, UFSMPlayerInputPlungeAttackInAir::StaticClass());
        OnEvent(Start, Air, TEXT("Air"));
        OnEvent(Start, Plunge, TEXT("Plunge"));
        OnEvent(Start, Float, TEXT("Float"));
        OnEvent(Start, Dive, TEXT("Dive"));
        OnEvent(Air, Air, TEXT("Air"));
        OnEvent(Other, Air, TEXT("Air"));
        Builder.AddTransition(Other, Float, 1, UFSMPlayerToFloatingState::StaticClass());
        OnEvent(Plunge, PlungeEnd, TEXT("End"));
        // Start is left out on purpose of this list: it is left by its own events above, and Other
        // is reached from the states under test.
        for (const FSMNodeHandle From : {Jump, Air, Plunge, PlungeEnd, Float, Dive})
        {
            OnEvent(From, Other, TEXT("Other"));
        }
        ARecordingPlayer* Player = Game.SpawnPlayer(Builder);
        if (Player)
        {
            // The players of one test share this asset, so a test that loops over cases overwrites
            // the montages left by the case before.
            Player->AnimationDataAsset = Data;
        }
        return Player;
    }

    // Puts the player Height above the floor, falling.
    static void Lift(ARecordingPlayer* Player, double Height)
    {
        // The actor's location is the centre of its capsule. With the half height added, Height is
        // the gap between the feet and the floor.
        const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        Player->SetActorLocation(FVector(0.0, 0.0, HalfHeight + Height));
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    }

    void Fire(ACharacterBase* Player, const TCHAR* Name) { Game.FireEvent(Player, Name); }
    // Gives null when the active state is of another class, so a null check on the result also
    // proves that the event led to the expected state.
    template <class T> static T* ActiveAs(const ACharacterBase* Player)
    {
        return Cast<T>(FPlayerFSMGame::ActiveState(Player));
    }
    // The active state's first outgoing transition of the class.
    template <class T> static T* Outgoing(const ACharacterBase* Player)
    {
        const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Player);
        TArray<USMTransitionInstance*> Transitions;
        if (State)
        {
            State->GetOutgoingTransitions(Transitions);
        }
        for (USMTransitionInstance* Transition : Transitions)
        {
            if (T* Typed = Cast<T>(Transition))
            {
                return Typed;
            }
        }
        return nullptr;
    }
    static UFSMPlayerStateMachineBase* MachineOf(const ACharacterBase* Player)
    {
        return Cast<UFSMPlayerStateMachineBase>(Player->GetStateMachineBase());
    }

    // The added "Loop" section ends the opening one: with a length of 1.0 and a start of 0.2 the
    // opening section plays for 0.2 s.
    UAnimMontage* MakeSectionedMontage(float Length, float SecondSectionStart)
    {
        UAnimMontage* Montage = Game.MakeMontage(Length);
        Montage->AddSection(FName(TEXT("Loop")), SecondSectionStart);
        return Montage;
    }

    // The order of these members matters, since they are initialised from top to bottom. Data and
    // PlungeLoop add themselves to Garbage, and PlungeLoop also asks Game for montages, so both
    // must stay below the members they use.
    FPlayerFSMGame Game;
    TArray<UObject*> Garbage;
    int32 Built = 0;
    UDAPlayerFSM* Data = [this]
    {
        UDAPlayerFSM* Asset = NewObject<UDAPlayerFSM>();
        Garbage.Add(Asset);
        return Asset;
    }();
    UAnimMontageLoopWithPushBack* PlungeLoop = [this]
    {
        UAnimMontageLoopWithPushBack* Asset = NewObject<UAnimMontageLoopWithPushBack>();
        Garbage.Add(Asset);
        Asset->Montage = Game.MakeMontage(1.0f);
        // The end part lasts 0.5 s; the plunge test waits 0.6 s for it to finish.
        Asset->EndMontage = Game.MakeMontage(0.5f);
        // The loop is set to end on landing. The plunge test keeps the player high in the air, so
        // there the switch to the end part must come from the state instead.
        Asset->EndTrigger = ELoopMontageEndTrigger::OnLanded;
        return Asset;
    }();
};
} // namespace

TEST_F(FSMPlayerAirStatesTest, JumpImpulseComesAfterTheStartSectionWithThePreBoostVelocity)
{
    struct Case
    {
        const char* Name;
        double StartSpeed;
    };
    const Case Cases[] = {{"standing", 0.0}, {"moving", 300.0}};
    for (const Case& C : Cases)
    {
        Data->AnimationAssets.JumpStartIdle = MakeSectionedMontage(1.0f, 0.2f);
        // Standing and moving starts share one montage, so the check that it is playing holds for
        // both cases.
        Data->AnimationAssets.JumpStartForward = Data->AnimationAssets.JumpStartIdle;
        Data->AnimationAssets.JumpEndIdle = Game.MakeMontage(0.3f);
        ARecordingPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        Game.Fixture().TickFrames(2);
        // The velocity is set after the settling frames and right before the event, because any
        // tick in between could change it.
        Player->GetCharacterMovement()->Velocity = FVector(C.StartSpeed, 0.0, 0.0);
        // Cleared so that the log checks below see only the lines of this jump and not those of
        // the earlier case.
        Game.Fixture().Log().Clear();
        Fire(Player, TEXT("Jump"));
        UFSMPlayerJump* Jump = ActiveAs<UFSMPlayerJump>(Player);
        ASSERT_NE(Jump, nullptr) << C.Name;
        EXPECT_TRUE(
            Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(Data->AnimationAssets.JumpStartIdle));
        EXPECT_FALSE(Jump->IsImpulseApplied()) << C.Name << ": not before the start section has played";
        EXPECT_TRUE(Player->IsJumping());
        // Read before any time passes, so this is the velocity the state set on entry and not yet
        // the one from the impulse.
        const FVector Boosted = Player->GetCharacterMovement()->Velocity;
        // This is exactly the length of the start section, 0.2 s, after which the impulse is due.
        Game.Fixture().AdvanceSeconds(0.2);
        ASSERT_TRUE(Jump->IsImpulseApplied()) << C.Name;
        const FVector Impulse = Player->GetCharacterMovement()->Velocity;
        if (C.StartSpeed == 0.0)
        {
            EXPECT_TRUE(Game.Fixture().Log().Contains(TEXT("jump impulse, velocity (0, 0, 0)")));
            EXPECT_EQ(Boosted.X, 0.0) << "no boost from standing";
        }
        else
        {
            EXPECT_GT(Boosted.X, 1000.0) << "the start boosts the velocity";
            EXPECT_GT(Boosted.Z, 0.0);
            EXPECT_FALSE(Game.Fixture().Log().Contains(TEXT("jump impulse, velocity (0, 0, 0)")));
            // The impulse goes back to the speed before the boost: 300 at the start, above 1000
            // while boosted, and then between 0 and 300. A range is used instead of an exact
            // value.
            EXPECT_LE(Impulse.X, C.StartSpeed) << "the impulse restores the pre-boost velocity";
            EXPECT_GT(Impulse.X, 0.0);
        }
        EXPECT_EQ(Player->GetCharacterMovement()->MovementMode, MOVE_Falling);
        // Ticks one frame at a time and stops as soon as the landing part begins, so the next
        // checks catch the landing montage while it still plays. The limit of 120 frames keeps a
        // jump that does not land from looping forever.
        for (int32 Frame = 0; Frame < 120 && !Jump->IsPlayingJumpEndAnimation(); ++Frame)
        {
            Game.Fixture().TickFrames(1);
        }
        ASSERT_TRUE(Jump->IsPlayingJumpEndAnimation()) << C.Name << ": landed";
        EXPECT_FALSE(Jump->IsAnimationEnded()) << "the landing montage plays";
        // The landing montage lasts 0.3 s, so 0.4 s is enough for it to finish.
        Game.Fixture().AdvanceSeconds(0.4);
        EXPECT_TRUE(Jump->IsJumpEnd());
        EXPECT_TRUE(Jump->IsAnimationEnded()) << C.Name << ": the landing montage ended";
        Fire(Player, TEXT("Other"));
        EXPECT_FALSE(Player->IsJumping());
        // The player is removed so that the next case does not share the spot with it.
        Player->Destroy();
    }
}

TEST_F(FSMPlayerAirStatesTest, OffALedgeTheJumpFallsAndAllowsOneFallingJumpInItsTime)
{
    struct Case
    {
        const char* Name;
        double PressAfter;
        int32 ExpectedJumps;
    };
    const Case Cases[] = {{"within 0.3 s", 0.1, 1}, {"too late", 0.4, 0}};
    for (const Case& C : Cases)
    {
        Data->AnimationAssets.JumpStartIdle = MakeSectionedMontage(1.0f, 0.1f);
        ARecordingPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        // High enough that the player is still in the air after the longest wait; landing would
        // end the falling phase the presses depend on.
        Lift(Player, 2000.0);
        // The permission lives on the state machine and not on the jump state, so it survives the
        // jump entering itself again. It has to be set before the jump begins.
        MachineOf(Player)->bCanFallingJump = true;
        Game.Fixture().Log().Clear();
        Fire(Player, TEXT("Jump"));
        UFSMPlayerJump* Jump = ActiveAs<UFSMPlayerJump>(Player);
        ASSERT_NE(Jump, nullptr);
        // The jump was entered with the player already falling, so it skips the rise and its start
        // montage and goes straight to the falling phase.
        EXPECT_TRUE(Jump->IsFallingPhase());
        EXPECT_FALSE(
            Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(Data->AnimationAssets.JumpStartIdle))
            << "no start montage off a ledge";
        Game.Fixture().AdvanceSeconds(C.PressAfter);
        // Two presses are made although at most one jump is expected. In the first case the first
        // press uses up the flag and the second must be refused, so the count stays at 1.
        for (int32 Press = 0; Press < 2; ++Press)
        {
            // Looked up again for each press, because the first press may have left and entered
            // the jump state in between.
            UFSMInputTransition* Again = Outgoing<UFSMPlayerFallingJumpTransition>(Player);
            ASSERT_NE(Again, nullptr);
            Again->OnTriggered(FInputActionInstance());
            // The press only triggers the transition; the machine needs a tick to take it.
            Game.Fixture().TickFrames(2);
        }
        EXPECT_EQ(Game.Fixture().Log().Count(TEXT("jump starts (falling jump")), C.ExpectedJumps) << C.Name;
        // When the press came too late no falling jump was made, so the flag must still be set.
        EXPECT_EQ(MachineOf(Player)->bCanFallingJump, C.ExpectedJumps == 0)
            << C.Name << ": a falling jump clears the machine's flag";
        Player->Destroy();
    }
}

TEST_F(FSMPlayerAirStatesTest, ABlockedHitInTheAirTurnsTheRiseIntoAFall)
{
    // The half-second start section keeps the jump in its rise: no time is advanced before the
    // hits are sent, so gravity cannot cause the fall.
    Data->AnimationAssets.JumpStartIdle = MakeSectionedMontage(1.0f, 0.5f);
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Fire(Player, TEXT("Jump"));
    UFSMPlayerJump* Jump = ActiveAs<UFSMPlayerJump>(Player);
    ASSERT_NE(Jump, nullptr);
    ASSERT_FALSE(Jump->IsFallingPhase());
    DamageResult Result;
    Result.Resolve = EDamageResolve::Hit;
    // The event is sent directly with an empty hit and empty damage, which leaves the resolve
    // value as the one thing that differs between the two broadcasts.
    Player->OnEventCharacterTakeDamage.Broadcast(FHitResult(), DamageProperty(), Result);
    EXPECT_FALSE(Jump->IsFallingPhase()) << "a plain hit changes nothing";
    Result.Resolve = EDamageResolve::Blocked;
    Player->OnEventCharacterTakeDamage.Broadcast(FHitResult(), DamageProperty(), Result);
    EXPECT_TRUE(Jump->IsFallingPhase());
}

TEST_F(FSMPlayerAirStatesTest, ALandingJustBeforeAnEdgeStopsThePlayerThere)
{
    struct Case
    {
        double X;
        bool bStopped;
    };
    // The floor ends at x = 2000; the guard probes 50 ahead.
    const Case Cases[] = {{1960.0, true}, {1800.0, false}};
    // At x 1960 the probe reaches 2010, past the edge at 2000, so the player is stopped. At 1800
    // it reaches 1850, which is still floor.
    for (const Case& C : Cases)
    {
        ARecordingPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        // A start 30 above the floor makes the landing come well within the half second that
        // follows.
        Player->SetActorLocation(FVector(C.X, 0.0, HalfHeight + 30.0));
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
        Fire(Player, TEXT("Jump"));
        UFSMPlayerJump* Jump = ActiveAs<UFSMPlayerJump>(Player);
        ASSERT_NE(Jump, nullptr);
        Game.Fixture().AdvanceSeconds(0.5);
        // Either sign of a landing is accepted, since the state may still be in its landing part
        // or already past it.
        ASSERT_TRUE(Jump->IsPlayingJumpEndAnimation() || Jump->IsJumpEnd()) << C.X;
        // Read while the jump is still the active state, before the "Other" event takes the player
        // out of it.
        EXPECT_EQ(Jump->IsFallProofing(), C.bStopped) << C.X;
        Fire(Player, TEXT("Other"));
        Player->Destroy();
    }
}

TEST_F(FSMPlayerAirStatesTest, InAirAttacksWalkTheListAndLandingEndsThem)
{
    // Five seconds is longer than the test runs, so an attack that ends does so through the state
    // and not because its montage ran out.
    UAnimMontage* First = Game.MakeMontage(5.0f);
    UAnimMontage* Second = Game.MakeMontage(5.0f);
    Data->AnimationAssets.InAirLightAttackAnimMontages = {First, Second};
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Lift(Player, 3000.0);
    UAnimInstancePlayerBase* AnimInstance = Player->GetAnimInstancePlayerBase();
    // Kept from before the first attack, to check at the end that leaving the state puts the mode
    // back.
    const ERootMotionMode::Type Before = AnimInstance->RootMotionMode;
    const char* Steps[] = {"Air", "Air", "Air", "Other", "Air"};
    // With two montages the index runs 0, 1 and wraps to 0. The next would be 1, but the step
    // through Other starts the list again, so the last attack is at 0 too. The -1 marks the step
    // into Other, where no attack is active.
    const int32 Expected[] = {0, 1, 0, -1, 0};
    for (int32 Step = 0; Step < 5; ++Step)
    {
        // The step names are plain char strings, so each is converted to an FString. The temporary
        // lives until the call returns.
        Fire(Player, *FString(Steps[Step]));
        if (Expected[Step] < 0)
        {
            continue;
        }
        UFSMPlayerInAirLightAttack* Attack = ActiveAs<UFSMPlayerInAirLightAttack>(Player);
        ASSERT_NE(Attack, nullptr) << "step " << Step;
        EXPECT_EQ(Attack->GetMontageIndex(), Expected[Step]) << "step " << Step;
        EXPECT_TRUE(AnimInstance->Montage_IsPlaying(Expected[Step] == 0 ? First : Second)) << "step " << Step;
        EXPECT_EQ(AnimInstance->RootMotionMode, ERootMotionMode::IgnoreRootMotion);
    }
    UFSMPlayerInAirLightAttack* Attack = ActiveAs<UFSMPlayerInAirLightAttack>(Player);
    ASSERT_NE(Attack, nullptr);
    EXPECT_FALSE(Attack->IsAnimationEnded());
    Lift(Player, 0.0);
    // Must follow Lift, which sets falling mode. In the other order the player would be on the
    // floor but still count as falling, and the attack would not end.
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
    Game.Fixture().TickFrames(1);
    EXPECT_TRUE(Attack->IsAnimationEnded()) << "landing ends the air attack";
    Fire(Player, TEXT("Other"));
    EXPECT_EQ(AnimInstance->RootMotionMode, Before);
    // The last attack had index 0, so First is the montage that leaving the state must have
    // stopped.
    EXPECT_FALSE(AnimInstance->Montage_IsPlaying(First));
}

TEST_F(FSMPlayerAirStatesTest, ThePlungeInputArmsOnlyWithinThePlungeHeight)
{
    struct Case
    {
        double Height;
        bool bArms;
    };
    // One height below the allowed range, one above it and one inside. The one that arms comes
    // last, because all three use the same transition object and an earlier success could colour
    // the later checks for false.
    const Case Cases[] = {{100.0, false}, {6000.0, false}, {1000.0, true}};
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    UFSMPlayerInputPlungeAttackInAir* Arm = Outgoing<UFSMPlayerInputPlungeAttackInAir>(Player);
    ASSERT_NE(Arm, nullptr);
    // Start is active from the spawn on, and its waiting plunge input transition accounts for the
    // count of 1.
    EXPECT_EQ(Player->AirAttackCount, 1) << "the player measures its height for the transition";
    for (const Case& C : Cases)
    {
        Lift(Player, C.Height);
        // No frame passes between the lift and the press, so the decision must use the player's
        // present height and not one stored by an earlier tick.
        Arm->OnTriggerred(FInputActionInstance());
        EXPECT_EQ(Arm->IsTriggered(), C.bArms) << C.Height;
    }
}

TEST_F(FSMPlayerAirStatesTest, ThePlungeLoopSurvivesOnlyIntoThePlungeEndAndTheBodyIsRestored)
{
    struct Case
    {
        const TCHAR* Exit;
        bool bLoopRuns;
    };
    const Case Cases[] = {{TEXT("End"), true}, {TEXT("Other"), false}};
    for (const Case& C : Cases)
    {
        ARecordingPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        Lift(Player, 3000.0);
        UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
        // Taken before the plunge starts, as the value that every exit has to restore.
        const float Gravity = Movement->GravityScale;
        Fire(Player, TEXT("Plunge"));
        ASSERT_NE(ActiveAs<UFSMPlayerPlungeAttack>(Player), nullptr);
        EXPECT_TRUE(Player->IsPlayingLoopMontage());
        // The collision profile is swapped for the time of the plunge and checked again after the
        // exit, on both ways out.
        EXPECT_EQ(Player->GetCapsuleComponent()->GetCollisionProfileName(),
                  FName(TEXT("PlayerDodgeProfile")));
        // The gravity is disturbed in the middle of the plunge. Without this the check after the
        // exit could pass even if leaving the state restored nothing.
        Movement->GravityScale = 4.0f;
        Fire(Player, C.Exit);
        EXPECT_EQ(Movement->GravityScale, Gravity);
        EXPECT_EQ(Player->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("PlayerProfile")));
        if (C.bLoopRuns)
        {
            UFSMPlayerPlungeAttackEnd* End = ActiveAs<UFSMPlayerPlungeAttackEnd>(Player);
            ASSERT_NE(End, nullptr);
            // The player is still far above the floor, so the landing trigger cannot have caused
            // the switch to the end montage.
            EXPECT_TRUE(Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(PlungeLoop->EndMontage))
                << "the end state switched the loop to its end part";
            // The end montage lasts 0.5 s, so it has finished by now and the end state must report
            // it.
            Game.Fixture().AdvanceSeconds(0.6);
            EXPECT_TRUE(End->IsAnimationEnded());
        }
        else
        {
            EXPECT_FALSE(Player->IsPlayingLoopMontage()) << "any other exit stops the loop";
        }
        Player->Destroy();
    }
}

TEST_F(FSMPlayerAirStatesTest, TheDiveGoesFortyFiveDegreesBelowTheFacingAtSpeedTimesFrameTime)
{
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Lift(Player, 3000.0);
    Player->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    Fire(Player, TEXT("Dive"));
    ASSERT_NE(ActiveAs<UFSMPlayerDirectionPlungeAttackState>(Player), nullptr);
    // With movement disabled the component does not apply gravity or braking, so the velocity read
    // after the tick is the one the dive set.
    Player->GetCharacterMovement()->DisableMovement();
    Game.Fixture().Tick(0.02);
    const FVector Velocity = Player->GetCharacterMovement()->Velocity;
    // The speed is scaled by the frame time: 5000 * 0.02 = 100. At 45 degrees down with a yaw of
    // 90 that is about (0, 70.7, -70.7).
    EXPECT_NEAR(Velocity.Size(), 5000.0 * 0.02, 1e-3);
    EXPECT_NEAR(Velocity.Rotation().Pitch, -45.0, 1e-3);
    EXPECT_NEAR(Velocity.Rotation().Yaw, 90.0, 1e-3);
    EXPECT_TRUE(
        Player->IsNotifyCharacterActive(static_cast<int32>(EPlayerNotifyType::PreventDesiredMovement)));
    Fire(Player, TEXT("Other"));
    // The block on desired movement must go with the dive, or the player could no longer be
    // steered after leaving it.
    EXPECT_FALSE(
        Player->IsNotifyCharacterActive(static_cast<int32>(EPlayerNotifyType::PreventDesiredMovement)));
}

TEST_F(FSMPlayerAirStatesTest, FloatingCapsTheSpeedsAndItsCooldownRefusesANewFloat)
{
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Lift(Player, 3000.0);
    UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    // Gravity scale and air control are both changed by the float, so both are kept here for the
    // check after it.
    const float Gravity = Movement->GravityScale;
    const float AirControl = Movement->AirControl;
    // Chosen far above both limits, so the horizontal cap and the fall cap each have something to
    // cut.
    Movement->Velocity = FVector(5000.0, 0.0, -5000.0);
    Fire(Player, TEXT("Float"));
    UFSMPlayerFloatingState* Float = ActiveAs<UFSMPlayerFloatingState>(Player);
    ASSERT_NE(Float, nullptr);
    EXPECT_TRUE(Player->IsFloating());
    EXPECT_FLOAT_EQ(Movement->GravityScale, 0.3f);
    EXPECT_EQ(Movement->AirControl, 0.0f);
    Game.Fixture().TickFrames(3);
    const FVector Velocity = Movement->Velocity;
    EXPECT_NEAR(FVector(Velocity.X, Velocity.Y, 0.0).Size(), Movement->MaxWalkSpeed, 1.0)
        << "no input: the horizontal speed is kept at the walk speed";
    // Both sides are negative, so this says the player falls no faster than the limit. GetGravityZ
    // already includes the gravity scale: with a world gravity of -980 it is -980 * 0.3 = -294,
    // and the extra tenth allows falls down to about -323.
    EXPECT_GE(Velocity.Z, Movement->GetGravityZ() * 1.1) << "the fall is one second of the scaled gravity";
    Fire(Player, TEXT("Other"));
    EXPECT_FALSE(Player->IsFloating());
    EXPECT_EQ(Movement->GravityScale, Gravity);
    EXPECT_EQ(Movement->AirControl, AirControl);
    // The player is now in Other, whose outgoing float transition answers whether a new float is
    // allowed.
    UFSMPlayerCanFloating* Again = Outgoing<UFSMPlayerToFloatingState>(Player);
    ASSERT_NE(Again, nullptr);
    Movement->Velocity = FVector(0.0, 0.0, -10.0);
    EXPECT_FALSE(Again->CanFloat()) << "within the cooldown";
    Game.Fixture().AdvanceSeconds(0.35);
    // Set a second time because the player kept falling during the wait. Both questions are asked
    // at the same velocity, so the elapsed time is what changes the answer.
    Movement->Velocity = FVector(0.0, 0.0, -10.0);
    EXPECT_TRUE(Again->CanFloat()) << "after the cooldown";
}

TEST_F(FSMPlayerAirStatesTest, AirGuardGoesDownAfterItsDelayAndReactionsReturnToTheHold)
{
    struct Case
    {
        const char* Name;
        float Delay;
        double Wait;
        EFSMPlayerStateType Expected;
    };
    // After the release the guard holds for the delay: at 0.05 s of 0.1 s it is still up, at 0.12
    // s it is down. With a delay of 0 it must be down without waiting.
    const Case Cases[] = {{"before the delay", 0.1f, 0.05, EFSMPlayerStateType::Guarding},
                          {"after the delay", 0.1f, 0.12, EFSMPlayerStateType::Idle},
                          {"no delay", 0.0f, 0.0, EFSMPlayerStateType::Idle}};
    for (const Case& C : Cases)
    {
        ARecordingPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        // Set for each case before the float is entered and before the release that uses it.
        Player->IronGuardProperties.GuardDownDelayAfterActionReleased = C.Delay;
        Lift(Player, 3000.0);
        Fire(Player, TEXT("Float"));
        UFSMPlayerFloatingState* Float = ActiveAs<UFSMPlayerFloatingState>(Player);
        ASSERT_NE(Float, nullptr);
        // The input handlers are called on the state directly, so no input has to be mapped or
        // pressed.
        Float->OnInputActionStarted(FInputActionInstance());
        EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Guarding) << C.Name;
        Float->OnInputActionReleased(FInputActionInstance());
        Game.Fixture().AdvanceSeconds(C.Wait);
        EXPECT_EQ(Player->GetCurrentStateType(), C.Expected) << C.Name;
        Player->Destroy();
    }
    // The second half looks at the end of a reaction instead of a key release, with a new player
    // that has no guard timer running.
    ARecordingPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Lift(Player, 3000.0);
    Fire(Player, TEXT("Float"));
    UFSMPlayerFloatingState* Float = ActiveAs<UFSMPlayerFloatingState>(Player);
    ASSERT_NE(Float, nullptr);
    for (const bool bHeld : {true, false})
    {
        Player->SetCurrentStateType(EFSMPlayerStateType::Blocking);
        // A hold time of 0 stands for a guard that is still held and -1 for one that is not. The
        // same end of animation leads to Guarding in the first case and to Idle in the second.
        Player->DefendHoldTime = bHeld ? 0.0f : -1.0f;
        // Called by hand with no montage and not interrupted, so the state type set above is the
        // only sign of a reaction.
        Float->OnAnimationEnded(nullptr, false);
        EXPECT_EQ(Player->GetCurrentStateType(),
                  bHeld ? EFSMPlayerStateType::Guarding : EFSMPlayerStateType::Idle);
    }
}

TEST_F(FSMPlayerAirStatesTest, ASuperGlidingDeflectPushesAlongTheNegatedProjectileNormalElseBackward)
{
    struct Case
    {
        const char* Name;
        bool bProjectile;
        FVector ImpactNormal;
        FVector Push;
    };
    // The projectile normal (0, 3, 5) loses its height to become (0, 3, 0), is brought to unit
    // length as (0, 1, 0) and then negated to (0, -1, 0). The melee case has no normal, and the
    // player faces positive X, so backward is (-1, 0, 0).
    const Case Cases[] = {
        {"melee: backward", false, FVector::ZeroVector, FVector(-1.0, 0.0, 0.0)},
        {"projectile: against its flat normal", true, FVector(0.0, 3.0, 5.0), FVector(0.0, -1.0, 0.0)}};
    AnimationDeflect Deflect;
    Deflect.NormalDeflectMontage.AnimationMontage = Game.MakeMontage(1.0f);
    Deflect.NormalDeflectMontage.bIsOverridePushBackDistance = true;
    Deflect.NormalDeflectMontage.PushBackVelocity.PushBackDistance = 300.0f;
    // The same deflect is entered for all three directions and in both maps, so the test does not
    // depend on which side the hit is sorted to.
    for (const EHitDirection Direction :
         {EHitDirection::None, EHitDirection::FrontLeft, EHitDirection::FrontRight})
    {
        Data->AnimationAssets.DeflectSuperGlidingMontages.Add(Direction, Deflect);
        Data->AnimationAssets.DeflectProjectileSuperGlidingMontages.Add(Direction, Deflect);
    }
    for (const Case& C : Cases)
    {
        ARecordingPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        Lift(Player, 3000.0);
        ACharacterAIBase* Enemy = Game.Fixture().World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        // In front of the player and at about its height, so a push along negative X in the melee
        // case leads away from the enemy.
        Enemy->SetActorLocation(FVector(200.0, 0.0, 3000.0));
        Enemy->GuardPoint.SetMaxValue(1000.0f);
        Enemy->GuardPoint.SetValue(1000.0f);
        // Switched on before the float is entered and off again before the player is destroyed.
        Player->EnableSuperGliding();
        Fire(Player, TEXT("Float"));
        ASSERT_NE(ActiveAs<UFSMPlayerFloatingState>(Player), nullptr);
        // Restarted right before the hit, with no tick in between, so the guard counts as just
        // raised and the hit resolves as a deflect.
        Player->RestartDefendHoldTime();
        const FVector Before = Player->GetActorLocation();
        FHitResult Where;
        Where.ImpactNormal = C.ImpactNormal;
        DamageProperty Damage;
        Damage.DamageOwner = Enemy;
        Damage.bIsProjectileAttack = C.bProjectile;
        DamageResult Result;
        Player->GetHit(Where, Damage, Result);
        // An assertion and not a mere expectation, because the state, montage and push below mean
        // nothing unless the hit was deflected.
        ASSERT_EQ(Result.Resolve, EDamageResolve::Deflected) << C.Name;
        EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Deflecting) << C.Name;
        EXPECT_TRUE(Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(
            Deflect.NormalDeflectMontage.AnimationMontage));
        Game.Fixture().AdvanceSeconds(0.3);
        const FVector Moved = Player->GetActorLocation() - Before;
        // The height is dropped because the player also sinks during the 0.3 s. The product is the
        // distance covered along the expected direction: a move of (-50, 0) against (-1, 0) gives
        // 50, while a push the wrong way would be negative.
        EXPECT_GT(FVector::DotProduct(FVector(Moved.X, Moved.Y, 0.0), C.Push), 10.0) << C.Name;
        Player->DisableSuperGliding();
        Player->Destroy();
        Enemy->Destroy();
    }
}

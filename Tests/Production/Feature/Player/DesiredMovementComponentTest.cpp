/*
 * Drives the player's desired-movement component by hand and checks where the actor and the
 * desired rotation end up facing. The fixture starts a game, spawns a player and brings camera,
 * actor, desired direction and speed to a zero state; a test then gives input with Push, steps the
 * component with Tick and compares Yaw. The tests do not advance the world themselves, so loops
 * whose rounds can turn the actor reset its rotation first.
 */
#include "Feature/Player/DesiredMovementComponent.h"

#include "Engine/EngineBaseTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Input/PlayerInputTestSupport.h"
#include "Math/UnrealMathUtility.h"

#include <gtest/gtest.h>

namespace
{
// The expected angles depend on this step: at turn rate 20 one frame covers 20 / 60 = 1/3 of the
// angle.
constexpr float Frame = 1.0f / 60.0f;

class DesiredMovementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Player = Game.SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Desired = Player->GetDesiredMovementComponent();
        ASSERT_NE(Desired, nullptr);
        Game.Controller()->SetControlRotation(FRotator::ZeroRotator);
        Player->SetActorRotation(FRotator::ZeroRotator);
        Desired->ForceSetDesiredMovementToForwardVector();
        SetSpeed(0.0);
        Desired->OnDesiredBreakStarted.AddLambda([this] { ++BreaksStarted; });
    }
    // Input at Degrees from the camera's forward (right is positive), full size.
    void Push(double Degrees)
    {
        // X is the forward part and Y the right part: 0 gives (1, 0), 90 gives (0, 1), 180 gives
        // (-1, 0).
        const double Radians = FMath::DegreesToRadians(Degrees);
        Player->SetInputMovement(FVector2D(FMath::Cos(Radians), FMath::Sin(Radians)));
    }
    void SetSpeed(double Speed) { Player->GetCharacterMovement()->Velocity = FVector(Speed, 0.0, 0.0); }
    void Tick(int32 Frames = 1)
    {
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            Desired->TickComponent(Frame, LEVELTICK_All, nullptr);
        }
    }
    double Yaw() const { return Player->GetActorRotation().Yaw; }

    FPlayerInputGame Game;
    ACharacterPlayerBase* Player = nullptr;
    UDesiredMovementComponent* Desired = nullptr;
    int32 BreaksStarted = 0;
};
} // namespace

// Each case starts at yaw 0, pushes to 90 and runs a single frame; that one frame tells a snap
// (90) from a rated turn (30) and a blocked one (0).
TEST_F(DesiredMovementTest, LockedOnFacesAtOnceOtherwiseTurnsAtTheRotationRate)
{
    struct Case
    {
        const char* Name;
        bool bLocked;
        bool bSoftLock;
        bool bPrevent;
        double ExpectedYaw;
    };
    // One frame at rate 20 covers a third of the 90 degrees.
    const Case Cases[] = {
        {"free", false, false, false, 30.0},
        {"locked", true, false, false, 90.0},
        {"soft lock", false, true, false, 90.0},
        {"rotation prevented", true, false, true, 0.0},
    };
    const int32 Prevent = static_cast<int32>(EPlayerNotifyType::PreventDesiredMovement);
    // Far behind the player: a lock target that does not pull the facing (not strafing).
    AActor* Target = Game.SpawnPlayer(false);
    ASSERT_NE(Target, nullptr);
    for (const Case& C : Cases)
    {
        Player->SetActorRotation(FRotator::ZeroRotator);
        Player->LockTargetComp->SetLockingTarget(C.bLocked ? Target : nullptr);
        // Out of combat mode: locked on without strafing.
        Player->PlayerActionMode = EPlayerActionMode::Normal;
        if (C.bSoftLock)
        {
            Player->SoftLockPlayerComp->BeginSoftLockWindow(SoftLockWindowSettings());
        }
        if (C.bPrevent)
        {
            // Has to be raised before the tick it should block; it is lowered again below in every
            // round, raised or not.
            Player->RaiseNotifyCharacter(Prevent);
        }
        Push(90.0);
        Tick();
        EXPECT_NEAR(Yaw(), C.ExpectedYaw, 1e-3) << C.Name;
        EXPECT_NEAR(Desired->GetDesiredMovementRotation().Yaw, 90.0, 1e-3)
            << C.Name << ": the fields still update";
        Player->LowerNotifyCharacter(Prevent);
        if (C.bSoftLock)
        {
            Player->SoftLockPlayerComp->EndSoftLockWindow();
        }
    }
    Player->LockTargetComp->SetLockingTarget(nullptr);
}

TEST_F(DesiredMovementTest, StrafingFacesTheTargetOrTheCamera)
{
    AActor* Target = Game.SpawnPlayer(false);
    ASSERT_NE(Target, nullptr);
    // Seen from the player at the origin, Y = -500 lies at yaw -90. The input points to 0, so the
    // facing cannot come from it, and one frame is enough to get there.
    Target->SetActorLocation(FVector(0.0, -500.0, 0.0));
    // Locked on in combat mode the player strafes around its target.
    Player->PlayerActionMode = EPlayerActionMode::Combat;
    Player->LockTargetComp->SetLockingTarget(Target);
    ASSERT_TRUE(Player->ShouldStrafe());
    Push(0.0);
    Tick();
    EXPECT_NEAR(Yaw(), -90.0, 1e-3);
    // Locked on a character that stands for its additional soft-lock actors, without a soft-lock
    // target: no strafe target.
    Cast<ACharacterBase>(Target)->bUseAdditionalSoftLockActorsAsLockTarget = true;
    ASSERT_TRUE(Player->ShouldStrafe());
    ASSERT_EQ(Player->GetStrafeTarget(), nullptr);
    Game.Controller()->SetControlRotation(FRotator(0.0, 45.0, 0.0));
    Tick();
    EXPECT_NEAR(Yaw(), 45.0, 1e-3) << "without a target: the camera's yaw";
    Player->LockTargetComp->SetLockingTarget(nullptr);
}

// Pushing against the motion starts a break at speed 700 but not at 500, so the limit lies between
// them. A break shows in three ways: the flag, one broadcast, and an actor that does not turn in
// that frame.
TEST_F(DesiredMovementTest, ReversalAtSpeedBreaksAndHoldsTheTurn)
{
    struct Case
    {
        double Speed;
        bool bBreak;
    };
    for (const Case C : {Case{700.0, true}, Case{500.0, false}})
    {
        Player->SetActorRotation(FRotator::ZeroRotator);
        Desired->ForceSetDesiredMovementToForwardVector();
        SetSpeed(0.0);
        Push(0.0);
        // One second of forward input at zero speed comes before the reversal; the counter is
        // cleared after it, so that just the reversal's own break is counted.
        Tick(60);
        BreaksStarted = 0;
        SetSpeed(C.Speed);
        Push(180.0);
        Tick();
        EXPECT_EQ(Desired->GetIsBreak(), C.bBreak) << C.Speed;
        EXPECT_EQ(BreaksStarted, C.bBreak ? 1 : 0) << C.Speed;
        EXPECT_EQ(Yaw() == 0.0, C.bBreak) << C.Speed << ": a break holds the turn, yaw " << Yaw();
    }
}

// With the notify raised, 175 and -175 lie 5 degrees from straight back and break, while 169 lies
// 11 degrees off and does not.
TEST_F(DesiredMovementTest, OppositeDirectionNotifyBreaksStrictlyInsideTheOffset)
{
    Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::BreakStopOnOppositESimpleDirection));
    SetSpeed(700.0);
    struct Case
    {
        double Degrees;
        bool bBreak;
    };
    for (const Case C : {Case{175.0, true}, Case{169.0, false}, Case{-175.0, true}})
    {
        Player->SetActorRotation(FRotator::ZeroRotator);
        Push(C.Degrees);
        Tick();
        EXPECT_EQ(Desired->GetIsBreak(), C.bBreak) << C.Degrees;
        if (C.bBreak)
        {
            EXPECT_NEAR(Desired->GetDesiredMovementRotation().Yaw, 0.0, 1e-6)
                << "the break faces the current forward again";
        }
    }
}

// 45 lies midway between forward and right and answers Right; -135 lies midway between backward
// and left and answers Left. 30 is nearer to forward.
TEST_F(DesiredMovementTest, DirectionAsEnumTiesGoSideways)
{
    struct Case
    {
        double Degrees;
        ESimpleDirection Expected;
    };
    const Case Cases[] = {
        {45.0, ESimpleDirection::Right},     {0.0, ESimpleDirection::Forward},
        {180.0, ESimpleDirection::Backward}, {-90.0, ESimpleDirection::Left},
        {-135.0, ESimpleDirection::Left},    {30.0, ESimpleDirection::Forward},
    };
    for (const Case& C : Cases)
    {
        Push(C.Degrees);
        Desired->CalculateDesiredMovementDirection();
        EXPECT_EQ(Desired->GetDesiredMovementDirectionAsEnum(), C.Expected) << C.Degrees;
    }
    Player->SetInputMovement(FVector2D(0.0, 0.0));
    // No recalculation runs after the input is cleared, so both getters have to answer for the
    // zero input by themselves.
    EXPECT_EQ(Desired->GetDesiredMovementDirectionAsEnum(), ESimpleDirection::None);
    EXPECT_EQ(Desired->GetDesiredMovementDirection(), FVector::ZeroVector);
}

TEST_F(DesiredMovementTest, WithoutInputNothingChanges)
{
    // One frame leaves the actor part of the way to 90, so a turn that went on without input would
    // show in the ten frames below.
    Push(90.0);
    Tick();
    const FRotator Rotation = Player->GetActorRotation();
    const FRotator DesiredRotation = Desired->GetDesiredMovementRotation();
    Player->SetInputMovement(FVector2D(0.0, 0.0));
    Tick(10);
    EXPECT_EQ(Player->GetActorRotation(), Rotation);
    EXPECT_EQ(Desired->GetDesiredMovementRotation(), DesiredRotation);
    Desired->ForceSetDesiredMovementByGivingDirection(FVector(-1.0, 0.0, 0.0));
    // Straight back can read as 180 or -180, hence the absolute value. No tick runs in between:
    // the forced call itself turns the actor.
    EXPECT_NEAR(FMath::Abs(Yaw()), 180.0, 1e-3) << "a forced direction turns at once";
}

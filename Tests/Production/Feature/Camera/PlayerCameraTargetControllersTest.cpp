// The lock-target, auto-target, include-target and look-at-actor controllers on a character that
// owns the camera like the player, driven by the engine loop's frames.
#include "Feature/Camera/Controller/PlayerCameraControllerAutoTarget.h"
#include "Feature/Camera/Controller/PlayerCameraControllerIncludeTarget.h"
#include "Feature/Camera/Controller/PlayerCameraControllerLockTarget.h"
#include "Feature/Camera/Controller/PlayerCameraControllerLookAtActor.h"

#include "Camera/CameraComponent.h"
#include "Camera/SpringArmComponent.h"
#include "Data/CurveFloat.h"
#include "UObject/UObjectGlobals.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "GameFramework/PlayerController.h"
#include "Math/RotationMatrix.h"
#include "PlayerCameraTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Used for degrees and centimetres alike; it absorbs rounding in the rotation and vector maths.
constexpr double Tolerance = 1e-3;

// Normalizing brings the angle into the range above -180 up to 180, so a yaw held as 290 reads as
// -70 and can be compared with the signed values in the tests.
double Yaw(const APlayerController* Controller)
{
    return FRotator::NormalizeAxis(Controller->GetControlRotation().Yaw);
}

// Pitch needs the same treatment: a downward view held as 345 reads as -15.
double Pitch(const APlayerController* Controller)
{
    return FRotator::NormalizeAxis(Controller->GetControlRotation().Pitch);
}

class PlayerCameraTargetTest : public PlayerCameraTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines after it already work through Camera().
        PlayerCameraTest::SetUp();
        // Jumping speeds and no offsets: one frame shows where the pull goes.
        PlayerCameraParams& Lock = Camera()->BaseLockTargetCameraParams;
        // An interpolation speed of 0 means the pull covers the whole way in one frame. With a
        // positive speed, the tests that tick once would see only part of the turn.
        Lock.AngleSoftLimit.AngleInterpSpeed = 0.0f;
        Lock.AngleSoftLimit.bAllowCameraMove = true;
        Lock.SpringArmLength.Length = 100.0f;
        // The wanted arm length is the base length plus the distance times this factor: a target
        // 600 away gives 100 + 0.5 x 600 = 400.
        Lock.SpringArmLength.LengthDistanceMultiplier = 0.5f;
    }

    // A target at Distance from the arm, Yaw degrees round and Height above it.
    AActor* TargetAt(double Distance, double TargetYaw, double Height = 0.0)
    {
        // The arm's position is read at the moment of the call. Distance is measured horizontally
        // and Height is added afterwards, so a target with a height is farther away in space than
        // Distance.
        const FVector Arm = Owner->Arm->GetComponentLocation();
        return SpawnMarker(Arm + FRotator(0.0, TargetYaw, 0.0).Vector() * Distance + FVector(0.0, 0.0, Height));
    }

    // Sets the target and the starting view, then runs one frame so the controllers react. Calling
    // it again swaps the target without a frame in between that has none, so the camera treats it
    // as the same lock-on; a test that needs a new one must clear LockTarget and tick first.
    void Lock(AActor* Target, const FRotator& Start = FRotator::ZeroRotator)
    {
        Owner->LockTarget = Target;
        Controller->SetControlRotation(Start);
        Game.TickFrames(1);
    }
};

TEST_F(PlayerCameraTargetTest, TheLockOnPullStopsAtTheNearerEdgeOfItsConeAndBand)
{
    struct FCase
    {
        const char* Name;
        float AngleYaw;
        float PitchMin;
        float PitchMax;
        double TargetYaw;
        FRotator Start;
        double ExpectedYaw;
        double ExpectedPitch;
    };
    // The yaw cone reaches AngleYaw to either side of the target, and the view moves only to its
    // nearer edge: for a target at 60 that is 60 - 30 = 30, for one at -100 it is -100 + 30 = -70.
    // Pitch is held in a fixed band instead, so with -20 to -10 a start of 0 ends at -10, a start
    // of -30 at -20, and -12 is left alone.
    const FCase Cases[] = {
        {"a cone of 0 snaps onto the target", 0.0f, 0.0f, 0.0f, 45.0, FRotator::ZeroRotator, 45.0, 0.0},
        {"inside a cone of 30 the yaw stays", 30.0f, 0.0f, 0.0f, 25.0, FRotator::ZeroRotator, 0.0, 0.0},
        {"outside it the nearer edge", 30.0f, 0.0f, 0.0f, 60.0, FRotator::ZeroRotator, 30.0, 0.0},
        {"the other side's edge", 30.0f, 0.0f, 0.0f, -100.0, FRotator::ZeroRotator, -70.0, 0.0},
        {"above the band down to its top", 0.0f, -20.0f, -10.0f, 0.0, FRotator::ZeroRotator, 0.0, -10.0},
        {"below the band up to its bottom", 0.0f, -20.0f, -10.0f, 0.0, FRotator(-30.0, 0.0, 0.0), 0.0, -20.0},
        {"inside the band the pitch stays", 0.0f, -20.0f, -10.0f, 0.0, FRotator(-12.0, 0.0, 0.0), 0.0, -12.0},
    };
    for (const FCase& Case : Cases)
    {
        // The limits are written before Lock, whose single frame uses them. The cases share one
        // camera, and the start rotation passed to Lock clears what the previous case left.
        PlayerCameraParamsAngleSoftLimit& Limit = Camera()->BaseLockTargetCameraParams.AngleSoftLimit;
        Limit.AngleYaw = Case.AngleYaw;
        Limit.AnglePitchMin = Case.PitchMin;
        Limit.AnglePitchMax = Case.PitchMax;
        Lock(TargetAt(600.0, Case.TargetYaw), Case.Start);
        EXPECT_EQ(Camera()->CameraMode, EPlayerCameraMode::LockTarget) << Case.Name;
        EXPECT_NEAR(Yaw(Controller), Case.ExpectedYaw, Tolerance) << Case.Name;
        EXPECT_NEAR(Pitch(Controller), Case.ExpectedPitch, Tolerance) << Case.Name;
    }
}

TEST_F(PlayerCameraTargetTest, TheFramingTakesDistanceSideAndJumpsUnlessFrozen)
{
    PlayerCameraParams& Params = Camera()->BaseLockTargetCameraParams;
    Params.LeftRightOffset.Offset = 50.0f;
    Params.LeftRightOffset.bIsDynamic = true;
    Params.SpringArmLength.LengthJumpingOffset = 40.0f;
    // A reference to the live state, so the checks after each Lock read that frame's values.
    const PlayerCameraState& State = Camera()->CameraState;

    // On the right of the view: the side is +1 and the offset stays right.
    Lock(TargetAt(600.0, 30.0));
    EXPECT_NEAR(State.TargetDistance, 600.0, Tolerance);
    EXPECT_FLOAT_EQ(State.TargetSideSign, 1.0f);
    EXPECT_NEAR(State.DesiredArmLength, 400.0, Tolerance);
    EXPECT_NEAR(State.DesiredLeftRightOffset, 50.0, Tolerance);
    // The look direction passes the target by twice the side offset, on the far side of it.
    const FVector Flat = FRotator(0.0, 30.0, 0.0).Vector();
    // At yaw 0 the second vector points along +Y, the right-hand side, so subtracting it moves the
    // aim point 100 to the left of the target, twice the offset of 50. The direction turns by
    // atan(100 / 600), about 9.5 degrees, from 30 to roughly 20.5.
    const FVector Expected = (Flat * 600.0 - FVector(-Flat.Y, Flat.X, 0.0) * 100.0).GetSafeNormal();
    EXPECT_TRUE(State.LookDirection.Equals(Expected, 1e-6));

    // On the left (the view still faces +X): the dynamic offset flips.
    Lock(TargetAt(600.0, -30.0));
    EXPECT_FLOAT_EQ(State.TargetSideSign, -1.0f);
    EXPECT_NEAR(State.DesiredLeftRightOffset, -50.0, Tolerance);

    // Jumping adds its offset.
    Owner->bJumping = true;
    // The jumping offset comes on top of the distance term: 100 + 300 + 40 = 440.
    Lock(TargetAt(600.0, 0.0));
    EXPECT_NEAR(State.DesiredArmLength, 440.0, Tolerance);

    // Frozen: the distance and side of the frame it began keep, and the jump adds nothing.
    Params.TargetTracking.bFreezeFraming = true;
    // The freeze takes hold in this frame, with the target 600 away. Straight ahead counts as the
    // right side, so the side kept is +1.
    Lock(TargetAt(600.0, 0.0));
    EXPECT_TRUE(State.bFramingFrozen);
    // Without the freeze this target would give a distance of 1000, side -1 and, with the jump
    // still on, an arm of 100 + 500 + 40 = 640. The frozen values stay at 600, +1 and 400.
    Lock(TargetAt(1000.0, -60.0));
    EXPECT_NEAR(State.TargetDistance, 600.0, Tolerance);
    EXPECT_FLOAT_EQ(State.TargetSideSign, 1.0f);
    EXPECT_NEAR(State.DesiredArmLength, 400.0, Tolerance);
    EXPECT_NEAR(State.DesiredLeftRightOffset, 50.0, Tolerance);

    // A new lock-on ends the freeze.
    Owner->LockTarget = nullptr;
    // This frame without a target is what ends the lock-on. The freeze option is still set, so the
    // next lock-on freezes again, but with its own distance of 1000.
    Game.TickFrames(1);
    Lock(TargetAt(1000.0, -60.0));
    EXPECT_NEAR(State.TargetDistance, 1000.0, Tolerance);
}

TEST_F(PlayerCameraTargetTest, FallingRightAboveTheTargetKeepsTheYawAndTrackingOffKeepsEverything)
{
    Owner->bFalling = true;
    // The target lies 300 below and only 10 away horizontally. So close to straight down, a small
    // sideways move would swing the target's yaw widely, so the starting yaw of 90 is kept.
    Lock(TargetAt(10.0, 0.0, -300.0), FRotator(0.0, 90.0, 0.0));
    EXPECT_NEAR(Yaw(Controller), 90.0, Tolerance) << "within 50 cm horizontally the yaw stays";
    Lock(TargetAt(100.0, 0.0, -300.0), FRotator(0.0, 90.0, 0.0));
    EXPECT_NEAR(Yaw(Controller), 0.0, Tolerance) << "farther out it turns";

    // Falling is switched off so that the kept rotation below can only come from the tracking
    // option. The start pitch of 5 differs from 0, which makes a pull on either axis visible.
    Owner->bFalling = false;
    Camera()->BaseLockTargetCameraParams.TargetTracking.bDisableRotation = true;
    Lock(TargetAt(600.0, 60.0), FRotator(5.0, 0.0, 0.0));
    EXPECT_NEAR(Yaw(Controller), 0.0, Tolerance);
    EXPECT_NEAR(Pitch(Controller), 5.0, Tolerance);
}

TEST_F(PlayerCameraTargetTest, TheSpeedCurveScalesThePull)
{
    PlayerCameraParamsAngleSoftLimit& Limit = Camera()->BaseLockTargetCameraParams.AngleSoftLimit;
    Limit.AngleInterpSpeed = 6.0f;
    // Each frame closes DeltaTime x speed of the way (1/60 x 6 = a tenth).
    Lock(TargetAt(600.0, 60.0));
    EXPECT_NEAR(Yaw(Controller), 6.0, Tolerance);
    UCurveFloat* Curve = NewObject<UCurveFloat>();
    // Both keys hold 0.5, so the curve gives 0.5 wherever it is sampled and the test does not
    // depend on what its input axis means. The step of 6 degrees becomes 60 x 0.1 x 0.5 = 3.
    Curve->FloatCurve.AddKey(0.0f, 0.5f);
    Curve->FloatCurve.AddKey(100.0f, 0.5f);
    Limit.AngleInterpSpeedCurve = Curve;
    Lock(TargetAt(600.0, 60.0));
    EXPECT_NEAR(Yaw(Controller), 3.0, Tolerance);
}

TEST_F(PlayerCameraTargetTest, AStrongLookInputPausesTheLockOnPullForItsDuration)
{
    PlayerCameraParamsAngleSoftLimit& Limit = Camera()->BaseLockTargetCameraParams.AngleSoftLimit;
    Limit.InputPauseThresholdMouse = 5.0f;
    Limit.InputPauseThresholdGamepad = 0.5f;
    Limit.InputPauseDuration = 0.5f;
    UPlayerCameraControllerLockTarget* LockTarget = Camera()->GetCameraControllerLockTarget();
    Lock(TargetAt(600.0, 90.0));
    ASSERT_NEAR(Yaw(Controller), 90.0, Tolerance);

    // Below the threshold nothing pauses.
    Camera()->ProcessLookInput(FVector2D(3.0, 3.99));
    EXPECT_FALSE(LockTarget->bInputPaused);
    // At it the pull stops for half a second of lock-on frames, then comes back.
    Camera()->ProcessLookInput(FVector2D(3.0, 4.0));
    EXPECT_TRUE(LockTarget->bInputPaused);
    // The view is turned off the target by hand; otherwise it would already sit at 90 and a paused
    // pull would look the same as a running one.
    Controller->SetControlRotation(FRotator::ZeroRotator);
    // At 60 frames a second, 29 frames are about 0.48 s, still inside the pause, and two more make
    // about 0.52 s. Stopping on either side of frame 30 keeps rounding in the summed time from
    // deciding the result.
    Game.TickFrames(29);
    EXPECT_NEAR(Yaw(Controller), 0.0, Tolerance);
    Game.TickFrames(2);
    EXPECT_FALSE(LockTarget->bInputPaused);
    EXPECT_NEAR(Yaw(Controller), 90.0, Tolerance);

    // The gamepad's threshold applies while the gamepad is in use.
    Owner->bGamepad = true;
    // 0.5 just reaches the gamepad's threshold and is far below the mouse's 5, so a pause here
    // shows which of the two was used.
    Camera()->ProcessLookInput(FVector2D(0.5, 0.0));
    EXPECT_TRUE(LockTarget->bInputPaused);
}

TEST_F(PlayerCameraTargetTest, WithoutCameraMovesTheLockOnIgnoresLookInputOnceAndGivesItBack)
{
    Camera()->BaseLockTargetCameraParams.AngleSoftLimit.bAllowCameraMove = false;
    UPlayerCameraControllerLockTarget* LockTarget = Camera()->GetCameraControllerLockTarget();
    EXPECT_FALSE(Controller->IsLookInputIgnored());
    Lock(TargetAt(600.0, 0.0));
    // The extra frames matter because the engine counts ignore requests. A request made in each
    // lock-on frame would pile up, and the single release after the target is gone would leave
    // look input ignored.
    Game.TickFrames(3);
    EXPECT_TRUE(Controller->IsLookInputIgnored());
    // While it is ignored a strong input does not pause the pull.
    Camera()->ProcessLookInput(FVector2D(100.0, 0.0));
    EXPECT_FALSE(LockTarget->bInputPaused);
    Owner->LockTarget = nullptr;
    Game.TickFrames(1);
    EXPECT_FALSE(Controller->IsLookInputIgnored()) << "one switch-on, one switch-off";
    // Ending the lock-on also has to take its sideways framing back to 0.
    EXPECT_FLOAT_EQ(Camera()->CameraState.DesiredLeftRightOffset, 0.0f);
}

TEST_F(PlayerCameraTargetTest, LookInputStopsTheAutoTargetPullUntilTheSoftLockResumesIt)
{
    // The auto-target pull has its own speed: 0 jumps.
    Camera()->CameraAutoTargetParams.SoftLimitAngleInterpSpeed = 0.0f;
    // The two arm speeds are chosen to differ, 3 for auto-targeting and 10 for plain gameplay, so
    // the later checks can tell which set of parameters is in force.
    Camera()->CameraAutoTargetParams.SpringArmLengthInterpSpeed = 3.0f;
    Camera()->CameraAutoTargetParams.InterpOutDuration = 0.5f;
    Camera()->BaseGameplayCameraParams.SpringArmLength.LengthInterpSpeed = 10.0f;
    UPlayerCameraControllerAutoTarget* AutoTarget = Camera()->GetCameraControllerAutoTarget();
    // A soft target with no lock target is what starts auto-targeting here.
    Owner->SoftTarget = TargetAt(600.0, 30.0);
    Game.TickFrames(1);
    ASSERT_TRUE(Camera()->bAutoTargeting);
    EXPECT_NEAR(Yaw(Controller), 30.0, Tolerance);

    Camera()->ProcessLookInput(FVector2D(1.0, 0.0));
    // The input is noted as soon as it is processed; the suppression is checked after frames have
    // run, and it outlasts the single input.
    EXPECT_TRUE(AutoTarget->bLookInputSeen);
    Controller->SetControlRotation(FRotator::ZeroRotator);
    Game.TickFrames(10);
    EXPECT_TRUE(AutoTarget->bRotationSuppressed);
    EXPECT_NEAR(Yaw(Controller), 0.0, Tolerance) << "the framing goes on, the pull does not";
    EXPECT_NEAR(Camera()->CameraState.TargetDistance, 600.0, Tolerance);

    // Suppression does not wear off by itself in the ten frames above; this call lifts it, and the
    // next frame pulls the view back to 30.
    Camera()->ResumeAutoTargetRotation();
    Game.TickFrames(1);
    EXPECT_FALSE(AutoTarget->bRotationSuppressed);
    EXPECT_NEAR(Yaw(Controller), 30.0, Tolerance);

    // Losing the target keeps the auto-target speeds for InterpOutDuration.
    Owner->SoftTarget = nullptr;
    Game.TickFrames(1);
    EXPECT_FALSE(Camera()->bAutoTargeting);
    EXPECT_TRUE(Camera()->CameraState.bAutoTargetInterpOut);
    // The blend-out begins in the frame that loses the target, and the speed in use is read one
    // frame later. With the 30 frames that follow, 31 frames or about 0.52 s have passed, more
    // than the 0.5 s set, so the gameplay speed of 10 is back.
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Camera()->CurrentCameraParams.SpringArmLength.LengthInterpSpeed, 3.0f);
    Game.TickFrames(30);
    EXPECT_FALSE(Camera()->CameraState.bAutoTargetInterpOut);
    EXPECT_FLOAT_EQ(Camera()->CurrentCameraParams.SpringArmLength.LengthInterpSpeed, 10.0f);
}

// The include test of a point, worked out independently: the point projected with the camera's
// field of view must land inside the margins.
bool FitsAt(const UCameraComponent& View, const FVector& Back, double Addition, const FVector& Point, double Aspect,
            double Margin)
{
    const FRotationMatrix Axes(View.GetComponentRotation());
    // Lengthening the arm is modelled by moving the camera along Back while its rotation stays the
    // same.
    const FVector Delta = Point - (View.GetComponentLocation() + Back * Addition);
    const double Depth = FVector::DotProduct(Delta, Axes.GetUnitAxis(EAxis::X));
    // A point level with the camera or behind it has no place on the screen, and the divisions
    // below need a positive depth.
    if (Depth <= 0.0)
    {
        return false;
    }
    // The field of view is taken as horizontal, so half the visible width at a given depth is
    // depth times this tangent. The half height is that divided by the aspect ratio.
    const double TanH = std::tan(FMath::DegreesToRadians(View.FieldOfView / 2.0));
    // Maps the view to 0 at the left edge and 1 at the right. At a field of view of 90, a point
    // 760 to the right at depth 800 gives 760 / 1600 + 0.5 = 0.975, outside a margin of 0.1, which
    // ends at 0.9.
    const double X = FVector::DotProduct(Delta, Axes.GetUnitAxis(EAxis::Y)) / (2.0 * Depth * TanH) + 0.5;
    // The sign is turned because the axis points up while screen coordinates grow downwards.
    const double Y = 0.5 - FVector::DotProduct(Delta, Axes.GetUnitAxis(EAxis::Z)) / (2.0 * Depth * TanH / Aspect);
    return X >= Margin && X <= 1.0 - Margin && Y >= Margin && Y <= 1.0 - Margin;
}

TEST_F(PlayerCameraTargetTest, TheIncludeAdditionIsZeroTheMaximumOrWithinOneHalvingOfTheLeastThatFits)
{
    UPlayerCameraControllerIncludeTarget* Include = Camera()->GetCameraControllerIncludeTarget();
    const UCameraComponent& View = *Owner->View;
    const FVector Back = (View.GetComponentLocation() - Owner->GetActorLocation()).GetSafeNormal();
    const double Max = Camera()->IncludeTargetParams.MaxSpringArmAddition;
    const FVector Ahead = View.GetComponentLocation() + View.GetForwardVector() * 800.0;

    AActor* InFrame = SpawnMarker(Ahead);
    // The search first tests an addition of 0. When that fits it stops, hence one frame test.
    EXPECT_FLOAT_EQ(Include->ComputeIncludeAddition({InFrame}), 0.0f);
    EXPECT_EQ(Include->GetLastFrameTestCount(), 1);

    AActor* Never = SpawnMarker(View.GetComponentLocation() + View.GetRightVector() * 5000.0);
    // One target that cannot be framed is enough to give the maximum. The count is 2, one test at
    // 0 and one at the maximum, so a test covers all targets together and the count starts afresh
    // with each call.
    EXPECT_FLOAT_EQ(Include->ComputeIncludeAddition({InFrame, Never}), static_cast<float>(Max));
    EXPECT_EQ(Include->GetLastFrameTestCount(), 2);

    // Just off the right edge: the result lies within one halving above the least fitting addition.
    AActor* Edge = SpawnMarker(Ahead + View.GetRightVector() * 760.0);
    const double Aspect = 1920.0 / 1080.0;
    // If the point already fitted with no addition, the loop below would end at once and the
    // bounds would prove nothing.
    ASSERT_FALSE(FitsAt(View, Back, 0.0, Edge->GetActorLocation(), Aspect, 0.1));
    double Least = 0.0;
    while (!FitsAt(View, Back, Least, Edge->GetActorLocation(), Aspect, 0.1))
    {
        Least += 0.01;
    }
    // The least addition must lie below the maximum, or the search would return the maximum
    // without halving.
    ASSERT_LT(Least, Max);
    const double Found = Include->ComputeIncludeAddition({Edge});
    // The scan moves in steps of 0.01, so Least can be that much above the true value; the lower
    // bound allows for it.
    EXPECT_GE(Found, Least - 0.01);
    // Eight halvings cut the range to Max / 256, about 1.17 for a maximum of 300. The result is
    // the fitting end of the last interval, so it may exceed the least by that much. Two end tests
    // and eight halvings make the 10 counted next.
    EXPECT_LE(Found, Least + Max / 256.0);
    EXPECT_EQ(Include->GetLastFrameTestCount(), 10);

    // A character is tested by its bounds' face centres: one of them out of frame counts.
    Owner->BoundsFaceCenters.Add(InFrame, {Ahead, View.GetComponentLocation() + View.GetRightVector() * 5000.0});
    // The same actor gave 0 before, when its own position was tested; now its second face centre,
    // far to the right, pushes the result to the maximum.
    EXPECT_FLOAT_EQ(Include->ComputeIncludeAddition({InFrame}), static_cast<float>(Max));

    // A viewport with a side of 0 gives nothing (no division by a zero aspect).
    Controller->SetViewportSize(FIntPoint(1920, 0));
    // Never is used because it gives the maximum with a normal viewport, so a 0 here can only come
    // from the viewport check.
    EXPECT_FLOAT_EQ(Include->ComputeIncludeAddition({Never}), 0.0f);
    Controller->SetViewportSize(FIntPoint(0, 1080));
    EXPECT_FLOAT_EQ(Include->ComputeIncludeAddition({Never}), 0.0f);
    Controller->SetViewportSize(FIntPoint(1920, 1080));
}

TEST_F(PlayerCameraTargetTest, IncludeTargetsCountWithinRangeAndTheGoneAreDroppedEvenWhenInactive)
{
    UPlayerCameraControllerIncludeTarget* Include = Camera()->GetCameraControllerIncludeTarget();
    Camera()->IncludeTargetParams.ActivationRange = 700.0f;
    AActor* Far = SpawnMarker(FVector(0.0, 800.0, 0.0));
    Include->AddIncludeTarget(Far);
    // Adding the same actor twice or a null one leaves the list as it was, so a single removal is
    // enough later.
    Include->AddIncludeTarget(Far);
    Include->AddIncludeTarget(nullptr);
    EXPECT_EQ(Include->IncludeTargets.Num(), 1);

    Lock(TargetAt(600.0, 0.0));
    EXPECT_TRUE(Include->bActive);
    EXPECT_FLOAT_EQ(Camera()->CameraState.DesiredArmAddition, 0.0f) << "800 cm away is out of range";
    // 0 switches the range check off instead of shutting every target out.
    Camera()->IncludeTargetParams.ActivationRange = 0.0f;
    Game.TickFrames(1);
    EXPECT_GT(Camera()->CameraState.DesiredArmAddition, 0.0f) << "a range of 0 takes every target";

    Owner->LockTarget = nullptr;
    Game.TickFrames(1);
    // Without a lock-on the controller goes inactive and clears its addition, but keeps the list,
    // which the destroyed actor below has to leave.
    EXPECT_FALSE(Include->bActive);
    EXPECT_FLOAT_EQ(Camera()->CameraState.DesiredArmAddition, 0.0f);
    Far->Destroy();
    // The controller is inactive in this frame, so the clean-up of destroyed actors cannot depend
    // on it being active.
    Game.TickFrames(1);
    EXPECT_TRUE(Include->IncludeTargets.IsEmpty());

    AActor* Other = SpawnMarker(FVector(100.0, 0.0, 0.0));
    Include->AddIncludeTarget(Other);
    Include->RemoveIncludeTarget(Other);
    EXPECT_TRUE(Include->IncludeTargets.IsEmpty());
}

TEST_F(PlayerCameraTargetTest, TheLookAtActorPointsTheViewAtOnceWithinTheHardLimit)
{
    UPlayerCameraControllerLookAtActor* LookAt = Camera()->CameraControllerLookAtActor;
    // The target is level with the arm, yet the view aims at the middle of this band, (-30 + -10)
    // / 2 = -20. The gameplay hard limit set below is applied after that and raises the pitch to
    // -15.
    Camera()->BaseLockTargetCameraParams.AngleSoftLimit.AnglePitchMin = -30.0f;
    Camera()->BaseLockTargetCameraParams.AngleSoftLimit.AnglePitchMax = -10.0f;
    Camera()->BaseGameplayCameraParams.AngleHardLimit.AnglePitchMin = -15.0f;
    LookAt->LookAtActor = TargetAt(600.0, 120.0);
    // No lock target is set and a single frame runs, so the full turn to 120 comes from this
    // controller alone.
    Game.TickFrames(1);
    EXPECT_TRUE(LookAt->bActive);
    EXPECT_NEAR(Yaw(Controller), 120.0, Tolerance);
    EXPECT_NEAR(Pitch(Controller), -15.0, Tolerance) << "-20 below the hard limit's -15";
}
} // namespace

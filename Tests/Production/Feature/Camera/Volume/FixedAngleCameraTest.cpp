// The fixed-angle camera boxes and the player's fixed-angle component, on a character that owns the
// camera like the player, driven by the engine loop's frames.
#include "Feature/Camera/FixedAngleCameraComponent.h"
#include "Feature/Camera/Volume/TriggerBoxFixedAngleCamera.h"

#include "../PlayerCameraTestSupport.h"
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Camera/SpringArmComponent.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecorators.h"
#include "GameFramework/PlayerController.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Slack for values that frames or floating-point sums arrive at, used for degrees of yaw and for
// centimetres alike.
constexpr double Tolerance = 1e-3;

// SpawnFixedBox hands back a box nobody has entered. The tests then call the box's overlap
// notifies by hand, or the component's begin and end directly, and read the result from the
// component, the owner's counters and the camera manager.
class FixedAngleCameraTest : public PlayerCameraTest
{
protected:
    // Far above the owner, so that no overlap of the engine's comes between the test's own calls.
    ATriggerBoxFixedAngleCamera* SpawnFixedBox(double CameraYaw, float BlendTime)
    {
        // Boxes.Num() is read before the new box is added, so the first stands at Z 5000 and the
        // second at 6000. With a half height of 150 they cannot touch each other.
        const FVector Location(0.0, 0.0, 5000.0 + 1000.0 * Boxes.Num());
        ATriggerBoxFixedAngleCamera* Box = World->SpawnActor<ATriggerBoxFixedAngleCamera>(
            ATriggerBoxFixedAngleCamera::StaticClass(), FTransform(Location));
        // Blend time and arm yaw are written after the spawn, so the box has to read them on
        // entry. A copy taken while it was being built would miss them.
        Box->BlendTime = BlendTime;
        // The arm inherits no rotation: its own rotation is the camera's orientation in the level.
        Box->SpringArmComp->SetRelativeRotation(FRotator(0.0, CameraYaw, 0.0));
        Boxes.Add(Box);
        Spawned.Add(Box);
        // A spring arm works out its end point when it ticks, so one frame runs before a test
        // enters the box.
        Game.TickFrames(1);
        return Box;
    }
    // What the camera manager shows or blends to.
    AActor* Shown() const
    {
        // During a blend the manager keeps the old target as its view target and the new one as
        // pending, so pending is asked first. Without a blend it is null and the view target is
        // the answer.
        return Manager->GetPendingViewTarget() ? Manager->GetPendingViewTarget() : Manager->GetViewTarget();
    }
    UFixedAngleCameraComponent* Fixed() const { return Owner->FixedAngle; }

    TArray<ATriggerBoxFixedAngleCamera*> Boxes;
};

TEST_F(FixedAngleCameraTest, TheBoxIsBuiltAsItsCameraNeeds)
{
    ATriggerBoxFixedAngleCamera* Box = SpawnFixedBox(0.0, 0.75f);
    EXPECT_EQ(Box->FollowPivot->GetName(), TEXT("FollowPivot"));
    EXPECT_EQ(Box->SpringArmComp->GetName(), TEXT("SpringArmComp"));
    EXPECT_EQ(Box->CameraComp->GetName(), TEXT("CameraComp"));
    EXPECT_FALSE(Box->SpringArmComp->bUsePawnControlRotation);
    EXPECT_FALSE(Box->SpringArmComp->bInheritYaw);
    // Extents are half sizes: the box is 600 by 600 by 300 cm.
    EXPECT_EQ(Cast<UBoxComponent>(Box->GetCollisionComponent())->GetUnscaledBoxExtent(),
              FVector(300.0, 300.0, 150.0));
    // No player is inside yet, and a box without one does not tick.
    EXPECT_FALSE(Box->IsActorTickEnabled());
}

TEST_F(FixedAngleCameraTest, ABlendOfZeroJumpsOnEntryAndFinishesInTheSameCallOnExit)
{
    ATriggerBoxFixedAngleCamera* Box = SpawnFixedBox(90.0, 0.0f);
    Box->NotifyActorBeginOverlap(Owner);
    EXPECT_EQ(Fixed()->ActiveFixedAngleBox.Get(), Box);
    EXPECT_FLOAT_EQ(Fixed()->CurrentYaw, 90.0f);
    // This is a count and not a flag, so an entry without its matching release would leave look
    // input blocked after the box is gone.
    EXPECT_EQ(Owner->LookInputBlockCount, 1);
    EXPECT_TRUE(Camera()->IsDisableCameraUpdate());
    EXPECT_EQ(Shown(), Box);
    // The checks above hold straight after the entry call. The control rotation is read after a
    // frame, and normalised because a yaw may also be stored as its equivalent in 0 to 360.
    Game.TickFrames(1);
    EXPECT_NEAR(FRotator::NormalizeAxis(Controller->GetControlRotation().Yaw), 90.0, Tolerance);

    Box->NotifyActorEndOverlap(Owner);
    EXPECT_FALSE(Fixed()->HasActiveBox());
    EXPECT_EQ(Owner->LookInputBlockCount, 0);
    EXPECT_FALSE(Camera()->IsDisableCameraUpdate());
    EXPECT_EQ(Shown(), Owner);
}

TEST_F(FixedAngleCameraTest, ASecondBoxKeepsTheCountersAtOneAndItsViewWhenTheFirstIsLeft)
{
    ATriggerBoxFixedAngleCamera* First = SpawnFixedBox(0.0, 0.5f);
    ATriggerBoxFixedAngleCamera* Second = SpawnFixedBox(60.0, 0.5f);
    First->NotifyActorBeginOverlap(Owner);
    // A frame is a sixtieth of a second, so this is 1 s, twice the blend time, and the first box's
    // yaw is settled before the second takes over.
    Game.TickFrames(60);
    EXPECT_NEAR(Fixed()->CurrentYaw, 0.0, Tolerance);
    Second->NotifyActorBeginOverlap(Owner);
    EXPECT_EQ(Owner->LookInputBlockCount, 1);
    EXPECT_FLOAT_EQ(Fixed()->StartYaw, 0.0f) << "the blend starts from the first box's yaw";
    // 15 frames are 0.25 s, half of the 0.5 s blend, so the yaw must lie strictly between the two
    // boxes' yaws.
    Game.TickFrames(15);
    EXPECT_GT(Fixed()->CurrentYaw, 0.0f);
    EXPECT_LT(Fixed()->CurrentYaw, 60.0f);

    // Leaving the first box: its end is ignored and the view stays the second's.
    First->NotifyActorEndOverlap(Owner);
    EXPECT_EQ(Fixed()->ActiveFixedAngleBox.Get(), Second);
    EXPECT_FALSE(Fixed()->bBlendingOut);
    EXPECT_EQ(Shown(), Second);
    EXPECT_EQ(Owner->LookInputBlockCount, 1);
    // With the 15 frames before, this makes 0.75 s since the second entry. The first box's exit
    // must not have restarted or stopped the blend.
    Game.TickFrames(30);
    EXPECT_NEAR(Fixed()->CurrentYaw, 60.0, Tolerance);

    Second->NotifyActorEndOverlap(Owner);
    // With a blend time the component keeps its box while it blends out, although the view already
    // heads for the owner. The look block is released when the blend finishes.
    EXPECT_TRUE(Fixed()->bBlendingOut);
    EXPECT_EQ(Shown(), Owner);
    // The 0.5 s blend takes 30 frames; one more covers rounding in the summed frame times.
    Game.TickFrames(31);
    EXPECT_FALSE(Fixed()->HasActiveBox());
    EXPECT_EQ(Owner->LookInputBlockCount, 0);
}

TEST_F(FixedAngleCameraTest, LeavingDuringAPairedAnimationWaitsForItsEndOrFiveSeconds)
{
    ATriggerBoxFixedAngleCamera* Box = SpawnFixedBox(30.0, 0.0f);
    Box->NotifyActorBeginOverlap(Owner);
    // Set after the entry and before the exit, because the exit is what looks at it. The flag
    // stays true through the next two steps, so only the time limit can end that wait.
    Owner->bPlayingPairAnimation = true;
    Box->NotifyActorEndOverlap(Owner);
    EXPECT_TRUE(Box->bPendingExit);
    // 4.9 s and then 5.1 s in all bracket the limit of five seconds from both sides.
    Game.AdvanceSeconds(4.9);
    EXPECT_TRUE(Fixed()->HasActiveBox());
    Game.AdvanceSeconds(0.2);
    EXPECT_FALSE(Fixed()->HasActiveBox()) << "at most five seconds";
    EXPECT_FALSE(Box->OverlappingPlayer.IsValid());

    // The flag is still true from the first half, so this exit waits too. Ten frames are far below
    // the limit, which leaves the flag's change as the cause of the release.
    Box->NotifyActorBeginOverlap(Owner);
    Box->NotifyActorEndOverlap(Owner);
    Game.TickFrames(10);
    EXPECT_TRUE(Fixed()->HasActiveBox());
    Owner->bPlayingPairAnimation = false;
    // The flag is a plain member and announces nothing, so frames must run before the wait can
    // notice the change.
    Game.TickFrames(2);
    EXPECT_FALSE(Fixed()->HasActiveBox()) << "the animation's end lets it go";
}

TEST_F(FixedAngleCameraTest, ARespawnInsideCutsBackAndReleasesTheCounters)
{
    ATriggerBoxFixedAngleCamera* Box = SpawnFixedBox(30.0, 0.75f);
    Box->NotifyActorBeginOverlap(Owner);
    // 5 frames are about 0.08 s of a 0.75 s blend, so the respawn arrives while the view is still
    // blending in.
    Game.TickFrames(5);
    Owner->OnRespawnPlayer.Broadcast();
    EXPECT_FALSE(Fixed()->HasActiveBox());
    EXPECT_EQ(Owner->LookInputBlockCount, 0);
    // Read from the manager and not through Shown(), which would also return the owner while a
    // blend towards it was still running.
    EXPECT_EQ(Manager->GetViewTarget(), Owner);
    EXPECT_EQ(Manager->GetPendingViewTarget(), nullptr) << "a cut, no blend";
}

TEST_F(FixedAngleCameraTest, TheYawTakesTheShorterWayAndTheGraceOutlastsTheFinish)
{
    Controller->SetControlRotation(FRotator(0.0, 0.0, 0.0));
    ATriggerBoxFixedAngleCamera* Box = SpawnFixedBox(-10.0, 1.0f);
    Fixed()->BeginFixedAngleCamera(Box, 350.0f, 1.0f, VTBlend_Linear, 2.0f, false);
    // Overwritten so that the blend starts from a known yaw, whatever the component picked up on
    // entry.
    Fixed()->StartYaw = 0.0f;
    // 30 frames are half of the 1 s linear blend. From 0 to 350 the difference normalises to -10,
    // and half of that is -5; the long way would stand at 175. One frame turns about 0.17 degrees,
    // so the 0.1 slack also catches a blend that is a frame out.
    Game.TickFrames(30);
    EXPECT_NEAR(Fixed()->CurrentYaw, -5.0, 0.1) << "half way of -10, not of +350";

    // A blend time of 0 ends the blend in this call, yet IsInFixedAngleCamera() holds for a short
    // grace after it. The checks place its end between 0.2 s and 0.3 s.
    Fixed()->EndFixedAngleCamera(Box, 0.0f, VTBlend_Linear, 2.0f);
    EXPECT_TRUE(Fixed()->IsInFixedAngleCamera());
    Game.AdvanceSeconds(0.2);
    EXPECT_TRUE(Fixed()->IsInFixedAngleCamera());
    Game.AdvanceSeconds(0.1);
    EXPECT_FALSE(Fixed()->IsInFixedAngleCamera());
}

TEST_F(FixedAngleCameraTest, TheBlendCurvesShapeTheAlpha)
{
    struct FCase
    {
        const char* Name;
        // Kept as a number so that the table can also hold 6, a value past the blends it names.
        int32 Function;
        float Alpha;
        float Exp;
        float Shaped;
    };
    // Cubic is 3a^2 - 2a^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Ease in is a^Exp and ease
    // out a^(1/Exp), so 0.25 gives 0.5. Ease in-out joins two halves: 0.5 * (2 * 0.25)^2 = 0.125
    // below the middle and 1 - 0.125 = 0.875 above it. The last two rows go straight to 1.
    const FCase Cases[] = {
        {"linear", 0, 0.3f, 2.0f, 0.3f},
        {"cubic", 1, 0.5f, 2.0f, 0.5f},
        {"cubic a quarter", 1, 0.25f, 2.0f, 0.15625f},
        {"ease in", 2, 0.5f, 2.0f, 0.25f},
        {"ease out", 3, 0.25f, 2.0f, 0.5f},
        {"ease in-out low", 4, 0.25f, 2.0f, 0.125f},
        {"ease in-out high", 4, 0.75f, 2.0f, 0.875f},
        {"pre-blended", 5, 0.1f, 2.0f, 1.0f},
        {"beyond", 6, 0.1f, 2.0f, 1.0f},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_NEAR(UFixedAngleCameraComponent::ShapeAlpha(
                        static_cast<EViewTargetBlendFunction>(Case.Function), Case.Alpha, Case.Exp),
                    Case.Shaped, 1e-6)
            << Case.Name;
    }
    // A zero exponent is bad content: logged, and the default is used.
    ATriggerBoxFixedAngleCamera* Box = SpawnFixedBox(0.0, 1.0f);
    // Ease out divides by the exponent, so a zero must be replaced before the alpha is shaped.
    Fixed()->BeginFixedAngleCamera(Box, 0.0f, 1.0f, VTBlend_EaseOut, 0.0f, false);
    EXPECT_FLOAT_EQ(Fixed()->BlendExp, 2.0f);
    EXPECT_TRUE(Game.Log().Contains(TEXT("blend exponent 0.000000 is not above 0")));
}

TEST_F(FixedAngleCameraTest, OnlyFieldOfViewAndLagDecoratorsReachTheBoxCamera)
{
    UPlayerCameraDecoratorFieldOfView* FieldOfView = NewObject<UPlayerCameraDecoratorFieldOfView>();
    FieldOfView->bOverrideFieldOfView = true;
    FieldOfView->FieldOfView = 50.0f;
    // Speed times step is 1000 / 60, about 16.7. Anything above 1 lands on the target in one step,
    // so a single call below can give exactly 50.
    FieldOfView->bOverrideFieldOfViewInterpSpeed = true;
    FieldOfView->FieldOfViewInterpSpeed = 1000.0f;
    // The height decorator has its override on as well, so its 123 would show in the parameters if
    // it were let through.
    UPlayerCameraDecoratorHeightOffset* Height = NewObject<UPlayerCameraDecoratorHeightOffset>();
    Height->bOverrideOffset = true;
    Height->Offset = 123.0f;
    // The casts give both pointers one type; a braced list of two different pointer types has no
    // type to deduce.
    for (UPlayerCameraDecoratorBase* Decorator : {static_cast<UPlayerCameraDecoratorBase*>(FieldOfView),
                                                  static_cast<UPlayerCameraDecoratorBase*>(Height)})
    {
        PlayerCameraDecoratorParams Params;
        Params.CameraDecorator = Decorator;
        Camera()->AddCameraDecorator(
            PlayerCameraDecoratorData(Params, EPlayerCameraPriorityType::TriggerBox, 0));
    }
    ATriggerBoxFixedAngleCamera* Box = SpawnFixedBox(0.0, 0.0f);
    Box->NotifyActorBeginOverlap(Owner);
    const PlayerCameraParams Params =
        Fixed()->GetFixedAngleCameraParams(Box, Box->BaseCameraParams, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Params.FieldOfView.FieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(Params.HeightOffset.Offset, Box->BaseCameraParams.HeightOffset.Offset);
    Game.TickFrames(30);
    EXPECT_NEAR(Box->CameraComp->FieldOfView, 50.0f, 0.5f);
    // Another box, or a blend out, gets the base record back.
    ATriggerBoxFixedAngleCamera* Other = SpawnFixedBox(0.0, 0.0f);
    EXPECT_FLOAT_EQ(
        Fixed()->GetFixedAngleCameraParams(Other, Other->BaseCameraParams, 0.0f).FieldOfView.FieldOfView,
        Other->BaseCameraParams.FieldOfView.FieldOfView);
}

TEST_F(FixedAngleCameraTest, TheCameraUpdateStaysOffWhileABoxHoldsTheView)
{
    ATriggerBoxFixedAngleCamera* Box = SpawnFixedBox(0.0, 0.0f);
    Box->NotifyActorBeginOverlap(Owner);
    // Stands for other code turning the camera update back on. The component has to switch it off
    // again on the next frame, not just once on entry.
    Camera()->SetDisableCameraUpdate(false);
    Game.TickFrames(1);
    EXPECT_TRUE(Camera()->IsDisableCameraUpdate());
    // The box follows the player on X and Y only.
    Owner->SetActorLocation(FVector(100.0, 200.0, 300.0));
    // The owner is at Z 300 and the box was spawned at Z 5000, so a pivot that copied the height
    // as well would miss the last check by far.
    Game.TickFrames(1);
    const FVector Pivot = Box->FollowPivot->GetComponentLocation();
    EXPECT_NEAR(Pivot.X, 100.0, Tolerance);
    EXPECT_NEAR(Pivot.Y, 200.0, Tolerance);
    EXPECT_NEAR(Pivot.Z, Box->PivotStartLocation.Z, Tolerance);
    // Destroyed while serving, it cuts back.
    Box->Destroy();
    // Destroy() ends play within the call, so the release is checked without running a frame.
    EXPECT_FALSE(Fixed()->HasActiveBox());
    EXPECT_FALSE(Camera()->IsDisableCameraUpdate());
    EXPECT_EQ(Owner->LookInputBlockCount, 0);
}
} // namespace

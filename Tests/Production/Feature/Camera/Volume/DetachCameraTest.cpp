// The detach centre and the camera-block path limit on a character that owns the camera like the
// player, driven by the engine loop's frames.
#include "Feature/Camera/Volume/DetachCameraCenter.h"
#include "Feature/Camera/Volume/LimitPathByCameraBlock.h"

#include "Camera/CameraComponent.h"
#include "Camera/SpringArmComponent.h"
#include "Components/ArrowComponent.h"
#include "Components/BoxComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "GameFramework/PlayerController.h"
#include "../PlayerCameraTestSupport.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Serves for distances in centimetres and also for the path limit's alpha, which runs from 0 to 1.
constexpr double Tolerance = 0.01;

// Activates centres by calling their overlap handlers directly and reads the view's world
// location, which shows the result whether the view hangs on the arm or is detached.
class DetachCameraTest : public PlayerCameraTest
{
protected:
    // A centre far above the owner with its arrow at Arrow.
    ADetachCameraCenter* SpawnCenter(float GlideTime, const FVector& Arrow)
    {
        ADetachCameraCenter* Center = World->SpawnActor<ADetachCameraCenter>();
        Center->SetActorLocation(FVector(0.0, 0.0, 9000.0));
        // Placed after the actor, because an attached component moves along with its actor.
        Center->BackUpCameraArrow->SetWorldLocation(Arrow);
        Center->ActivateThresholdInterpTime = GlideTime;
        Spawned.Add(Center);
        return Center;
    }
    void Touch(ADetachCameraCenter* Center, bool bActivate)
    {
        if (bActivate)
        {
            // The other actor is the one argument with content; the components and the hit result
            // are left blank.
            Center->OnActivateCollisionBeginOverlap(nullptr, Owner, nullptr, 0, false, FHitResult());
        }
        else
        {
            Center->OnDeactivateCollisionBeginOverlap(nullptr, Owner, nullptr, 0, false, FHitResult());
        }
    }
    FVector CameraLocation() const { return Owner->View->GetComponentLocation(); }
};

TEST_F(DetachCameraTest, TheCentreGlidesTheCameraToItsArrowInItsTimeAndGivesEverythingBack)
{
    // Starts off, so both the switching on at activation and the return to the old value can be
    // seen.
    Owner->Arm->bEnableCameraRotationLag = false;
    Owner->Arm->CameraLagSpeed = 7.0f;
    const FVector Arrow(500.0, 500.0, 400.0);
    ADetachCameraCenter* Center = SpawnCenter(1.0f, Arrow);
    const FVector Start = CameraLocation();
    Touch(Center, true);
    EXPECT_TRUE(Center->bActive);
    EXPECT_TRUE(Owner->Arm->bEnableCameraRotationLag);
    EXPECT_TRUE(Camera()->IsDisableCameraUpdate());
    EXPECT_TRUE(Camera()->IsCameraLagDisabled());
    EXPECT_EQ(Owner->LookInputBlockCount, 1);
    // Detached from the arm, the view no longer follows the owner's rig while the centre places
    // it.
    EXPECT_EQ(Owner->View->GetAttachParent(), nullptr);
    Touch(Center, true);
    // A second block would outlast the single release on deactivation and leave the look input
    // blocked.
    EXPECT_EQ(Owner->LookInputBlockCount, 1) << "touching again while active does nothing";

    Game.TickFrames(1);
    EXPECT_TRUE(CameraLocation().Equals(Start, Tolerance)) << "the first update starts the glide";
    Game.TickFrames(30);
    // Thirty frames of a sixtieth are half of the one-second glide. A frame covers about 17 cm
    // here, so the tolerance of 1 cm also catches a glide that is off by one frame.
    EXPECT_TRUE(CameraLocation().Equals(Start + (Arrow - Start) * 0.5, 1.0));
    // One frame more than the rest of the second needs, so rounding cannot leave the alpha just
    // short of 1, and it must not run past 1 either.
    Game.TickFrames(31);
    EXPECT_FLOAT_EQ(Center->GlideAlpha, 1.0f);
    EXPECT_TRUE(CameraLocation().Equals(Arrow, Tolerance));
    // The view looks at the player and the control rotation follows it.
    const FRotator Toward = (Owner->GetActorLocation() - Arrow).Rotation();
    Game.AdvanceSeconds(5.0);
    // Both yaws are normalised because the same direction can read as -135 or 225 degrees.
    EXPECT_NEAR(FRotator::NormalizeAxis(Controller->GetControlRotation().Yaw), FRotator::NormalizeAxis(Toward.Yaw), 0.5);

    Touch(Center, false);
    EXPECT_FALSE(Center->bActive);
    EXPECT_FALSE(Owner->Arm->bEnableCameraRotationLag) << "back to the switch it had";
    EXPECT_FALSE(Camera()->IsDisableCameraUpdate());
    EXPECT_FALSE(Camera()->IsCameraLagDisabled());
    EXPECT_EQ(Owner->LookInputBlockCount, 0);
    EXPECT_EQ(Owner->View->GetAttachParent(), Owner->Arm);
    Touch(Center, false);
    EXPECT_EQ(Owner->LookInputBlockCount, 0) << "touching a deactivation box while inactive does nothing";
}

TEST_F(DetachCameraTest, AGlideOfZeroJumpsAndARemovedCentreGivesTheCameraBack)
{
    Owner->Arm->bEnableCameraRotationLag = true;
    const FVector Arrow(-200.0, 300.0, 250.0);
    ADetachCameraCenter* Center = SpawnCenter(0.0f, Arrow);
    Touch(Center, true);
    // Unlike the timed glide, whose first update leaves the camera at its start, a glide time of 0
    // reaches the arrow in that update.
    Game.TickFrames(1);
    EXPECT_TRUE(CameraLocation().Equals(Arrow, Tolerance));
    // Removed while still active and without a deactivation touch, so the centre has to undo its
    // changes as it goes.
    Center->Destroy();
    EXPECT_FALSE(Camera()->IsDisableCameraUpdate());
    EXPECT_EQ(Owner->LookInputBlockCount, 0);
    EXPECT_EQ(Owner->View->GetAttachParent(), Owner->Arm);
    EXPECT_TRUE(Owner->Arm->bEnableCameraRotationLag) << "a switch already on stays on";
}

TEST_F(DetachCameraTest, BeginPlayBindsTheHandlersToEveryActivationAndDeactivationBox)
{
    const FTransform Where(FVector(0.0, 0.0, 9000.0));
    // Spawned deferred, because BeginPlay waits for FinishSpawning and the box arrays must be
    // filled before it binds them.
    ADetachCameraCenter* Center =
        World->SpawnActorDeferred<ADetachCameraCenter>(ADetachCameraCenter::StaticClass(), Where);
    ASSERT_NE(Center, nullptr);
    Spawned.Add(Center);
    UBoxComponent* On = NewObject<UBoxComponent>(Center);
    UBoxComponent* Off = NewObject<UBoxComponent>(Center);
    // The null entry has to be skipped without losing the box behind it.
    Center->ActivateCollision = {nullptr, On};
    Center->DeactivateCollision = {Off};
    Center->FinishSpawning(Where);
    AActor* Stranger = SpawnMarker(FVector::ZeroVector);
    // Sent through the box's own event instead of calling the handler, so the test fails if
    // BeginPlay has not bound it.
    On->OnComponentBeginOverlap.Broadcast(On, Stranger, nullptr, 0, false, FHitResult());
    EXPECT_FALSE(Center->bActive) << "only a player counts";
    On->OnComponentBeginOverlap.Broadcast(On, Owner, nullptr, 0, false, FHitResult());
    EXPECT_TRUE(Center->bActive);
    EXPECT_EQ(Center->PlayerCharacter.Get(), Owner);
    Off->OnComponentBeginOverlap.Broadcast(Off, Owner, nullptr, 0, false, FHitResult());
    EXPECT_FALSE(Center->bActive);
    EXPECT_EQ(Owner->LookInputBlockCount, 0);
}

TEST_F(DetachCameraTest, ThePathLimitSlidesTheCameraWithTheWalkAndBackAtOnePerSecond)
{
    ALimitPathByCameraBlock* Path = World->SpawnActor<ALimitPathByCameraBlock>();
    Spawned.Add(Path);
    Path->SetActorLocation(FVector(0.0, 0.0, 9000.0));
    const FVector Arrow(0.0, 1000.0, 500.0);
    Path->BackUpCameraArrow->SetWorldLocation(Arrow);
    const FVector Start = CameraLocation();
    Path->NotifyActorBeginOverlap(Owner);
    ASSERT_TRUE(Path->bInside);
    EXPECT_EQ(Owner->LookInputBlockCount, 1);

    struct FStep
    {
        const char* Name;
        double Walked;
        int32 Frames;
        double Alpha;
    };
    // The alpha is (walked - 500) / 1000 held between 0 and 1, so 1000 cm gives 0.5 and 1800 still
    // gives 1. On the way back it falls by one per second: 15 frames are 0.25 s, from 1 to 0.75.
    // The steps build on each other, so their order matters.
    const FStep Steps[] = {
        {"within 500 cm it stays", 400.0, 1, 0.0},
        {"at 500 cm the far reference is taken", 500.0, 1, 0.0},
        {"half way", 1000.0, 1, 0.5},
        {"at 1500 cm the arrow", 1500.0, 1, 1.0},
        {"beyond, still the arrow", 1800.0, 1, 1.0},
        {"back inside, a quarter second", 100.0, 15, 0.75},
        {"and back at the start", 100.0, 60, 0.0},
    };
    for (const FStep& Step : Steps)
    {
        Owner->SetActorLocation(FVector(Step.Walked, 0.0, 0.0));
        Game.TickFrames(Step.Frames);
        EXPECT_NEAR(Path->BackUpAlpha, Step.Alpha, Tolerance) << Step.Name;
        // Start stays fixed in the world although the owner has walked on, so the camera must lie
        // on the line from there to the arrow. The measured alpha is used, which keeps this check
        // separate from the one above.
        EXPECT_TRUE(CameraLocation().Equals(Start + (Arrow - Start) * Path->BackUpAlpha, 0.1)) << Step.Name;
    }

    Path->NotifyActorEndOverlap(Owner);
    EXPECT_FALSE(Path->bInside);
    EXPECT_EQ(Owner->LookInputBlockCount, 0);
    EXPECT_FALSE(Camera()->IsDisableCameraUpdate());
    // The view has to be back on the arm, or it would stay behind as the owner moves on.
    EXPECT_EQ(Owner->View->GetAttachParent(), Owner->Arm);
}

TEST_F(DetachCameraTest, APathLimitWithoutAMaximumIsLoggedAndGoesStraightToTheArrow)
{
    ALimitPathByCameraBlock* Path = World->SpawnActorDeferred<ALimitPathByCameraBlock>(
        ALimitPathByCameraBlock::StaticClass(), FTransform(FVector(0.0, 0.0, 9000.0)));
    ASSERT_NE(Path, nullptr);
    Spawned.Add(Path);
    // Set before FinishSpawning, so BeginPlay already sees the zero and the message is in the log
    // when it is checked.
    Path->MaximumDistanceThreshold = 0.0f;
    Path->FinishSpawning(FTransform(FVector(0.0, 0.0, 9000.0)));
    EXPECT_TRUE(Game.Log().Contains(Path->GetName() + TEXT(": MaximumDistanceThreshold 0.000000 is not above 0")));
    Path->NotifyActorBeginOverlap(Owner);
    // 600 cm is past the 500 cm where the slide begins; with no range to divide by, the alpha has
    // to be 1 at once.
    Owner->SetActorLocation(FVector(600.0, 0.0, 0.0));
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Path->BackUpAlpha, 1.0f);
    // Destroyed with the owner still inside, so the input block and the view's attachment have to
    // be given back without an exit.
    Path->Destroy();
    EXPECT_EQ(Owner->LookInputBlockCount, 0);
    EXPECT_EQ(Owner->View->GetAttachParent(), Owner->Arm);
}
} // namespace

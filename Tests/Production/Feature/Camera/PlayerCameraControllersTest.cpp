// The aim, attach-bone, rotate-toward and rotate-behind controllers on a character that owns the
// camera like the player, driven by the engine loop's frames.
#include "Feature/Camera/Controller/PlayerCameraControllerAim.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAttachBone.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateToward.h"

#include "Camera/CameraComponent.h"
#include "Camera/SpringArmComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"
#include "PlayerCameraTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr double Tolerance = 1e-3;

double Yaw(const APlayerController* Controller)
{
    return FRotator::NormalizeAxis(Controller->GetControlRotation().Yaw);
}

double Pitch(const APlayerController* Controller)
{
    return FRotator::NormalizeAxis(Controller->GetControlRotation().Pitch);
}

TEST_F(PlayerCameraTest, TheAimClampsItsPitchEitherWayLimitsItsYawAroundTheBaseAndWaitsOnTinyInput)
{
    UPlayerCameraComponent* Cam = Camera();
    UPlayerCameraControllerAim* Aim = Cam->GetCameraControllerAim();
    Cam->AimCameraParams.AimPitchMin = 30.0f;
    Cam->AimCameraParams.AimPitchMax = -30.0f;
    Cam->AimCameraParams.AimYawLimit = 60.0f;
    Owner->StateType = EFSMPlayerStateType::Aiming;
    Cam->SetAiming(true);
    Game.TickFrames(1);
    EXPECT_EQ(Cam->CameraMode, EPlayerCameraMode::Aim);
    EXPECT_TRUE(Aim->bActive);
    EXPECT_TRUE(Aim->bAimBased);
    EXPECT_FALSE(Cam->bPendingLookAt) << "the activation's turn to the aim point ran in the same update";

    // The yaw swings at most 60 degrees from the base, the shorter way across +-180.
    Aim->AimBaseYaw = 170.0;
    Aim->AimRotation = FRotator(0.0, 170.0, 0.0);
    struct FCase
    {
        const char* Name;
        FVector2D Input;
        double Pitch;
        double Yaw;
    };
    const FCase Cases[] = {
        {"past +180 stops 60 beyond the base", FVector2D(80.0, 0.0), 0.0, -130.0},
        {"back past the base stops 60 before it", FVector2D(-200.0, 0.0), 0.0, 110.0},
        {"up to the larger bound", FVector2D(0.0, -50.0), 30.0, 110.0},
        {"down to the smaller bound", FVector2D(0.0, 100.0), -30.0, 110.0},
    };
    for (const FCase& Case : Cases)
    {
        Cam->ProcessLookInput(Case.Input);
        EXPECT_EQ(Aim->GetLastLookInput(), Case.Input) << Case.Name;
        Game.TickFrames(1);
        EXPECT_NEAR(Pitch(Controller), Case.Pitch, Tolerance) << Case.Name;
        EXPECT_NEAR(Yaw(Controller), Case.Yaw, Tolerance) << Case.Name;
        EXPECT_EQ(Aim->AccumulatedLookInput, FVector2D(0.0, 0.0)) << Case.Name;
    }

    // Input of at most 0.0001 waits and joins the next.
    Cam->ProcessLookInput(FVector2D(0.00006, 0.0));
    Game.TickFrames(1);
    EXPECT_NEAR(Yaw(Controller), 110.0, 1e-9);
    EXPECT_DOUBLE_EQ(Aim->AccumulatedLookInput.X, 0.00006);
    Cam->ProcessLookInput(FVector2D(0.00006, 0.0));
    Game.TickFrames(1);
    EXPECT_NEAR(Yaw(Controller), 110.00012, 1e-6);
    EXPECT_EQ(Aim->AccumulatedLookInput, FVector2D(0.0, 0.0));

    // The aim assist turns the aim, which the next update applies (and clamps).
    Aim->AddYawInput(5.0f);
    Aim->AddPitchInput(100.0f);
    Game.TickFrames(1);
    EXPECT_NEAR(Yaw(Controller), 115.00012, 1e-4);
    EXPECT_NEAR(Pitch(Controller), 30.0, Tolerance);

    // Leaving the aim forgets the base and what waited.
    Cam->ProcessLookInput(FVector2D(0.00001, 0.0));
    Cam->SetAiming(false);
    Owner->StateType = EFSMPlayerStateType::Idle;
    Game.TickFrames(1);
    EXPECT_FALSE(Aim->bActive);
    EXPECT_FALSE(Aim->bAimBased);
    EXPECT_EQ(Aim->AccumulatedLookInput, FVector2D(0.0, 0.0));
    Cam->ProcessLookInput(FVector2D(3.0, 3.0));
    EXPECT_EQ(Aim->AccumulatedLookInput, FVector2D(0.0, 0.0)) << "no input is taken while not aiming";
}

TEST_F(PlayerCameraTest, ARotateBehindClosesItsShareOrBlendsToTheFacingAndLookInputCancelsIt)
{
    UPlayerCameraControllerRotateBehind* Behind = Camera()->GetCameraControllerRotateBehind();
    const FRotator Start(-20.0, 90.0, 0.0);
    // The owner keeps facing +X whatever the control rotation does.
    Owner->bUseControllerRotationYaw = false;

    // A percentage closes that share of what is left each frame, never ends, and leaves the pitch.
    Controller->SetControlRotation(Start);
    PlayerCameraRotateBehindParams Share;
    Share.RotatePercentage = 0.1f;
    Behind->TriggerRotateBehind(Share, false);
    Game.TickFrames(1);
    EXPECT_NEAR(Yaw(Controller), 81.0, Tolerance);
    Game.TickFrames(1);
    EXPECT_NEAR(Yaw(Controller), 72.9, Tolerance);
    EXPECT_NEAR(Pitch(Controller), -20.0, Tolerance);
    Game.AdvanceSeconds(3.0);
    EXPECT_TRUE(Behind->IsActive()) << "a share never finishes by itself";

    // Look input: a mouse below the threshold keeps it, at the threshold cancels it; a gamepad's
    // any input cancels it.
    Camera()->ProcessLookInput(FVector2D(9.0, 0.0));
    EXPECT_TRUE(Behind->IsActive());
    Camera()->ProcessLookInput(FVector2D(6.0, 8.0));
    EXPECT_FALSE(Behind->IsActive());
    Behind->TriggerRotateBehind(Share, false);
    Owner->bGamepad = true;
    Camera()->ProcessLookInput(FVector2D(0.1, 0.0));
    EXPECT_FALSE(Behind->IsActive());
    Owner->bGamepad = false;

    // The timed blend reaches the facing, pitch too when asked, at alpha 1 and ends there.
    Controller->SetControlRotation(Start);
    PlayerCameraRotateBehindParams Timed;
    Timed.bOverrideRotateSpeed = true;
    Timed.RotateSpeed = 1.0f;
    Timed.bRotatePitch = true;
    Behind->TriggerRotateBehind(Timed, false);
    Game.AdvanceSeconds(0.5);
    EXPECT_TRUE(Behind->IsActive());
    EXPECT_GT(Yaw(Controller), 0.0) << "not there before alpha reaches 1";
    Game.AdvanceSeconds(0.6);
    EXPECT_FALSE(Behind->IsActive());
    EXPECT_NEAR(Yaw(Controller), 0.0, Tolerance);
    EXPECT_NEAR(Pitch(Controller), 0.0, Tolerance);

    // Held, it stays on the facing; the owner turning away is followed.
    Controller->SetControlRotation(Start);
    Behind->TriggerRotateBehind(Timed, true);
    Game.AdvanceSeconds(1.5);
    EXPECT_TRUE(Behind->IsActive());
    Owner->SetActorRotation(FRotator(0.0, -45.0, 0.0));
    Game.TickFrames(1);
    EXPECT_NEAR(Yaw(Controller), -45.0, Tolerance);
    Behind->CancelRotateBehind();
    EXPECT_FALSE(Behind->IsActive());

    // A negative speed is bad content: logged, and the default speed blends.
    Controller->SetControlRotation(Start);
    Timed.RotateSpeed = -1.0f;
    Behind->TriggerRotateBehind(Timed, false);
    EXPECT_FLOAT_EQ(Behind->BlendRate, 2.0f);
    EXPECT_TRUE(Game.Log().Contains(TEXT("is not a speed")));
    Game.AdvanceSeconds(0.6);
    EXPECT_FALSE(Behind->IsActive());
}

TEST_F(PlayerCameraTest, ARotateBehindHoldsOneMovementCountOfItsOwnAndGivesBackOnlyThat)
{
    UPlayerCameraControllerRotateBehind* Behind = Camera()->GetCameraControllerRotateBehind();
    PlayerCameraRotateBehindParams Blocking;
    Blocking.bDisableMovementInput = true;
    Behind->TriggerRotateBehind(Blocking, true);
    EXPECT_EQ(Owner->PreventInputMovementCount, 1);
    Behind->TriggerRotateBehind(Blocking, true);
    EXPECT_EQ(Owner->PreventInputMovementCount, 1) << "a re-trigger while it runs takes none";
    Behind->CancelRotateBehind();
    EXPECT_EQ(Owner->PreventInputMovementCount, 0);
    EXPECT_EQ(Owner->ForcedForwardCount, 1) << "the cancel points the movement forward";
    Behind->CancelRotateBehind();
    EXPECT_EQ(Owner->ForcedForwardCount, 1) << "nothing to cancel";

    // Another holder's count stays when a rotation that took none ends.
    Owner->PreventInputMovementCount = 1;
    PlayerCameraRotateBehindParams Free;
    Free.bDisableMovementInput = false;
    Behind->TriggerRotateBehind(Free, false);
    Behind->CancelRotateBehind();
    EXPECT_EQ(Owner->PreventInputMovementCount, 1);
    // A blocking one that runs to its end gives its own back.
    Behind->TriggerRotateBehind(Blocking, false);
    EXPECT_EQ(Owner->PreventInputMovementCount, 2);
    Game.AdvanceSeconds(1.0);
    EXPECT_FALSE(Behind->IsActive());
    EXPECT_EQ(Owner->PreventInputMovementCount, 1);
}

class PlayerCameraAttachBoneTest : public PlayerCameraTest
{
protected:
    void SetUp() override
    {
        PlayerCameraTest::SetUp();
        Skeleton = NewObject<USkeletalMesh>();
        Skeleton->AddBone(FName(TEXT("Root")), FTransform::Identity);
        Skeleton->AddBone(FName(TEXT("Camera_Jnt")), FName(TEXT("Root")),
                          FTransform(FRotator(10.0, 0.0, 0.0), FVector(100.0, 0.0, 150.0)));
        Owner->GetMesh()->SetSkinnedAssetAndUpdate(Skeleton);
        // The bone stays where it is whatever the control rotation does.
        Owner->bUseControllerRotationYaw = false;
    }

    USkeletalMesh* Skeleton = nullptr;
};

TEST_F(PlayerCameraAttachBoneTest, TheCameraRidesTheBoneAndAfterTheRideTurnsBackInPitchOnly)
{
    UPlayerCameraComponent* Cam = Camera();
    UPlayerCameraControllerAttachBone* Attach = Cam->GetCameraControllerAttachBone();
    UPlayerCameraControllerRotateToward* Toward = Cam->GetCameraControllerRotateToward();
    Controller->SetControlRotation(FRotator(-20.0, 30.0, 0.0));
    Game.TickFrames(2);

    Cam->SetDisableCameraUpdate(true);
    EXPECT_FALSE(Attach->AttachCamera(PlayerCameraAttachBoneParams())) << "refused while the update is off";
    Cam->SetDisableCameraUpdate(false);
    PlayerCameraAttachBoneParams Ride;
    Ride.AttachLocationOffset = FVector(0.0, 0.0, 10.0);
    ASSERT_TRUE(Attach->AttachCamera(Ride));
    EXPECT_EQ(Owner->View->GetAttachParent(), nullptr);
    EXPECT_NEAR(FRotator::NormalizeAxis(Attach->SavedControlRotation.Pitch), -20.0, Tolerance);
    Game.AdvanceSeconds(1.0);
    const FTransform Bone = Owner->GetMesh()->GetBoneTransform(Owner->GetMesh()->GetBoneIndex(FName(TEXT("Camera_Jnt"))));
    const FVector Expected = (FTransform(FVector(0.0, 0.0, 10.0)) * Bone).GetLocation();
    EXPECT_TRUE(Cam->CameraState.CameraRelativeLocationTarget.Equals(Expected, Tolerance));
    EXPECT_TRUE(Controller->IsLookInputIgnored());
    EXPECT_TRUE(Owner->View->GetComponentLocation().Equals(Expected, 1.0)) << "the camera eased onto the bone";
    EXPECT_NEAR(Pitch(Controller), FRotator::NormalizeAxis(Owner->View->GetComponentRotation().Pitch), 0.5)
        << "the view follows the bone camera";
    const double RideYaw = Yaw(Controller);

    // The detach gives the camera back to the arm's end and turns back in pitch only, at 1 per second.
    Attach->DetachCamera();
    EXPECT_FALSE(Attach->bAttached);
    EXPECT_EQ(Owner->View->GetAttachParent(), Owner->Arm);
    EXPECT_EQ(Owner->View->GetAttachSocketName(), USpringArmComponent::SocketName);
    EXPECT_EQ(Owner->ForcedForwardCount, 1);
    ASSERT_TRUE(Toward->bRotating);
    EXPECT_FLOAT_EQ(Toward->BlendRate, 1.0f);
    const double RidePitch = Toward->StartRotation.Pitch;
    Game.AdvanceSeconds(0.5);
    EXPECT_NEAR(Pitch(Controller), RidePitch + 0.5 * (-20.0 - RidePitch), 1.0);
    Game.AdvanceSeconds(0.6);
    EXPECT_FALSE(Toward->bRotating);
    EXPECT_NEAR(Pitch(Controller), -20.0, Tolerance);
    EXPECT_NEAR(Yaw(Controller), RideYaw, Tolerance);
    EXPECT_FALSE(Controller->IsLookInputIgnored());
    EXPECT_TRUE(Cam->CameraState.CameraRelativeLocationTarget.IsZero());

    // Look input stops the turn back; a bone the mesh lacks leaves both targets at zero; switching
    // the update off detaches.
    Ride.AttachBoneName = FName(TEXT("NoSuchBone"));
    ASSERT_TRUE(Attach->AttachCamera(Ride));
    Game.TickFrames(1);
    EXPECT_TRUE(Cam->CameraState.CameraRelativeLocationTarget.IsZero());
    EXPECT_TRUE(Cam->CameraState.CameraRelativeRotationTarget.IsZero());
    Cam->SetDisableCameraUpdate(true);
    EXPECT_FALSE(Attach->bAttached);
    EXPECT_TRUE(Toward->bRotating) << "the detach starts the turn back";
    Cam->ProcessLookInput(FVector2D(0.1, 0.0));
    EXPECT_FALSE(Toward->bRotating);
    Cam->SetDisableCameraUpdate(false);
}
} // namespace

// The player camera on a character that owns it like the player: construction and play, the frame
// update's springs, clamps and reset, the mode choice, the lag switch, the look-input switch and
// the pending look-at, the view-pitch override with the update disabled, the aim ray and the aim
// target, and bad content.
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecorators.h"

#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAim.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAutoTarget.h"
#include "Feature/Camera/Controller/PlayerCameraControllerGameplay.h"
#include "Feature/Camera/Controller/PlayerCameraControllerLockTarget.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"
#include "PlayerCameraTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The largest float as the velocity limit leaves the spring practically unlimited, so only the
// speed shapes the easing.
constexpr float NoVelocityLimit = std::numeric_limits<float>::max();

// One eased value as the camera eases it.
struct FSpringTrack
{
    float Value;
    float Target;
    float Speed;
    // The velocity belongs to the spring's state just as the value does and is carried from one
    // step to the next. It starts at 0, so a track matches the camera only if the camera's own
    // velocity is 0 at that moment too.
    float Velocity = 0.0f;

    void Step(float DeltaTime)
    {
        // One step must be taken for each world frame, with that frame's delta time, because the
        // next step builds on the value and velocity reached so far.
        Value = FGameCoreLibrary::FloatSpringInterpCD(Value, Target, Velocity, DeltaTime, Speed, NoVelocityLimit);
    }
};
} // namespace

TEST_F(PlayerCameraTest, BeginPlayInitialisesTheNineControllersInUpdateOrderAndEndPlayDeactivatesThem)
{
    UPlayerCameraComponent* Cam = Camera();
    // The names stand in update order and are compared index by index, so moving a controller
    // within the array fails here even if all nine still exist.
    const TCHAR* Names[] = {TEXT("ControllerGameplay"),     TEXT("ControllerAutoTarget"),
                            TEXT("ControllerLockTarget"),   TEXT("ControllerAttachBone"),
                            TEXT("ControllerRotateToward"), TEXT("ControllerRotateBehind"),
                            TEXT("ControllerAim"),          TEXT("ControllerIncludeTarget"),
                            TEXT("ControllerLookAtActor")};
    // Fatal, because the loop below indexes nine entries.
    ASSERT_EQ(Cam->CameraControllers.Num(), 9);
    for (int32 Index = 0; Index < 9; ++Index)
    {
        ASSERT_TRUE(Cam->CameraControllers[Index].IsValid()) << Index;
        EXPECT_EQ(Cam->CameraControllers[Index]->GetName(), FString(Names[Index]));
        EXPECT_EQ(Cam->CameraControllers[Index]->GetPlayerCameraComponent(), Cam) << Names[Index];
    }
    EXPECT_FLOAT_EQ(Cam->GetCameraControllerAim()->GetAimTraceDistance(), 2000.0f)
        << "the aim trace length reaches the aim controller";
    const TArray<ECollisionChannel> Channels = {ECC_Pawn, ECC_WorldStatic, ECC_WorldDynamic};
    EXPECT_EQ(Cam->AimTraceObjectChannels, Channels);
    EXPECT_TRUE(Manager->GetCameraLocation().Equals(Owner->View->GetComponentLocation(), 1e-6))
        << "the view is the camera's at the arm's end, not the camera component's";

    // The pointer is taken before the owner is destroyed. Destroying an actor ends its play at
    // once but leaves the object's memory to garbage collection, so the flag can still be read
    // afterwards.
    UPlayerCameraControllerGameplay* Gameplay = Cam->GetCameraControllerGameplay();
    ASSERT_TRUE(Gameplay->bActive);
    Owner->Destroy();
    EXPECT_FALSE(Gameplay->bActive) << "end play deactivates the active controllers";
}

TEST_F(PlayerCameraTest, WithoutDecoratorsOrATargetArmFieldOfViewAndPitchLimitsEaseToTheGameplayRecord)
{
    UPlayerCameraComponent* Cam = Camera();
    // The four values start away from their targets and the velocities at zero, the same state the
    // tracks below start from. A leftover velocity would make the camera and the tracks part from
    // the first frame on.
    Cam->CameraState.CurrentArmLength = 0.0f;
    Cam->CameraState.ZeroVelocities();
    Owner->View->SetFieldOfView(60.0f);
    Manager->ViewPitchMin = -45.0f;
    Manager->ViewPitchMax = 45.0f;
    FSpringTrack Arm{0.0f, 300.0f, 10.0f};
    FSpringTrack FieldOfView{60.0f, 90.0f, 10.0f};
    FSpringTrack PitchMin{-45.0f, -90.0f, 90.0f};
    FSpringTrack PitchMax{45.0f, 90.0f, 90.0f};
    for (int32 Frame = 1; Frame <= 120; ++Frame)
    {
        Game.TickFrames(1);
        // Read after the tick, this is the step the camera has just used. Comparing in each frame
        // checks the whole course of the easing and not only where it ends.
        const float DeltaTime = World->GetDeltaSeconds();
        for (FSpringTrack* Track : {&Arm, &FieldOfView, &PitchMin, &PitchMax})
        {
            Track->Step(DeltaTime);
        }
        EXPECT_NEAR(Owner->Arm->TargetArmLength, Arm.Value, 1e-3) << "frame " << Frame;
        EXPECT_NEAR(Owner->View->FieldOfView, FieldOfView.Value, 1e-3) << "frame " << Frame;
        EXPECT_NEAR(Manager->ViewPitchMin, PitchMin.Value, 1e-3) << "frame " << Frame;
        EXPECT_NEAR(Manager->ViewPitchMax, PitchMax.Value, 1e-3) << "frame " << Frame;
    }
    EXPECT_NEAR(Owner->Arm->TargetArmLength, 300.0f, 0.01f);
    EXPECT_NEAR(Owner->View->FieldOfView, 90.0f, 0.01f);
    EXPECT_NEAR(Manager->ViewPitchMin, -90.0f, 0.01f);
    EXPECT_NEAR(Manager->ViewPitchMax, 90.0f, 0.01f);
    EXPECT_EQ(Cam->CameraMode, EPlayerCameraMode::Gameplay);
}

TEST_F(PlayerCameraTest, AResetSnapsTheNextFrameToTheClampedTargetsAndTheFrameAfterEasesAgain)
{
    UPlayerCameraComponent* Cam = Camera();
    // The bounds are crossed on purpose. The length of 300 is first cut to the upper bound of 150
    // and then raised to the lower one of 200, so 200 is what remains.
    Cam->BaseGameplayCameraParams.SpringArmLength.LengthMin = 200.0f;
    Cam->BaseGameplayCameraParams.SpringArmLength.LengthMax = 150.0f;
    Cam->BaseGameplayCameraParams.LeftRightOffset.Offset = 900.0f;
    // This only asks for the snap. The next frame carries it out, clears bResetPending and leaves
    // the velocities at zero.
    Cam->ResetVelocity();
    Game.TickFrames(1);
    const PlayerCameraState& State = Cam->CameraState;
    EXPECT_FLOAT_EQ(State.DesiredArmLength, 200.0f) << "a lower bound above the upper one wins";
    EXPECT_FLOAT_EQ(Owner->Arm->TargetArmLength, 200.0f);
    EXPECT_DOUBLE_EQ(Owner->Arm->SocketOffset.Y, 500.0) << "the offset is clamped to its upper bound";
    EXPECT_FLOAT_EQ(Owner->View->FieldOfView, 90.0f);
    EXPECT_FLOAT_EQ(Manager->ViewPitchMin, -90.0f);
    EXPECT_FLOAT_EQ(Manager->ViewPitchMax, 90.0f);
    EXPECT_FALSE(State.bResetPending);
    EXPECT_EQ(State.ArmLengthVelocity, 0.0f);

    // A default record brings back the length of 300 with its usual bounds. No reset is pending
    // any more, so the arm has to travel from 200.
    Cam->BaseGameplayCameraParams.SpringArmLength = PlayerCameraParamsSpringArmLength();
    Game.TickFrames(1);
    FSpringTrack Arm{200.0f, 300.0f, 10.0f};
    Arm.Step(World->GetDeltaSeconds());
    EXPECT_NEAR(State.CurrentArmLength, Arm.Value, 1e-3) << "eases again from the snapped value";
    EXPECT_LT(State.CurrentArmLength, 299.0f);
}

TEST_F(PlayerCameraTest, TheModeFollowsLockOnThenAimingThenAutoTargetingWithinRangeAndOnScreen)
{
    UPlayerCameraComponent* Cam = Camera();
    // Three different fields of view mark the base records, so the value found in the working
    // record tells which one the frame started from.
    Cam->BaseGameplayCameraParams.FieldOfView.FieldOfView = 90.0f;
    Cam->BaseLockTargetCameraParams.FieldOfView.FieldOfView = 70.0f;
    Cam->BaseAimModeParams.FieldOfView.FieldOfView = 80.0f;
    AActor* Locked = SpawnMarker(FVector(500.0, 0.0, 0.0));
    struct FCase
    {
        const char* Name;
        bool bLocked;
        EFSMPlayerStateType StateType;
        bool bSoft;
        FVector SoftAt;
        EPlayerCameraMode Mode;
        bool bAutoTargeting;
        float RecordFieldOfView;
    };
    // The range includes its limit: 1000 still counts and 1001 does not. The off-screen row keeps
    // the distance of 1000 but puts the target to the side. Auto targeting is no mode of its own;
    // it stays in Gameplay and starts from the lock-on record, hence the 70.
    const FCase Cases[] = {
        {"locked on while aiming", true, EFSMPlayerStateType::Aiming, false, FVector::ZeroVector,
         EPlayerCameraMode::LockTarget, false, 70.0f},
        {"aiming", false, EFSMPlayerStateType::Aiming, true, FVector(1000.0, 0.0, 0.0), EPlayerCameraMode::Aim, false,
         80.0f},
        {"a soft target at the range, on screen", false, EFSMPlayerStateType::Idle, true, FVector(1000.0, 0.0, 0.0),
         EPlayerCameraMode::Gameplay, true, 70.0f},
        {"a soft target beyond the range", false, EFSMPlayerStateType::Idle, true, FVector(1001.0, 0.0, 0.0),
         EPlayerCameraMode::Gameplay, false, 90.0f},
        {"a soft target at the range, off screen", false, EFSMPlayerStateType::Idle, true,
         FVector(0.0, 1000.0, 0.0), EPlayerCameraMode::Gameplay, false, 90.0f},
        {"no target", false, EFSMPlayerStateType::Idle, false, FVector::ZeroVector, EPlayerCameraMode::Gameplay,
         false, 90.0f},
    };
    for (const FCase& Case : Cases)
    {
        // Both targets and the state are written in each row, cleared ones included, so no row
        // inherits a target from the one before.
        Owner->LockTarget = Case.bLocked ? Locked : nullptr;
        Owner->SoftTarget = Case.bSoft ? SpawnMarker(Case.SoftAt) : nullptr;
        Owner->StateType = Case.StateType;
        Game.TickFrames(1);
        EXPECT_EQ(Cam->CameraMode, Case.Mode) << Case.Name;
        EXPECT_EQ(Cam->bAutoTargeting, Case.bAutoTargeting) << Case.Name;
        EXPECT_FLOAT_EQ(Cam->CurrentCameraParams.FieldOfView.FieldOfView, Case.RecordFieldOfView)
            << Case.Name << ": the working record starts from the mode's base record";
        // Aiming also runs the gameplay controller, while auto targeting replaces it within the
        // Gameplay mode. In each row exactly one of the three controllers checked here is active.
        const bool bGameplay = (Case.Mode == EPlayerCameraMode::Gameplay && !Case.bAutoTargeting) ||
                               Case.Mode == EPlayerCameraMode::Aim;
        EXPECT_EQ(Cam->GetCameraControllerGameplay()->bActive, bGameplay) << Case.Name;
        EXPECT_EQ(Cam->GetCameraControllerAutoTarget()->bActive, Case.bAutoTargeting) << Case.Name;
        EXPECT_EQ(Cam->GetCameraControllerLockTarget()->bActive, Case.Mode == EPlayerCameraMode::LockTarget)
            << Case.Name;
    }
}

TEST_F(PlayerCameraTest, TheLagSwitchClimbsLinearlyToTheOffSpeedFallsBackAndRestartsFromTheFirstSavedSpeed)
{
    UPlayerCameraComponent* Cam = Camera();
    UPlayerSpringArmComponent* Arm = Owner->Arm;
    // A lag-speed spring of speed 0 holds the arm's speed, so only the switch shapes it.
    Cam->BaseGameplayCameraParams.SpringArmCameraLag.CameraLagSpeedInterpSpeed = 0.0f;
    Cam->CameraState.CameraLagSpeedVelocity = 0.0f;
    Arm->CameraLagSpeed = 10.0f;
    Arm->bEnableCameraLag = true;
    // 30 frames are the 0.5 s of the blend.
    const auto Climbing = [](int32 Frame) { return 10.0f + 990.0f * static_cast<float>(Frame) / 30.0f; };

    // The climb goes from 10 to 1000 over 30 frames: frame 15 gives 10 + 990 * 15 / 30 = 505, and
    // frame 29 gives 967. The lag must stay enabled up to the end, since the rising speed is what
    // makes the switch gradual.
    Cam->SetDisableCameraLag(true, 0.5f);
    Game.TickFrames(15);
    EXPECT_NEAR(Arm->CameraLagSpeed, Climbing(15), 0.1f);
    EXPECT_TRUE(Arm->bEnableCameraLag);
    Game.TickFrames(14);
    EXPECT_NEAR(Arm->CameraLagSpeed, Climbing(29), 0.1f);
    EXPECT_TRUE(Arm->bEnableCameraLag) << "still blending";
    // This makes 32 frames, two more than the blend needs, so rounding in the frame times cannot
    // leave it unfinished.
    Game.TickFrames(3);
    EXPECT_NEAR(Arm->CameraLagSpeed, 1000.0f, 1e-3f);
    EXPECT_FALSE(Arm->bEnableCameraLag) << "then the lag is off";
    EXPECT_FALSE(Cam->bCameraLagBlendActive);

    Cam->SetDisableCameraLag(false, 0.5f);
    // On the way back the order is reversed: the lag is enabled first and the speed falls
    // afterwards, as the falling speed would show nothing with the lag still off.
    EXPECT_TRUE(Arm->bEnableCameraLag) << "enabling is at once";
    Game.TickFrames(15);
    EXPECT_NEAR(Arm->CameraLagSpeed, 505.0f, 0.1f) << "and the speed falls back from 1000";
    Game.TickFrames(17);
    EXPECT_NEAR(Arm->CameraLagSpeed, 10.0f, 1e-3f);
    EXPECT_FALSE(Cam->bCameraLagBlendActive);
    EXPECT_TRUE(Arm->bEnableCameraLag);

    Cam->SetDisableCameraLag(true, 0.5f);
    Game.TickFrames(15);
    ASSERT_NEAR(Arm->CameraLagSpeed, Climbing(15), 0.1f);
    // The second call comes while the speed is at 505. Saving that value would make a later enable
    // return to 505, so the saved 10 is put back first and then serves as the start again.
    Cam->SetDisableCameraLag(true, 0.5f);
    EXPECT_FLOAT_EQ(Arm->CameraLagSpeed, 10.0f) << "a second disable first puts the saved speed back";
    EXPECT_FLOAT_EQ(Cam->SavedCameraLagSpeed, 10.0f);
    // One frame into the new climb the speed is 10 + 990 / 30 = 43; a climb from the raised speed
    // would be above 505.
    Game.TickFrames(1);
    EXPECT_NEAR(Arm->CameraLagSpeed, Climbing(1), 0.1f) << "and climbs from it, not from the raised one";
}

TEST_F(PlayerCameraTest, TheLookInputSwitchIsPairedAndThePendingLookAtIsAlwaysCleared)
{
    UPlayerCameraComponent* Cam = Camera();
    // In lock-on the lock-on framing writes the wish from the record.
    PlayerCameraParamsAngleSoftLimit& Limit = Cam->BaseLockTargetCameraParams.AngleSoftLimit;
    Limit.bAllowCameraMove = true;
    Limit.bIgnoreLookInput = true;
    Owner->LockTarget = SpawnMarker(FVector(500.0, 0.0, 0.0));
    // Two frames with the same wish make the difference. The controller counts its ignore
    // requests, so switching on in each frame would need two switch-offs, and
    // bIgnoreLookInputApplied records that the request was already made.
    Game.TickFrames(2);
    EXPECT_TRUE(Controller->IsLookInputIgnored());
    EXPECT_TRUE(Cam->CameraState.bIgnoreLookInputApplied);
    Limit.bIgnoreLookInput = false;
    Game.TickFrames(1);
    EXPECT_FALSE(Controller->IsLookInputIgnored()) << "one switch-off for the one switch-on of two frames";
    EXPECT_FALSE(Cam->CameraState.bIgnoreLookInputApplied);
    Owner->LockTarget = nullptr;

    // Taken before the tick, because the turn is worked out from where the camera stands when the
    // frame begins.
    const FVector From = Owner->View->GetComponentLocation();
    const FVector Point = From + FVector(100.0, 100.0, 100.0);
    Cam->PendingLookAtLocation = Point;
    Cam->bPendingLookAt = true;
    Game.TickFrames(1);
    // The point lies 100 away on each axis, so the expected yaw is 45 degrees and the pitch about
    // 35.26.
    const FRotator Expected = (Point - From).Rotation();
    EXPECT_NEAR(Controller->GetControlRotation().Yaw, Expected.Yaw, 1e-3);
    EXPECT_NEAR(Controller->GetControlRotation().Pitch, Expected.Pitch, 1e-3);
    EXPECT_TRUE(Cam->GetCameraControllerAim()->AimRotation.Equals(Controller->GetControlRotation(), 1e-6))
        << "the aim re-bases on the new view";
    EXPECT_FALSE(Cam->bPendingLookAt);
    EXPECT_EQ(Cam->PendingLookAtLocation, FVector::ZeroVector);

    // Without a camera the turn is skipped, and the request still goes.
    Cam->CameraComponent = nullptr;
    const FRotator Before = Controller->GetControlRotation();
    // This point lies at a yaw of -90 degrees, far from the current view, so a turn made in spite
    // of the missing camera would show.
    Cam->PendingLookAtLocation = From + FVector(0.0, -500.0, 0.0);
    Cam->bPendingLookAt = true;
    Game.TickFrames(1);
    EXPECT_TRUE(Controller->GetControlRotation().Equals(Before, 1e-9));
    EXPECT_FALSE(Cam->bPendingLookAt);
    EXPECT_EQ(Cam->PendingLookAtLocation, FVector::ZeroVector);
}

TEST_F(PlayerCameraTest, TheViewPitchOverrideBlendsInAndWithTheUpdateDisabledOnlyFadesOutAtSpeedFive)
{
    UPlayerCameraComponent* Cam = Camera();
    PlayerCameraParamsViewPitch& ViewPitch = Cam->BaseGameplayCameraParams.ViewPitch;
    ViewPitch.bOverridePitch = true;
    ViewPitch.Pitch = 30.0f;
    ViewPitch.PitchInterpSpeed = 2.0f;
    Game.TickFrames(1);
    FSpringTrack Alpha{0.0f, 1.0f, 2.0f};
    // Two values are at work: the pitch itself takes 30 at once, and only its weight eases from 0
    // to 1. Easing the pitch as well would make a new override sweep through angles nobody set.
    Alpha.Step(World->GetDeltaSeconds());
    EXPECT_FLOAT_EQ(Cam->CameraState.OverridePitch, 30.0f) << "a fresh override starts at its pitch";
    EXPECT_NEAR(Cam->CameraState.OverridePitchAlpha, Alpha.Value, 1e-5);
    // Ten seconds bring the weight close enough to be set to exactly 1. From there the view's
    // pitch of -10 is replaced completely by 30.
    Game.TickFrames(600);
    ASSERT_FLOAT_EQ(Cam->CameraState.OverridePitchAlpha, 1.0f) << "within 0.001 it takes the target";
    EXPECT_NEAR(Cam->ApplyViewPitchOverride(FRotator(-10.0, 20.0, 0.0)).Pitch, 30.0, 1e-6);

    Cam->SetDisableCameraUpdate(true);
    const float ArmLength = Cam->CameraState.CurrentArmLength;
    const float FieldOfView = Owner->View->FieldOfView;
    // The targets change while the update is off, so an arm or field of view that still eased
    // would move away from the values saved above.
    Cam->BaseGameplayCameraParams.FieldOfView.FieldOfView = 50.0f;
    Cam->BaseGameplayCameraParams.SpringArmLength.Length = 600.0f;
    Game.TickFrames(1);
    // The fade starts at a weight of exactly 1 with no velocity, which is why a new track can
    // follow it from here.
    FSpringTrack Fade{1.0f, 0.0f, 5.0f};
    Fade.Step(World->GetDeltaSeconds());
    EXPECT_NEAR(Cam->CameraState.OverridePitchAlpha, Fade.Value, 1e-5) << "fades at speed 5, not the record's 2";
    EXPECT_FLOAT_EQ(Cam->CameraState.CurrentArmLength, ArmLength) << "nothing else moves";
    EXPECT_FLOAT_EQ(Owner->View->FieldOfView, FieldOfView);
    Game.TickFrames(300);
    EXPECT_EQ(Cam->CameraState.OverridePitchAlpha, 0.0f);
    // At weight 0 the override has no effect left and the incoming pitch of -10 passes through
    // unchanged, although the record still asks for 30.
    EXPECT_DOUBLE_EQ(Cam->ApplyViewPitchOverride(FRotator(-10.0, 20.0, 0.0)).Pitch, -10.0);
    Cam->SetDisableCameraUpdate(false);
}

TEST_F(PlayerCameraTest, TheAimRayGoesThroughTheViewportCentreAndFallsBackWithoutAViewport)
{
    UPlayerCameraComponent* Cam = Camera();
    Controller->SetControlRotation(FRotator(0.0, 30.0, 0.0));
    Game.TickFrames(3);
    FVector Origin;
    FVector Direction;
    ASSERT_TRUE(Cam->GetAimRay(Origin, Direction));
    // The ray through the middle of the viewport is the view itself, so it must match the camera
    // manager's location and direction.
    EXPECT_TRUE(Origin.Equals(Manager->GetCameraLocation(), 1e-3));
    EXPECT_TRUE(Direction.Equals(Manager->GetCameraRotation().Vector(), 1e-6));

    const FIntPoint Size = Controller->ViewportSize;
    Controller->SetViewportSize(FIntPoint(0, 0));
    // The return value says only that no ray came from the viewport. Both outputs are still
    // filled, from the camera component's location and the control rotation, so a caller can go on
    // with them.
    EXPECT_FALSE(Cam->GetAimRay(Origin, Direction));
    EXPECT_TRUE(Origin.Equals(Owner->View->GetComponentLocation(), 1e-9));
    EXPECT_TRUE(Direction.Equals(FRotator(0.0, 30.0, 0.0).Vector(), 1e-9)) << "the control rotation";
    Controller->SetViewportSize(Size);
}

namespace
{
// One box of an aim row, at X along the ray through the origin (the camera looks along +X).
struct FAimBox
{
    double X;
    ECollisionChannel ObjectType;
    bool bCharacter;
    // Such a box is a component registered directly with the world, so a hit on it has a component
    // but no actor.
    bool bWithoutActor;
};

struct FAimCase
{
    const char* Name;
    TArray<FAimBox> Boxes;
    TArray<ECollisionChannel> QuickShot;
    TArray<ECollisionChannel> Obstacle;
    bool bIgnoreCloser;
    bool bEverythingIsACharacter;
    EAimTargetType Type;
    // The box whose face the position is on (-1: the ray's end) and the box of the hit actor (-1: none).
    int32 PositionBox;
    // Kept apart from PositionBox because the two can differ: an obstacle without an actor has a
    // position and no actor, while a hit that does not qualify has an actor and the ray's end as
    // its position.
    int32 ActorBox;
};
} // namespace

TEST_F(PlayerCameraTest, TheAimTargetIsTheFirstQualifyingHitInClassOrder)
{
    UPlayerCameraComponent* Cam = Camera();
    Cam->ResetVelocity();
    Game.TickFrames(3);
    FVector Origin;
    FVector Direction;
    ASSERT_TRUE(Cam->GetAimRay(Origin, Direction));
    // The table's distances hold only for a ray along +X that starts near X = -300, so the
    // geometry is made certain before any row runs.
    ASSERT_TRUE(Direction.Equals(FVector(1.0, 0.0, 0.0), 1e-6));
    ASSERT_NEAR(Origin.X, -300.0, 1.0) << "the camera stands an arm's length behind the player";
    // This is half the box's edge. A box at 500 is struck on its near face, at 480.
    constexpr double Extent = 20.0;
    // From X = -300 the ray reaches 1700. That is why the box at 1900, whose near face is at 1880,
    // lies beyond it.
    const FVector RayEnd = Origin + Direction * 2000.0;

    // An object type found in both lists counts as a quick-shot interactable. A character needs no
    // channel list; it needs an actor that the owner takes for a character. The boxes at -150
    // stand between the camera and the player, and only ignore-closer passes over them.
    const FAimCase Cases[] = {
        {"a type in both lists is a quick-shot interactable",
         {{500.0, ECC_WorldDynamic, false, false}},
         {ECC_WorldDynamic},
         {ECC_WorldDynamic},
         false,
         false,
         EAimTargetType::QuickShotInteractable,
         0,
         0},
        {"an obstacle type before a character",
         {{400.0, ECC_WorldStatic, false, false}, {600.0, ECC_Pawn, true, false}},
         {},
         {ECC_WorldStatic},
         false,
         false,
         EAimTargetType::Obstacle,
         0,
         0},
        {"an enemy between the camera and the player is hit",
         {{-150.0, ECC_Pawn, true, false}, {500.0, ECC_Pawn, true, false}},
         {},
         {},
         false,
         false,
         EAimTargetType::Character,
         0,
         0},
        {"ignore-closer skips the enemy before the player",
         {{-150.0, ECC_Pawn, true, false}, {500.0, ECC_Pawn, true, false}},
         {},
         {},
         true,
         false,
         EAimTargetType::Character,
         1,
         1},
        {"an actor-less hit is never a character",
         {{500.0, ECC_Pawn, false, true}},
         {},
         {},
         false,
         true,
         EAimTargetType::None,
         -1,
         -1},
        {"an actor-less hit may be an obstacle",
         {{500.0, ECC_WorldStatic, false, true}},
         {},
         {ECC_WorldStatic},
         false,
         false,
         EAimTargetType::Obstacle,
         0,
         -1},
        {"a hit that does not qualify leaves its actor and the ray's end",
         {{500.0, ECC_WorldStatic, false, false}},
         {},
         {},
         false,
         false,
         EAimTargetType::None,
         -1,
         0},
        {"beyond the trace length nothing is hit", {{1900.0, ECC_Pawn, true, false}}, {}, {}, false, false,
         EAimTargetType::None, -1, -1},
        {"no hit", {}, {}, {}, false, false, EAimTargetType::None, -1, -1},
    };
    for (const FAimCase& Case : Cases)
    {
        TArray<AActor*> Actors;
        TArray<UBoxComponent*> Loose;
        for (const FAimBox& Box : Case.Boxes)
        {
            // The boxes take the camera's height, as the level ray would otherwise pass above or
            // below them.
            const FVector Location(Box.X, 0.0, Origin.Z);
            if (!Box.bWithoutActor)
            {
                Actors.Add(SpawnBox(Location, Box.ObjectType, Extent));
                if (Box.bCharacter)
                {
                    // The owner answers from this list whether an actor is a character, so the box
                    // alone, even as a pawn, does not make it one.
                    Owner->AimCharacters.Add(Actors.Last());
                }
                continue;
            }
            UBoxComponent* Component = NewObject<UBoxComponent>(World);
            Component->SetCollisionProfileName(FName(TEXT("BlockAll")));
            // The object type must follow the profile, because setting a profile also sets the
            // object type and would overwrite the row's choice.
            Component->SetCollisionObjectType(Box.ObjectType);
            Component->SetBoxExtent(FVector(Extent));
            Component->RegisterComponentWithWorld(World);
            Component->SetWorldLocation(Location);
            Loose.Add(Component);
            // The empty entry keeps Actors in step with the row's boxes, since ActorBox is used as
            // an index into both.
            Actors.Add(nullptr);
        }
        Cam->QuickShotInteractableChannels = Case.QuickShot;
        Cam->ObstacleChannels = Case.Obstacle;
        Cam->bIgnoreCloserTraceTarget = Case.bIgnoreCloser;
        Owner->bEverythingIsACharacter = Case.bEverythingIsACharacter;

        FVector Position;
        // Starting from a real actor instead of null shows that the call clears the output when
        // nothing is hit.
        AActor* HitActor = Owner;
        const EAimTargetType Type = Cam->ResolveAimTarget(Position, HitActor);
        EXPECT_EQ(Type, Case.Type) << Case.Name;
        const FVector ExpectedPosition =
            Case.PositionBox < 0 ? RayEnd : FVector(Case.Boxes[Case.PositionBox].X - Extent, 0.0, Origin.Z);
        EXPECT_TRUE(Position.Equals(ExpectedPosition, 0.5)) << Case.Name << ": " << Position.X << " " << Position.Y << " " << Position.Z;
        EXPECT_EQ(HitActor, Case.ActorBox < 0 ? nullptr : Actors[Case.ActorBox]) << Case.Name;

        for (AActor* Actor : Actors)
        {
            if (Actor)
            {
                // Taken off the fixture's list before it is destroyed, so the list keeps no
                // pointer to a destroyed actor.
                Spawned.Remove(Actor);
                Actor->Destroy();
            }
        }
        for (UBoxComponent* Component : Loose)
        {
            // These components have no actor whose destruction would take them along, so each one
            // has to be removed itself or it would stand in the next row's ray.
            Component->DestroyComponent();
        }
        // The list still points at the actors just destroyed, so it is emptied before the next row
        // fills it.
        Owner->AimCharacters.Reset();
        Game.TickFrames(1);
    }
}

TEST_F(PlayerCameraTest, TheAimStatesDecoratorWritesTheAimSetUpInTheAimMode)
{
    UPlayerCameraComponent* Cam = Camera();
    Game.TickFrames(1);
    const float GameplayFieldOfView = Cam->CurrentCameraParams.FieldOfView.FieldOfView;
    // Set 20 below the gameplay value, so the working record shows whether the decorator wrote it.
    Cam->AimCameraParams.AimFieldOfView = GameplayFieldOfView - 20.0f;
    const PlayerCameraDecoratorHandle Handle =
        Cam->AddCameraDecorator(NewObject<UPlayerCameraDecoratorAim>(Cam));
    // The camera mode follows the owner's state while SetAiming tells the camera component itself,
    // so both are switched on here and both off again below.
    Owner->StateType = EFSMPlayerStateType::Aiming;
    Cam->SetAiming(true);
    Game.TickFrames(1);
    ASSERT_EQ(Cam->CameraMode, EPlayerCameraMode::Aim);
    EXPECT_FLOAT_EQ(Cam->CurrentCameraParams.FieldOfView.FieldOfView, GameplayFieldOfView - 20.0f)
        << "the aim set-up is written";
    Cam->SetAiming(false);
    Owner->StateType = EFSMPlayerStateType::Idle;
    // The working record starts afresh from the base record in each frame, so the aim value
    // disappears without being undone, even with the decorator still added.
    Game.TickFrames(1);
    EXPECT_NE(Cam->CameraMode, EPlayerCameraMode::Aim);
    EXPECT_FLOAT_EQ(Cam->CurrentCameraParams.FieldOfView.FieldOfView, GameplayFieldOfView)
        << "only while aiming";
    Cam->RemoveCameraDecorator(Handle);
}

TEST_F(PlayerCameraTest, TheAimLooksSlowerOnATargetAndTheViewTurnsOnceWhenAimingStarts)
{
    UPlayerCameraComponent* Cam = Camera();
    Cam->ResetVelocity();
    Game.TickFrames(3);
    EXPECT_FLOAT_EQ(Cam->GetAimLookSensitivity(), 1.0f);
    AActor* Enemy = SpawnBox(FVector(500.0, 0.0, 0.0), ECC_Pawn);
    Owner->AimCharacters.Add(Enemy);
    // No frame has run since the enemy was listed, so the sensitivity is worked out from a new
    // look along the aim ray at each call.
    EXPECT_FLOAT_EQ(Cam->GetAimLookSensitivity(), 0.5f) << "resting on a character (no game instance: assist on)";

    Controller->SetControlRotation(FRotator(0.0, 10.0, 0.0));
    // The control rotation has to be set before this call, which stores it as the rotation aiming
    // started from.
    Cam->SetAiming(true);
    EXPECT_TRUE(Cam->IsAiming());
    EXPECT_TRUE(Cam->AimStartControlRotation.Equals(FRotator(0.0, 10.0, 0.0), 1e-9));
    Cam->RequestLookAtAimTarget();
    EXPECT_TRUE(Cam->bPendingLookAt);
    // No frame runs between the request and this call, so only the end of aiming can have cleared
    // the pending turn.
    Cam->SetAiming(false);
    EXPECT_FALSE(Cam->bPendingLookAt) << "stopping aiming drops the pending turn";
    EXPECT_EQ(Cam->PendingLookAtLocation, FVector::ZeroVector);
}

TEST_F(PlayerCameraTest, BadContentIsLoggedOnceByNameAndGivesASafeValue)
{
    UPlayerCameraComponent* Cam = Camera();
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // The starting values lie away from their targets, so a jump, an easing and a value left alone
    // all give different results.
    Owner->View->SetFieldOfView(60.0f);
    Cam->CameraState.CurrentArmLength = 100.0f;
    Cam->BaseGameplayCameraParams.FieldOfView.FieldOfViewInterpSpeed = -1.0f;
    Cam->BaseGameplayCameraParams.SpringArmLength.LengthInterpSpeed = NaN;
    Cam->BaseGameplayCameraParams.HeightOffset.Offset = 50.0f;
    Cam->BaseGameplayCameraParams.HeightOffset.OffsetInterpSpeed = std::numeric_limits<float>::infinity();
    Cam->BaseGameplayCameraParams.AngleHardLimit.AnglePitchMin = NaN;
    Manager->ViewPitchMin = -45.0f;
    // The second frame meets the same bad values again, which is what makes logging once differ
    // from logging in each frame.
    Game.TickFrames(2);
    EXPECT_FLOAT_EQ(Owner->View->FieldOfView, 90.0f) << "a negative speed jumps to the target";
    EXPECT_FLOAT_EQ(Cam->CameraState.CurrentArmLength, 300.0f) << "so does a NaN speed";
    EXPECT_DOUBLE_EQ(Owner->Arm->TargetOffset.Z, 50.0) << "and an endless one";
    EXPECT_FLOAT_EQ(Manager->ViewPitchMin, -45.0f) << "a NaN target leaves the value";
    // The NaN pitch limit is reported under AnglePitchInterpSpeed, although that speed itself was
    // not changed.
    for (const char* Name : {"FieldOfViewInterpSpeed", "LengthInterpSpeed", "HeightOffset.OffsetInterpSpeed",
                             "AnglePitchInterpSpeed"})
    {
        EXPECT_EQ(Game.Log().Count(FString(Name) + TEXT(" ")), 1) << Name << " is named once, not every frame";
    }

    Owner->Arm->bEnableCameraLag = true;
    // With a valid time the lag would stay on for the length of the blend; here a single frame is
    // enough to switch it off.
    Cam->SetDisableCameraLag(true, NaN);
    Game.TickFrames(1);
    EXPECT_FALSE(Owner->Arm->bEnableCameraLag) << "a blend time that is not a time switches at once";
    EXPECT_TRUE(Game.Log().Contains(TEXT("camera-lag blend time")));

    // Without spring arm and camera the frame runs the steps that need neither.
    Cam->SpringArmComponent = nullptr;
    Cam->CameraComponent = nullptr;
    // Only the lower pitch limit was given a NaN target. The upper one is eased on its own and
    // still heads for 90, even though arm and camera are gone.
    Manager->ViewPitchMax = 45.0f;
    Game.TickFrames(2);
    EXPECT_GT(Manager->ViewPitchMax, 45.0f) << "the pitch limits still ease";
    FVector Position;
    AActor* HitActor = nullptr;
    // With no camera there is no ray end to report either, so the position is zero and not a point
    // at the trace length.
    EXPECT_EQ(Cam->ResolveAimTarget(Position, HitActor), EAimTargetType::None);
    EXPECT_EQ(Position, FVector::ZeroVector) << "without a camera the aim target is nothing at zero";
}

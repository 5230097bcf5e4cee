// The player's anim instances: what the base gathers from the player each frame, and the
// locomotion's turn in place, lean, face target and strafe blend, driven by the engine loop.
#include "Feature/Player/Animation/AnimInstancePlayerLocomotion.h"

#include "../PlayerCharacterTestSupport.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/LookAtFaceInterface.h"
#include "Feature/Combat/LockableInterface.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// The turn events content received, in order.
TArray<FString> GTurnEvents;

// A lock-on target; with bHasFace it offers a face (when bFaceVisible) at FaceLocation.
class ALockableTestTarget : public AActor, public ILockableInterface
{
    DECLARE_CLASS(ALockableTestTarget, AActor)
public:
    FVector GetFocusLocation() override { return GetActorLocation(); }
};

// Adds a face to the lockable target. The plain parent class doesn't implement this interface, so
// the two classes give the look-at test both kinds of target. Tests change the two fields between
// frames to hide or move the face.
class AFaceTestTarget : public ALockableTestTarget, public ILookAtFaceInterface
{
    DECLARE_CLASS(AFaceTestTarget, ALockableTestTarget)
public:
    bool CanLookAtFace() const override { return bFaceVisible; }
    FVector GetFaceLocation() const override { return FaceLocation; }
    bool bFaceVisible = true;
    FVector FaceLocation = FVector::ZeroVector;
};
} // namespace

IMPLEMENT_CLASS(ALockableTestTarget, "/Script/ProductionTests")
{
    Class.Interface<ILockableInterface>();
}

// The reflected interface is added here as well as in the C++ base list. Just the face interface
// is named, since the parent class registers the lockable one.
IMPLEMENT_CLASS(AFaceTestTarget, "/Script/ProductionTests")
{
    Class.Interface<ILookAtFaceInterface>();
}

namespace
{
// The locomotion as content would subclass it: each turn event is logged, then the native body runs.
UClass* LoggingLocomotionClass()
{
    // The static local builds the class once, on the first call. Later tests in the same process
    // get the same UClass back, so the overrides must not capture anything that belongs to one
    // fixture.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UAnimInstancePlayerLocomotion::StaticClass(),
                                       TEXT("ABP_PlayerLocomotionTest_C"));
        // The override logs first and then calls the _Implementation body directly. Calling the
        // event itself would dispatch to this override again. Because the native body still runs,
        // the tests see its effects on the turn direction and the desired movement as well as the
        // log entry.
        Builder.Override(TEXT("OnEventResetTurnning"),
                         [](UAnimInstancePlayerLocomotion* Anim)
                         {
                             GTurnEvents.Add(TEXT("Reset"));
                             Anim->OnEventResetTurnning_Implementation();
                         });
        Builder.Override(TEXT("OnEventTurn180Degree"),
                         [](UAnimInstancePlayerLocomotion* Anim)
                         {
                             GTurnEvents.Add(TEXT("Back"));
                             Anim->OnEventTurn180Degree_Implementation();
                         });
        Builder.Override(TEXT("OnEventTurnRight90Degree"),
                         [](UAnimInstancePlayerLocomotion* Anim)
                         {
                             GTurnEvents.Add(TEXT("Right"));
                             Anim->OnEventTurnRight90Degree_Implementation();
                         });
        Builder.Override(TEXT("OnEventTurnLeft90Degree"),
                         [](UAnimInstancePlayerLocomotion* Anim)
                         {
                             GTurnEvents.Add(TEXT("Left"));
                             Anim->OnEventTurnLeft90Degree_Implementation();
                         });
        return Builder.Finish();
    }();
    return Class;
}

// A possessed, living player standing on a floor, facing +X, running the logging locomotion; its data row
// gives a turn cooldown of 0.5 s and a lean without smoothing, limited to 5 (8 while locked on).
class AnimInstancePlayerTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // checked here before PlayerTable is used.
        ASSERT_FALSE(HasFatalFailure());
        GTurnEvents.Reset();
        // The row is edited before the player and its anim instance exist, so the tuning they take
        // from it is already in place. The lean test reads these values back from the instance.
        PlayerDataTable* Row = PlayerTable->FindRow<PlayerDataTable>(FName(TEXT("Hero")), FString());
        ASSERT_NE(Row, nullptr);
        Row->TurnInPlaceCooldownTime = 0.5f;
        // Without smoothing the lean reaches its target within one frame, which lets the lean test
        // compare exact values after a single tick.
        Row->LeanSystemData.LeanInterpSpeed = 0.0f;
        Row->LeanSystemData.LeanMaxLimit = 5.0f;
        Row->LeanSystemData.LeanLockOnMaxLimit = 8.0f;
        Row->LeanSystemData.LeanResetCooldownTime = 0.25f;
        SpawnFloor();
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        // Alive, and turned by its own movement rather than by the camera.
        Player->HitPoint.MaxValue = Player->HitPoint.Value = 100.0f;
        Player->bUseControllerRotationYaw = false;
        // The floor's BlockAll profile makes it a WorldStatic object, so this channel lets the
        // movement component find it as ground.
        Player->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
        // The floor's top is at height 0, so the capsule's lower end starts 1 unit above it
        // instead of overlapping it.
        Player->SetActorLocation(
            FVector(0.0, 0.0, Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight() + 1.0));
        Player->SetActorRotation(FRotator::ZeroRotator);
        Game.Controller()->SetControlRotation(FRotator::ZeroRotator);
        // The class has to be set before the instance is fetched, because the cast below succeeds
        // only for an instance of the locomotion class.
        Player->GetMesh()->SetAnimInstanceClass(LoggingLocomotionClass());
        Anim = Cast<UAnimInstancePlayerLocomotion>(Player->GetMesh()->GetAnimInstance());
        ASSERT_NE(Anim, nullptr);
        Desired = Player->GetDesiredMovementComponent();
        // These frames may already log turn events and start a cooldown, so tests about turning
        // call ClearTurnCooldown before they measure anything.
        Game.TickFrames(2);
    }
    void TearDown() override
    {
        // The log is a global that outlives the fixture. Emptying it in both SetUp and TearDown
        // keeps one test's events out of the next.
        GTurnEvents.Reset();
        PlayerCharacterTest::TearDown();
    }
    void SpawnFloor()
    {
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        // Box extents are half sizes. A half height of 10 around a centre at -10 puts the top face
        // at exactly 0, the height SetUp counts on when it places the player.
        Box->SetBoxExtent(FVector(5000.0, 5000.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
    }
    // Spawns a target at Location and makes it the player's lock target. A bare AActor has no root
    // component, so one is created first; without it SetActorLocation would have nothing to move.
    // Earlier targets stay in the world, and the lock simply moves on to the new one.
    template <class T = ALockableTestTarget> T* LockOnto(const FVector& Location)
    {
        T* Target = Game.World()->SpawnActor<T>();
        USceneComponent* Root = NewObject<USceneComponent>(Target);
        Target->SetRootComponent(Root);
        Root->RegisterComponent();
        Target->SetActorLocation(Location);
        Player->LockTargetComp->SetLockingTarget(Target);
        return Target;
    }
    // The next turn evaluation runs on the next frame.
    void ClearTurnCooldown()
    {
        // Both the turning flag and the remaining time are cleared, and then the log. After one
        // further tick the log holds just what that frame raised.
        Anim->bIsTurning = false;
        Anim->TurnInPlaceCooldownRemaining = 0.0f;
        GTurnEvents.Reset();
    }
    // Steps the loop by time instead of by frame count, for checks that depend on a duration such
    // as a cooldown or the end of the aim pose.
    void Advance(double Seconds) { Game.Runs().GetLoop().AdvanceSeconds(Seconds); }
    // The stick held at Input (forward, right) for Frames frames.
    void HoldStick(const FVector2D& Input, int32 Frames)
    {
        // The input is written again before each frame and is not released at the end. A caller
        // that wants the stick let go has to call SetInputMovementCompleted.
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Player->SetInputMovement(Input);
            Game.TickFrames(1);
        }
    }

    ACharacterPlayerBase* Player = nullptr;
    UAnimInstancePlayerLocomotion* Anim = nullptr;
    UDesiredMovementComponent* Desired = nullptr;
};
} // namespace

TEST_F(AnimInstancePlayerTest, GathersNothingWithoutThePlayerItsInputBufferOrItsDesiredMovement)
{
    struct Case
    {
        const TCHAR* Name;
        // The lambdas capture nothing, so they convert to plain function pointers. They take the
        // base class because the three pointers they clear are members of it.
        void (*Clear)(UAnimInstancePlayerBase&);
        bool bUpdated;
    };
    const Case Cases[] = {
        {TEXT("all present"), [](UAnimInstancePlayerBase&) {}, true},
        {TEXT("no player"), [](UAnimInstancePlayerBase& A) { A.Player = nullptr; }, false},
        {TEXT("no input buffer"), [](UAnimInstancePlayerBase& A) { A.InputBufferComp = nullptr; }, false},
        {TEXT("no desired movement"), [](UAnimInstancePlayerBase& A) { A.DesiredMovementComp = nullptr; },
         false},
    };
    // These values differ from the Idle and Above written to the instance below, so an update that
    // did run can be told from one that didn't.
    Player->CurrentStateType = EFSMPlayerStateType::QiDrain;
    Player->PlayerActionMode = EPlayerActionMode::Combat;
    Player->JumpDirection = ESimpleDirection::Left;
    for (const Case& C : Cases)
    {
        // The order matters. Initializing gives the instance a fresh start, begin play looks up
        // the player and its components, and only then does Clear drop one of them; clearing
        // earlier would let begin play fill it in again. The first row leaves the flags true, so
        // the false values expected in later rows rely on InitializeAnimation resetting them.
        Anim->InitializeAnimation();
        Anim->CurrentPlayerState = EFSMPlayerStateType::Idle;
        Anim->JumpDirection = ESimpleDirection::Above;
        Anim->BeginPlay();
        C.Clear(*Anim);
        Game.TickFrames(1);
        // Comparing against bUpdated checks both outcomes in one line: the value arrives when
        // everything is present and stays at its starting value otherwise.
        EXPECT_EQ(Anim->CurrentPlayerState == EFSMPlayerStateType::QiDrain, C.bUpdated) << C.Name;
        EXPECT_EQ(Anim->bIsInQiDrain, C.bUpdated) << C.Name;
        EXPECT_EQ(Anim->bIsInCombatMode, C.bUpdated) << C.Name;
        EXPECT_EQ(Anim->JumpDirection == ESimpleDirection::Left, C.bUpdated) << C.Name;
        EXPECT_EQ(Anim->bHasGravity, C.bUpdated) << C.Name;
    }

    // On a character that is not the player, begin play finds no player.
    ACharacterBase* Other = Game.World()->SpawnActor<ACharacterBase>();
    // The base anim class is used directly here. It still finds its CharacterBase, but the player
    // pointer stays null and nothing is gathered from it.
    Other->GetMesh()->SetAnimInstanceClass(UAnimInstancePlayerBase::StaticClass());
    const auto* OtherAnim = Cast<UAnimInstancePlayerBase>(Other->GetMesh()->GetAnimInstance());
    ASSERT_NE(OtherAnim, nullptr);
    Game.TickFrames(1);
    EXPECT_EQ(OtherAnim->CharacterBase.Get(), Other);
    EXPECT_EQ(OtherAnim->Player.Get(), nullptr);
    EXPECT_EQ(OtherAnim->InputBufferComp.Get(), nullptr);
    EXPECT_FALSE(OtherAnim->bHasGravity);
}

TEST_F(AnimInstancePlayerTest, StateFlagsFollowThePlayersStateTypeAndHeavyCharge)
{
    struct Case
    {
        EFSMPlayerStateType State;
        EPlayerChargeState Charge;
        bool bHoldingDefend;
        bool bGuard, bQiDrain, bJumpAtk, bWallRun, bCharging;
    };
    // The first three rows show that the guard flag needs both conditions: Guarding with the
    // button held is true, while Guarding without it and Blocking with it are false. The last
    // three keep the attack button held, so the drop to false at Released comes from the charge
    // state alone.
    const Case Cases[] = {
        {EFSMPlayerStateType::Guarding, EPlayerChargeState::None, true, true, false, false, false, false},
        {EFSMPlayerStateType::Guarding, EPlayerChargeState::None, false, false, false, false, false, false},
        {EFSMPlayerStateType::Blocking, EPlayerChargeState::None, true, false, false, false, false, false},
        {EFSMPlayerStateType::QiDrain, EPlayerChargeState::None, false, false, true, false, false, false},
        {EFSMPlayerStateType::Plunge, EPlayerChargeState::None, false, false, false, true, false, false},
        {EFSMPlayerStateType::WallRun, EPlayerChargeState::None, false, false, false, false, true, false},
        {EFSMPlayerStateType::HeavyAttack, EPlayerChargeState::Progressing, false, false, false, false, false,
         true},
        {EFSMPlayerStateType::HeavyAttack, EPlayerChargeState::Completed, false, false, false, false, false,
         true},
        {EFSMPlayerStateType::HeavyAttack, EPlayerChargeState::Released, false, false, false, false, false,
         false},
    };
    Player->bIsHeavyAttackHeld = true;
    for (const Case& C : Cases)
    {
        Player->CurrentStateType = C.State;
        Player->HeavyChargeState = C.Charge;
        // A hold time of 0 already counts as holding, while a negative value means not held. The
        // guard check therefore has to accept zero.
        Player->DefendHoldTime = C.bHoldingDefend ? 0.0f : -1.0f;
        Game.TickFrames(1);
        const FString Name = FString::Printf(TEXT("state %d charge %d"), int32(C.State), int32(C.Charge));
        EXPECT_EQ(Anim->CurrentPlayerState, C.State) << *Name;
        EXPECT_EQ(Anim->bIsInGuard, C.bGuard) << *Name;
        EXPECT_EQ(Anim->bIsInQiDrain, C.bQiDrain) << *Name;
        EXPECT_EQ(Anim->bIsJumpAtk, C.bJumpAtk) << *Name;
        EXPECT_EQ(Anim->bIsWallRunState, C.bWallRun) << *Name;
        EXPECT_EQ(Anim->bIsHoldingChargeAttack, C.bCharging) << *Name;
    }
}

TEST_F(AnimInstancePlayerTest, AimPoseOutlastsAimingByItsDurationButEndsAtOnceWhenFalling)
{
    // Aims for one frame, checks the pose, then leaves the aiming state. It puts back just the
    // state and leaves both aiming flags as they are, so the end of the aim follows from the state
    // change.
    const auto Aim = [this]
    {
        Player->CurrentStateType = EFSMPlayerStateType::Aiming;
        Player->bIsAiming = true;
        Player->bIsAimingQuickShot = true;
        Game.TickFrames(1);
        EXPECT_TRUE(Anim->bIsInAim);
        EXPECT_TRUE(Anim->bIsInAimPose);
        EXPECT_TRUE(Anim->bIsAimRelaxing);
        // The end timer is still full after a frame of aiming. The countdown starts once the
        // aiming state is left, not when it is entered.
        EXPECT_FLOAT_EQ(Anim->GetAimEndRemaining(), 0.5f);
        Player->CurrentStateType = EFSMPlayerStateType::Idle;
    };

    Aim();
    // With a duration of 0.5 s, 0.4 s leaves about 0.1 s of pose and the next 0.15 s passes the
    // end. Both checks keep some frames away from the exact limit, so frame rounding can't flip
    // them.
    Advance(0.4);
    EXPECT_FALSE(Anim->bIsInAim);
    EXPECT_FALSE(Anim->bIsAimRelaxing);
    EXPECT_TRUE(Anim->bIsInAimPose) << "0.4 s after aiming stopped";
    Advance(0.15);
    EXPECT_FALSE(Anim->bIsInAimPose) << "0.55 s after aiming stopped";

    // Aim mode alone, outside the aiming state, is no aim.
    Player->bIsAiming = true;
    Game.TickFrames(1);
    EXPECT_FALSE(Anim->bIsInAim);

    Aim();
    // The player is lifted far above the floor so that the movement component can't land during
    // the tick and switch back to walking before the pose is checked.
    Player->SetActorLocation(Player->GetActorLocation() + FVector(0.0, 0.0, 2000.0));
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    Game.TickFrames(1);
    EXPECT_FALSE(Anim->bIsInAimPose) << "falling cuts the pose";
    // The timer is zeroed, not merely ignored. About half a second would still be left on it
    // otherwise, and the pose could return on landing.
    EXPECT_EQ(Anim->GetAimEndRemaining(), 0.0f);
}

TEST_F(AnimInstancePlayerTest, LockedAndStillTurnsTowardsTheCameraThenWaitsForTheCooldown)
{
    // The target and the camera both lie 90 degrees to the player's left.
    LockOnto(FVector(0.0, -500.0, 0.0));
    Game.Controller()->SetControlRotation(FRotator(0.0, -90.0, 0.0));
    // A yaw of 30 matches neither the actor's facing of 0 nor the camera's -90, so the snap to the
    // actor's facing checked below is a visible change.
    Desired->DesiredMovementRotation = FRotator(0.0, 30.0, 0.0);
    ClearTurnCooldown();
    Game.TickFrames(1);
    ASSERT_EQ(GTurnEvents, TArray<FString>({TEXT("Left")}));
    EXPECT_EQ(Anim->CharacterTurnDirection, ECharacterTurnDirection::Left90Degree);
    EXPECT_FALSE(Desired->IsActiveUpdateDesiredMovement());
    EXPECT_NEAR(Desired->GetDesiredMovementRotation().Yaw, Player->GetActorRotation().Yaw, 1e-6)
        << "the desired rotation snaps to the actor's facing";

    // After 0.45 s the 0.5 s cooldown is still running. Another 0.1 s brings the total to 0.55 s,
    // past the first cooldown but well short of a second, so exactly one more event is expected.
    Advance(0.45);
    EXPECT_EQ(GTurnEvents.Num(), 1) << "no turn event while the cooldown runs";
    Advance(0.1);
    EXPECT_EQ(GTurnEvents.Num(), 2) << "the next evaluation follows the cooldown";

    // Moving the stick (or losing the lock) gives the desired movement back.
    Player->LockTargetComp->DeactivateTarget();
    Game.TickFrames(1);
    EXPECT_TRUE(Desired->IsActiveUpdateDesiredMovement());
}

TEST_F(AnimInstancePlayerTest, TurnEventIsTheStrictlyLargestScoreElseReset)
{
    struct Case
    {
        double WantedYaw;
        const TCHAR* Event;
        ECharacterTurnDirection Direction;
        bool bDesiredMovementActive;
    };
    // The player faces yaw 0, so each wanted yaw is also the angle to turn. At 135 the direction
    // lies 45 degrees from both right (90) and back (180); the scores tie, neither is strictly
    // larger, and the result is Reset. At 20 forward is nearest, which also gives Reset.
    const Case Cases[] = {
        {-90.0, TEXT("Left"), ECharacterTurnDirection::Left90Degree, false},
        {90.0, TEXT("Right"), ECharacterTurnDirection::Right90Degree, false},
        {180.0, TEXT("Back"), ECharacterTurnDirection::Backward180Degree, false},
        {20.0, TEXT("Reset"), ECharacterTurnDirection::None, true},
        {-135.0, TEXT("Reset"), ECharacterTurnDirection::None, true}, // left = back
        {135.0, TEXT("Reset"), ECharacterTurnDirection::None, true},  // right = back
    };
    // The wanted rotation is the desired movement's, which nothing else moves without input.
    Anim->bUseTurnInPlaceCameraTurning = false;
    LockOnto(FVector(500.0, 0.0, 0.0));
    for (const Case& C : Cases)
    {
        // Written again for each row, because a turn event snaps the desired rotation back to the
        // actor's facing and so overwrites the previous row's value.
        Desired->DesiredMovementRotation = FRotator(0.0, C.WantedYaw, 0.0);
        ClearTurnCooldown();
        Game.TickFrames(1);
        EXPECT_EQ(GTurnEvents, TArray<FString>({C.Event})) << C.WantedYaw;
        EXPECT_EQ(Anim->CharacterTurnDirection, C.Direction) << C.WantedYaw;
        // The turning rows come first and leave the desired movement inactive. The true expected
        // at 20 degrees therefore shows that Reset switches it back on.
        EXPECT_EQ(Desired->IsActiveUpdateDesiredMovement(), C.bDesiredMovementActive) << C.WantedYaw;
    }
}

TEST_F(AnimInstancePlayerTest, HeavyChargeLimitsTheStrafeBlendOfAFullStickRight)
{
    struct Case
    {
        EPlayerChargeState Charge;
        double Expected;
    };
    const Case Cases[] = {
        {EPlayerChargeState::Progressing, 0.5},
        {EPlayerChargeState::None, 1.0},
    };
    for (const Case& C : Cases)
    {
        // The held flag follows the charge state, so the second row also clears what the first one
        // set and runs without the limit.
        Player->bIsHeavyAttackHeld = C.Charge != EPlayerChargeState::None;
        Player->HeavyChargeState = C.Charge;
        // In the stick vector X is forward and Y is right. Three frames are enough to leave zero
        // but not to arrive, and the 120 frames that follow bring the blend to its limit: 0.5
        // while charging, 1.0 otherwise.
        HoldStick(FVector2D(0.0, 1.0), 3);
        EXPECT_GT(Anim->StrafeBlendRight, 0.0f);
        EXPECT_LT(Anim->StrafeBlendRight, C.Expected) << "the blend eases in";
        EXPECT_FALSE(Anim->bCanEnterIdle) << "the stick is pushed";
        HoldStick(FVector2D(0.0, 1.0), 120);
        EXPECT_NEAR(Anim->StrafeBlendRight, C.Expected, 1e-3) << int32(C.Charge);
        EXPECT_NEAR(Anim->StrafeBlendForward, 0.0, 1e-3) << int32(C.Charge);

        // Letting the blend ease back to zero also prepares the next row, whose first checks need
        // a blend that starts below its expected value.
        Player->SetInputMovementCompleted();
        Advance(2.0);
        EXPECT_NEAR(Anim->StrafeBlendRight, 0.0, 1e-3) << "released";
        EXPECT_TRUE(Anim->bCanEnterIdle);
    }
}

TEST_F(AnimInstancePlayerTest, LeanFollowsTheYawWithinItsLimitsAndRestsAfterABreak)
{
    EXPECT_FLOAT_EQ(Anim->GetLeanData().LeanMaxLimit, 5.0f) << "tuning comes from the player's row";
    EXPECT_FLOAT_EQ(Anim->TurnInPlaceCooldownTime, 0.5f);

    // The lean comes from the yaw change since the last frame. From 0 to 3 gives 3; from 3 to 13
    // gives 10, cut to 5; from 13 back to 3 gives -10, cut to -5.
    Player->SetActorRotation(FRotator(0.0, 3.0, 0.0));
    Game.TickFrames(1);
    EXPECT_NEAR(Anim->LeanSystem.LeanValue, 3.0, 1e-4) << "intensity 1 times the yaw change";
    Player->SetActorRotation(FRotator(0.0, 13.0, 0.0));
    Game.TickFrames(1);
    EXPECT_NEAR(Anim->LeanSystem.LeanValue, 5.0, 1e-4) << "within the limit";
    Player->SetActorRotation(FRotator(0.0, 3.0, 0.0));
    Game.TickFrames(1);
    EXPECT_NEAR(Anim->LeanSystem.LeanValue, -5.0, 1e-4);

    // The handler runs inside the broadcast, so the lean is already zero and the cooldown full
    // before another frame ticks.
    Desired->OnDesiredBreakStarted.Broadcast();
    EXPECT_EQ(Anim->LeanSystem.LeanValue, 0.0f);
    EXPECT_FLOAT_EQ(Anim->GetLeanResetCooldownRemaining(), 0.25f);
    // The yaw moves from 3 to 8 during the rest. The lean has to keep tracking it: the later step
    // to 12 gives 12 - 8 = 4, while a yaw remembered from before the rest would give 9, cut to 5.
    Player->SetActorRotation(FRotator(0.0, 8.0, 0.0));
    Advance(0.2);
    EXPECT_EQ(Anim->LeanSystem.LeanValue, 0.0f) << "the lean rests during its reset cooldown";
    EXPECT_FALSE(Anim->LeanSystem.bActiveLean);
    Advance(0.1);
    Player->SetActorRotation(FRotator(0.0, 12.0, 0.0));
    Game.TickFrames(1);
    EXPECT_NEAR(Anim->LeanSystem.LeanValue, 4.0, 1e-4) << "leaning again after the rest";

    LockOnto(FVector(500.0, 0.0, 0.0));
    // The step from 12 to 22 is 10, above both limits, so a result of 8 shows that the lock-on
    // limit was used and not the normal 5.
    Player->SetActorRotation(FRotator(0.0, 22.0, 0.0));
    Game.TickFrames(1);
    EXPECT_NEAR(Anim->LeanSystem.LeanValue, 8.0, 1e-4) << "the lock-on limit";
    EXPECT_TRUE(Anim->LeanSystem.bActiveLean);
}

TEST_F(AnimInstancePlayerTest, LooksAtTheLockedTargetsFaceOrItsRoot)
{
    AFaceTestTarget* Face = LockOnto<AFaceTestTarget>(FVector(500.0, 0.0, 0.0));
    // The face is 170 above the target's root, so reading the root by mistake would give a
    // different vector.
    Face->FaceLocation = FVector(500.0, 0.0, 170.0);
    Game.TickFrames(1);
    EXPECT_EQ(Anim->LockTargetFaceLocation, FVector(500.0, 0.0, 170.0));

    Face->bFaceVisible = false;
    // The hidden face is moved as well. Reading it anyway would give (1, 2, 3), and falling back
    // to the root would give height 0, so the unchanged value rules out both.
    Face->FaceLocation = FVector(1.0, 2.0, 3.0);
    Game.TickFrames(1);
    EXPECT_EQ(Anim->LockTargetFaceLocation, FVector(500.0, 0.0, 170.0)) << "a hidden face keeps the last";

    LockOnto(FVector(400.0, 100.0, 0.0));
    Game.TickFrames(1);
    EXPECT_EQ(Anim->LockTargetFaceLocation, FVector(400.0, 100.0, 0.0)) << "no face: the root";

    Anim->bEnableLookAtFaceFeature = false;
    // The new target is at 300, yet the location from the previous lock stays. Turning the feature
    // off freezes the value; it doesn't clear it.
    LockOnto(FVector(300.0, 0.0, 0.0));
    Game.TickFrames(1);
    EXPECT_EQ(Anim->LockTargetFaceLocation, FVector(400.0, 100.0, 0.0)) << "the feature is off";
}

TEST_F(AnimInstancePlayerTest, SwordScalesShowTheSwordInHandInItsSheathOrNowhere)
{
    struct Case
    {
        ESwordStance Stance;
        bool bHidden;
        float InHand, InSheath;
    };
    // Hiding wins over the stance: both scales drop to 0, while bIsSwordInHand still reports the
    // stance. When the sword is shown exactly one scale is 1, so it can't appear twice.
    const Case Cases[] = {
        {ESwordStance::Drawn, false, 1.0f, 0.0f},
        {ESwordStance::Sheathed, false, 0.0f, 1.0f},
        {ESwordStance::Drawn, true, 0.0f, 0.0f},
        {ESwordStance::Sheathed, true, 0.0f, 0.0f},
    };
    for (const Case& C : Cases)
    {
        Player->ForceSwordStance(C.Stance);
        Player->SetSwordHidden(C.bHidden);
        Game.TickFrames(1);
        const FString Name = FString::Printf(TEXT("stance %d hidden %d"), int32(C.Stance), int32(C.bHidden));
        EXPECT_EQ(Anim->bIsSwordInHand, C.Stance == ESwordStance::Drawn) << *Name;
        EXPECT_EQ(Anim->bIsSwordHidden, C.bHidden) << *Name;
        EXPECT_EQ(Anim->SwordInHandScale, C.InHand) << *Name;
        EXPECT_EQ(Anim->SwordInSheathScale, C.InSheath) << *Name;
        EXPECT_EQ(Anim->SwordBoneAlpha, 1.0f) << *Name << ": no montage carries the sword";
    }
}

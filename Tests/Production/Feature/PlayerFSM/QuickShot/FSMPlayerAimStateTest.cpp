// The aim state: what entering and leaving do to the camera, the lock-on and the crosshair; the
// snap target among placed enemies; the aim assist and its three ends; the relax cycle of the aim
// pose; the start delays of the quick shot after entering and after leaving. And the hit-scan
// choice made in slowed time.
#include "Feature/PlayerFSM/QuickShot/FSMPlayerAimBase.h"
#include "QuickShotTestSupport.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecorators.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAim.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/PlayerFSM/QuickShot/FSMPlayerChooseHitScanTargetByLockTargetState.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "InputAction.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

namespace
{
// One 60 Hz step in seconds, used where a test needs the world to advance once or twice without
// moving any of the timers noticeably.
constexpr float Frame = 1.0f / 60.0f;
namespace Events = QuickShotGraphEvents;

// Every test and every case runs in a game of its own; enemies stand where the cases put them,
// relative to the player (the view looks along +X from the player).
class FSMPlayerAimStateTest : public ::testing::Test
{
protected:
    // Returns null when the game is not ready instead of asserting, because a fatal gtest
    // assertion needs a void function. Callers therefore assert on the result before using it.
    // EditAim is handed on to SpawnPlayer, so a case can change the aim state's settings before it
    // enters that state.
    static ASkilledPlayer* Spawn(FQuickShotGame& Game, int32 Qi = 10,
                                 TFunction<void(UFSMPlayerAimBase&)> EditAim = nullptr)
    {
        ASkilledPlayer* Player = Game.IsReady() ? Game.SpawnPlayer(Qi, EditAim) : nullptr;
        if (Player)
        {
            // Replaces the whole query list, so object types other than world-static do not count
            // as obstacles for the lock-on in these tests.
            Player->GetLockTargetComponent()->ObstacleLineTraceQuery = {ECC_WorldStatic};
            // The view follows the control rotation without the arm's rotation lag, so the aim ray
            // through the screen centre is where the cases turn the view.
            UPlayerCameraComponent* View = Player->GetPlayerCameraComponent();
            // Iterates over pointers so the edit lands in the component's own parameter sets and
            // not in copies. The gameplay, lock-target and aim sets are all changed because the
            // tests move between those modes.
            for (PlayerCameraParams* Params :
                 {&View->BaseGameplayCameraParams, &View->BaseLockTargetCameraParams, &View->BaseAimModeParams})
            {
                Params->SpringArmCameraLag.bEnableCameraRotationLag = false;
            }
        }
        return Player;
    }
    // An enemy the lock-on may take, at Offset from the player.
    static ACharacterAIBase* Enemy(FQuickShotGame& Game, ACharacterPlayerBase* Player, const FVector& Offset)
    {
        ACharacterAIBase* Spawned = Game.SpawnEnemy(Player->GetActorLocation() + Offset);
        // AddUnique keeps the list from growing when a case places several enemies with the same
        // capsule type. Tests that don't need the lock-on call SpawnEnemy directly and skip this
        // step.
        Player->GetLockTargetComponent()->LockTargetObjectQueries.AddUnique(
            Spawned->GetCapsuleComponent()->GetCollisionObjectType());
        return Spawned;
    }
    static UPlayerCameraComponent* Camera(const ACharacterPlayerBase* Player)
    {
        return Player->GetPlayerCameraComponent();
    }
    // Calls the state's input handler directly with a default action instance, so no input mapping
    // takes part. The state pointer is used unchecked: it must not be null when this is called.
    static void Press(const ACharacterBase* Player)
    {
        FQuickShotGame::QuickShotState(Player)->OnInputQuickShot(FInputActionInstance());
    }
    // The count is cumulative over the game's log, so a test compares running totals: an ignored
    // press leaves the number as it was.
    static int32 ShotEvents(FQuickShotGame& Game)
    {
        return Game.Log().Count(TEXT("Player action QuickShot"));
    }
};
} // namespace

TEST_F(FSMPlayerAimStateTest, AimingTakesTheCameraAndReleasesTheLockWhichComesBackAtTheEnd)
{
    // Names who should hold the lock after leaving. The cases are a constant table built before
    // any actor exists, so this is turned into a pointer inside the loop.
    enum class EAfter
    {
        Remembered,
        Next,
        None,
    };
    struct Case
    {
        const char* Name;
        bool bRememberedDies;
        bool bAutoLockNext;
        EAfter After;
    };
    const Case Cases[] = {
        {"TheRememberedTargetComesBack", false, false, EAfter::Remembered},
        {"ADeadOneGivesWayToTheNextWithAutoLock", true, true, EAfter::Next},
        {"ADeadOneWithoutAutoLockLeavesNone", true, false, EAfter::None},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // A new game for each case keeps a dead enemy, a held lock or the auto-lock setting from
        // reaching the next one.
        FQuickShotGame Fresh;
        ASkilledPlayer* Player = Spawn(Fresh);
        ASSERT_NE(Player, nullptr);
        ACharacterAIBase* Remembered = Enemy(Fresh, Player, FVector(600.0, 0.0, 0.0));
        // Stands about 728 units away and 16 degrees to the side, so it is a possible next target
        // but both farther and further off centre than Remembered.
        ACharacterAIBase* Other = Enemy(Fresh, Player, FVector(700.0, 200.0, 0.0));
        Fresh.Base().Fixture().GameInstanceAs<UProductionGameInstance>()->SetIsAutoLockNextTarget(
            C.bAutoLockNext);
        // The lock has to be held before aiming starts; otherwise the check that aiming releases
        // it would pass without proving anything.
        ASSERT_TRUE(Player->ActivateLockTargetWithSpecificCharacter(Remembered));
        UPlayerCameraComponent* View = Camera(Player);

        Fresh.Fire(Player, Events::Aim);
        ASSERT_NE(FQuickShotGame::AimState(Player), nullptr);
        EXPECT_EQ(Player->GetLockTargetActor(), nullptr) << "aiming releases the lock";
        EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Aiming);
        EXPECT_TRUE(Player->IsInAimMode());
        EXPECT_TRUE(View->IsAiming());
        EXPECT_TRUE(View->IsCameraLagDisabled());
        // Fatal on purpose: the next check indexes element 0, which must exist.
        ASSERT_EQ(View->GetActiveCameraDecorators().Num(), 1);
        EXPECT_TRUE(
            View->GetActiveCameraDecorators()[0].CameraDecorator->IsA<UPlayerCameraDecoratorAim>());

        // The death falls between the release of the lock on entering and its return on leaving,
        // so the leaving code has to notice that the remembered target is no longer usable.
        // Writing the hit points directly leaves the actor in place.
        if (C.bRememberedDies)
        {
            Remembered->HitPoint.Value = 0.0f;
        }
        Fresh.Fire(Player, Events::Leave);
        EXPECT_EQ(Fresh.ActiveName(Player), TEXT("Idle"));
        EXPECT_FALSE(Player->IsInAimMode());
        EXPECT_FALSE(View->IsAiming());
        EXPECT_FALSE(View->IsCameraLagDisabled());
        EXPECT_TRUE(View->GetActiveCameraDecorators().IsEmpty());
        AActor* Expected = C.After == EAfter::Remembered ? Remembered
                           : C.After == EAfter::Next     ? Other
                                                         : nullptr;
        EXPECT_EQ(Player->GetLockTargetActor(), Expected);
    }
}

TEST_F(FSMPlayerAimStateTest, TheSnapTargetIsTheReachableOneInTheConeOnScreenNearestTheCentreInSight)
{
    struct Case
    {
        const char* Name;
        // Offsets from the player's location, not world positions. Their order matters, because
        // Expected is an index into this list.
        TArray<FVector> Enemies;
        // The aim's yaw (the control rotation) and the cone.
        float AimYaw;
        // In degrees, measured from the aim's axis to one side: in the cone case an enemy about 21
        // degrees off is accepted with a value of 30.
        float Cone;
        bool bWall;
        // The index of the snap target, -1 for none.
        int32 Expected;
    };
    // Seen from the player, the first case sets 14 degrees off centre at 618 units against 1.4
    // degrees at 800, and the smaller angle wins. In the cone case the second enemy lies at a yaw
    // of 38.7, 21.3 from the aim's 60. In the off-screen case the angles are 36.9 upward and 40
    // sideways, so without the screen check the first would win. Reach ends somewhere between 800,
    // which is accepted, and 1200, which is not.
    const Case Cases[] = {
        {"NearestTheCentreWinsThoughFarther",
         {{600.0, 150.0, 0.0}, {800.0, 20.0, 0.0}},
         0.0f,
         90.0f,
         false,
         1},
        // Straight ahead on screen, but 60 degrees off an aim turned left: outside a 30 degree cone.
        {"OutsideTheConeIsSkipped", {{600.0, 0.0, 0.0}, {500.0, 400.0, 0.0}}, 60.0f, 30.0f, false, 1},
        // Close and above the top of the screen, nearer its centre than the other.
        {"OffScreenIsSkipped", {{200.0, 0.0, 150.0}, {500.0, 420.0, 0.0}}, 0.0f, 90.0f, false, 1},
        {"OutOfReachIsNone", {{1200.0, 0.0, 0.0}}, 0.0f, 90.0f, false, -1},
        {"BehindAWallIsNone", {{600.0, 0.0, 0.0}}, 0.0f, 90.0f, true, -1},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FQuickShotGame Fresh;
        // A local copy lets the lambda capture the plain value and not depend on the loop's
        // reference.
        const float Cone = C.Cone;
        ASkilledPlayer* Player =
            Spawn(Fresh, 10, [Cone](UFSMPlayerAimBase& Aim) { Aim.SnapAimConeDegreeThreshold = Cone; });
        ASSERT_NE(Player, nullptr);
        const FVector At = Player->GetActorLocation();
        TArray<ACharacterAIBase*> Enemies;
        for (const FVector& Offset : C.Enemies)
        {
            Enemies.Add(Fresh.SpawnEnemy(At + Offset));
        }
        if (C.bWall)
        {
            // The wall is centred halfway to the enemy at 600, across the straight line from the
            // player.
            Fresh.Wall(At + FVector(300.0, 0.0, 0.0), FVector(20.0, 200.0, 500.0));
        }
        // The aim ray goes through the centre of the view: turn the view and the control rotation.
        Fresh.Controller()->SetControlRotation(FRotator(0.0, C.AimYaw, 0.0));
        Fresh.Controller()->GetViewTarget()->SetActorRotation(FRotator(0.0, C.AimYaw, 0.0));
        // The turned view has to be in effect before the aim state is entered, since the target is
        // read right after entering with no tick in between.
        Fresh.Tick(Frame);
        Fresh.Fire(Player, Events::Aim);
        const UFSMPlayerAimBase* Aim = FQuickShotGame::AimState(Player);
        ASSERT_NE(Aim, nullptr);
        // The negative index must be tested first: -1 stands for no target and would be out of
        // range for the array.
        AActor* Expected = C.Expected >= 0 ? Enemies[C.Expected] : nullptr;
        EXPECT_EQ(Aim->GetSnapTarget(), Expected);
        EXPECT_EQ(Aim->IsAimAssistActive(), Expected != nullptr) << "the aim-assist setting is on by default";
    }
}

TEST_F(FSMPlayerAimStateTest, TheAssistPullsTheViewUntilItsTimeRunsOut)
{
    // The selected projectile follows, so only the time ends the assist.
    FQuickShotGame Game;
    ASkilledPlayer* Player =
        Spawn(Game, 10,
              [](UFSMPlayerAimBase& Aim)
              { Aim.QuickshotStanceAimFollowTypes.Add(EQuickShotProjectileType::QuickShot); });
    ASSERT_NE(Player, nullptr);
    // The player's own camera gives the view, so the view turns as the assist pulls.
    Game.Controller()->SetViewTarget(Player);
    Camera(Player)->ResetVelocity();
    Game.Tick(Frame);
    // The target lies about 9.5 degrees to the right, which is why the yaw is expected to have
    // left 0 clearly but to stay well below 20 after half a second.
    Enemy(Game, Player, FVector(600.0, 100.0, 0.0));
    Game.Fire(Player, Events::Aim);
    const UFSMPlayerAimBase* Aim = FQuickShotGame::AimState(Player);
    ASSERT_NE(Aim, nullptr);
    ASSERT_TRUE(Aim->IsAimAssistActive());
    Game.Tick(0.5f);
    EXPECT_TRUE(Aim->IsAimAssistActive());
    const double Yaw = Game.Controller()->GetControlRotation().Yaw;
    EXPECT_GT(Yaw, 1.0) << "turned toward the target on the right";
    EXPECT_LT(Yaw, 20.0);
    // Brings the time since aiming started to 1.1 s, just past the assist's duration.
    Game.Tick(0.6f);
    EXPECT_FALSE(Aim->IsAimAssistActive()) << "AimMagnetDuration is 1 s";
    const double Stopped = Game.Controller()->GetControlRotation().Yaw;
    // The comparison after this tick is exact, not approximate: an ended assist must not move the
    // view at all.
    Game.Tick(0.2f);
    EXPECT_DOUBLE_EQ(Game.Controller()->GetControlRotation().Yaw, Stopped);
}

TEST_F(FSMPlayerAimStateTest, TheAssistEndsOnLookInputOrOnceAlignedUnlessTheProjectileFollows)
{
    struct Case
    {
        const char* Name;
        bool bAligned;
        bool bFollowType;
        // The two non-zero inputs, 0.5 and 0.005, lie on either side of the threshold.
        FVector2D Look;
        bool bActiveAfter;
    };
    const Case Cases[] = {
        {"LookInputAboveTheThresholdEndsIt", false, false, FVector2D(0.0, 0.5), false},
        {"LookInputBelowTheThresholdDoesNot", false, false, FVector2D(0.005, 0.0), true},
        {"AlignedEndsIt", true, false, FVector2D(0.0, 0.0), false},
        {"AlignedWithAFollowingProjectileGoesOn", true, true, FVector2D(0.0, 0.0), true},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FQuickShotGame Fresh;
        const bool bFollow = C.bFollowType;
        ASkilledPlayer* Player =
            Spawn(Fresh, 10,
                  [bFollow](UFSMPlayerAimBase& Aim)
                  {
                      if (bFollow)
                      {
                          Aim.QuickshotStanceAimFollowTypes.Add(EQuickShotProjectileType::QuickShot);
                      }
                  });
        ASSERT_NE(Player, nullptr);
        // Starts about 9.5 degrees off the forward direction, so the assist is running and not yet
        // aligned when a case makes its change.
        ACharacterAIBase* Target = Fresh.SpawnEnemy(Player->GetActorLocation() + FVector(600.0, 100.0, 0.0));
        Fresh.Fire(Player, Events::Aim);
        const UFSMPlayerAimBase* Aim = FQuickShotGame::AimState(Player);
        ASSERT_NE(Aim, nullptr);
        ASSERT_TRUE(Aim->IsAimAssistActive());
        // The aim controller starts from no look input when it activates, in the camera's next update.
        Fresh.Tick(Frame);
        if (C.bAligned)
        {
            FVector RayOrigin;
            FVector RayDirection;
            ASSERT_TRUE(Camera(Player)->GetAimRay(RayOrigin, RayDirection));
            // A point on the ray itself has no angle left to close. The 900 units count from the
            // ray's origin, not from the player.
            Target->SetActorLocation(RayOrigin + RayDirection * 900.0);
        }
        Camera(Player)->ProcessLookInput(C.Look);
        // About 0.05 s have passed since aiming started, far less than the assist's one second, so
        // a stop here comes from the input or the alignment and not from the time.
        Fresh.Tick(2.0f * Frame);
        EXPECT_EQ(Aim->IsAimAssistActive(), C.bActiveAfter);
    }
}

TEST_F(FSMPlayerAimStateTest, ThePoseIsTenseWhileShootingRelaxesAfterFourSecondsAndTensesAgainAtSeven)
{
    FQuickShotGame Game;
    ASkilledPlayer* Player = Spawn(Game);
    ASSERT_NE(Player, nullptr);
    Game.Fire(Player, Events::Aim);
    ASSERT_NE(FQuickShotGame::AimState(Player), nullptr);
    // Each tick below lands about 0.1 s to one side of a boundary: 3.9 and 4.1 around the start of
    // the relaxed phase, then 6.9 and 7.1 around its end.
    Game.Tick(3.9f);
    EXPECT_FALSE(Player->IsAimRelaxed());
    Game.Tick(0.2f);
    EXPECT_TRUE(Player->IsAimRelaxed()) << "relaxed from 4 s";
    Game.Tick(2.8f);
    EXPECT_TRUE(Player->IsAimRelaxed());
    Game.Tick(0.2f);
    EXPECT_FALSE(Player->IsAimRelaxed()) << "past 4 + 3 s the cycle restarts tense";
    // The new cycle is now about 3.5 s old, still short of the 4 s at which it would relax.
    Game.Tick(3.5f);
    EXPECT_FALSE(Player->IsAimRelaxed());
    Press(Player);
    Game.Tick(0.2f);
    EXPECT_FALSE(Player->IsAimRelaxed()) << "a shot keeps the pose tense";
    // This is the check that proves the shot reset the cycle. Without a shot the timer would stand
    // below 4 s here and the pose would be tense anyway.
    EXPECT_EQ(FQuickShotGame::AimState(Player)->GetRelaxTimer(), 0.0f);
    // The shot ends 0.8 s from here; the delay counts from its end.
    Game.Tick(0.8f + 3.8f);
    EXPECT_FALSE(Player->IsAimRelaxed()) << "the delay counts from the shot's end";
    // Moves from 3.8 s to 4.2 s after the shot's end, across the 4 s delay.
    Game.Tick(0.4f);
    EXPECT_TRUE(Player->IsAimRelaxed());
}

TEST_F(FSMPlayerAimStateTest, AShotWaitsHalfASecondAfterAimingStartsAndTheIdleAfterAimingAThirdOfOne)
{
    FQuickShotGame Game;
    ASkilledPlayer* Player = Spawn(Game);
    ASSERT_NE(Player, nullptr);
    Game.Fire(Player, Events::Aim);
    // Pressed at 0 s and 0.4 s, both too early, then at 0.55 s, past the half second. The total of
    // exactly 1 after three presses shows that early ones do not add shots later.
    Press(Player);
    Game.Tick(0.4f);
    Press(Player);
    EXPECT_EQ(ShotEvents(Game), 0) << "within DelayTimeAfterQuickShot";
    Game.Tick(0.15f);
    Press(Player);
    EXPECT_EQ(ShotEvents(Game), 1);
    // Lets the shot run out with a small margin, so aiming is left from a finished shot and not in
    // the middle of one.
    Game.Tick(FQuickShotGame::ShotLength + 0.1f);
    Game.Fire(Player, Events::Leave);
    ASSERT_EQ(Game.ActiveName(Player), TEXT("Idle"));
    // The same pattern for the idle state: presses at 0 s and 0.25 s are ignored, and the one at
    // 0.35 s is past the 0.3 s delay and raises the total to 2.
    Press(Player);
    Game.Tick(0.25f);
    Press(Player);
    EXPECT_EQ(ShotEvents(Game), 1) << "the idle after aiming waits 0.3 s";
    Game.Tick(0.1f);
    Press(Player);
    EXPECT_EQ(ShotEvents(Game), 2);
}

TEST_F(FSMPlayerAimStateTest, TheHitScanChoiceSlowsTimeThroughSlowTimeAndLeavesAWitchTimeRunning)
{
    for (const bool bWitchTime : {false, true})
    {
        SCOPED_TRACE(bWitchTime ? "during witch time" : "alone");
        // The aim turns nobody here, so the facing is the choice's.
        FQuickShotGame Fresh;
        ASkilledPlayer* Player =
            Spawn(Fresh, 10, [](UFSMPlayerAimBase& Aim) { Aim.AimTurnMinDistance = 1e9f; });
        ASSERT_NE(Player, nullptr);
        ULockTargetComponent* Lock = Player->GetLockTargetComponent();
        ACharacterAIBase* Target = Enemy(Fresh, Player, FVector(600.0, 300.0, 0.0));
        UWorld* World = Fresh.Base().Fixture().World();
        USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(World);
        UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(World);
        ASSERT_NE(SlowTime, nullptr);
        ASSERT_NE(WitchTime, nullptr);
        if (bWitchTime)
        {
            // Thirty seconds outlast the few frames of the case, so witch time cannot run out by
            // itself before the final checks.
            WitchTime->StartWitchTime(30.0f);
            ASSERT_TRUE(WitchTime->IsWitchTimeActive());
        }
        Fresh.Tick(Frame);
        // The baseline for both later comparisons: the dilation during witch time must not change,
        // and after the choice ends it must be this value again.
        const float Before = UGameplayStatics::GetGlobalTimeDilation(World);
        ASSERT_FLOAT_EQ(Before, bWitchTime ? WitchTime->GetGlobalDilation() : 1.0f);
        Fresh.Fire(Player, Events::Aim);
        Fresh.Fire(Player, Events::Choose);
        Fresh.Tick(Frame);
        // Kept beyond the state's end, because slow-time requests are looked up by the object that
        // made them and the last checks ask for this one again.
        const UObject* Choice = FPlayerFSMGame::ActiveState(Player);
        ASSERT_NE(Cast<UFSMPlayerChooseHitScanTargetByLockTargetState>(Choice), nullptr);
        EXPECT_EQ(Lock->GetLockingTarget(), Target) << "the selector locks the on-screen target";
        // The request is registered in both cases. During witch time it exists without changing
        // the global dilation; alone, it sets the dilation to AimSlowTime.
        EXPECT_TRUE(SlowTime->HasSlowTimeRequest(Choice));
        EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World),
                        bWitchTime ? Before : Player->GetQuickShotProperty().AimSlowTime);
        if (bWitchTime)
        {
            EXPECT_EQ(SlowTime->GetSlowTimeType(), ESlowTimeType::WitchTime) << "witch time keeps acting";
        }

        // Going back hands the locked target to the player as the hit-scan target. That one stays
        // set, while the lock itself is gone after the next tick.
        Fresh.Fire(Player, Events::Back);
        EXPECT_NE(FQuickShotGame::AimState(Player), nullptr);
        EXPECT_EQ(Player->GetHitScanTarget(), Target);
        // The target's offset of 600 forward and 300 right gives a yaw of about 26.6 degrees. The
        // aim state's own turning is switched off above, so this facing comes from the choice.
        EXPECT_NEAR(Player->GetActorRotation().Yaw, FMath::RadiansToDegrees(FMath::Atan2(300.0, 600.0)), 0.5)
            << "the choice faces its target";
        Fresh.Tick(Frame);
        EXPECT_EQ(Lock->GetLockingTarget(), nullptr) << "the selector lets go";
        EXPECT_FALSE(SlowTime->HasSlowTimeRequest(Choice));
        // Ending the choice must withdraw its own request and nothing else: a witch time that was
        // running goes on, and none is started in the other case.
        EXPECT_EQ(WitchTime->IsWitchTimeActive(), bWitchTime);
        EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World), Before);
        WitchTime->EndWitchTime();
    }
}

/*
 * Runs the lock-on in a live game world with a fixed camera, so that a world position gives a
 * screen position that can be worked out by hand. The component tests pick, switch and release
 * targets, then read the result from the component and from a listener on its update event. The
 * player tests work one layer higher, on input, strafing and camera decorators, which follow the
 * component's target. Picking and switching take effect inside the call, while validation, hold
 * times and cooldowns need game time to pass.
 */
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "../../GameCore/GameCoreTestSupport.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Character/AdditionalSoftLockActor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "Kismet/GameplayStatics.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Records every (new, old) pair the lock-on broadcasts.
class ULockTargetListener : public UObject
{
    DECLARE_CLASS(ULockTargetListener, UObject)
public:
    void Record(AActor* Target, AActor* Old) { Updates.Add({Target, Old}); }
    TArray<TPair<AActor*, AActor*>> Updates;
};
} // namespace

IMPLEMENT_CLASS(ULockTargetListener, "/Script/ProductionTests")
{
    // A dynamic delegate finds its function through reflection, so Record has to be registered
    // here before AddDynamic can bind it.
    REFLECT_FUNCTION(Class, Record);
}

namespace
{
// The camera looks along +X from the origin with a 90 degree view onto a 1000 x 500 viewport: a
// point at depth d shows at x = 500 + 500 y / d, y = 250 - 500 z / d. The player stands at the
// origin; enemies float (no gravity) with full hit points.
class LockTargetComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The maps have to be known before Start, which opens one of them by name.
        GameCoreTestMaps::Register();
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(Game.World(), 0));
        ASSERT_NE(Controller, nullptr);
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        Controller->Possess(Player);
        Controller->SetViewportSize(FIntPoint(1000, 500));
        // In Unreal, possessing a pawn normally moves the view to it, so the separate camera
        // becomes the view target after Possess. The bare actor gets a root component because its
        // transform is kept there.
        AActor* Camera = Game.World()->SpawnActor<AActor>();
        USceneComponent* Root = NewObject<USceneComponent>(Camera);
        Camera->SetRootComponent(Root);
        Root->RegisterComponent();
        Controller->SetViewTarget(Camera);
        Lock = Player->LockTargetComp;
        ASSERT_NE(Lock, nullptr);
        ASSERT_EQ(Lock->PlayerCharacter.Get(), Player) << "set at initialisation";
        // The obstacle trace looks for static geometry alone. Walls block it, while one enemy's
        // capsule does not hide another enemy standing behind it.
        Lock->ObstacleLineTraceQuery = {ECC_WorldStatic};
        Listener = NewObject<ULockTargetListener>();
        Lock->OnEventLockTargetUpdated.AddDynamic(Listener, &ULockTargetListener::Record);
        Game.GetLoop().TickFrames(1);
    }
    void TearDown() override { Listener->MarkAsGarbage(); }

    ACharacterAIBase* Enemy(const FVector& Location)
    {
        ACharacterAIBase* Spawned = Game.World()->SpawnActor<ACharacterAIBase>();
        Spawned->GetCharacterMovement()->GravityScale = 0.0f;
        Spawned->SetActorLocation(Location);
        // Hit points have to be above 0, since a dead character is refused as a target.
        Spawned->HitPoint.MaxValue = 100.0f;
        Spawned->HitPoint.Value = 100.0f;
        // The candidate search goes by object type, so the capsule's type must be in the list for
        // the enemy to be found. AddUnique keeps the list from growing with every enemy of the
        // same type.
        Lock->LockTargetObjectQueries.AddUnique(Spawned->GetCapsuleComponent()->GetCollisionObjectType());
        return Spawned;
    }
    // A wall of static geometry.
    void Wall(const FVector& Location, const FVector& Extent)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        // The extent is half the size: an extent of 60 around y = -100 covers y from -160 to -40.
        Box->SetBoxExtent(Extent);
        // BlockAll makes the box world-static, the type that the obstacle query from SetUp asks
        // for.
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
    }
    void Advance(double Seconds) { Game.GetLoop().AdvanceSeconds(Seconds); }

    FGameRuns Game;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    ULockTargetComponent* Lock = nullptr;
    ULockTargetListener* Listener = nullptr;
};
} // namespace

TEST_F(LockTargetComponentTest, OffScreenCandidatesPayTheirCostAndOnScreenOnesTheirPixels)
{
    ACharacterAIBase* Beside = Enemy(FVector(0.0, 900.0, 0.0)); // 900 cm, off the screen
    ACharacterAIBase* Ahead = Enemy(FVector(1200.0, 0.0, 0.0)); // 1200 cm, the centre
    // Both are gathered, so the choice below comes from the score and not from one of them being
    // filtered out.
    ASSERT_EQ(Lock->GatherCandidates().Num(), 2);

    // The lower score wins. Beside pays its 900 cm plus 500 for being off the screen, 1400 in all;
    // Ahead pays 1200 cm plus 0 pixels, since it shows at the centre.
    EXPECT_TRUE(Lock->ActivateTarget(true));
    EXPECT_EQ(Lock->GetLockingTarget(), Ahead) << "900 + 500 scores above 1200";
    ASSERT_EQ(Listener->Updates.Num(), 1);
    EXPECT_EQ(Listener->Updates[0].Key, Ahead);
    EXPECT_EQ(Listener->Updates[0].Value, nullptr);

    // Without off-screen targets the one nearest to the centre wins, even when farther.
    Player->DeactivateLockTarget();
    // Beside now shows at x = 500 + 500 * 300 / 600 = 750, which is 250 pixels from the centre,
    // and is about 671 cm away. Distance plus pixels would give 921 against Ahead's 1200 and let
    // Beside win, so this case shows that pixels alone decide without off-screen targets.
    Beside->SetActorLocation(FVector(600.0, 300.0, 0.0));
    EXPECT_TRUE(Player->ActivateLockTarget(false));
    EXPECT_EQ(Lock->GetLockingTarget(), Ahead);
    EXPECT_EQ(Player->GetLockTargetActor(), Ahead);
    EXPECT_TRUE(Lock->ActivateTarget(false)) << "the same winner again";
    // The three updates are the first lock, the release and the second lock. The repeated
    // activation adds none.
    EXPECT_EQ(Listener->Updates.Num(), 3) << "locking the same target again tells nobody";
}

TEST_F(LockTargetComponentTest, AnObstacleHidesInEveryModeAndInSwitching)
{
    ACharacterAIBase* Hidden = Enemy(FVector(1000.0, -200.0, 0.0));
    ACharacterAIBase* Open = Enemy(FVector(1000.0, 300.0, 0.0));
    // The wall covers y from -160 to -40 at x = 500. The line from the origin to Hidden passes
    // there at y = -100 and is blocked; the line to Open passes at y = 150 and is clear.
    Wall(FVector(500.0, -100.0, 0.0), FVector(20.0, 60.0, 500.0));
    for (bool bOffScreen : {true, false})
    {
        // Starts each mode without a target, so the second pass has to find Open by its own
        // search.
        Lock->DeactivateTarget();
        EXPECT_TRUE(Lock->ActivateTarget(bOffScreen));
        EXPECT_EQ(Lock->GetLockingTarget(), Open) << bOffScreen;
    }
    AActor* Switched = nullptr;
    // Hidden shows at x = 400, left of Open at x = 650, so direction alone would pick it and the
    // wall is what rules it out. A failed switch returns no target and keeps the current lock.
    EXPECT_FALSE(Lock->ChangeTargetByDirection(FVector2D(-1.0, 0.0), Switched)) << "the hidden one is left";
    EXPECT_EQ(Switched, nullptr);
    EXPECT_EQ(Lock->GetLockingTarget(), Open);
    (void)Hidden;
}

TEST_F(LockTargetComponentTest, AFlickTakesTheNearestCandidateWithinFortyFiveDegrees)
{
    ACharacterAIBase* Centre = Enemy(FVector(1000.0, 0.0, 0.0)); // screen (500, 250)
    ASSERT_TRUE(Lock->ActivateTargetWithSpecificTarget(Centre));
    ACharacterAIBase* Diagonal = Enemy(FVector(1000.0, 200.0, -200.0)); // (600, 350): exactly 45 degrees
    ACharacterAIBase* Steeper = Enemy(FVector(1000.0, 100.0, -120.0));  // (550, 310): 50 degrees
    ACharacterAIBase* FarRight = Enemy(FVector(1000.0, 400.0, 0.0));    // (700, 250): on the line

    AActor* Switched = nullptr;
    // Measured from Centre, Diagonal is 141 pixels away, Steeper 78 and FarRight 200. Steeper is
    // nearest but lies 50 degrees off the flick, so it drops out, and Diagonal wins over FarRight
    // although FarRight is exactly on the line.
    EXPECT_TRUE(Lock->ChangeTargetByDirection(FVector2D(1.0, 0.0), Switched));
    EXPECT_EQ(Switched, Diagonal) << "at least cos 45 qualifies; the nearer one wins";
    EXPECT_EQ(Lock->GetLockingTarget(), Diagonal);

    ASSERT_TRUE(Lock->ActivateTargetWithSpecificTarget(Centre));
    FarRight->SetActorLocation(FVector(1000.0, 0.0, 400.0)); // straight up now
    Switched = nullptr;
    // Screen y grows downwards, so (0, 1) is a flick down. Steeper is offset by (50, 60), about 40
    // degrees off, and now qualifies with its 78 pixels. FarRight shows at (500, 50), in the
    // opposite direction.
    EXPECT_TRUE(Lock->ChangeTargetByDirection(FVector2D(0.0, 1.0), Switched));
    EXPECT_EQ(Switched, Steeper) << "down: 40 degrees off beats 45 degrees off by distance";

    // The current target off the screen: no switching.
    Steeper->SetActorLocation(FVector(-300.0, 0.0, 0.0));
    Switched = nullptr;
    // A flick is measured from the current target's place on the screen, and a target behind the
    // camera has none. The lock itself is kept, because a refused switch does not release.
    EXPECT_FALSE(Lock->ChangeTargetByDirection(FVector2D(-1.0, 0.0), Switched));
    EXPECT_EQ(Switched, nullptr);
    EXPECT_EQ(Lock->GetLockingTarget(), Steeper);
}

TEST_F(LockTargetComponentTest, ADyingEnemyIsHeldOnlyWhileOpenForQiDrain)
{
    auto* GameInstance = Cast<UProductionGameInstance>(Game.World()->GetGameInstance());
    ASSERT_NE(GameInstance, nullptr);
    struct Case
    {
        const char* Name;
        bool bOpenForQiDrain;
        bool bAutoLockNext;
    };
    const Case Cases[] = {
        {"open, auto-lock on", true, true},
        {"open, auto-lock off", true, false},
        {"not open, auto-lock on", false, true},
    };
    for (const Case& Each : Cases)
    {
        // Decides what follows the release: the setting on leads to Next, the setting off leaves
        // no target.
        GameInstance->SetIsAutoLockNextTarget(Each.bAutoLockNext);
        // Dying shows at the centre and Next at x = 650, so the first search takes Dying and
        // leaves Next as the one to move on to.
        ACharacterAIBase* Dying = Enemy(FVector(800.0, 0.0, 0.0));
        ACharacterAIBase* Next = Enemy(FVector(1000.0, 300.0, 0.0));
        ASSERT_TRUE(Lock->ActivateTarget(false)) << Each.Name;
        ASSERT_EQ(Lock->GetLockingTarget(), Dying) << Each.Name;
        Dying->bIsOpenForQiDrain = Each.bOpenForQiDrain;
        // The state is set by hand while the hit points stay at 100, so it is the Dead state that
        // the lock reacts to here.
        Dying->CurrentStateType = EFSMAIStateType::Dead;
        // A target not open for the drain is gone within this 0.1 s. An open one is still held at
        // 0.1 s and at 0.9 s, and is let go by 1.2 s, past the one-second hold.
        Advance(0.1);
        if (Each.bOpenForQiDrain)
        {
            EXPECT_EQ(Lock->GetLockingTarget(), Dying) << Each.Name;
            Advance(0.8);
            EXPECT_EQ(Lock->GetLockingTarget(), Dying) << Each.Name << ": held for one second";
            Advance(0.3);
        }
        EXPECT_EQ(Lock->GetLockingTarget(), Each.bAutoLockNext ? Next : nullptr) << Each.Name;
        // Both enemies are removed and the lock cleared, since a leftover enemy would be a
        // candidate in the next case.
        Lock->DeactivateTarget();
        Dying->Destroy();
        Next->Destroy();
    }
}

TEST_F(LockTargetComponentTest, ReleasesWhatIsOutOfReachNotLockableOrWhenThePlayerDies)
{
    ACharacterAIBase* Target = Enemy(FVector(1000.0, 0.0, 0.0));
    ASSERT_TRUE(Lock->ActivateTarget(false));
    // The player stands at the origin, so x is the distance: 1790 is just inside the reach of 1800
    // and 1810 just outside.
    Target->SetActorLocation(FVector(1790.0, 0.0, 0.0));
    // Moving the target does not release it at once; the check runs as game time passes, so each
    // move is followed by 0.2 s.
    Advance(0.2);
    EXPECT_EQ(Lock->GetLockingTarget(), Target);
    Target->SetActorLocation(FVector(1810.0, 0.0, 0.0));
    Advance(0.2);
    EXPECT_EQ(Lock->GetLockingTarget(), nullptr) << "beyond 1800 cm";

    // A character that is not lockable may be set directly; the next validation releases it.
    ACharacterPlayerBase* NotLockable = Game.World()->SpawnActor<ACharacterPlayerBase>();
    // Alive, so the direct setting accepts it. The release that follows comes from its not being
    // lockable rather than from death.
    NotLockable->HitPoint.MaxValue = NotLockable->HitPoint.Value = 10.0f;
    EXPECT_TRUE(Lock->ActivateTargetWithSpecificTarget(NotLockable));
    Advance(0.2);
    EXPECT_EQ(Lock->GetLockingTarget(), nullptr);
    Target->HitPoint.Value = 0.0f;
    // Unlike the lockable rule, the check for life is made inside the call, so a dead target is
    // never set and no time needs to pass.
    EXPECT_FALSE(Lock->ActivateTargetWithSpecificTarget(Target)) << "dead";
    EXPECT_FALSE(Lock->ActivateTargetWithSpecificTarget(nullptr));

    // The target was left dead and out of reach, and either would make the search below fail, so
    // both are put back.
    Target->HitPoint.Value = 100.0f;
    Target->SetActorLocation(FVector(1000.0, 0.0, 0.0));
    ASSERT_TRUE(Lock->ActivateTarget(false));
    DamageResult Lethal;
    Lethal.bIsDead = true;
    // Sends the damage event by hand with the death flag set. The lock has to react to the event
    // itself, as no time passes before it is read.
    Player->OnEventCharacterTakeDamage.Broadcast(FHitResult(), DamageProperty(), Lethal);
    EXPECT_EQ(Lock->GetLockingTarget(), nullptr) << "the player's death";
}

TEST_F(LockTargetComponentTest, ASearchWithoutAWinnerReleasesTheOldTargetAndTells)
{
    ACharacterAIBase* Target = Enemy(FVector(1000.0, 0.0, 0.0));
    ASSERT_TRUE(Lock->ActivateTarget(false));
    // Still 1000 cm away and so within reach; what rules it out is that this search takes
    // on-screen targets alone.
    Target->SetActorLocation(FVector(-1000.0, 0.0, 0.0)); // behind the camera
    // Drops the entry from the first lock, so the count below covers the failed searches alone.
    Listener->Updates.Reset();
    EXPECT_FALSE(Lock->ActivateTarget(false));
    EXPECT_EQ(Lock->GetLockingTarget(), nullptr);
    ASSERT_EQ(Listener->Updates.Num(), 1);
    EXPECT_EQ(Listener->Updates[0].Key, nullptr);
    EXPECT_EQ(Listener->Updates[0].Value, Target);
    // There is no target before or after this search, so nothing changes and no update is sent.
    EXPECT_FALSE(Lock->ActivateTarget(false));
    EXPECT_EQ(Listener->Updates.Num(), 1) << "nothing more to tell";
}

TEST(TemporaryLockTargetComponent, HoldsItsTargetForItsTime)
{
    FGameRuns Game;
    GameCoreTestMaps::Register();
    ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    // A plain actor is enough: the temporary target does not have to be a character or lockable.
    AActor* Target = Game.World()->SpawnActor<AActor>();
    UTemporaryLockTargetComponent* Temporary = Player->TemporaryLockTargetComp;
    ASSERT_NE(Temporary, nullptr);
    Temporary->SetLockingTarget(Target, 0.5f);
    EXPECT_EQ(Player->GetLockTargetActor(), Target) << "before the lock-on target";
    // 0.4 s is inside the hold of 0.5 s, and the further 0.2 s brings it to 0.6 s, past the end.
    Game.GetLoop().AdvanceSeconds(0.4);
    EXPECT_TRUE(Temporary->HasLockingTarget());
    Game.GetLoop().AdvanceSeconds(0.2);
    EXPECT_FALSE(Temporary->HasLockingTarget());
    // The remaining time stops at exactly 0 and does not go on to -0.1.
    EXPECT_EQ(Temporary->GetRemainingTime(), 0.0f);
    Temporary->SetLockingTarget(Target, 1.0f);
    // A null target ends the hold at once, whatever time is passed with it.
    Temporary->SetLockingTarget(nullptr, 1.0f);
    EXPECT_EQ(Player->GetLockTargetActor(), nullptr);
}

namespace
{
// Writes each decorator change it is asked for to Log, with its name.
class ALockOnDecoratingActor : public AActor, public IPlayerCameraDecoratorProviderInterface
{
    DECLARE_CLASS(ALockOnDecoratingActor, AActor)
public:
    void AddCameraDecorators(UPlayerCameraComponent* CameraComponent) override
    {
        (void)CameraComponent;
        Log->Add(TEXT("Add ") + Name);
    }
    void RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent) override
    {
        (void)CameraComponent;
        Log->Add(TEXT("Remove ") + Name);
    }
    FString Name;
    // Belongs to the test and is shared by its actors, so one list shows the order of changes
    // across them. It must be set before the first change, because both methods write through it
    // without a check.
    TArray<FString>* Log = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ALockOnDecoratingActor, "/Script/ProductionTests")
{
    // Registers the interface with the class, so that code holding a plain AActor can find the
    // decorator methods by a cast.
    Class.Interface<IPlayerCameraDecoratorProviderInterface>();
}

namespace
{
// The player's side of the lock-on, in the same view; enemies 1000 cm ahead show left of the
// centre (y < 0), at the centre and right of it.
class PlayerLockOnTest : public LockTargetComponentTest
{
protected:
    void TearDown() override
    {
        if (UUINavPCComponent* Nav = Controller ? Controller->GetUINavPCComponent() : nullptr)
        {
            // Undoes the switch to the gamepad made by the target-switching test, while the
            // controller is still there.
            Nav->CurrentInputType = EInputType::Keyboard;
        }
        LockTargetComponentTest::TearDown();
    }
    static FInputActionInstance Input(double X, double Y)
    {
        FInputActionInstance Instance;
        // Packs both axes into one 2D value, the form in which the select-target handler gets
        // mouse movement and stick position alike.
        Instance.Value = FInputActionValue(FVector2D(X, Y));
        return Instance;
    }
    int32 RotateBehindCount() const
    {
        // The count keeps growing over the controller's life, so tests compare it before and after
        // an input and do not expect a fixed number.
        return Player->PlayerCameraComp->GetCameraControllerRotateBehind()->GetTriggerCount();
    }
};
} // namespace

TEST_F(PlayerLockOnTest, LockInputLocksReleasesOrTurnsTheCameraOnlyWhenStill)
{
    struct FCase
    {
        const char* Name;
        bool bTarget;
        bool bMoving;
        bool bTransformPending;
        bool bDisabledState;
        bool bLocked;
        int32 RotateBehinds;
    };
    const FCase Cases[] = {
        {"target", true, false, false, false, true, 0},
        {"no target, still", false, false, false, false, false, 1},
        {"no target, walking", false, true, false, false, false, 0},
        {"transform window", true, false, true, false, false, 0},
        {"disabled state", true, false, false, true, false, 0},
    };
    // Kept across the cases: it is spawned when a case needs a target and destroyed when one must
    // not find any, so the world never holds more than one enemy.
    ACharacterAIBase* Target = nullptr;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        if (Case.bTarget && !Target)
        {
            Target = Enemy(FVector(1000.0, 0.0, 0.0));
        }
        if (!Case.bTarget && Target)
        {
            Target->Destroy();
            Target = nullptr;
        }
        Player->bIsInputMoveForward = Case.bMoving;
        Player->bTransformInputPending = Case.bTransformPending;
        Player->CurrentStateType =
            Case.bDisabledState ? EFSMPlayerStateType::Hurt : EFSMPlayerStateType::Idle;
        // Hurt is the one state that blocks the lock here, so the Idle of the other cases lets the
        // input through.
        Player->DisableLockTargetInState = {EFSMPlayerStateType::Hurt};
        const int32 Before = RotateBehindCount();
        Player->OnInputLockTargetPressed(FInputActionInstance());
        EXPECT_EQ(Player->HasLockingTarget(), Case.bLocked);
        // A camera turn is expected just for the still player without a target. The blocked cases
        // have a target in view, yet they neither lock nor turn the camera.
        EXPECT_EQ(RotateBehindCount() - Before, Case.RotateBehinds);
        if (Case.RotateBehinds > 0)
        {
            const PlayerCameraRotateBehindParams& Params =
                Player->PlayerCameraComp->GetCameraControllerRotateBehind()->GetActiveParams();
            EXPECT_TRUE(Params.bOverrideRotateSpeed);
            // The turn has to use the speed set on the player, which takes effect through the
            // override flag checked above.
            EXPECT_FLOAT_EQ(Params.RotateSpeed, Player->InputRotateCameraToBehindSpeed);
            EXPECT_FLOAT_EQ(Params.InputInterruptMagnitudeThreshold, 10.0f);
        }
        if (Case.bLocked)
        {
            EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Combat) << "a lock change enters combat";
            // The release also leaves the next case without a lock to start from.
            Player->OnInputLockTargetPressed(FInputActionInstance());
            EXPECT_FALSE(Player->HasLockingTarget()) << "a second press releases";
        }
    }
}

TEST_F(PlayerLockOnTest, ASwitchNeedsAFinishedGestureAndTheCooldown)
{
    // The three show at x = 350, 500 and 650 on one line, so a horizontal flick moves to the
    // direct neighbour.
    ACharacterAIBase* Left = Enemy(FVector(1000.0, -300.0, 0.0));
    ACharacterAIBase* Centre = Enemy(FVector(1000.0, 0.0, 0.0));
    ACharacterAIBase* Right = Enemy(FVector(1000.0, 300.0, 0.0));
    ASSERT_TRUE(Player->LockTargetComp->ActivateTargetWithSpecificTarget(Centre));
    // The mouse threshold applies to a sum of movement, the gamepad threshold to a single value,
    // and the cooldown to both.
    Player->ChangeTargetMouseDistance = 10.0f;
    Player->ChangeTargetThresholdGamepad = 0.5f;
    Player->ChangeTargetCooldown = 1.0f;

    // The mouse sums its movement over one gesture.
    Player->OnInputSelectTargetPerformed(Input(6.0, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Centre) << "6 of 10";
    Player->OnInputSelectTargetPerformed(Input(6.0, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Right) << "12 of 10";
    Player->OnInputSelectTargetPerformed(Input(-20.0, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Right) << "one switch per gesture";

    // A new gesture inside the cooldown is ignored, after it it switches.
    Player->OnInputSelectTargetFinished(FInputActionInstance());
    // The gesture is new and -20 passes the distance of 10 by itself, so the cooldown is what
    // holds the target. No game time has passed since the switch.
    Player->OnInputSelectTargetPerformed(Input(-20.0, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Right) << "within the cooldown";
    // The ignored gesture is closed as well, so the same movement after the cooldown counts as a
    // fresh one.
    Player->OnInputSelectTargetFinished(FInputActionInstance());
    Game.GetLoop().AdvanceSeconds(1.1);
    ASSERT_EQ(Player->GetLockTargetActor(), Right);
    Player->OnInputSelectTargetPerformed(Input(-20.0, 0.0));
    // From Right at x = 650, Centre is 150 pixels to the left and Left is 300, so the nearer one
    // is taken.
    EXPECT_EQ(Player->GetLockTargetActor(), Centre);

    // A gamepad compares each raw value with its own threshold.
    Controller->GetUINavPCComponent()->CurrentInputType = EInputType::Gamepad;
    Player->OnInputSelectTargetFinished(FInputActionInstance());
    Game.GetLoop().AdvanceSeconds(1.1);
    // Summed as for the mouse, these two would reach 0.6 and switch. The target stays, which shows
    // that gamepad values are not added up.
    Player->OnInputSelectTargetPerformed(Input(-0.3, 0.0));
    Player->OnInputSelectTargetPerformed(Input(-0.3, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Centre) << "0.3 never reaches 0.5";
    Player->OnInputSelectTargetPerformed(Input(-0.6, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Left);
}

TEST_F(PlayerLockOnTest, StrafeTargetPrefersTheAdditionalSoftLockActorOnlyWhereTheLockAsksForIt)
{
    struct FCase
    {
        const char* Name;
        bool bLocked;
        bool bUseAdditional;
        bool bSoftOnAdditional;
        // Index into the Expected array in the loop, since the actors do not exist yet when the
        // table is written.
        int32 Expected; // 0 the enemy, 1 the additional actor, 2 none
    };
    const FCase Cases[] = {
        {"locked", true, false, true, 0},
        {"locked, additional actors as lock target", true, true, true, 1},
        {"locked, additional actors, no soft target", true, true, false, 2},
        {"soft lock on an additional actor", false, false, true, 0},
        {"soft lock on the enemy", false, true, false, 0},
    };
    ACharacterAIBase* Target = Enemy(FVector(1000.0, 0.0, 0.0));
    AAdditionalSoftLockActor* Sphere = Game.World()->SpawnActor<AAdditionalSoftLockActor>();
    ASSERT_NE(Sphere, nullptr);
    // With this owner, a soft lock on the sphere leads to the enemy when there is no hard lock, so
    // that case expects index 0 and not the sphere.
    Sphere->SetOwnerCharacter(Target);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Target->bUseAdditionalSoftLockActorsAsLockTarget = Case.bUseAdditional;
        Player->LockTargetComp->SetLockingTarget(Case.bLocked ? Target : nullptr);
        // Without the sphere, a locked case gets no soft target at all, while an unlocked one gets
        // the enemy. The third case thus shows that a lock asking for additional actors does not
        // fall back to the locked enemy.
        Player->SoftLockPlayerComp->SoftLockTarget = Case.bSoftOnAdditional ? static_cast<AActor*>(Sphere)
                                                     : Case.bLocked         ? nullptr
                                                                            : Target;
        AActor* const Expected[] = {Target, Sphere, nullptr};
        EXPECT_EQ(Player->GetStrafeTarget(), Expected[Case.Expected]);
    }
    // With no hard lock the result depends on the sphere's owner, so clearing the owner leaves
    // nothing to strafe around; the sphere does not stand in for it.
    Player->LockTargetComp->SetLockingTarget(nullptr);
    Sphere->SetOwnerCharacter(nullptr);
    Player->SoftLockPlayerComp->SoftLockTarget = Sphere;
    EXPECT_EQ(Player->GetStrafeTarget(), nullptr) << "an additional actor without its owner";
}

TEST_F(PlayerLockOnTest, StrafingRules)
{
    struct FCase
    {
        const char* Name;
        EPlayerActionMode Mode;
        bool bSprinting;
        bool bAiming;
        EPlayerChargeState Charge;
        bool bLocked;
        bool bSoft;
        EFSMPlayerStateType State;
        bool bFloating;
        bool bExpected;
    };
    using S = EFSMPlayerStateType;
    constexpr EPlayerActionMode Combat = EPlayerActionMode::Combat;
    constexpr EPlayerChargeState NoCharge = EPlayerChargeState::None;
    // Neighbouring rows isolate one rule. Aiming and a heavy charge strafe without a target, but a
    // released charge does not. Attacking is allowed with a hard lock and refused with a soft one,
    // unless the player floats: the two soft-lock attacking rows differ in that flag alone. Normal
    // mode and sprinting rule strafing out even while locked.
    const FCase Cases[] = {
        {"normal mode", EPlayerActionMode::Normal, false, false, NoCharge, true, false, S::Idle, false,
         false},
        {"sprinting while locked", Combat, true, false, NoCharge, true, false, S::Idle, false, false},
        {"aiming outside the aim state", Combat, false, true, NoCharge, true, false, S::Idle, false, false},
        {"aiming", Combat, false, true, NoCharge, false, false, S::Aiming, false, true},
        {"heavy charge", Combat, false, false, EPlayerChargeState::Completed, false, false, S::HeavyAttack,
         false, true},
        {"released charge", Combat, false, false, EPlayerChargeState::Released, false, false, S::HeavyAttack,
         false, false},
        {"locked attacking", Combat, false, false, NoCharge, true, false, S::Attacking, false, true},
        {"locked wall run", Combat, false, false, NoCharge, true, false, S::WallRun, false, false},
        {"locked dead", Combat, false, false, NoCharge, true, false, S::Dead, false, false},
        {"soft lock idle", Combat, false, false, NoCharge, false, true, S::Idle, false, true},
        {"soft lock parrying", Combat, false, false, NoCharge, false, true, S::Parrying, false, true},
        {"soft lock attacking", Combat, false, false, NoCharge, false, true, S::Attacking, false, false},
        {"soft lock floating", Combat, false, false, NoCharge, false, true, S::Attacking, true, true},
        {"no target", Combat, false, false, NoCharge, false, false, S::Idle, false, false},
    };
    ACharacterAIBase* Target = Enemy(FVector(1000.0, 0.0, 0.0));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Has to come before the mode is set, because a change of the lock puts the player into
        // combat and would overwrite the Normal of the first case.
        Player->LockTargetComp->SetLockingTarget(Case.bLocked ? Target : nullptr);
        Player->PlayerActionMode = Case.Mode;
        Player->SetIsSprinting(Case.bSprinting);
        Player->bIsAiming = Case.bAiming;
        Player->HeavyChargeState = Case.Charge;
        Player->SoftLockPlayerComp->SoftLockTarget = Case.bSoft ? Target : nullptr;
        Player->CurrentStateType = Case.State;
        Player->bIsFloating = Case.bFloating;
        // Asked directly after the fields are set, with no frame in between in which the running
        // game could change them.
        EXPECT_EQ(Player->ShouldStrafe(), Case.bExpected);
    }
}

TEST_F(PlayerLockOnTest, ALockChangeMovesTheCameraDecoratorsAndEntersCombat)
{
    TArray<FString> Log;
    // Gives each actor its name and the shared log right after spawning, before a lock change can
    // reach it.
    const auto Decorating = [this, &Log](const TCHAR* Name)
    {
        ALockOnDecoratingActor* Actor = Game.World()->SpawnActor<ALockOnDecoratingActor>();
        Actor->Name = Name;
        Actor->Log = &Log;
        return Actor;
    };
    ALockOnDecoratingActor* Soft = Decorating(TEXT("Soft"));
    ALockOnDecoratingActor* First = Decorating(TEXT("First"));
    ALockOnDecoratingActor* Second = Decorating(TEXT("Second"));
    // Stands for a soft target whose decorators are already in effect, so the first lock has to
    // remove them. The field is set directly, hence no "Add Soft" in the log.
    Player->CachedStrafeTarget = Soft;
    // A value other than 0 makes the reset by the lock change visible.
    Player->CurrentBackToNormalModeTime = 3.0f;

    Player->LockTargetComp->SetLockingTarget(First);
    // The old decorators go before the new ones come, so the two sets are not active together.
    EXPECT_EQ(Log, (TArray<FString>{TEXT("Remove Soft"), TEXT("Add First")}));
    EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Combat);
    EXPECT_EQ(Player->CurrentBackToNormalModeTime, 0.0f);
    Log.Reset();
    Player->LockTargetComp->SetLockingTarget(Second);
    // The soft target's removal is asked for again although it was already removed by the first
    // lock. An actor therefore has to accept a removal without an add before it.
    EXPECT_EQ(Log, (TArray<FString>{TEXT("Remove First"), TEXT("Remove Soft"), TEXT("Add Second")}));
    Log.Reset();
    // The cached strafe target is kept through both locks, which is why its decorators can return
    // once the lock is gone.
    Player->LockTargetComp->SetLockingTarget(nullptr);
    EXPECT_EQ(Log, (TArray<FString>{TEXT("Remove Second"), TEXT("Add Soft")}))
        << "the soft target's come back";
}

/*
 * Runs a player in a live game world and checks which actor it locks, when the lock moves to
 * another enemy, which actor it strafes around and when it strafes at all. The fixture starts the
 * play map, possesses the player and replaces the view with a fixed camera, so that an enemy's Y
 * coordinate decides its place from left to right in the view. Tests then call the player's input
 * handlers, or set its fields and the lock component directly, and read the result back. Most
 * checks run without a frame in between; game time is advanced where a cooldown has to pass.
 * Table-driven tests reuse one player for all their rows, so each row has to set every field its
 * result depends on.
 */
#include "../../GameCore/GameCoreTestSupport.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraControllerBase.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Character/AdditionalSoftLockActor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"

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
// Writes each decorator change it is asked for to Log, with its name.
class ALockOnDecoratingActor : public AActor, public IPlayerCameraDecoratorProviderInterface
{
    DECLARE_CLASS(ALockOnDecoratingActor, AActor)
public:
    // The component is ignored on purpose: the tests compare which actor was asked and in what
    // order, not what the camera did with the request.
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
    // Both overrides dereference this without a check, so it must be set before the actor becomes
    // a lock target or the cached strafe target.
    TArray<FString>* Log = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ALockOnDecoratingActor, "/Script/ProductionTests")
{
    // The interface is listed in the reflected class too, in addition to the C++ base class above.
    Class.Interface<IPlayerCameraDecoratorProviderInterface>();
}

namespace
{
// The camera looks along +X from the origin onto a 1000 x 500 viewport; the player stands at the
// origin, possessed; enemies float with full hit points 1000 cm ahead, left of centre, at the
// centre and right of it.
class PlayerLockOnTest : public ::testing::Test
{
protected:
    // The maps are registered before the game starts, because Start is given one of them. A failed
    // ASSERT leaves SetUp at once and skips the test body, but TearDown still runs, possibly with
    // Controller still null.
    void SetUp() override
    {
        GameCoreTestMaps::Register();
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(Game.World(), 0));
        ASSERT_NE(Controller, nullptr);
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        // There is no floor under the player here, so gravity would pull it away from the origin
        // and change every direction measured from it.
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        Controller->Possess(Player);
        Controller->SetViewportSize(FIntPoint(1000, 500));
        AActor* Camera = Game.World()->SpawnActor<AActor>();
        // A plain actor has no transform of its own. The root component gives it one, and its
        // default location and rotation provide the view from the origin along +X.
        USceneComponent* Root = NewObject<USceneComponent>(Camera);
        Camera->SetRootComponent(Root);
        Root->RegisterComponent();
        Controller->SetViewTarget(Camera);
        // Obstacles are looked for among world-static objects alone, a list kept apart from the
        // object types that Enemy adds as possible targets.
        Player->LockTargetComp->ObstacleLineTraceQuery = {ECC_WorldStatic};
        // One frame runs after the view target and viewport have been set, so the test body does
        // not begin on the state from before those changes.
        Game.GetLoop().TickFrames(1);
    }
    void TearDown() override
    {
        // Controller is null when SetUp failed early, hence the conditional. The input type goes
        // back to Keyboard because the switching test leaves it on Gamepad.
        if (UUINavPCComponent* Nav = Controller ? Controller->GetUINavPCComponent() : nullptr)
        {
            Nav->CurrentInputType = EInputType::Keyboard;
        }
    }

    // Spawns an enemy the lock can find. With X fixed at 1000, Y = 300 lies about 17 degrees to
    // the right of the view axis and Y = -300 as far to the left, so three enemies can stand side
    // by side in view.
    ACharacterAIBase* Enemy(double Y)
    {
        ACharacterAIBase* Spawned = Game.World()->SpawnActor<ACharacterAIBase>();
        Spawned->GetCharacterMovement()->GravityScale = 0.0f;
        Spawned->SetActorLocation(FVector(1000.0, Y, 0.0));
        Spawned->HitPoint.MaxValue = Spawned->HitPoint.Value = 100.0f;
        // The object type is read from the capsule rather than assumed, so the query matches
        // whatever the enemy class uses. AddUnique keeps the list at one entry when several
        // enemies share a type.
        Player->LockTargetComp->LockTargetObjectQueries.AddUnique(
            Spawned->GetCapsuleComponent()->GetCollisionObjectType());
        return Spawned;
    }
    static FInputActionInstance Input(double X, double Y)
    {
        FInputActionInstance Instance;
        Instance.Value = FInputActionValue(FVector2D(X, Y));
        return Instance;
    }
    // The count is a running total over the player's life, so callers take it before and after an
    // action and compare the difference.
    int32 RotateBehindCount() const
    {
        return Player->PlayerCameraComp->GetCameraControllerRotateBehind()->GetTriggerCount();
    }

    FGameRuns Game;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

// With a candidate in view a press locks it. Without one the press turns the camera behind the
// player, provided the player stands still. A pending transform input or a disabled state
// suppresses both, even though a target is there.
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
    ACharacterAIBase* Target = nullptr;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The enemy is carried from row to row and changed just where the table asks for it: row
        // one spawns it, row two destroys it, row three has none, row four spawns a new one and
        // row five uses that again. The pointer is cleared after Destroy so that the next spawn is
        // not skipped.
        if (Case.bTarget && !Target)
        {
            Target = Enemy(0.0);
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
        // Hurt is listed as disabling in every row, so it is CurrentStateType alone that decides
        // whether the rule applies.
        Player->DisableLockTargetInState = {EFSMPlayerStateType::Hurt};
        const int32 Before = RotateBehindCount();
        Player->OnInputLockTargetPressed(FInputActionInstance());
        EXPECT_EQ(Player->HasLockingTarget(), Case.bLocked);
        EXPECT_EQ(RotateBehindCount() - Before, Case.RotateBehinds);
        // The parameters are read just for rows that triggered a turn; in the others they would
        // not describe this press.
        if (Case.RotateBehinds > 0)
        {
            const PlayerCameraRotateBehindParams& Params =
                Player->PlayerCameraComp->GetCameraControllerRotateBehind()->GetActiveParams();
            EXPECT_TRUE(Params.bOverrideRotateSpeed);
            EXPECT_FLOAT_EQ(Params.RotateSpeed, Player->InputRotateCameraToBehindSpeed);
            EXPECT_FLOAT_EQ(Params.InputInterruptMagnitudeThreshold, 10.0f);
        }
        if (Case.bLocked)
        {
            EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Combat) << "a lock change enters combat";
            // Besides checking the release, this leaves the player unlocked, so the next row does
            // not start with a press that would release an old lock.
            Player->OnInputLockTargetPressed(FInputActionInstance());
            EXPECT_FALSE(Player->HasLockingTarget()) << "a second press releases";
        }
    }
}

// A gesture runs from the first Performed call to Finished. It may switch once, and not before the
// cooldown since the last switch has passed. Positive X moves the lock to the right and negative X
// to the left.
TEST_F(PlayerLockOnTest, ASwitchNeedsAFinishedGestureAndTheCooldown)
{
    ACharacterAIBase* Left = Enemy(-300.0);
    ACharacterAIBase* Centre = Enemy(0.0);
    ACharacterAIBase* Right = Enemy(300.0);
    // The start target is named explicitly, so the test does not depend on how the lock chooses
    // among three enemies.
    ASSERT_TRUE(Player->LockTargetComp->ActivateTargetWithSpecificTarget(Centre));
    Player->ChangeTargetMouseDistance = 10.0f;
    Player->ChangeTargetThresholdGamepad = 0.5f;
    Player->ChangeTargetCooldown = 1.0f;

    // The mouse sums its movement over one gesture.
    Player->OnInputSelectTargetPerformed(Input(6.0, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Centre) << "6 of 10";
    Player->OnInputSelectTargetPerformed(Input(6.0, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Right) << "12 of 10";
    // The distance is far over 10 and to the left, so a second switch would show. It is refused
    // because this gesture has already switched.
    Player->OnInputSelectTargetPerformed(Input(-20.0, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Right) << "one switch per gesture";

    // A new gesture inside the cooldown is ignored, after it it switches.
    Player->OnInputSelectTargetFinished(FInputActionInstance());
    Player->OnInputSelectTargetPerformed(Input(-20.0, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Right) << "within the cooldown";
    Player->OnInputSelectTargetFinished(FInputActionInstance());
    Game.GetLoop().AdvanceSeconds(1.1);
    // Confirms that waiting alone changed nothing, so the switch below comes from the input.
    ASSERT_EQ(Player->GetLockTargetActor(), Right);
    // From Right the lock moves to the neighbour, Centre, and not on to Left, although -20 is
    // twice the needed distance.
    Player->OnInputSelectTargetPerformed(Input(-20.0, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Centre);

    // A gamepad compares each raw value with its own threshold.
    Controller->GetUINavPCComponent()->CurrentInputType = EInputType::Gamepad;
    Player->OnInputSelectTargetFinished(FInputActionInstance());
    Game.GetLoop().AdvanceSeconds(1.1);
    // Two values of -0.3 would sum to -0.6 and pass 0.5 if they were added up as for the mouse.
    // The later single -0.6 switches within the same gesture, since that gesture has not switched
    // yet.
    Player->OnInputSelectTargetPerformed(Input(-0.3, 0.0));
    Player->OnInputSelectTargetPerformed(Input(-0.3, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Centre) << "0.3 never reaches 0.5";
    Player->OnInputSelectTargetPerformed(Input(-0.6, 0.0));
    EXPECT_EQ(Player->GetLockTargetActor(), Left);
}

// A locked enemy is itself the strafe target unless it asks for its additional actors. Then the
// soft-lock target is used, and without one there is no strafe target at all, not the enemy. When
// unlocked, a soft lock on an additional actor resolves to its owner.
TEST_F(PlayerLockOnTest, StrafeTargetPrefersTheAdditionalSoftLockActorOnlyWhereTheLockAsksForIt)
{
    struct FCase
    {
        const char* Name;
        bool bLocked;
        bool bUseAdditional;
        bool bSoftOnAdditional;
        int32 Expected; // 0 the enemy, 1 the additional actor, 2 none
    };
    const FCase Cases[] = {
        {"locked", true, false, true, 0},
        {"locked, additional actors as lock target", true, true, true, 1},
        {"locked, additional actors, no soft target", true, true, false, 2},
        {"soft lock on an additional actor", false, false, true, 0},
        {"soft lock on the enemy", false, true, false, 0},
    };
    ACharacterAIBase* Target = Enemy(0.0);
    AAdditionalSoftLockActor* Sphere = Game.World()->SpawnActor<AAdditionalSoftLockActor>();
    ASSERT_NE(Sphere, nullptr);
    Sphere->SetOwnerCharacter(Target);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Target->bUseAdditionalSoftLockActorsAsLockTarget = Case.bUseAdditional;
        Player->LockTargetComp->SetLockingTarget(Case.bLocked ? Target : nullptr);
        // An additional actor is used if the row wants one; otherwise a locked row has no soft
        // target and an unlocked row has the enemy. The cast gives both branches a common pointer
        // type, as the two actor classes do not convert to each other.
        Player->SoftLockPlayerComp->SoftLockTarget = Case.bSoftOnAdditional ? static_cast<AActor*>(Sphere)
                                                     : Case.bLocked         ? nullptr
                                                                            : Target;
        AActor* const Expected[] = {Target, Sphere, nullptr};
        EXPECT_EQ(Player->GetStrafeTarget(), Expected[Case.Expected]);
    }
    Player->LockTargetComp->SetLockingTarget(nullptr);
    Sphere->SetOwnerCharacter(nullptr);
    Player->SoftLockPlayerComp->SoftLockTarget = Sphere;
    EXPECT_EQ(Player->GetStrafeTarget(), nullptr) << "an additional actor without its owner";
}

// Normal mode, sprinting, and aiming outside the aim state refuse strafing even with a lock. The
// aim state and a completed heavy charge allow it without any target. A lock allows attacking but
// not wall running or death, while a soft lock allows attacking just when floating.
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
    ACharacterAIBase* Target = Enemy(0.0);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The lock is set before the mode because a lock change puts the player into Combat. In
        // the other order, the "normal mode" row would be tested in Combat.
        Player->LockTargetComp->SetLockingTarget(Case.bLocked ? Target : nullptr);
        Player->PlayerActionMode = Case.Mode;
        Player->SetIsSprinting(Case.bSprinting);
        Player->bIsAiming = Case.bAiming;
        Player->HeavyChargeState = Case.Charge;
        Player->SoftLockPlayerComp->SoftLockTarget = Case.bSoft ? Target : nullptr;
        Player->CurrentStateType = Case.State;
        Player->bIsFloating = Case.bFloating;
        EXPECT_EQ(Player->ShouldStrafe(), Case.bExpected);
    }
}

// Follows the decorators through three lock changes: from the soft target to a first lock, from
// that to a second, and back to none. The log compares order as well as content, so old decorators
// must go before new ones come.
TEST_F(PlayerLockOnTest, ALockChangeMovesTheCameraDecoratorsAndEntersCombat)
{
    TArray<FString> Log;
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
    Player->CachedStrafeTarget = Soft;
    // A non-zero value, so that the zero expected after the lock proves a reset.
    Player->CurrentBackToNormalModeTime = 3.0f;

    Player->LockTargetComp->SetLockingTarget(First);
    EXPECT_EQ(Log, (TArray<FString>{TEXT("Remove Soft"), TEXT("Add First")}));
    EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Combat);
    EXPECT_EQ(Player->CurrentBackToNormalModeTime, 0.0f);
    Log.Reset();
    Player->LockTargetComp->SetLockingTarget(Second);
    // Soft is asked to remove its decorators again although the first lock already did so; a
    // provider must therefore accept a removal without a matching add.
    EXPECT_EQ(Log, (TArray<FString>{TEXT("Remove First"), TEXT("Remove Soft"), TEXT("Add Second")}));
    Log.Reset();
    Player->LockTargetComp->SetLockingTarget(nullptr);
    EXPECT_EQ(Log, (TArray<FString>{TEXT("Remove Second"), TEXT("Add Soft")}))
        << "the soft target's come back";
}

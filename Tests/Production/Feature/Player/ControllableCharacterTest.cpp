/*
 * Feeds movement, look and any-key input straight into the player's handlers and reads the axes
 * and states that result. Movement is held twice: the raw axes follow the stick, while the
 * processed axes also pass the inversion and the question whether the player may move. Walk limits
 * are counted and cap both. Look input is scaled by a sensitivity level and flipped by an
 * inversion setting, and both settings are held by the game instance, as is the input type that
 * the any-key handler updates.
 */
#include "Feature/Player/ControllableCharacter.h"

#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Input/PlayerInputTestSupport.h"
#include "InputMappingContext.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class ControllableCharacterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Player = Game.SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        // The movement handlers give zero for a player without hit points, so the tests start with
        // a living one.
        Player->SetHitPoint(100.0f);
    }
    // One Triggered event of the movement action with (X right, Y forward).
    void Move(const FVector2D& Value)
    {
        FInputActionInstance Instance;
        Instance.Value = FInputActionValue(Value);
        Player->OnInputMovement(Instance);
    }
    FVector2D Raw() const { return Player->GetRawInputMovement(); }
    FVector2D Processed() const { return Player->GetInputMovement(); }

    FPlayerInputGame Game;
    ACharacterPlayerBase* Player = nullptr;
};

} // namespace

// A player whose movement is refused, as content may answer.
class ANoMovementPlayer : public ACharacterPlayerBase
{
    DECLARE_CLASS(ANoMovementPlayer, ACharacterPlayerBase)
public:
    ANoMovementPlayer() = default;
    explicit ANoMovementPlayer(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

protected:
    bool CanPerformMovement_Implementation() override { return false; }
};
IMPLEMENT_CLASS(ANoMovementPlayer, "/Script/ProductionTests") {}

// Collects the broadcast types in order, so that a missing, repeated or extra broadcast shows in
// the list.
class UInputTypeListener : public UObject
{
    DECLARE_CLASS(UInputTypeListener, UObject)
public:
    void HandleInputType(EPlayerInputType Type) { Types.Add(Type); }
    TArray<EPlayerInputType> Types;
};
IMPLEMENT_CLASS(UInputTypeListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleInputType, {"CurrentInputType"});
}

TEST_F(ControllableCharacterTest, MoveAxesFollowWalkLimitInverseNotifyAndDeath)
{
    struct Case
    {
        const char* Name;
        int32 WalkLimits;
        bool bInverseForward;
        bool bDead;
        FVector2D Input;
        FVector2D ExpectedRaw;
        FVector2D ExpectedProcessed;
    };
    // The handler swaps the axes: the action has forward in Y, the stored vector has it in X, so
    // (0.5, 1.0) becomes (1.0, 0.5). The walk limit cuts each axis to 0.05 and keeps its sign. The
    // inversion turns a raw forward of -0.7 into a processed 0.7. The dead row comes after one
    // that left axes set, so death has to write zeros and not merely ignore the input.
    const Case Cases[] = {
        {"free", 0, false, false, FVector2D(0.5, 1.0), FVector2D(1.0, 0.5), FVector2D(1.0, 0.5)},
        {"walk-limited", 1, false, false, FVector2D(-1.0, 1.0), FVector2D(0.05, -0.05),
         FVector2D(0.05, -0.05)},
        {"inverse forward", 0, true, false, FVector2D(0.0, 0.7), FVector2D(-0.7, 0.0), FVector2D(0.7, 0.0)},
        {"dead", 0, false, true, FVector2D(1.0, 1.0), FVector2D(0.0, 0.0), FVector2D(0.0, 0.0)},
    };
    const int32 Inverse = static_cast<int32>(EPlayerNotifyType::InverseRawInputMoveForward);
    for (const Case& C : Cases)
    {
        for (int32 Index = 0; Index < C.WalkLimits; ++Index)
        {
            Player->SetLimitMovementToWalk(true, false);
        }
        if (C.bInverseForward)
        {
            Player->RaiseNotifyCharacter(Inverse);
        }
        // Set before the move, because the handler reads the hit points when the input arrives.
        Player->SetHitPoint(C.bDead ? 0.0f : 100.0f);
        Move(C.Input);
        EXPECT_NEAR(Raw().X, C.ExpectedRaw.X, 1e-6) << C.Name;
        EXPECT_NEAR(Raw().Y, C.ExpectedRaw.Y, 1e-6) << C.Name;
        EXPECT_NEAR(Processed().X, C.ExpectedProcessed.X, 1e-6) << C.Name;
        EXPECT_NEAR(Processed().Y, C.ExpectedProcessed.Y, 1e-6) << C.Name;
        if (C.WalkLimits > 0)
        {
            // The stored axes (0.05, -0.05) have a length of about 0.07, so a result of 0.03 can
            // only come from a limit applied when the size is read. The changed value is not put
            // back; no later row is walk-limited.
            Player->WalkInput.Value = 0.03f;
            EXPECT_NEAR(Player->GetInputMovementSize(), 0.03f, 1e-6) << "the size is clamped to WalkInput";
        }
        // The forced release and the lowered notify take back what the row set up, so that nothing
        // carries over to the next one.
        Player->SetLimitMovementToWalk(false, true);
        Player->LowerNotifyCharacter(Inverse);
    }
}

TEST_F(ControllableCharacterTest, RefusedMovementKeepsRawAxesOnly)
{
    // Placed 500 cm away from the fixture's player. The handler is called directly, so no
    // controller is needed.
    ANoMovementPlayer* Refusing = Game.World()->SpawnActor<ANoMovementPlayer>(
        ANoMovementPlayer::StaticClass(), FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Refusing, nullptr);
    Refusing->SetHitPoint(100.0f);
    Refusing->OnInputMoveForward(0.8f);
    // The raw axis still records the stick, so code that asks for the player's intent gets it even
    // while the movement itself is refused.
    EXPECT_FLOAT_EQ(Refusing->GetRawInputMovement().X, 0.8f);
    EXPECT_FLOAT_EQ(Refusing->GetInputMovement().X, 0.0f);
}

TEST_F(ControllableCharacterTest, WalkLimitNestsAndForcedReleaseClearsIt)
{
    Player->SetIsSprinting(true);
    Player->SetLimitMovementToWalk(true, false);
    EXPECT_FALSE(Player->IsSprinting()) << "a limit stops sprinting";
    // The limits are counted: two requests and one release leave one, and the second release frees
    // the player.
    Player->SetLimitMovementToWalk(true, false);
    Player->SetLimitMovementToWalk(false, false);
    EXPECT_TRUE(Player->IsLimitMovementToWalk());
    Player->SetLimitMovementToWalk(false, false);
    EXPECT_FALSE(Player->IsLimitMovementToWalk());
    // If the count fell to -1 here, the next request would only bring it back to 0 and the player
    // would not be limited.
    Player->SetLimitMovementToWalk(false, false);
    Player->SetLimitMovementToWalk(true, false);
    EXPECT_TRUE(Player->IsLimitMovementToWalk()) << "a release at 0 stays at 0";
    // The count is now 2, and the forced release clears it in one call. The animation switch is a
    // state of its own: releasing the walk limit leaves it on.
    Player->SetLimitMovementToWalkAndSwitchLocomotionAnim(true, false, true, false);
    Player->SetLimitMovementToWalk(false, true);
    EXPECT_FALSE(Player->IsLimitMovementToWalk());
    EXPECT_TRUE(Player->IsSwitchLocomotionAnimToLimitWalk());
}

TEST_F(ControllableCharacterTest, MovementWhileInputIsOffIsIgnoredButCompletionZeroes)
{
    Move(FVector2D(0.0, 1.0));
    Player->DisableAllInput();
    EXPECT_FLOAT_EQ(Processed().X, 0.0f) << "switching input off zeroes the axes";
    // Ignored while input is off; otherwise the axis that was just zeroed would be 1 again.
    Move(FVector2D(0.0, 1.0));
    EXPECT_FLOAT_EQ(Processed().X, 0.0f);
    Player->EnableAllInput();
    Move(FVector2D(0.0, 1.0));
    Player->DisableAllInput();
    // Unlike movement, the completion is accepted while input is off. A stick released during that
    // time would otherwise leave its last raw value behind.
    Player->OnInputMovementCompleted(FInputActionInstance());
    EXPECT_FALSE(Player->HasRawInputMovement());
}

TEST_F(ControllableCharacterTest, LookInversionAndSensitivityByDevice)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    ASSERT_NE(GameInstance, nullptr);
    AControllerPlayerBase* Controller = Game.Controller();
    struct Case
    {
        const char* Name;
        bool bGamepad;
        bool bInvertVertical;
        int32 Sensitivity;
        FVector2D Expected; // (yaw, pitch)
    };
    // Level 5 has a factor of 1, so the input (1.0, 0.5) passes unchanged; level 10 has a factor
    // of 3 and gives (3.0, 1.5). The inversion flips the pitch only and leaves the yaw alone.
    const Case Cases[] = {
        {"mouse, level 5", false, false, 5, FVector2D(1.0, 0.5)},
        {"mouse inverted", false, true, 5, FVector2D(1.0, -0.5)},
        {"gamepad, level 10", true, false, 10, FVector2D(3.0, 1.5)},
    };
    for (const Case& C : Cases)
    {
        // The device is read from the navigation component, so setting its current type is enough
        // to act as a gamepad or a keyboard.
        Controller->UINavComponent->CurrentInputType =
            C.bGamepad ? EInputType::Gamepad : EInputType::Keyboard;
        GameInstance->SetInvertVerticalController(C.bInvertVertical);
        GameInstance->SetInvertVerticalMouse(C.bInvertVertical);
        GameInstance->SetVerticalSensitivityController(static_cast<float>(C.Sensitivity));
        GameInstance->SetHorizontalSensitivityController(static_cast<float>(C.Sensitivity));
        GameInstance->SetVerticalSensitivityMouse(static_cast<float>(C.Sensitivity));
        GameInstance->SetHorizontalSensitivityMouse(static_cast<float>(C.Sensitivity));
        FInputActionInstance Instance;
        Instance.Value = FInputActionValue(FVector2D(1.0, 0.5));
        Player->OnInputLook(Instance);
        EXPECT_NEAR(Player->GetLookInput().X, C.Expected.X, 1e-5) << C.Name;
        EXPECT_NEAR(Player->GetLookInput().Y, C.Expected.Y, 1e-5) << C.Name;
    }
    // Puts the inversion settings of the game instance back to off; the sensitivity stays at the
    // last row's level.
    GameInstance->SetInvertVerticalController(false);
    GameInstance->SetInvertVerticalMouse(false);
}

TEST(CameraSensitivityConfig, LevelsCountFromOneAndOutsideLevelsGiveOne)
{
    CameraSensitivityConfig Config;
    struct Case
    {
        int32 Level;
        float Expected;
    };
    // Valid levels run from 1 to 10, with 0.1 at the lower end and 3.0 at the upper. The rows 0
    // and 11 lie just outside, and -3 covers negative values. These give 1, so a bad setting
    // leaves the look input unscaled instead of stopping the camera.
    for (const Case C : {Case{0, 1.0f}, Case{1, 0.1f}, Case{10, 3.0f}, Case{11, 1.0f}, Case{-3, 1.0f}})
    {
        EXPECT_FLOAT_EQ(Config.GetVerticalMultiplier(C.Level), C.Expected) << C.Level;
        EXPECT_FLOAT_EQ(Config.GetHorizontalMultiplier(C.Level), C.Expected) << C.Level;
    }
}

TEST_F(ControllableCharacterTest, DeviceFamilyIsBroadcastOnlyOnChange)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    AControllerPlayerBase* Controller = Game.Controller();
    UInputTypeListener* Listener = NewObject<UInputTypeListener>(Game.World());
    GameInstance->OnInputTypeUpdated.AddDynamic(Listener, &UInputTypeListener::HandleInputType);
    // A known starting type, so that the first key press from the keyboard is no change.
    GameInstance->SetPlayerInputType(EPlayerInputType::Keyboard);

    Controller->UINavComponent->CurrentInputType = EInputType::Keyboard;
    Player->OnInputAnyKey();
    Controller->UINavComponent->CurrentInputType = EInputType::Gamepad;
    EXPECT_TRUE(Controller->IsGamepad());
    Player->OnInputAnyKey();
    // The second press on the same device must add no entry.
    Player->OnInputAnyKey();
    // Mouse and keyboard count as one type, so this is reported as Keyboard. It is a change only
    // because the gamepad came before it.
    Controller->UINavComponent->CurrentInputType = EInputType::Mouse;
    Player->OnInputAnyKey();

    // Four key presses, two entries: the first and the third brought no change.
    EXPECT_EQ(Listener->Types,
              (TArray<EPlayerInputType>{EPlayerInputType::Gamepad, EPlayerInputType::Keyboard}));
    EXPECT_EQ(GameInstance->GetPlayerInputType(), EPlayerInputType::Keyboard);
    // Unbinds the listener from the game instance's event once the test is done with it.
    GameInstance->OnInputTypeUpdated.RemoveDynamic(Listener, &UInputTypeListener::HandleInputType);
}

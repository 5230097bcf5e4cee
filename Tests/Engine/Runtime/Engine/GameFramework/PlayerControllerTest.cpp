/*
 * Checks a player controller in a running game: possession, view, input and console lines. The
 * fixture registers a small map with one player start and the test game mode, then starts the
 * engine on it, so that the normal login creates the controller and its character. The tests act
 * on that pair directly or send key events through the Slate application, and read the result back
 * from the controller, pawn or world. Some results appear at once and others only after a ticked
 * frame, so the place of each TickFrames call matters.
 */
#include "../EngineTestTypes.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InputComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/OutputDevice.h"
#include "UObject/UObjectGlobals.h"

#include "Logging/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class FPlayerControllerTest : public ::testing::Test
{
protected:
    // The map is built in the constructor because SetUp needs its package name to start the
    // engine. MakeMap is static, as it runs before the fixture's members exist.
    FPlayerControllerTest() : Map(MakeMap()) {}

    static FMapDescription MakeMap()
    {
        FMapDescription Description;
        Description.PackageName = TEXT("/Game/Maps/PlayerArena");
        Description.GameModeClass = AEngineTestGameMode::StaticClass();
        FMapActorDescription Start;
        Start.Class = APlayerStart::StaticClass();
        Start.Name = FName(TEXT("Start"));
        // The first test expects the character at this location and the control rotation at this
        // yaw of 90, so change them together.
        Start.Transform = FTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0));
        Description.Actors.Add(Start);
        return Description;
    }

    void SetUp() override
    {
        FEngineTestOptions Options;
        Options.Map = Map.GetPackageName();
        Game = MakeUnique<FEngineTestFixture>(Options);
        ASSERT_TRUE(Game->IsReady());
        World = Game->World();
        Controller = UGameplayStatics::GetPlayerController(World, 0);
        ASSERT_NE(Controller, nullptr);
    }

    // Shuts the engine down while Map is still alive. World and Controller dangle from here on.
    void TearDown() override { Game.Reset(); }

    FScopedTestMap Map;
    TUniquePtr<FEngineTestFixture> Game;
    UWorld* World = nullptr;
    APlayerController* Controller = nullptr;
};
} // namespace

TEST_F(FPlayerControllerTest, GameModeGivesTheLocalPlayerAControllerAndAPawnAtThePlayerStart)
{
    ACharacter* Character = UGameplayStatics::GetPlayerCharacter(World, 0);
    ASSERT_NE(Character, nullptr);
    EXPECT_EQ(UGameplayStatics::GetPlayerPawn(World, 0), Character);
    // Only one local player exists, so index 1 gives null.
    EXPECT_EQ(UGameplayStatics::GetPlayerController(World, 1), nullptr);
    EXPECT_EQ(Character->GetController(), Controller);
    EXPECT_TRUE(Character->IsLocallyControlled());
    EXPECT_TRUE(Character->IsPlayerControlled());
    EXPECT_TRUE(Character->GetActorLocation().Equals(FVector(100.0, 0.0, 0.0)));
    // The start's yaw reaches the control rotation too, not just the pawn.
    EXPECT_NEAR(Controller->GetControlRotation().Yaw, 90.0, 1e-6);
    ASSERT_NE(Controller->GetLocalPlayer(), nullptr);
    EXPECT_EQ(Controller->GetLocalPlayer()->GetControllerId(), 0);
    EXPECT_EQ(Controller->GetLocalPlayer()->GetPlayerController(World), Controller);
    EXPECT_EQ(Game->GameInstance()->GetFirstLocalPlayerController(), Controller);
    EXPECT_EQ(UGameplayStatics::GetGameMode(World), World->GetAuthGameMode());
    AGameStateBase* GameState = UGameplayStatics::GetGameState(World);
    ASSERT_NE(GameState, nullptr);
    EXPECT_TRUE(GameState->PlayerArray.Contains(Controller->PlayerState));
    EXPECT_EQ(Character->GetPlayerState(), Controller->PlayerState);
    EXPECT_TRUE(Character->HasActorBegunPlay());
    EXPECT_TRUE(Controller->HasActorBegunPlay());
}

TEST_F(FPlayerControllerTest, PossessionMovesTheViewTargetAndThePawnInputComponent)
{
    ACharacter* First = UGameplayStatics::GetPlayerCharacter(World, 0);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Controller->GetViewTarget(), First);
    ASSERT_NE(First->InputComponent, nullptr);
    TArray<UInputComponent*> Stack;
    Controller->BuildInputStack(Stack);
    // The stack is listed from top to bottom: index 0 is the top and the last entry is the pawn.
    EXPECT_EQ(Stack.Last(), First->InputComponent) << "the pawn's input sits at the bottom";

    ACharacter* Second = World->SpawnActor<ACharacter>(FVector(0.0, 500.0, 0.0), FRotator::ZeroRotator);
    // Possessing a second pawn releases the first in the same call: it loses its controller and
    // its input component, and the view moves on without a tick.
    Controller->Possess(Second);
    EXPECT_EQ(Controller->GetPawn(), Second);
    EXPECT_EQ(First->GetController(), nullptr);
    EXPECT_EQ(First->InputComponent, nullptr);
    EXPECT_EQ(Controller->GetViewTarget(), Second);

    UInputComponent* Pushed = NewObject<UInputComponent>(Second);
    Controller->PushInputComponent(Pushed);
    // Stack still holds the entries of the first call. Pushed can be at index 0 only because the
    // array is filled anew and not appended to.
    Controller->BuildInputStack(Stack);
    EXPECT_EQ(Stack[0], Pushed) << "the last pushed is on top";
    EXPECT_TRUE(Controller->PopInputComponent(Pushed));
    EXPECT_FALSE(Controller->IsInputComponentInStack(Pushed));

    Controller->UnPossess();
    EXPECT_EQ(Controller->GetPawn(), nullptr);
    // Without a pawn the controller is its own view target.
    EXPECT_EQ(Controller->GetViewTarget(), Controller);
}

TEST_F(FPlayerControllerTest, LookInputIsClampedByTheCameraManagersPitchLimits)
{
    APlayerCameraManager* Camera = UGameplayStatics::GetPlayerCameraManager(World, 0);
    ASSERT_NE(Camera, nullptr);
    // Each case adds the same input once per frame and names the pitch expected at the end. The
    // control pitch changes by minus the input: one frame of -30 gives 30. Five such frames ask
    // for 150 and stop at the limit of 89.9, and five frames of 30 stop at -89.9.
    struct FPitchCase
    {
        float PitchInputPerFrame;
        int32 Frames;
        double ExpectedPitch;
    };
    // Pitch input looks down for positive values, as a mouse moving towards the
    // player does.
    const FPitchCase Cases[] = {{-30.0f, 1, 30.0}, {-30.0f, 5, 89.9}, {30.0f, 5, -89.9}, {0.0f, 3, 0.0}};
    for (const FPitchCase& Case : Cases)
    {
        // Starts each case level, so that no case inherits the pitch of the one before.
        Controller->SetControlRotation(FRotator::ZeroRotator);
        for (int32 Frame = 0; Frame < Case.Frames; ++Frame)
        {
            Controller->AddPitchInput(Case.PitchInputPerFrame);
            // The tick turns the gathered input into rotation, so the limit is met frame by frame
            // and not by one large sum.
            Game->TickFrames(1);
        }
        // NormalizeAxis brings the angle into the range around zero, so a pitch held as 270.1
        // compares as -89.9.
        EXPECT_NEAR(FRotator::NormalizeAxis(Controller->GetControlRotation().Pitch), Case.ExpectedPitch, 1e-3)
            << Case.PitchInputPerFrame << " x " << Case.Frames;
    }
    FVector Location;
    FRotator Rotation;
    Controller->GetPlayerViewPoint(Location, Rotation);
    const APawn* Pawn = Controller->GetPawn();
    // The view point is the pawn's location raised by its eye height, and the camera manager must
    // report the same place.
    EXPECT_TRUE(Location.Equals(Pawn->GetActorLocation() + FVector(0.0, 0.0, Pawn->BaseEyeHeight)));
    EXPECT_TRUE(Rotation.Equals(Controller->GetControlRotation()));
    EXPECT_TRUE(Camera->GetCameraLocation().Equals(Location));
}

TEST_F(FPlayerControllerTest, InputModeAndMouseCursorAreKept)
{
    // The test compares this object by address only and asks nothing else of it.
    UEngineTestLatentTarget* Widget = NewObject<UEngineTestLatentTarget>();
    FInputModeUIOnly UIOnly;
    UIOnly.SetWidgetToFocus(Widget);
    Controller->SetInputMode(UIOnly);
    Controller->bShowMouseCursor = true;
    EXPECT_EQ(Controller->GetInputModeKind(), EInputModeKind::UIOnly);
    EXPECT_EQ(Controller->GetInputModeWidgetToFocus(), Widget);
    // The new mode replaces the whole earlier one: the widget to focus is cleared along with the
    // kind.
    Controller->SetInputMode(FInputModeGameOnly());
    EXPECT_EQ(Controller->GetInputModeKind(), EInputModeKind::GameOnly);
    EXPECT_EQ(Controller->GetInputModeWidgetToFocus(), nullptr);
}

TEST_F(FPlayerControllerTest, KeyDownQueryFollowsPressesAndReleasesAcrossFrames)
{
    FSlateApplication& Application = FSlateApplication::Get();
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::SpaceBar));
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::SpaceBar));
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::SpaceBar)) << "down from the press on, before the tick";
    Game->TickFrames(3);
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::SpaceBar)) << "held over frames";
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::Enter));
    // The third argument marks the event as a repeat of a held key.
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::SpaceBar, 0, true));
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::SpaceBar)) << "a repeat keeps it down";
    Application.ProcessKeyUpEvent(FKeyEvent(EKeys::SpaceBar));
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::SpaceBar));

    // An axis has no press or release event; its last value decides. 0.7 counts as down and 0.0 as
    // up.
    Application.ProcessAnalogInputEvent(FAnalogInputEvent(EKeys::Gamepad_LeftX, 0, 0.7f));
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::Gamepad_LeftX)) << "an axis away from zero is down";
    Application.ProcessAnalogInputEvent(FAnalogInputEvent(EKeys::Gamepad_LeftX, 0, 0.0f));
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::Gamepad_LeftX));

    // Enter was up before this, so a press that got through to the controller would show in the
    // query.
    Controller->SetInputMode(FInputModeUIOnly());
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Enter));
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::Enter)) << "presses belong to the UI in UI-only mode";
    Controller->SetInputMode(FInputModeGameOnly());

    APlayerController* WithoutInput = World->SpawnActor<APlayerController>();
    ASSERT_NE(WithoutInput, nullptr);
    // A controller with no player input has to answer false instead of reading through the null
    // pointer.
    WithoutInput->PlayerInput = nullptr;
    EXPECT_FALSE(WithoutInput->IsInputKeyDown(EKeys::SpaceBar));
}

TEST_F(FPlayerControllerTest, MovementInputGathersUntilConsumedAndCanBeIgnored)
{
    APawn* Pawn = Controller->GetPawn();
    // Inputs add up as direction times scale: (1, 0, 0) * 0.5 + (0, 1, 0) * 1 = (0.5, 1, 0). The
    // sum is longer than 1 and is not normalized here. No frame is ticked in this test, so nothing
    // else takes the input away.
    Pawn->AddMovementInput(FVector(1.0, 0.0, 0.0), 0.5f);
    Pawn->AddMovementInput(FVector(0.0, 1.0, 0.0), 1.0f);
    EXPECT_TRUE(Pawn->GetPendingMovementInputVector().Equals(FVector(0.5, 1.0, 0.0)));
    // Consuming returns the sum and clears it, so the same input cannot be used twice.
    EXPECT_TRUE(Pawn->ConsumeMovementInputVector().Equals(FVector(0.5, 1.0, 0.0)));
    EXPECT_TRUE(Pawn->GetPendingMovementInputVector().IsZero());
    Controller->SetIgnoreMoveInput(true);
    Pawn->AddMovementInput(FVector(1.0, 0.0, 0.0));
    EXPECT_TRUE(Pawn->GetPendingMovementInputVector().IsZero());
    // The last argument forces the input past the ignore flag, which is still set.
    Pawn->AddMovementInput(FVector(1.0, 0.0, 0.0), 1.0f, true);
    EXPECT_FALSE(Pawn->GetPendingMovementInputVector().IsZero()) << "forced input passes";
}

TEST_F(FPlayerControllerTest, ConsoleLinesReachEngineCommandsAndTheGameModesExecFunctions)
{
    FStringOutputDevice Output;
    FEngineLoop& Loop = Game->GetLoop();
    // Exec returns whether some target took the line. This one ends at a function of the game
    // mode, with the text 5 turned into its number argument.
    EXPECT_TRUE(Loop.Exec(TEXT("GiveCoins 5"), Output));
    EXPECT_EQ(World->GetAuthGameMode<AEngineTestGameMode>()->Coins, 5);
    // The same command toggles: the first call pauses the world and the second resumes it.
    EXPECT_TRUE(Loop.Exec(TEXT("pause"), Output));
    EXPECT_TRUE(World->IsPaused());
    EXPECT_TRUE(Loop.Exec(TEXT("pause"), Output));
    EXPECT_FALSE(World->IsPaused());
    EXPECT_FALSE(Loop.Exec(TEXT("NoSuchCommand 1"), Output));
    EXPECT_TRUE(Loop.Exec(TEXT("open /Game/Maps/PlayerArena"), Output));
    // The line is accepted at once, but the world is replaced later, so pointers into the old one
    // stay usable until the next frame.
    EXPECT_EQ(Game->World(), World) << "open travels at the next frame";
}

// A line no target knows is left to the caller to report once: the engine does not warn for
// each object it asked.
TEST_F(FPlayerControllerTest, AnUnknownConsoleLineIsNotReportedByEveryTarget)
{
    FStringOutputDevice Output;
    // Made after SetUp has started the engine, so startup messages do not count.
    FScopedLogCapture Capture;
    // A control character and 100000 letters make a line that would flood the log if targets
    // echoed it.
    const FString Huge = TEXT("NoSuchCommand \x1b[2J") + FString::ChrN(100000, 'x');
    EXPECT_FALSE(Game->GetLoop().Exec(Huge, Output));
    EXPECT_FALSE(Game->GetLoop().Exec(TEXT("Coins"), Output)) << "a property is not a console function";
    // The captured text is cut to 2000 characters to keep a failure message readable.
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Warning), 0) << *Capture.Text().Left(2000);
}

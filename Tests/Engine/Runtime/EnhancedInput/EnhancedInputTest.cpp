/*
 * Follows key input from a scripted or simulated press through mapping contexts, triggers and
 * modifiers to the bindings that a game sets up, and checks the script parser, remapped keys,
 * pausing, input modes and the older named mappings on the way. The fixture starts a game with one
 * player and gives tests helpers that make actions, send keys and run frames. Keys are sent first
 * and take effect when a frame runs, so tests send, tick and then compare the event log. Tests
 * that loop over cases rebuild the fixture themselves.
 */
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EnhancedInputUserSettings.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "InputModifierDeadZone.h"
#include "InputModifierNegate.h"
#include "InputModifierSwizzleAxis.h"
#include "InputScript.h"
#include "InputScriptCommands.h"
#include "InputTriggerHold.h"
#include "InputTriggerPressed.h"
#include "InputTriggerTap.h"
#include "Logging/LogCapture.h"
#include "Logging/OutputDeviceRedirector.h"
#include "PlayerMappableKeySettings.h"
#include "ScriptedInputDriver.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A handler object whose methods the bindings call; records into the test's event log.
class UInputTestHandler : public UObject
{
    DECLARE_CLASS(UInputTestHandler, UObject)
public:
    // Not owned. The handlers use it without a check, so a test must set it before a bound event
    // can fire.
    FEventLog* Log = nullptr;
    // Id is the extra value given to BindAction: bound with 7, a press logs "instance 7 on".
    void HandleWithPayload(const FInputActionInstance& Instance, int32 Id)
    {
        Log->Add(FString::Printf(TEXT("instance %d %s"), Id,
                                 Instance.GetValue().Get<bool>() ? TEXT("on") : TEXT("off")));
    }
    void HandleValue(const FInputActionValue& Value) { Log->Add(TEXT("value ") + Value.ToString()); }
    void HandleNothing() { Log->Add(TEXT("nothing")); }
    // Writes the handler's name and the value, for example "turn 0.5". The name tells handlers
    // apart when several write to one log.
    void HandleAxis(float Value) { Log->Add(FString::Printf(TEXT("%s %g"), *Name, Value)); }
    FString Name;
};

IMPLEMENT_CLASS(UInputTestHandler, "/Script/EnhancedInputTests") {}

namespace
{
// The words become part of the log lines that tests compare exactly, so changing one breaks those
// comparisons. A value without a case of its own gives "None".
const TCHAR* EventName(ETriggerEvent Event)
{
    switch (Event)
    {
    case ETriggerEvent::Started:
        return TEXT("Started");
    case ETriggerEvent::Ongoing:
        return TEXT("Ongoing");
    case ETriggerEvent::Triggered:
        return TEXT("Triggered");
    case ETriggerEvent::Canceled:
        return TEXT("Canceled");
    case ETriggerEvent::Completed:
        return TEXT("Completed");
    default:
        return TEXT("None");
    }
}

// Holds a running game and the objects of its first player. Tests with several cases call TearDown
// and SetUp between them to get a fresh game. Log and Frame are not reset by SetUp, so such a test
// has to reset whichever of them it compares.
class FEnhancedInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointers below are looked up from this new game step by step. An assertion stops at
        // the first missing one, so a later line does not use a null pointer.
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        Controller = Game->GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
        // The cast gives null when the controller has a plain input component, and the tests need
        // the enhanced one for their bindings.
        Input = Cast<UEnhancedInputComponent>(Controller->InputComponent);
        ASSERT_NE(Input, nullptr);
        Subsystem = Controller->GetLocalPlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
        ASSERT_NE(Subsystem, nullptr);
    }

    void TearDown() override
    {
        // The driver is stopped while the game still exists. After the reset, Controller, Input
        // and Subsystem point to freed objects until SetUp runs again.
        Driver.Stop();
        Game.Reset();
    }

    // Objects belong to the game instance, so the fixture's exit frees them.
    UInputAction* MakeAction(const TCHAR* Name, EInputActionValueType Type = EInputActionValueType::Boolean)
    {
        UInputAction* Action = NewObject<UInputAction>(Game->GameInstance(), FName(Name));
        // The type decides how many axes of a value the action keeps, so tests of movement pass
        // Axis1D or Axis2D instead of the boolean default.
        Action->ValueType = Type;
        return Action;
    }
    UInputMappingContext* MakeContext(const TCHAR* Name)
    {
        return NewObject<UInputMappingContext>(Game->GameInstance(), FName(Name));
    }
    template <class T> T* MakeTrigger() { return NewObject<T>(Game->GameInstance()); }

    // Records every event of Action under Label, with the frame number.
    void Record(const UInputAction* Action, const FString& Label)
    {
        // Binds one listener for each of the five events. A line reads like "dodge Triggered @3",
        // which lets a test ask for an event and its frame at once. Label and Event are captured
        // by value, because the bindings outlive this call.
        for (ETriggerEvent Event : {ETriggerEvent::Started, ETriggerEvent::Ongoing, ETriggerEvent::Triggered,
                                    ETriggerEvent::Canceled, ETriggerEvent::Completed})
        {
            Input->BindActionInstanceLambda(
                Action, Event,
                [this, Label, Event](const FInputActionInstance&)
                { Log.Add(FString::Printf(TEXT("%s %s @%d"), *Label, EventName(Event), Frame)); });
        }
    }

    void Key(const FKey& InKey, double Value)
    {
        // The value goes into X: 1 is a press and 0 a release. No frame is run here, so several
        // keys can be sent and then read by the same Tick.
        FScriptedInputDriver::SendKey(InKey, FVector(Value, 0.0, 0.0));
    }
    void Tick(int32 Frames = 1)
    {
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            // The count goes up after the frame has run, so events of the first frame are logged
            // with @0.
            Game->Tick(1.0 / 60.0);
            ++Frame;
        }
    }
    // Returns the log lines that start with Prefix, so a test can look at one kind of event and
    // leave the rest.
    TArray<FString> Only(const FString& Prefix) const { return Log.Filter(Prefix); }

    TUniquePtr<FEngineTestFixture> Game;
    // This and the two pointers below belong to the game and are valid just as long as Game is.
    APlayerController* Controller = nullptr;
    UEnhancedInputComponent* Input = nullptr;
    UEnhancedInputLocalPlayerSubsystem* Subsystem = nullptr;
    FScriptedInputDriver Driver;
    FEventLog Log;
    // Number of frames finished so far, which is also the zero-based number of the frame now
    // running.
    int32 Frame = 0;
};

TEST_F(FEnhancedInputTest, ScriptedPressReachesTheStartedBindingWithItsPayload)
{
    UInputAction* Jump = MakeAction(TEXT("IA_Jump"));
    UInputMappingContext* Context = MakeContext(TEXT("IMC_Default"));
    Context->MapKey(Jump, EKeys::SpaceBar);
    Subsystem->AddMappingContext(Context, 0);
    UInputTestHandler* Handler = NewObject<UInputTestHandler>(Game->GameInstance());
    Handler->Log = &Log;
    // The 7 is the payload that the handler receives as Id. The Completed binding uses a method
    // without parameters, so two handler forms are tried.
    Input->BindAction(Jump, ETriggerEvent::Started, Handler, &UInputTestHandler::HandleWithPayload, 7);
    Input->BindAction(Jump, ETriggerEvent::Completed, Handler, &UInputTestHandler::HandleNothing);

    FInputScript Script;
    FString Error;
    // The script presses the key in frame 2 and releases it in frame 5.
    ASSERT_TRUE(FInputScript::Parse(TEXT("f2 SpaceBar 1\nf5 SpaceBar 0\n"), Script, Error)) << *Error;
    Driver.Play(Script);
    // These are frames 0 and 1, before the press. The next tick is frame 2 and logs the start, and
    // the five after it, frames 3 to 7, include the release.
    Tick(2);
    EXPECT_EQ(Log.Num(), 0);
    Tick(1);
    EXPECT_EQ(Log.Join(), TEXT("instance 7 on"));
    Tick(5);
    EXPECT_EQ(Log.Join(), TEXT("instance 7 on, nothing"));
}

TEST_F(FEnhancedInputTest, HoldTriggerFiresAfterItsTimeAndEndsByReleaseTime)
{
    struct FCase
    {
        int32 ReleaseFrame;
        const TCHAR* ExpectedEnd;
        bool bExpectTriggered;
    };
    // Released after 60 frames the key was down for 1 s, past the 0.5 s threshold, so the action
    // completes. Ten frames are about 0.17 s, so it is canceled without having triggered.
    const FCase Cases[] = {{60, TEXT("Completed"), true}, {10, TEXT("Canceled"), false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.ReleaseFrame);
        // Each case needs a game without the bindings and contexts of the one before. The test
        // framework has already called SetUp once, so that game is torn down first.
        TearDown();
        SetUp();
        Log.Reset();
        Frame = 0;
        UInputAction* Heavy = MakeAction(TEXT("IA_Heavy"));
        UInputTriggerHold* Hold = MakeTrigger<UInputTriggerHold>();
        Hold->HoldTimeThreshold = 0.5f;
        UInputMappingContext* Context = MakeContext(TEXT("IMC_Hold"));
        Context->MapKey(Heavy, EKeys::E).Triggers.Add(Hold);
        Subsystem->AddMappingContext(Context, 0);
        // -1 means that nothing has triggered yet. The binding writes and logs on the first
        // Triggered event and ignores later ones, since the expected log holds that line once.
        float TriggeredElapsed = -1.0f;
        Input->BindActionInstanceLambda(Heavy, ETriggerEvent::Triggered,
                                        [&](const FInputActionInstance& Instance)
                                        {
                                            if (TriggeredElapsed < 0.0f)
                                            {
                                                TriggeredElapsed = Instance.GetElapsedTime();
                                                Log.Add(FString::Printf(TEXT("first Triggered @%d"), Frame));
                                            }
                                        });
        Input->BindActionInstanceLambda(Heavy, ETriggerEvent::Started,
                                        [&](const FInputActionInstance&) { Log.Add(TEXT("Started")); });
        Input->BindActionInstanceLambda(Heavy, ETriggerEvent::Completed,
                                        [&](const FInputActionInstance&) { Log.Add(TEXT("Completed")); });
        Input->BindActionInstanceLambda(Heavy, ETriggerEvent::Canceled,
                                        [&](const FInputActionInstance&) { Log.Add(TEXT("Canceled")); });
        Key(EKeys::E, 1.0);
        // The key counts as held for exactly this many frames: the release is sent afterwards and
        // read by the next tick.
        Tick(Case.ReleaseFrame);
        Key(EKeys::E, 0.0);
        Tick(2);
        if (Case.bExpectTriggered)
        {
            // Held 30 frames of 1/60 s: the 30th frame (index 29) reaches the threshold.
            EXPECT_EQ(Log.Join(),
                      FString::Printf(TEXT("Started, first Triggered @29, %s"), Case.ExpectedEnd));
            // The elapsed time is a sum of sixtieths kept in floating point, so it is compared
            // with a tolerance and not for equality.
            EXPECT_NEAR(TriggeredElapsed, 0.5f, 1.0e-3f);
        }
        else
        {
            EXPECT_EQ(Log.Join(), FString::Printf(TEXT("Started, %s"), Case.ExpectedEnd));
        }
    }
}

TEST_F(FEnhancedInputTest, TapFiresOnQuickReleaseAndCancelsWhenHeldTooLong)
{
    UInputAction* Dodge = MakeAction(TEXT("IA_Dodge"));
    UInputTriggerTap* Tap = MakeTrigger<UInputTriggerTap>();
    Tap->TapReleaseTimeThreshold = 0.2f;
    UInputMappingContext* Context = MakeContext(TEXT("IMC_Tap"));
    Context->MapKey(Dodge, EKeys::Gamepad_FaceButton_Right).Triggers.Add(Tap);
    Subsystem->AddMappingContext(Context, 0);
    Record(Dodge, TEXT("dodge"));
    Key(EKeys::Gamepad_FaceButton_Right, 1.0);
    // Frames 0 to 2 hold the button for 3/60 = 0.05 s, well inside the 0.2 s limit. The release is
    // read in frame 3, which is where the tap triggers.
    Tick(3);
    Key(EKeys::Gamepad_FaceButton_Right, 0.0);
    Tick(1);
    EXPECT_TRUE(Log.Contains(TEXT("dodge Triggered @3")));
    Log.Reset();
    Key(EKeys::Gamepad_FaceButton_Right, 1.0);
    // Now the button is down for 0.5 s. The tap is canceled once, and the release afterwards must
    // not trigger it.
    Tick(30);
    Key(EKeys::Gamepad_FaceButton_Right, 0.0);
    Tick(1);
    EXPECT_TRUE(Only(TEXT("dodge Triggered")).IsEmpty()) << *Log.Join();
    EXPECT_EQ(Only(TEXT("dodge Canceled")).Num(), 1);
    // The button that was sent belongs to a gamepad, and the controller takes its current device
    // from that.
    EXPECT_TRUE(Controller->IsUsingGamepad());
}

TEST_F(FEnhancedInputTest, RemovedHandleNoLongerFiresAndOthersKeepFiring)
{
    UInputAction* Attack = MakeAction(TEXT("IA_Attack"));
    UInputMappingContext* Context = MakeContext(TEXT("IMC_Attack"));
    Context->MapKey(Attack, EKeys::LeftMouseButton).Triggers.Add(MakeTrigger<UInputTriggerPressed>());
    Subsystem->AddMappingContext(Context, 0);
    // The handle is taken from the binding at once and kept as a plain number, so nothing refers
    // to the binding after it has been removed.
    const uint32 Removed =
        Input
            ->BindActionInstanceLambda(Attack, ETriggerEvent::Triggered,
                                       [&](const FInputActionInstance&) { Log.Add(TEXT("removed")); })
            .GetHandle();
    Input->BindActionInstanceLambda(Attack, ETriggerEvent::Triggered,
                                    [&](const FInputActionInstance&) { Log.Add(TEXT("kept")); });
    EXPECT_TRUE(Input->RemoveBindingByHandle(Removed));
    // A second removal of the same handle finds nothing and returns false. The other binding,
    // added after the removed one, must still fire.
    EXPECT_FALSE(Input->RemoveBindingByHandle(Removed));
    Key(EKeys::LeftMouseButton, 1.0);
    Tick(1);
    EXPECT_EQ(Log.Join(), TEXT("kept"));
}

TEST_F(FEnhancedInputTest, HigherPriorityContextShadowsALowerOnesKeyUntilItIsRemoved)
{
    // Gameplay is added first, the cutscene context second; both map the space bar.
    struct FCase
    {
        int32 CutscenePriority;
        bool bCutsceneWins;
    };
    // With priority 1 the cutscene context is above gameplay at 0 and takes the key. With both at
    // 0 the one added first, gameplay, keeps it.
    const FCase Cases[] = {
        {1, true}, {0, false}, // equal priorities apply in the order added
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.CutscenePriority);
        TearDown();
        SetUp();
        Log.Reset();
        UInputAction* Jump = MakeAction(TEXT("IA_Jump"));
        UInputAction* Skip = MakeAction(TEXT("IA_SkipCutscene"));
        UInputMappingContext* Gameplay = MakeContext(TEXT("IMC_Gameplay"));
        Gameplay->MapKey(Jump, EKeys::SpaceBar);
        UInputMappingContext* Cutscene = MakeContext(TEXT("IMC_Cutscene"));
        Cutscene->MapKey(Skip, EKeys::SpaceBar);
        Subsystem->AddMappingContext(Gameplay, 0);
        Subsystem->AddMappingContext(Cutscene, Case.CutscenePriority);
        Input->BindActionInstanceLambda(Jump, ETriggerEvent::Started,
                                        [&](const FInputActionInstance&) { Log.Add(TEXT("jump")); });
        Input->BindActionInstanceLambda(Skip, ETriggerEvent::Started,
                                        [&](const FInputActionInstance&) { Log.Add(TEXT("skip")); });
        // Both names follow from the expected winner, so the same checks serve both cases with the
        // roles swapped.
        const FString Winner = Case.bCutsceneWins ? TEXT("skip") : TEXT("jump");
        const FString Shadowed = Case.bCutsceneWins ? TEXT("jump") : TEXT("skip");

        Key(EKeys::SpaceBar, 1.0);
        Tick(2);
        EXPECT_EQ(Log.Join(), Winner);
        // The winner removed while the key is held: the uncovered mapping waits for a fresh press.
        Subsystem->RemoveMappingContext(Case.bCutsceneWins ? Cutscene : Gameplay);
        Tick(2);
        EXPECT_EQ(Log.Join(), Winner);
        // The removed winner had this key down, so it must be released and pressed again before
        // the other action starts. The log then holds the winner followed by the action it had
        // covered.
        Key(EKeys::SpaceBar, 0.0);
        Tick(1);
        Key(EKeys::SpaceBar, 1.0);
        Tick(1);
        EXPECT_EQ(Log.Join(), Winner + TEXT(", ") + Shadowed);
        UInputAction* Kept = Case.bCutsceneWins ? Jump : Skip;
        UInputAction* Removed = Case.bCutsceneWins ? Skip : Jump;
        // The mapping query must agree with the events: the context that stayed reports the space
        // bar, and the removed one reports no key.
        EXPECT_EQ(Subsystem->QueryKeysMappedToAction(Kept), TArray<FKey>({EKeys::SpaceBar}));
        EXPECT_TRUE(Subsystem->QueryKeysMappedToAction(Removed).IsEmpty());
    }
}

TEST_F(FEnhancedInputTest, IgnorePressedKeysUntilReleaseHoldsAKeyThatWasDown)
{
    struct FCase
    {
        bool bIgnore;
        int32 StartsWhileHeld;
    };
    // With the option on, a key already down when its context arrives starts nothing. With it off,
    // the held key starts the action once and not again in each of the five frames.
    for (const FCase Case : {FCase{true, 0}, FCase{false, 1}})
    {
        SCOPED_TRACE(Case.bIgnore);
        TearDown();
        SetUp();
        Log.Reset();
        UInputAction* Guard = MakeAction(TEXT("IA_Guard"));
        UInputMappingContext* Context = MakeContext(TEXT("IMC_Guard"));
        Context->MapKey(Guard, EKeys::Gamepad_LeftTrigger);
        Input->BindActionInstanceLambda(Guard, ETriggerEvent::Started,
                                        [&](const FInputActionInstance&) { Log.Add(TEXT("guard")); });
        // Pressed and ticked before the context is added, so the key is already down when its
        // mapping appears.
        Key(EKeys::Gamepad_LeftTrigger, 1.0);
        Tick(1);
        FModifyContextOptions Options;
        Options.bIgnoreAllPressedKeysUntilRelease = Case.bIgnore;
        // Asks for the mappings to be rebuilt at once, so the new context is in place before the
        // ticks below.
        Options.bForceImmediately = true;
        Subsystem->AddMappingContext(Context, 0, Options);
        Tick(5);
        EXPECT_EQ(Log.Num(), Case.StartsWhileHeld);
        Key(EKeys::Gamepad_LeftTrigger, 0.0);
        Tick(1);
        Key(EKeys::Gamepad_LeftTrigger, 1.0);
        Tick(1);
        // After a release and a fresh press both cases count one more start, so the option delays
        // the key and does not block it for good.
        EXPECT_EQ(Log.Num(), Case.StartsWhileHeld + 1);
    }
}

TEST_F(FEnhancedInputTest, InputWhilePausedReachesOnlyTheBindingsAllowedThen)
{
    UInputAction* Pause = MakeAction(TEXT("IA_Pause"));
    Pause->bTriggerWhenPaused = true;
    UInputAction* Jump = MakeAction(TEXT("IA_Jump"));
    UInputMappingContext* Context = MakeContext(TEXT("IMC_Default"));
    Context->MapKey(Pause, EKeys::Escape);
    Context->MapKey(Jump, EKeys::SpaceBar);
    Subsystem->AddMappingContext(Context, 0);
    // Two named mappings join the enhanced actions, so both kinds of binding are tested during one
    // pause.
    Controller->PlayerInput->AddActionMapping(
        FInputActionKeyMapping(TEXT("OpenQiActiveInventory"), EKeys::Tab));
    Controller->PlayerInput->AddActionMapping(FInputActionKeyMapping(TEXT("Inventory"), EKeys::I));
    Input->BindActionInstanceLambda(Pause, ETriggerEvent::Started,
                                    [&](const FInputActionInstance&) { Log.Add(TEXT("pause")); });
    Input->BindActionInstanceLambda(Jump, ETriggerEvent::Started,
                                    [&](const FInputActionInstance&) { Log.Add(TEXT("jump")); });
    UInputTestHandler* Handler = NewObject<UInputTestHandler>(Game->GameInstance());
    Handler->Log = &Log;
    // BindAction returns the binding, and the flag is set on that. The Inventory binding below is
    // left at its default and must stay silent during the pause.
    Input
        ->BindAction(FName(TEXT("OpenQiActiveInventory")), IE_Pressed, Handler,
                     &UInputTestHandler::HandleNothing)
        .bExecuteWhenPaused = true;
    Input->BindAction(FName(TEXT("Inventory")), IE_Pressed, Handler, &UInputTestHandler::HandleNothing);

    ASSERT_TRUE(Controller->SetPause(true));
    // One frame runs in the paused state before the keys are sent, so the presses clearly come
    // after the pause has begun.
    Tick(1);
    for (const FKey& Pressed : {EKeys::Escape, EKeys::SpaceBar, EKeys::Tab, EKeys::I})
    {
        Key(Pressed, 1.0);
    }
    Tick(1);
    EXPECT_EQ(Log.Join(), TEXT("pause, nothing"));
    ASSERT_TRUE(Controller->SetPause(false));
    Tick(1);
    // The jump key, still held, is seen once the game runs again.
    EXPECT_EQ(Log.Join(), TEXT("pause, nothing, jump"));
}

TEST_F(FEnhancedInputTest, ModifiersShapeTheKeyValueBeforeTheBinding)
{
    struct FCase
    {
        const TCHAR* Name;
        FKey Key;
        double Raw;
        EInputActionValueType Type;
        UClass* ModifierClass;
        FVector Expected;
    };
    // The dead zone results fit a lower limit of 0.2 and an upper limit of 1: 0.1 is below it and
    // gives 0, and 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. The swizzle moves the value from X to
    // Y, so a single key can drive the second axis.
    const FCase Cases[] = {
        {TEXT("dead zone cuts small values"), EKeys::Gamepad_LeftX, 0.1, EInputActionValueType::Axis1D,
         UInputModifierDeadZone::StaticClass(), FVector::ZeroVector},
        {TEXT("dead zone rescales the rest"), EKeys::Gamepad_LeftX, 0.6, EInputActionValueType::Axis1D,
         UInputModifierDeadZone::StaticClass(), FVector(0.5, 0.0, 0.0)},
        {TEXT("negate"), EKeys::S, 1.0, EInputActionValueType::Axis2D, UInputModifierNegate::StaticClass(),
         FVector(-1.0, 0.0, 0.0)},
        {TEXT("swizzle puts a key on Y"), EKeys::W, 1.0, EInputActionValueType::Axis2D,
         UInputModifierSwizzleAxis::StaticClass(), FVector(0.0, 1.0, 0.0)},
    };
    for (int32 Index = 0; Index < static_cast<int32>(std::size(Cases)); ++Index)
    {
        const FCase& Case = Cases[Index];
        SCOPED_TRACE(Case.Name);
        // The index goes into the names because the cases share one game, where objects with the
        // same name and owner would clash.
        UInputAction* Move = MakeAction(*FString::Printf(TEXT("IA_Move%d"), Index), Case.Type);
        UInputMappingContext* Context = MakeContext(*FString::Printf(TEXT("IMC_Move%d"), Index));
        Context->MapKey(Move, Case.Key)
            .Modifiers.Add(NewObject<UInputModifier>(Game->GameInstance(), Case.ModifierClass));
        FModifyContextOptions Options;
        Options.bIgnoreAllPressedKeysUntilRelease = false;
        Subsystem->AddMappingContext(Context, 0, Options);
        // Binding the value is what makes GetBoundActionValue able to answer for this action. The
        // returned reference itself is not needed.
        FEnhancedInputActionValueBinding& Value = Input->BindActionValue(Move);
        (void)Value;
        Key(Case.Key, Case.Raw);
        Tick(1);
        const FVector Got = Input->GetBoundActionValue(Move).Value;
        EXPECT_NEAR(Got.X, Case.Expected.X, 1.0e-4);
        EXPECT_NEAR(Got.Y, Case.Expected.Y, 1.0e-4);
        // Undoes the case before the next one: the first two rows use the same stick, so a value
        // left behind would mix into the second. The final tick lets the release and the removed
        // context take effect.
        Key(Case.Key, 0.0);
        Subsystem->RemoveMappingContext(Context);
        Input->ClearActionValueBindings();
        Tick(1);
    }
}

TEST_F(FEnhancedInputTest, RemappedPlayerKeyReplacesTheContextKeyAtTheNextRebuild)
{
    UInputAction* Interact = MakeAction(TEXT("IA_Interact"));
    // The settings name makes the action one that a player may remap. MapPlayerKey below looks it
    // up by that name and not by the action's object name.
    Interact->PlayerMappableKeySettings = NewObject<UPlayerMappableKeySettings>(Interact);
    Interact->PlayerMappableKeySettings->Name = TEXT("Interact");
    UInputMappingContext* Context = MakeContext(TEXT("IMC_Keyboard"));
    Context->MapKey(Interact, EKeys::E);
    FModifyContextOptions Options;
    // With this set, adding the context also registers it with the user settings, which is where
    // remapping looks for names.
    Options.bNotifyUserSettings = true;
    Subsystem->AddMappingContext(Context, 0, Options);
    UEnhancedInputUserSettings* Settings = Subsystem->GetUserSettings();
    ASSERT_NE(Settings, nullptr);
    EXPECT_TRUE(Settings->IsMappingContextRegistered(Context));

    FGameplayTagContainer Failure;
    FMapPlayerKeyArgs Unknown;
    Unknown.MappingName = TEXT("Fly");
    Unknown.NewKey = EKeys::F;
    // No registered mapping has the name "Fly", so the call returns false and puts a reason into
    // Failure.
    EXPECT_FALSE(Settings->MapPlayerKey(Unknown, Failure));
    EXPECT_FALSE(Failure.IsEmpty());

    FMapPlayerKeyArgs Args;
    Args.MappingName = TEXT("Interact");
    Args.NewKey = EKeys::F;
    // The container still holds the reason from the failed call, so it is emptied before it is
    // used again.
    Failure.Reset();
    ASSERT_TRUE(Settings->MapPlayerKey(Args, Failure));
    // The new key does not reach the active mappings by itself. A rebuild is requested, and after
    // the next frame the query gives F in place of E.
    Subsystem->RequestRebuildControlMappings();
    Tick(1);
    EXPECT_EQ(Subsystem->QueryKeysMappedToAction(Interact), TArray<FKey>({EKeys::F}));
    Input->BindActionInstanceLambda(Interact, ETriggerEvent::Started,
                                    [&](const FInputActionInstance&) { Log.Add(TEXT("interact")); });
    // E is tried first and must do nothing, which shows that the player's key replaced the
    // context's key and was not added beside it.
    Key(EKeys::E, 1.0);
    Tick(1);
    EXPECT_EQ(Log.Num(), 0);
    Key(EKeys::F, 1.0);
    Tick(1);
    EXPECT_EQ(Log.Join(), TEXT("interact"));
}

TEST_F(FEnhancedInputTest, KeyProfileRowsFollowRegistrationAndThePlayersKeys)
{
    UInputAction* Attack = MakeAction(TEXT("IA_Attack"));
    Attack->PlayerMappableKeySettings = NewObject<UPlayerMappableKeySettings>(Attack);
    Attack->PlayerMappableKeySettings->Name = TEXT("Attack");
    UInputAction* Look = MakeAction(TEXT("IA_Look"));
    UInputMappingContext* Keyboard = MakeContext(TEXT("IMC_Keyboard"));
    // Attack has two keys in this context and so gets two slots. Look has no mappable settings and
    // gets no row.
    Keyboard->MapKey(Attack, EKeys::LeftMouseButton);
    Keyboard->MapKey(Attack, EKeys::Gamepad_FaceButton_Left);
    Keyboard->MapKey(Look, EKeys::Mouse2D);
    UInputMappingContext* Other = MakeContext(TEXT("IMC_Other"));
    Other->MapKey(Attack, EKeys::J);
    UEnhancedInputUserSettings* Settings = Subsystem->GetUserSettings();
    ASSERT_NE(Settings, nullptr);
    // The same profile pointer is read again after each change below, so the changes must show up
    // in this object.
    const UEnhancedPlayerMappableKeyProfile* Profile = Settings->GetActiveKeyProfile();
    ASSERT_NE(Profile, nullptr);
    // A new profile has no rows; they come from registering contexts. Here the contexts are
    // registered directly and are not added to the player's input.
    EXPECT_TRUE(Profile->GetPlayerMappingRows().IsEmpty());
    ASSERT_TRUE(Settings->RegisterInputMappingContext(Keyboard));
    ASSERT_TRUE(Settings->RegisterInputMappingContext(Other));

    // Writes one entry per slot as name/slot current<-default action. Without a default the key
    // shows as None, so "Attack/2 K<-None IA_Attack" is a third key that came from the player.
    const auto Describe = [Profile]()
    {
        TArray<FString> Lines;
        for (const FKeyMappingRow& Row : Profile->GetPlayerMappingRows())
        {
            for (const FPlayerKeyMapping& Mapping : Row.Mappings)
            {
                const UInputAction* Action = Mapping.GetAssociatedInputAction();
                Lines.Add(FString::Printf(
                    TEXT("%s/%d %s<-%s %s"), *Mapping.GetMappingName().ToString(),
                    static_cast<int32>(Mapping.GetSlot()), *Mapping.GetCurrentKey().GetFName().ToString(),
                    *Mapping.GetDefaultKey().GetFName().ToString(), Action ? *Action->GetName() : TEXT("-")));
            }
        }
        return FString::Join(Lines, TEXT(", "));
    };
    EXPECT_EQ(Describe(), TEXT("Attack/0 LeftMouseButton<-LeftMouseButton IA_Attack, "
                               "Attack/1 Gamepad_FaceButton_Left<-Gamepad_FaceButton_Left IA_Attack"))
        << "one row per name, a slot per mapping of the name in a context; a later context keeps the "
           "earlier one's slot, and actions without a mapping name have no row";

    FGameplayTagContainer Failure;
    FMapPlayerKeyArgs Args;
    Args.MappingName = TEXT("Attack");
    // Changes a slot that has a default and then fills the third slot, which no context provides.
    // The first slot is left alone as a control.
    Args.Slot = EPlayerMappableKeySlot::Second;
    Args.NewKey = EKeys::Gamepad_FaceButton_Top;
    ASSERT_TRUE(Settings->MapPlayerKey(Args, Failure));
    Args.Slot = EPlayerMappableKeySlot::Third;
    Args.NewKey = EKeys::K;
    ASSERT_TRUE(Settings->MapPlayerKey(Args, Failure));
    EXPECT_EQ(Describe(), TEXT("Attack/0 LeftMouseButton<-LeftMouseButton IA_Attack, "
                               "Attack/1 Gamepad_FaceButton_Top<-Gamepad_FaceButton_Left IA_Attack, "
                               "Attack/2 K<-None IA_Attack"));
    EXPECT_EQ(Settings->FindMappedKey(TEXT("Attack"), EPlayerMappableKeySlot::Second),
              EKeys::Gamepad_FaceButton_Top);
    // FindMappedKey answers with the player's own keys. The first slot still works through its
    // default, yet it has none to report.
    EXPECT_FALSE(Settings->FindMappedKey(TEXT("Attack"), EPlayerMappableKeySlot::First).IsValid())
        << "a slot the player left has no key of the player's";

    Args.Slot = EPlayerMappableKeySlot::Second;
    // Args still carries K from the last call, but the slot is now Second: that slot goes back to
    // its default and the third keeps K.
    Settings->UnMapPlayerKey(Args, Failure);
    EXPECT_EQ(Describe(), TEXT("Attack/0 LeftMouseButton<-LeftMouseButton IA_Attack, "
                               "Attack/1 Gamepad_FaceButton_Left<-Gamepad_FaceButton_Left IA_Attack, "
                               "Attack/2 K<-None IA_Attack"));
    // Resetting drops the third slot entirely, since it has no default to return to.
    Settings->ResetAllPlayerKeys();
    EXPECT_EQ(Describe(), TEXT("Attack/0 LeftMouseButton<-LeftMouseButton IA_Attack, "
                               "Attack/1 Gamepad_FaceButton_Left<-Gamepad_FaceButton_Left IA_Attack"));
}

TEST_F(FEnhancedInputTest, InjectedValuesHoldAnActionOnlyWhileInjected)
{
    UInputAction* Move = MakeAction(TEXT("IA_AgentMove"), EInputActionValueType::Axis2D);
    Record(Move, TEXT("move"));
    for (int32 Index = 0; Index < 3; ++Index)
    {
        // An injected value lasts for one frame, so it is sent anew before each of the three
        // ticks. The fourth tick has none, which ends the action in frame 3.
        Subsystem->InjectInputVectorForAction(Move, FVector(0.0, 1.0, 0.0));
        Tick(1);
    }
    Tick(1);
    EXPECT_EQ(Only(TEXT("move Triggered")).Num(), 3);
    EXPECT_EQ(Only(TEXT("move Started")), TArray<FString>({TEXT("move Started @0")}));
    EXPECT_EQ(Only(TEXT("move Completed")), TArray<FString>({TEXT("move Completed @3")}));
}

// A pre-processor that swallows one key and records what it saw.
class FSwallowKey : public IInputProcessor
{
public:
    explicit FSwallowKey(FKey InKey) : Key(InKey) {}
    // Returning true ends the key's way here, before the game sees it. The key is recorded before
    // the comparison, so Seen also lists the swallowed one.
    bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent& Event) override
    {
        Seen.Add(Event.GetKey().ToString());
        return Event.GetKey() == Key;
    }
    FKey Key;
    TArray<FString> Seen;
};

TEST_F(FEnhancedInputTest, PreProcessorsSeeKeysFirstAndMaySwallowThem)
{
    UInputAction* Jump = MakeAction(TEXT("IA_Jump"));
    UInputAction* Attack = MakeAction(TEXT("IA_Attack"));
    UInputMappingContext* Context = MakeContext(TEXT("IMC_Default"));
    Context->MapKey(Jump, EKeys::SpaceBar);
    Context->MapKey(Attack, EKeys::J);
    Subsystem->AddMappingContext(Context, 0);
    Input->BindActionInstanceLambda(Jump, ETriggerEvent::Started,
                                    [&](const FInputActionInstance&) { Log.Add(TEXT("jump")); });
    Input->BindActionInstanceLambda(Attack, ETriggerEvent::Started,
                                    [&](const FInputActionInstance&) { Log.Add(TEXT("attack")); });
    TSharedPtr<FSwallowKey> Swallow = MakeShared<FSwallowKey>(EKeys::SpaceBar);
    ASSERT_TRUE(FSlateApplication::Get().RegisterInputPreProcessor(Swallow));
    // The same processor cannot be registered twice. If it could, Seen would hold each key two
    // times.
    EXPECT_FALSE(FSlateApplication::Get().RegisterInputPreProcessor(Swallow));
    Key(EKeys::SpaceBar, 1.0);
    Key(EKeys::J, 1.0);
    Tick(1);
    EXPECT_EQ(Log.Join(), TEXT("attack"));
    EXPECT_EQ(Swallow->Seen, TArray<FString>({TEXT("SpaceBar"), TEXT("J")}));
    // The application object outlives this test, so a processor left registered would swallow the
    // space bar in later ones.
    FSlateApplication::Get().UnregisterInputPreProcessor(Swallow);
    EXPECT_EQ(FSlateApplication::Get().GetNumInputPreProcessors(), 0);
}

TEST(InputScript, ParsesFramesTimesKeysAndActionsInRunOrder)
{
    FInputScript Script;
    FString Error;
    // Covers comments, an empty line, extra blanks, a \r\n ending, a two-axis key and an action.
    // At sixty frames a second 0.1 s is about frame 6, which fits its place between f3 and f20.
    ASSERT_TRUE(FInputScript::Parse(TEXT("# a run\n"
                                         "f20 SpaceBar 0   # release\n"
                                         "f0  SpaceBar 1\n"
                                         "\n"
                                         "0.1s Gamepad_Left2D 0.5 -1\n"
                                         "f3 action:IA_Move 0 1\r\n"),
                                    Script, Error))
        << *Error;
    ASSERT_EQ(Script.Lines.Num(), 4);
    TArray<FString> Order;
    for (const FInputScriptLine& Line : Script.Lines)
    {
        Order.Add(Line.ToString());
    }
    EXPECT_EQ(Order, TArray<FString>({TEXT("f0 SpaceBar 1"), TEXT("f3 action:IA_Move 0 1"),
                                      TEXT("0.100s Gamepad_Left2D 0.5 -1"), TEXT("f20 SpaceBar 0")}));
    EXPECT_EQ(Script.Warnings,
              TArray<FString>({TEXT("line 3 (f0) comes before line 2 (f20) in time; the lines "
                                    "run in time order")}))
        << "a frame going back is told; a time among frames is not";

    // Parses into the same script again. The expected warning stands alone, so the results of the
    // earlier text must have been replaced.
    ASSERT_TRUE(FInputScript::Parse(TEXT("1s J 1\n0.5s J 0\nf10 J 1\n"), Script, Error)) << *Error;
    EXPECT_EQ(Script.Warnings,
              TArray<FString>({TEXT("line 2 (0.500s) comes before line 1 (1.000s) in time; the "
                                    "lines run in time order")}));
    ASSERT_TRUE(FInputScript::Parse(TEXT("f1 J 1\nf1 J 0\n"), Script, Error)) << *Error;
    EXPECT_TRUE(Script.Warnings.IsEmpty()) << "lines of one frame are no going back";
}

TEST(InputScript, ConsoleLinesRunAtTheirFrameOrTimeAsTyped)
{
    FInputScript Script;
    FString Error;
    // In run order the lines are f1, f2 and then 0.05 s, which is 3 frames at sixty a second. That
    // is why the first line of the text is found at index 2.
    ASSERT_TRUE(FInputScript::Parse(TEXT("0.05s cmd:Test.ScriptLine second  word\n"
                                         "f1    cmd: Test.ScriptLine first\n"
                                         "f2    cmd:Test.NoSuchCommand\n"),
                                    Script, Error))
        << *Error;
    ASSERT_EQ(Script.Lines.Num(), 3);
    EXPECT_EQ(Script.Lines[0].ToString(), FString(TEXT("f1 cmd:Test.ScriptLine first")));
    // The blank right after "cmd:" is dropped, but the two blanks inside the command stay as
    // typed.
    EXPECT_EQ(Script.Lines[2].Command, FString(TEXT("Test.ScriptLine second  word")));

    TArray<FString> Ran;
    FAutoConsoleCommand Command(
        TEXT("Test.ScriptLine"), TEXT("Records its arguments."),
        FConsoleCommandWithArgsDelegate::CreateLambda([&Ran](const TArray<FString>& Args)
                                                      { Ran.Add(FString::Join(Args, TEXT(","))); }));
    FScopedLogCapture Log;
    FScriptedInputDriver Driver;
    Driver.Play(Script);
    // The first step plays frame 0 and the second plays frame 1, so two steps are needed to reach
    // f1.
    for (int32 Frame = 0; Frame < 2; ++Frame)
    {
        Driver.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(Ran, TArray<FString>({TEXT("first")})) << "f1 ran at the second step";
    for (int32 Frame = 0; Frame < 2; ++Frame)
    {
        Driver.Step(1.0f / 60.0f);
    }
    // The console splits the text at blanks, so the double blank does not produce an empty
    // argument.
    EXPECT_EQ(Ran, TArray<FString>({TEXT("first"), TEXT("second,word")})) << "0.05 s had passed";
    EXPECT_TRUE(Log.Contains(TEXT("Input f1 cmd:Test.ScriptLine first")));
    // The unknown command is reported with its line in the text, and the later entry still ran, so
    // a bad command does not stop the script.
    EXPECT_TRUE(Log.Contains(TEXT("Input line 3: command not recognized: Test.NoSuchCommand")));
    Driver.Stop();
}

// A script stopped before its last entry (by the caller or by its own "Input.Stop" line) is
// finished: a host that runs until its script is done ends instead of waiting for entries that
// never play.
TEST(InputScript, AStoppedScriptCountsAsFinished)
{
    for (const bool bByItsOwnLine : {false, true})
    {
        SCOPED_TRACE(bByItsOwnLine ? "Input.Stop in the script" : "Stop by the caller");
        FInputScript Script;
        FString Error;
        // Both texts have an entry at f50 that is not reached, so the script could not be finished
        // by simply running out.
        ASSERT_TRUE(FInputScript::Parse(bByItsOwnLine ? TEXT("f1 cmd:Input.Stop\nf50 SpaceBar 1\n")
                                                      : TEXT("f1 SpaceBar 1\nf50 SpaceBar 0\n"),
                                        Script, Error))
            << *Error;
        FScopedLogCapture Log;
        // Input.Stop stops the console's driver.
        FScriptedInputDriver& Driver = InputScriptCommands::GetDriver();
        Driver.Play(Script);
        // Plays frame 0, where neither script has an entry. The second step plays f1, and in one
        // of the cases that is the Input.Stop line itself.
        Driver.Step(1.0f / 60.0f);
        EXPECT_FALSE(Driver.IsFinished());
        Driver.Step(1.0f / 60.0f);
        if (!bByItsOwnLine)
        {
            Driver.Stop();
        }
        EXPECT_TRUE(Driver.IsFinished());
        EXPECT_FALSE(Driver.IsPlaying());
        Driver.Stop();
    }
}

TEST(InputScript, InputStopAnswersWhetherAScriptWasPlaying)
{
    FInputScript Script;
    FString Error;
    ASSERT_TRUE(FInputScript::Parse(TEXT("f1 SpaceBar 1\nf50 SpaceBar 0\n"), Script, Error)) << *Error;
    FScopedLogCapture Log;
    InputScriptCommands::GetDriver().Play(Script);
    // Returns true on both calls because the command is recognized, whether or not a script is
    // playing. The log lines below tell the two answers apart.
    ASSERT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Input.Stop"), *GLog, nullptr));
    EXPECT_FALSE(InputScriptCommands::GetDriver().IsPlaying());
    ASSERT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Input.Stop"), *GLog, nullptr));
    EXPECT_EQ(Log.Count(TEXT("Input.Stop: the input script is stopped and its keys are released")), 1)
        << *Log.Text();
    EXPECT_EQ(Log.Count(TEXT("Input.Stop: no input script is playing")), 1) << *Log.Text();
}

TEST(InputScript, RejectsBadLinesWithTheLineAndLeavesTheScriptAsItWas)
{
    struct FCase
    {
        const TCHAR* Text;
        const TCHAR* Error;
    };
    const FCase Cases[] = {
        {TEXT("f0 SpaceBar"),
         TEXT("line 1: expected a frame or time, a key or action, and a value, or cmd:<console line>")},
        {TEXT("f1 cmd:   "),
         TEXT("line 1: a command needs its text after \"cmd:\" (at most 1024 characters)")},
        {TEXT("\nx1 SpaceBar 1"), TEXT("line 2: expected a frame (f12) or a time (1.5s), not \"x1\"")},
        {TEXT("f-1 SpaceBar 1"), TEXT("line 1: expected a frame (f12) or a time (1.5s), not \"f-1\"")},
        {TEXT("f1 Spacebar_ 1"), TEXT("line 1: unknown key \"Spacebar_\"")},
        {TEXT("f1 SpaceBar 1 2"), TEXT("line 1: \"SpaceBar\" takes at most 1 number(s)")},
        {TEXT("f1 SpaceBar yes"), TEXT("line 1: \"yes\" is not a number")},
        {TEXT("f1 action: 1"), TEXT("line 1: an action needs a name after \"action:\"")},
        {TEXT("-1s SpaceBar 1"), TEXT("line 1: expected a frame (f12) or a time (1.5s), not \"-1s\"")},
        {TEXT("f99999999999 SpaceBar 1"),
         TEXT("line 1: frame \"f99999999999\" is too large: the last frame a script may name is f100000000")},
        {TEXT("f100000001 SpaceBar 1"),
         TEXT("line 1: frame \"f100000001\" is too large: the last frame a script may name is f100000000")},
        {TEXT("f0 SpaceBar 1\n  f3   Gamepad_Left2D 0.5  "),
         TEXT("line 2: \"Gamepad_Left2D\" is a two-axis key and takes two numbers (x y): "
              "\"f3   Gamepad_Left2D 0.5\"")},
    };
    // A token is shown with its control characters escaped and cut to 64 bytes.
    const FString Long = FString::ChrN(100000, 'x');
    // These tokens hold control characters such as escape and bell. They must appear as text like
    // \x1B, so that printing the error does not make a terminal act on them.
    const FCase Hostile[] = {
        {TEXT("f1 \x1B[2J 1"), TEXT("line 1: unknown key \"\\x1B[2J\"")},
        {TEXT("\x1B]0;owned\x07 SpaceBar 1"),
         TEXT("line 1: expected a frame (f12) or a time (1.5s), not \"\\x1B]0;owned\\x07\"")},
    };
    for (const FCase& Case : Hostile)
    {
        FInputScript Script;
        FString Error;
        EXPECT_FALSE(FInputScript::Parse(Case.Text, Script, Error));
        EXPECT_EQ(Error, FString(Case.Error));
    }
    FInputScript Script;
    FString Error;
    EXPECT_FALSE(FInputScript::Parse(TEXT("f1 SpaceBar ") + Long, Script, Error));
    // The message shows the first 64 characters and the full length, so the error stays short
    // however long the token is.
    EXPECT_EQ(Error, FString::Printf(TEXT("line 1: \"%s... (cut; 100000 bytes in all)\" is not a number"),
                                     *Long.Left(64)));
    EXPECT_FALSE(FInputScript::Parse(Long + TEXT(" SpaceBar 1"), Script, Error));
    EXPECT_LT(Error.Len(), 200) << "a long first token is cut too";
    for (const FCase& Case : Cases)
    {
        FInputScript Script;
        // One entry is put in before the parse that fails. Finding exactly one afterwards shows
        // that the script was neither emptied nor partly filled.
        Script.AddKey(0, EKeys::A, 1.0f);
        FString Error;
        EXPECT_FALSE(FInputScript::Parse(Case.Text, Script, Error)) << Case.Text;
        EXPECT_EQ(Error, FString(Case.Error)) << Case.Text;
        EXPECT_EQ(Script.Lines.Num(), 1);
    }
}
} // namespace

namespace
{
TEST(LegacyActionMappings, EveryPlayerInputStartsWithTheConfiguredMappings)
{
    UInputSettings* Settings = GetMutableDefault<UInputSettings>();
    // The default settings object is shared by the whole program, so both lists are copied here
    // and put back at the end for other tests.
    const TArray<FInputActionKeyMapping> Saved = Settings->ActionMappings;
    const TArray<FInputAxisKeyMapping> SavedAxes = Settings->AxisMappings;
    Settings->ActionMappings.Add(FInputActionKeyMapping(TEXT("OpenQiActiveInventory"), EKeys::Tab));
    Settings->AxisMappings.Add(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::S, -1.0f));
    {
        // Created after the mappings were added, because the player's input takes its list when
        // the game starts. The block ends the game before the settings are restored.
        FEngineTestFixture Game;
        ASSERT_TRUE(Game.IsReady());
        APlayerController* Controller = Game.GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
        EXPECT_TRUE(Controller->PlayerInput->ActionMappings.Contains(
            FInputActionKeyMapping(TEXT("OpenQiActiveInventory"), EKeys::Tab)));
        EXPECT_TRUE(Controller->PlayerInput->AxisMappings.Contains(
            FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::S, -1.0f)));
    }
    Settings->ActionMappings = Saved;
    Settings->AxisMappings = SavedAxes;
}
} // namespace

namespace
{
// Axis bindings run every frame with the sum of their keys' values times their scales, after the
// action handlers of the frame; the keys an upper component's binding reads are gone for the ones
// below, and while paused an axis runs only when it may and reads 0 otherwise.
TEST_F(FEnhancedInputTest, LegacyAxisBindingsReadTheirKeysEachFrame)
{
    UPlayerInput* PlayerInput = Controller->PlayerInput;
    PlayerInput->AddAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::W, 1.0f));
    PlayerInput->AddAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::S, -1.0f));
    PlayerInput->AddAxisMapping(FInputAxisKeyMapping(TEXT("Turn"), EKeys::Gamepad_RightX, 2.0f));
    PlayerInput->AddActionMapping(FInputActionKeyMapping(TEXT("Jump"), EKeys::SpaceBar));
    // Makes one named handler per binding, all writing to the fixture's log, so a line shows which
    // binding ran and in what order.
    const auto MakeHandler = [&](const TCHAR* Name)
    {
        UInputTestHandler* Handler = NewObject<UInputTestHandler>(Game->GameInstance());
        Handler->Log = &Log;
        Handler->Name = Name;
        return Handler;
    };
    Input->BindAxis(FName(TEXT("MoveForward")), MakeHandler(TEXT("forward")), &UInputTestHandler::HandleAxis);
    Input->BindAxis(FName(TEXT("Turn")), MakeHandler(TEXT("turn")), &UInputTestHandler::HandleAxis);
    Input->BindAction(FName(TEXT("Jump")), IE_Pressed, MakeHandler(TEXT("jump")),
                      &UInputTestHandler::HandleNothing);

    Tick(1);
    // No key is down, and both axes still run with 0.
    EXPECT_EQ(Log.Join(), TEXT("forward 0, turn 0"));
    Log.Reset();
    Key(EKeys::W, 1.0);
    Key(EKeys::SpaceBar, 1.0);
    Key(EKeys::Gamepad_RightX, 0.25);
    Tick(1);
    // The action comes first although it was bound last. Turn reads 0.25 times its scale of 2, so
    // 0.5.
    EXPECT_EQ(Log.Join(), TEXT("nothing, forward 1, turn 0.5"));
    Log.Reset();
    Key(EKeys::S, 1.0);
    Tick(1);
    // W gives 1 and S gives 1 times -1, so the sum is 0. After W is released below, S alone leaves
    // -1.
    EXPECT_EQ(Log.Join(), TEXT("forward 0, turn 0.5")) << "both keys held";
    Log.Reset();
    Key(EKeys::W, 0.0);
    Tick(1);
    EXPECT_EQ(Log.Join(), TEXT("forward -1, turn 0.5"));
    EXPECT_FLOAT_EQ(Input->GetAxisValue(FName(TEXT("MoveForward"))), -1.0f);
    // Asking for an axis that was not bound gives 0.
    EXPECT_FLOAT_EQ(Input->GetAxisValue(FName(TEXT("Unbound"))), 0.0f);

    // A component pushed above takes the keys of the axis it reads.
    UInputComponent* Top = NewObject<UInputComponent>(Controller);
    Top->BindAxis(FName(TEXT("MoveForward")), MakeHandler(TEXT("top")), &UInputTestHandler::HandleAxis);
    // The pushed component is served first. S is still held, so it reads -1, and the lower binding
    // of the same axis then gets 0; Turn uses another key and is not affected.
    Controller->PushInputComponent(Top);
    Log.Reset();
    Tick(1);
    EXPECT_EQ(Log.Join(), TEXT("top -1, forward 0, turn 0.5"));
    Controller->PopInputComponent(Top);

    ASSERT_TRUE(Controller->SetPause(true));
    // Index 1 is Turn, the second axis bound above. MoveForward keeps the default and is not
    // called during the pause.
    Input->GetAxisBindings()[1].bExecuteWhenPaused = true;
    Log.Reset();
    Tick(1);
    EXPECT_EQ(Log.Join(), TEXT("turn 0.5"));
    EXPECT_FLOAT_EQ(Input->GetAxisValue(FName(TEXT("MoveForward"))), 0.0f) << "paused, the axis reads 0";
    ASSERT_TRUE(Controller->SetPause(false));
}

TEST_F(FEnhancedInputTest, InputModeDecidesWhetherKeyPressesReachTheGame)
{
    UInputAction* Jump = MakeAction(TEXT("IA_Jump"));
    UInputMappingContext* Context = MakeContext(TEXT("IMC_Default"));
    Context->MapKey(Jump, EKeys::SpaceBar);
    Subsystem->AddMappingContext(Context, 0);
    Input->BindActionInstanceLambda(Jump, ETriggerEvent::Started,
                                    [&](const FInputActionInstance&) { Log.Add(TEXT("jump")); });
    struct FCase
    {
        EInputModeKind Mode;
        int32 Jumps;
    };
    // UIOnly stands between two modes that let keys through, so the last case also shows that the
    // game gets its keys back.
    for (const FCase& Case : {FCase{EInputModeKind::GameOnly, 1}, FCase{EInputModeKind::UIOnly, 0},
                              FCase{EInputModeKind::GameAndUI, 1}})
    {
        SCOPED_TRACE(static_cast<int32>(Case.Mode));
        Log.Reset();
        if (Case.Mode == EInputModeKind::UIOnly)
        {
            Controller->SetInputMode(FInputModeUIOnly());
        }
        else if (Case.Mode == EInputModeKind::GameAndUI)
        {
            Controller->SetInputMode(FInputModeGameAndUI());
        }
        else
        {
            Controller->SetInputMode(FInputModeGameOnly());
        }
        Key(EKeys::SpaceBar, 1.0);
        Tick(1);
        Key(EKeys::SpaceBar, 0.0);
        Tick(1);
        EXPECT_EQ(Log.Num(), Case.Jumps);
        // After the release the key must not count as pressed in any of the modes, including the
        // one that keeps presses from the game.
        EXPECT_FALSE(Controller->PlayerInput->IsPressed(EKeys::SpaceBar));
    }
}
} // namespace

TEST_F(FEnhancedInputTest, MappingTakesItsRemappableSettingsAsItsBehaviourSays)
{
    UInputAction* Jump = MakeAction(TEXT("IA_Jump"));
    Jump->PlayerMappableKeySettings = NewObject<UPlayerMappableKeySettings>(Jump);
    Jump->PlayerMappableKeySettings->Name = TEXT("Jump");
    Jump->PlayerMappableKeySettings->DisplayName = FText::FromString(TEXT("Jump high"));
    // The mapping's own settings, with names that differ from the action's, so the result tells
    // which of the two was used.
    UPlayerMappableKeySettings* Own = NewObject<UPlayerMappableKeySettings>(Jump);
    Own->Name = TEXT("JumpAlt");
    Own->DisplayName = FText::FromString(TEXT("Jump again"));
    UInputAction* Plain = MakeAction(TEXT("IA_Plain"));

    struct FCase
    {
        UInputAction* Action;
        EPlayerMappableKeySettingBehaviors Behaviour;
        UPlayerMappableKeySettings* MappingSettings;
        const TCHAR* ExpectedName;
        const TCHAR* ExpectedDisplayName;
    };
    // Inheriting takes the action's settings even when the mapping has its own. Overriding takes
    // the mapping's and does not fall back to the action when they are null. Ignoring gives no
    // name, and so does inheriting from an action without settings.
    const FCase Cases[] = {
        {Jump, EPlayerMappableKeySettingBehaviors::InheritSettingsFromAction, Own, TEXT("Jump"),
         TEXT("Jump high")},
        {Jump, EPlayerMappableKeySettingBehaviors::OverrideSettings, Own, TEXT("JumpAlt"),
         TEXT("Jump again")},
        {Jump, EPlayerMappableKeySettingBehaviors::OverrideSettings, nullptr, TEXT("None"), TEXT("")},
        {Jump, EPlayerMappableKeySettingBehaviors::IgnoreSettings, Own, TEXT("None"), TEXT("")},
        {Plain, EPlayerMappableKeySettingBehaviors::InheritSettingsFromAction, Own, TEXT("None"), TEXT("")},
    };
    for (const FCase& Case : Cases)
    {
        FEnhancedActionKeyMapping Mapping(Case.Action, EKeys::SpaceBar);
        Mapping.SettingBehavior = Case.Behaviour;
        Mapping.PlayerMappableKeySettings = Case.MappingSettings;
        EXPECT_EQ(Mapping.GetMappingName(), FName(Case.ExpectedName));
        EXPECT_EQ(Mapping.GetDisplayName().ToString(), FString(Case.ExpectedDisplayName));
        // A mapping can be remapped by the player exactly when it ends up with a name, so the
        // expected answer follows from the name column.
        EXPECT_EQ(Mapping.IsPlayerMappable(), FName(Case.ExpectedName) != NAME_None);
    }
}

/*
 * Plays a script of timed key, action and console command lines from the core ticker. Play copies
 * the script and starts the ticker; each Step plays the lines that are due, then injects the held
 * actions again. Keys are sent once and remembered in HeldKeys so that Stop can release them,
 * while actions last only as long as Step keeps injecting them.
 */
#include "ScriptedInputDriver.h"

#include "Containers/Ticker.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EngineGlobals.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/IConsoleManager.h"
#include "InputAction.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSafeText.h"
#include "Logging/OutputDeviceRedirector.h"
#include "UObject/UObjectIterator.h"

DEFINE_LOG_CATEGORY_STATIC(LogScriptedInput, Log, All);

FScriptedInputDriver::~FScriptedInputDriver()
{
    // The ticker's lambda captures this, so it must be removed before the driver goes away.
    Stop();
}

void FScriptedInputDriver::Play(const FInputScript& InScript)
{
    // Comes first: it releases the previous script's keys and removes its ticker, and it moves
    // NextLine to the end, which the lines below set back to the start.
    Stop();
    Script = InScript;
    NextLine = 0;
    Frame = 0;
    Elapsed = 0.0;
    TickerHandle = FTSTicker::GetCoreTicker().AddTicker(
        [this](float DeltaSeconds)
        {
            Step(DeltaSeconds);
            // Returning true keeps the ticker running, even past the last line, since held actions
            // still need injecting.
            return true;
        });
}

void FScriptedInputDriver::Stop()
{
    // Ends the loop in Step too when a script line itself runs a command that stops playback.
    NextLine = Script.Lines.Num();
    if (TickerHandle.IsValid())
    {
        FTSTicker::RemoveTicker(TickerHandle);
        TickerHandle.Reset();
    }
    for (const FKey& Key : HeldKeys)
    {
        SendKey(Key, FVector::ZeroVector);
    }
    HeldKeys.Reset();
    HeldActions.Reset();
}

void FScriptedInputDriver::Step(float DeltaSeconds)
{
    while (NextLine < Script.Lines.Num())
    {
        const FInputScriptLine& Line = Script.Lines[NextLine];
        // A line with a frame number goes by frames, otherwise by seconds, with a tiny tolerance
        // for rounding. Both clocks advance at the end of Step, so with 0.5 second ticks a line at
        // 1.0 plays in the third Step. The first line not yet due holds back those after it.
        const bool bDue = Line.Frame >= 0 ? Line.Frame <= Frame : Line.Seconds <= Elapsed + 1.0e-9;
        if (!bDue)
        {
            break;
        }
        PlayLine(Line);
        ++NextLine;
    }
    UGameInstance* GameInstance = GEngine ? GEngine->GetGameInstance() : nullptr;
    ULocalPlayer* Player = GameInstance ? GameInstance->GetFirstGamePlayer() : nullptr;
    UEnhancedInputLocalPlayerSubsystem* Subsystem =
        Player ? Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
    // Runs after the lines, so a new action value takes effect in the same Step. Without a player
    // or the action, the entry is kept and tried again next time.
    for (const FHeldAction& Held : HeldActions)
    {
        UInputAction* Action = FindActionByName(Held.ActionName);
        if (Subsystem && Action)
        {
            Subsystem->InjectInputVectorForAction(Action, Held.Value);
        }
    }
    ++Frame;
    Elapsed += DeltaSeconds;
}

void FScriptedInputDriver::PlayLine(const FInputScriptLine& Line)
{
    UE_LOG(LogScriptedInput, Log, TEXT("Input %s"), *LogSafeText::Escape(Line.ToString().View(), 400));
    if (Line.IsCommand())
    {
        RunCommand(Line);
        return;
    }
    if (!Line.IsAction())
    {
        SendKey(Line.Key, Line.Value);
        // Removing before adding keeps a key from being held twice; a zero value only removes it.
        // The key is tracked even if SendKey found no taker.
        HeldKeys.Remove(Line.Key);
        if (!Line.Value.IsNearlyZero())
        {
            HeldKeys.Add(Line.Key);
        }
        return;
    }
    if (!FindActionByName(Line.ActionName))
    {
        UE_LOG(LogScriptedInput, Warning, TEXT("Input line %d: no input action named \"%s\""),
               Line.SourceLine, *LogSafeText::Escape(Line.ActionName.ToString().View(), 64));
        return;
    }
    // Walks backwards so that RemoveAt does not shift entries still to be visited. A new value
    // replaces the old one, and zero just ends the hold.
    for (int32 Index = HeldActions.Num() - 1; Index >= 0; --Index)
    {
        if (HeldActions[Index].ActionName == Line.ActionName)
        {
            HeldActions.RemoveAt(Index);
        }
    }
    if (!Line.Value.IsNearlyZero())
    {
        HeldActions.Add({Line.ActionName, Line.Value});
    }
}

void FScriptedInputDriver::RunCommand(const FInputScriptLine& Line)
{
    // The same road as a typed line: console objects first, then the engine and exec functions.
    UWorld* World = GEngine ? GEngine->GetGameWorld() : nullptr;
    if (UEngine::ExecConsoleLine(World, Line.Command, *GLog))
    {
        return;
    }
    UE_LOG(LogScriptedInput, Warning, TEXT("Input line %d: command not recognized: %s"), Line.SourceLine,
           *LogSafeText::Escape(Line.Command.View(), 400));
}

bool FScriptedInputDriver::SendKey(const FKey& Key, const FVector& Value)
{
    if (!Key.IsValid() || !FSlateApplication::IsInitialized())
    {
        return false;
    }
    FSlateApplication& Slate = FSlateApplication::Get();
    if (Key.IsAxis2D())
    {
        // Two-axis keys go straight to the first user's player controller, not through Slate;
        // without a controller the result is false.
        APlayerController* Controller = FSlateApplication::FindPlayerControllerForUser(0);
        return Controller &&
               Controller->InputKey(FInputKeyParams(Key, IE_Axis, FVector(Value.X, Value.Y, 0.0)));
    }
    if (Key.IsAxis1D())
    {
        return Slate.ProcessAnalogInputEvent(FAnalogInputEvent(Key, 0, static_cast<float>(Value.X)));
    }
    if (Key.IsMouseButton())
    {
        // A button acts where the cursor is: on the widgets under it, else on the player.
        const FPointerEvent Event(Slate.GetCursorPos(), Key, 0);
        return Value.IsNearlyZero() ? Slate.ProcessMouseButtonUpEvent(Event) : Slate.ProcessMouseButtonDownEvent(Event);
    }
    // For plain keys the size of the value is lost: 0.5 and 1 both press, and only a nearly zero
    // value releases.
    if (Value.IsNearlyZero())
    {
        return Slate.ProcessKeyUpEvent(FKeyEvent(Key, 0));
    }
    return Slate.ProcessKeyDownEvent(FKeyEvent(Key, 0));
}

UInputAction* FScriptedInputDriver::FindActionByName(FName ActionName)
{
    // Searches all loaded input actions by object name, and the first match wins if names repeat.
    // Step repeats this search for each held action.
    for (TObjectIterator<UInputAction> It; It; ++It)
    {
        if (IsValid(*It) && It->GetFName() == ActionName)
        {
            return *It;
        }
    }
    return nullptr;
}

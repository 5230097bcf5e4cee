// FScriptedInputDriver: plays an FInputScript into the running game, one step at the start of
// every engine frame (from the core ticker, before the worlds tick), through the real input
// path: keys go to the UI framework's key routing (pre-processors, then the player controller),
// actions are injected into the first local player's enhanced-input subsystem every frame while
// their value is not zero, and console lines run as if typed. Each entry it plays is logged
// ("Input f12 SpaceBar 1").
//
// Rules a caller must know:
// - The first frame after Play is f0; times count the frames' delta seconds from there.
// - An action line whose action is not found (by object name) is logged as a warning and skipped.
// - Stop (and destruction) releases the keys the script still holds down; a stopped script counts
//   as finished (its remaining entries never play).
#pragma once

#include "Delegates/DelegateHandle.h"
#include "InputScript.h"

class UInputAction;

class ENHANCEDINPUT_API FScriptedInputDriver
{
public:
    FScriptedInputDriver() = default;
    ~FScriptedInputDriver();
    FScriptedInputDriver(const FScriptedInputDriver&) = delete;
    FScriptedInputDriver& operator=(const FScriptedInputDriver&) = delete;

    void Play(const FInputScript& InScript);
    void Stop();
    bool IsPlaying() const { return TickerHandle.IsValid(); }
    // True once every entry was played (actions may still be held) or the script was stopped.
    bool IsFinished() const { return NextLine >= Script.Lines.Num(); }
    int32 GetFrame() const { return Frame; }

    // One step: plays what is due at this frame, then injects the held actions. The ticker calls
    // it; tests without an engine loop may call it themselves.
    void Step(float DeltaSeconds);

    // Sends one key value through the input path now (1 press, 0 release; axes: the value).
    static bool SendKey(const FKey& Key, const FVector& Value);
    static UInputAction* FindActionByName(FName ActionName);

private:
    void PlayLine(const FInputScriptLine& Line);
    static void RunCommand(const FInputScriptLine& Line);

    struct FHeldAction
    {
        FName ActionName;
        FVector Value;
    };

    FInputScript Script;
    int32 NextLine = 0;
    int32 Frame = 0;
    double Elapsed = 0.0;
    FDelegateHandle TickerHandle;
    TArray<FKey> HeldKeys;
    TArray<FHeldAction> HeldActions;
};

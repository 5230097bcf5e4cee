/*
 * Puts the scripted input driver behind four console commands and a small function interface.
 * Input.Key and Input.Mouse check their arguments and send one event at once, without touching the
 * driver's playback. Input.Play and Input.Stop go through PlayFile and Stop, which share the one
 * driver that GetDriver creates on first use. Bad arguments end in a log warning and no input is
 * sent.
 */
#include "InputScriptCommands.h"

#include "Framework/Application/SlateApplication.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSafeText.h"
#include "ScriptedInputDriver.h"

DEFINE_LOG_CATEGORY_STATIC(LogInputCommands, Log, All);

namespace
{
// The key goes through the static SendKey, so the driver does not record it as held: a key pressed
// here stays down until a release is sent, and Input.Stop does not release it.
void HandleKey(const TArray<FString>& Args)
{
    if (Args.IsEmpty())
    {
        UE_LOG(LogInputCommands, Warning, TEXT("Input.Key takes a key name and a value"));
        return;
    }
    const FKey Key{FName(Args[0])};
    if (!Key.IsValid())
    {
        UE_LOG(LogInputCommands, Warning, TEXT("Input.Key: unknown key \"%s\""),
               *LogSafeText::Escape(Args[0].View(), 64));
        return;
    }
    // These defaults make a lone key name a press: "Input.Key X" sends (1, 0, 0), while "Input.Key
    // X 0" sends a release. Arguments after the second value are ignored.
    double Values[2] = {1.0, 0.0};
    for (int32 Index = 1; Index < Args.Num() && Index <= 2; ++Index)
    {
        if (!Args[Index].IsNumeric() || !LexTryParseString(Values[Index - 1], *Args[Index]))
        {
            UE_LOG(LogInputCommands, Warning, TEXT("Input.Key: \"%s\" is not a number"),
                   *LogSafeText::Escape(Args[Index].View(), 64));
            return;
        }
    }
    if (!FScriptedInputDriver::SendKey(Key, FVector(Values[0], Values[1], 0.0)))
    {
        UE_LOG(LogInputCommands, Warning, TEXT("Input.Key: no player took %s"), *Key.ToString());
    }
}

void HandleMouse(const TArray<FString>& Args)
{
    double Position[2] = {0.0, 0.0};
    for (int32 Index = 0; Index < 2; ++Index)
    {
        // The count is tested inside the loop so that the first pass rejects a wrong number of
        // arguments before Args is indexed. Both numbers are parsed before the cursor moves.
        if (Args.Num() != 2 || !Args[Index].IsNumeric() || !LexTryParseString(Position[Index], *Args[Index]))
        {
            UE_LOG(LogInputCommands, Warning, TEXT("Input.Mouse takes the cursor's X and Y on the screen"));
            return;
        }
    }
    if (!FSlateApplication::IsInitialized())
    {
        return;
    }
    FSlateApplication& Slate = FSlateApplication::Get();
    Slate.ProcessMouseMoveEvent(FPointerEvent(FVector2D(Position[0], Position[1]), Slate.GetCursorPos()));
}

void HandlePlay(const TArray<FString>& Args)
{
    if (Args.Num() != 1)
    {
        UE_LOG(LogInputCommands, Warning, TEXT("Input.Play takes one file name"));
        return;
    }
    FString Error;
    if (!InputScriptCommands::PlayFile(Args[0], Error))
    {
        UE_LOG(LogInputCommands, Warning, TEXT("Input.Play: %s"), *Error);
    }
}

void HandleStop()
{
    // Must be read before Stop, which ends playback. Stop runs whatever the answer is, because
    // keys can still be held after the last line has played.
    const bool bWasPlaying = InputScriptCommands::GetDriver().IsPlaying();
    InputScriptCommands::Stop();
    UE_LOG(LogInputCommands, Display,
           bWasPlaying ? TEXT("Input.Stop: the input script is stopped and its keys are released")
                       : TEXT("Input.Stop: no input script is playing"));
}

FAutoConsoleCommand
    GInputKeyCommand(TEXT("Input.Key"),
                     TEXT("Sends a key value to the first player: Input.Key <Key> [Value [Y]] "
                          "(1 press, 0 release; axes take their value)."),
                     FConsoleCommandWithArgsDelegate::CreateStatic(&HandleKey));
FAutoConsoleCommand GInputMouseCommand(TEXT("Input.Mouse"),
                                       TEXT("Moves the mouse cursor to X, Y of the screen: Input.Mouse <X> <Y>."),
                                       FConsoleCommandWithArgsDelegate::CreateStatic(&HandleMouse));
FAutoConsoleCommand GInputPlayCommand(TEXT("Input.Play"),
                                      TEXT("Plays an input script file: Input.Play <File>."),
                                      FConsoleCommandWithArgsDelegate::CreateStatic(&HandlePlay));
FAutoConsoleCommand GInputStopCommand(TEXT("Input.Stop"),
                                      TEXT("Stops the input script and releases its keys."),
                                      FConsoleCommandDelegate::CreateStatic(&HandleStop));
} // namespace

namespace InputScriptCommands
{
FScriptedInputDriver& GetDriver()
{
    // Never destroyed: the core ticker it registers with may go first at process exit.
    static FScriptedInputDriver* Driver = new FScriptedInputDriver();
    return *Driver;
}

// Loads into a local script first, so a file that fails to load leaves the current playback
// running and only fills OutError. Load warnings do not prevent playing. The driver copies the
// script, so the local may go out of scope afterwards.
bool PlayFile(const FString& Path, FString& OutError)
{
    FInputScript Script;
    if (!FInputScript::LoadFromFile(Path, Script, OutError))
    {
        return false;
    }
    for (const FString& Warning : Script.Warnings)
    {
        UE_LOG(LogInputCommands, Warning, TEXT("%s: %s"), *Path, *Warning);
    }
    GetDriver().Play(Script);
    UE_LOG(LogInputCommands, Log, TEXT("Playing %d input lines from %s"), Script.Lines.Num(), *Path);
    return true;
}

void Stop()
{
    GetDriver().Stop();
}
} // namespace InputScriptCommands

// The game as a headless program: sets up paths, logging and the configuration, boots the engine
// loop with the configured game instance and start map, then runs frames at a fixed step,
// executing console lines from -ExecCmds and from standard input in the current world, until
// "quit", the end of input, or -Frames frames.
#include "HostConsole.h"
#include "HostOptions.h"

#include "EngineLoop.h"
#include "HAL/IConsoleManager.h"
#include "InputScriptCommands.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSafeText.h"
#include "Logging/OutputDeviceConsole.h"
#include "Logging/OutputDeviceFile.h"
#include "Logging/OutputDeviceRedirector.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/RegistrationCheck.h"

#include <chrono>
#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogHost, Log, All);

namespace
{
bool GQuitRequested = false;

void PrintHelp(FOutputDevice& Ar)
{
    Ar.Logf("Console commands and variables:");
    for (const FConsoleObjectInfo& Info : IConsoleManager::Get().GetConsoleObjectInfos())
    {
        Ar.Logf("  %-34s %s%s", *Info.Name, Info.bIsVariable ? "(variable) " : "", *Info.Help);
    }
}

FAutoConsoleCommandWithOutputDevice
    GHelpCommand("help", "Lists the console commands and variables with their help texts.",
                 FConsoleCommandWithOutputDeviceDelegate::CreateStatic(&PrintHelp));

FAutoConsoleCommand GQuitCommand("quit", "Ends the game.",
                                 FConsoleCommandDelegate::CreateLambda([] { GQuitRequested = true; }));

void ExecuteLine(FEngineLoop& Loop, const FString& Line)
{
    if (Line.IsEmpty())
    {
        return;
    }
    if (!Loop.Exec(Line, *GLog))
    {
        // Once, escaped and cut: a console line may be huge or carry terminal control codes.
        UE_LOG(LogHost, Display, TEXT("Command not recognized: %s"), *LogSafeText::Escape(Line.View()));
    }
}

// The console and the log file in the saved folder, for the life of the host.
class FHostLog
{
public:
    FHostLog()
    {
        GLog->AddOutputDevice(&Console);
        if (File.OpenInLogDir("ProductionGame"))
        {
            GLog->AddOutputDevice(&File);
        }
    }
    ~FHostLog() { GLog->TearDown(); }

private:
    FOutputDeviceConsole Console;
    FOutputDeviceFile File;
};
// Every class and struct the linked modules declare must have registered, and every object pointer
// they hold must be reflected; a module that was not loaded whole shows up here. The check runs in
// debug builds (and before every test binary's tests): an optimised start skips it.
bool CheckRegistrations()
{
#ifdef NDEBUG
    return true;
#else
    const TArray<FString> Missing = FRegistrationCheck::FindUnregistered();
    for (const FString& Line : Missing)
    {
        UE_LOG(LogHost, Error, TEXT("Declared but not registered: %s"), *Line);
    }
    const TArray<FString> Unreflected = FRegistrationCheck::FindUnreflectedPointers();
    for (const FString& Line : Unreflected)
    {
        UE_LOG(LogHost, Error, TEXT("Object pointer not reflected (reflect it or mark it NOT_OWNED): %s"),
               *Line);
    }
    return Missing.IsEmpty() && Unreflected.IsEmpty();
#endif
}
} // namespace

int main(int Argc, char** Argv)
{
    FCommandLine::Set(*FCommandLine::BuildFromArgV(Argc, Argv));
    FLogCategoryRegistry::Get().ApplyCommandLine(FCommandLine::Get());
    FHostOptions Options;
    FString Error;
    if (!FHostOptions::Parse(FCommandLine::Get(), Options, Error))
    {
        std::fprintf(stderr, "ProductionGame: %s\n", *Error);
        return 2;
    }
    FPaths::SetRoot(Options.ProjectDir.IsEmpty() ? FString(PRODUCTION_PROJECT_DIR) : Options.ProjectDir);
    if (!Options.SavedDir.IsEmpty())
    {
        FPaths::SetSavedDir(Options.SavedDir);
    }
    FHostLog Log;
    if (!CheckRegistrations())
    {
        return 1;
    }
    FConfigCacheIni::InitializeConfigSystem();
    UE_LOG(LogHost, Log, TEXT("Project %s, saved folder %s, fixed step %.4f s"), *FPaths::ProjectDir(),
           *FPaths::ProjectSavedDir(), Options.FixedStep);

    FEngineLoopInitParams Params;
    Params.FixedStep = Options.FixedStep;
    FEngineLoop Loop;
    if (!Loop.Init(Params))
    {
        UE_LOG(LogHost, Error, TEXT("The engine could not start"));
        return 1;
    }

    if (!Options.InputScript.IsEmpty() && !InputScriptCommands::PlayFile(Options.InputScript, Error))
    {
        UE_LOG(LogHost, Error, TEXT("-Input: %s"), *Error);
        Loop.Exit();
        return 2;
    }
    FHostConsole Console;
    TArray<FString> Lines = Options.ExecCmds;
    for (int32 Frame = 0; !GQuitRequested && (Options.Frames == 0 || Frame < Options.Frames); ++Frame)
    {
        Console.TakeLines(Lines);
        for (int32 Index = 0; Index < Lines.Num() && !GQuitRequested; ++Index)
        {
            ExecuteLine(Loop, Lines[Index]);
        }
        Lines.Reset();
        if (GQuitRequested || (Options.Frames == 0 && Console.IsFinished()))
        {
            break;
        }
        Loop.Tick(Options.FixedStep);
        if (Console.IsInteractive())
        {
            // A person is typing: keep game time in step with real time.
            std::this_thread::sleep_for(std::chrono::duration<double>(Options.FixedStep));
        }
    }
    UE_LOG(LogHost, Log, TEXT("Exiting after %llu frames"),
           static_cast<unsigned long long>(Loop.GetFrameCount()));
    Loop.Exit();
    return 0;
}

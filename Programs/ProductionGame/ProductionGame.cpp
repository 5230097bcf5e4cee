// The game as a headless program: sets up paths, logging and the configuration, boots the engine
// loop with the configured game instance and start map, then runs frames at a fixed step,
// executing console lines from -ExecCmds and from standard input in the current world, until
// "quit", the end of input, or -Frames frames.
//
// Console lines run in order, as many as are ready each frame, until a "Wait" step holds the
// ones after it: "Wait 30" for 30 frames, "Wait 1.5s" for 1.5 s of game time, "Wait map" until
// the next map (or the one still behind its loading screen, as the start map is) has loaded and its
// loading screen is down (its loading gate has finished).
#include "HostConsole.h"
#include "HostOptions.h"

#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameplayLog/GameplayEventLog.h"
#include "Feature/GameplayLog/GameplayEventLogFile.h"
#include "GameFramework/GameModeBase.h"
#include "HAL/IConsoleManager.h"
#include "InputScript.h"
#include "InputScriptCommands.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSafeText.h"
#include "Logging/OutputDeviceConsole.h"
#include "Logging/OutputDeviceFile.h"
#include "Logging/OutputDeviceRedirector.h"
#include "Media/LoadingScreen.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileSystem.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "PhysicsPluginLog.h"
#include "SaveGame/SaveGameSlots.h"
#include "ScriptedInputDriver.h"
#include "UObject/AssetRegistry.h"
#include "UObject/ConsoleUsage.h"
#include "UObject/RegistrationCheck.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogHost, Log, All);

namespace
{
bool GQuitRequested = false;

void PrintHelp(const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar)
{
    (void)Args;
    Ar.Logf("Console commands and variables:");
    for (const FConsoleObjectInfo& Info : IConsoleManager::Get().GetConsoleObjectInfos())
    {
        Ar.Logf("  %-34s %s%s", *Info.Name, Info.bIsVariable ? "(variable) " : "", *Info.Help);
    }
    // The game mode's cheats are typed the same way, with their arguments in this order.
    const AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
    if (!GameMode)
    {
        return;
    }
    Ar.Logf("Cheats of the game mode %s:", *GameMode->GetClass()->GetName());
    for (const FString& Usage : GetConsoleUsages(*GameMode->GetClass()))
    {
        Ar.Logf("  %s", *Usage);
    }
}

FAutoConsoleCommand
    GHelpCommand("help",
                 "Lists the console commands and variables with their help texts, and "
                 "the game mode's cheats with their arguments.",
                 FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateStatic(&PrintHelp));

FAutoConsoleCommand GQuitCommand("quit", "Ends the game.",
                                 FConsoleCommandDelegate::CreateLambda([] { GQuitRequested = true; }));

// The frame the log lines are stamped with (-LogFrames); written by the game thread only.
std::atomic<uint64> GLogFrame{0};

// The crash tests' kills (-KillAtFrame, -KillInSlotWrite): one line on stderr saying where, then
// SIGKILL, so that nothing is flushed, closed or cleaned up, as in a crash or a killed process.
[[noreturn]] void KillNow(const FString& Where)
{
    std::fflush(stdout);
    std::fprintf(stderr, "ProductionGame: killed%s at frame %llu\n", *Where,
                 static_cast<unsigned long long>(GLogFrame.load(std::memory_order_relaxed)));
    std::fflush(stderr);
    std::raise(SIGKILL);
    std::abort();
}

// The first frame from which a slot write is killed between its temporary file and its rename.
std::atomic<int64> GKillInSlotWriteFrom{-1};

void KillInSlotWrite(const FString& SlotName)
{
    const int64 From = GKillInSlotWriteFrom.load(std::memory_order_relaxed);
    if (From >= 0 && static_cast<int64>(GLogFrame.load(std::memory_order_relaxed)) >= From)
    {
        KillNow(FString::Printf(" inside the write of slot %s", *SlotName));
    }
}

// Puts "[f<frame>] " in front of every line it passes on.
class FFrameStampedOutputDevice : public FOutputDevice
{
public:
    explicit FFrameStampedOutputDevice(FOutputDevice& InInner) : Inner(InInner) {}
    void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override
    {
        const FString Stamped = FString::Printf(
            "[f%llu] %s", static_cast<unsigned long long>(GLogFrame.load(std::memory_order_relaxed)),
            Message);
        Inner.Serialize(*Stamped, Verbosity, Category);
    }
    void Flush() override { Inner.Flush(); }
    bool CanBeUsedOnAnyThread() const override { return Inner.CanBeUsedOnAnyThread(); }

private:
    FOutputDevice& Inner;
};

// The console lines waiting to run and the "Wait" step that holds them.
class FExecQueue
{
public:
    FExecQueue()
        : MapLoadedHandle(FWorldDelegates::PostLoadMapWithWorld.AddLambda([this](UWorld*) { ++MapLoads; }))
    {
    }
    ~FExecQueue() { FWorldDelegates::PostLoadMapWithWorld.Remove(MapLoadedHandle); }
    FExecQueue(const FExecQueue&) = delete;
    FExecQueue& operator=(const FExecQueue&) = delete;

    void Append(const TArray<FString>& Lines) { Pending.Append(Lines); }
    bool IsIdle() const { return Pending.IsEmpty() && Wait == EWait::None; }

    // Runs the lines that are ready this frame; the frame's game time is FrameSeconds.
    template <class TRun> void RunReady(double FrameSeconds, TRun&& Run, const bool& bQuit)
    {
        while (!bQuit && IsWaitOver() && !Pending.IsEmpty())
        {
            const FString Line = Pending[0];
            Pending.RemoveAt(0);
            if (!StartWait(Line))
            {
                Run(Line);
            }
        }
        if (Wait == EWait::Frames)
        {
            --FramesLeft;
        }
        else if (Wait == EWait::Seconds)
        {
            SecondsLeft -= FrameSeconds;
        }
    }

private:
    enum class EWait : uint8
    {
        None,
        Frames,
        Seconds,
        Map,
    };

    bool IsWaitOver()
    {
        const bool bOver =
            Wait == EWait::None || (Wait == EWait::Frames && FramesLeft <= 0) ||
            (Wait == EWait::Seconds && SecondsLeft <= 1.0e-9) ||
            (Wait == EWait::Map && MapLoads > MapLoadsAtWait && !FLoadingScreen::IsLoadingScreenShown());
        if (bOver && Wait != EWait::None)
        {
            UE_LOG(LogHost, Display, TEXT("Wait: done"));
            Wait = EWait::None;
        }
        return bOver;
    }

    // "Wait <frames>", "Wait <seconds>s" or "Wait map": true when the line was a Wait step.
    bool StartWait(const FString& Line)
    {
        TArray<FString> Words;
        Line.ParseIntoArray(Words, " ");
        if (Words.IsEmpty() || !Words[0].Equals(TEXT("Wait"), ESearchCase::IgnoreCase))
        {
            return false;
        }
        const FString Amount = Words.Num() == 2 ? Words[1] : FString();
        int32 Frames = 0;
        double Seconds = 0.0;
        if (Amount.Equals(TEXT("map"), ESearchCase::IgnoreCase))
        {
            // A map that is still coming up behind its loading screen (the start map) is the one
            // waited for; otherwise the next one.
            Wait = EWait::Map;
            MapLoadsAtWait = FLoadingScreen::IsLoadingScreenShown() ? MapLoads - 1 : MapLoads;
        }
        else if (Amount.EndsWith(TEXT("s")) && Amount.Left(Amount.Len() - 1).IsNumeric() &&
                 LexTryParseString(Seconds, *Amount.Left(Amount.Len() - 1)) && Seconds >= 0.0 &&
                 Seconds <= 3600.0)
        {
            Wait = EWait::Seconds;
            SecondsLeft = Seconds;
        }
        else if (Amount.IsNumeric() && LexTryParseString(Frames, *Amount) && Frames >= 0 && Frames <= 1000000)
        {
            Wait = EWait::Frames;
            FramesLeft = Frames;
        }
        else
        {
            UE_LOG(LogHost, Display, TEXT("Wait: usage Wait <frames> | Wait <seconds>s | Wait map"));
            return true;
        }
        UE_LOG(LogHost, Display, TEXT("Wait: holding the next lines (%s)"), *Amount);
        return true;
    }

    TArray<FString> Pending;
    EWait Wait = EWait::None;
    int32 FramesLeft = 0;
    double SecondsLeft = 0.0;
    int32 MapLoads = 0;
    int32 MapLoadsAtWait = 0;
    FDelegateHandle MapLoadedHandle;
};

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

// The event log's file: the first write that fails is reported once on the console (the fight
// goes on), and the host then exits with a non-zero code instead of reporting a good run.
class FHostEventLog
{
public:
    explicit FHostEventLog(const FString& InPath) : Path(InPath) {}
    FGameplayEventLogFile& GetFile() { return File; }

    // After every frame: writes the frame's lines.
    void EndFrame()
    {
        File.EndFrame();
        ReportFailure();
    }
    // True when every line reached the file.
    bool Close()
    {
        const bool bClosed = File.Close();
        ReportFailure();
        return bClosed;
    }

private:
    void ReportFailure()
    {
        if (bReported || !File.HasFailed())
        {
            return;
        }
        bReported = true;
        UE_LOG(LogHost, Error,
               TEXT("-EventLog: writing \"%s\" failed (%s); the game goes on, and the host will exit "
                    "with code 1"),
               *LogSafeText::Escape(Path.View()), *File.GetFailure());
    }

    FGameplayEventLogFile File;
    FString Path;
    bool bReported = false;
};

// The console and the log file in the saved folder, for the life of the host.
class FHostLog
{
public:
    explicit FHostLog(bool bStampFrames)
    {
        GLog->AddOutputDevice(bStampFrames ? static_cast<FOutputDevice*>(&StampedConsole) : &Console);
        if (File.OpenInLogDir("ProductionGame"))
        {
            GLog->AddOutputDevice(bStampFrames ? static_cast<FOutputDevice*>(&StampedFile) : &File);
        }
    }
    ~FHostLog() { GLog->TearDown(); }

private:
    FOutputDeviceConsole Console;
    FOutputDeviceFile File;
    FFrameStampedOutputDevice StampedConsole{Console};
    FFrameStampedOutputDevice StampedFile{File};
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
// The inputs that name outside things are checked before anything starts or is written: the start
// map must be known, the event log's folder must exist, and every action an input script names must
// be one of content's input actions (an asset under /Game/Input/Actions/).
bool CheckStartInputs(const FHostOptions& Options, FString& OutError)
{
    FString MapWhy;
    const FHostOptions::EMapLookup Map = Options.StartMap.IsEmpty()
                                             ? FHostOptions::EMapLookup::Found
                                             : FHostOptions::FindMap(Options.StartMap, MapWhy);
    if (Map != FHostOptions::EMapLookup::Found)
    {
        OutError = Map == FHostOptions::EMapLookup::NoSuchMap
                       ? FString::Printf("-Map: %s (give a map such as /Game/Maps/Arena)", *MapWhy)
                       : FString::Printf("-Map: %s", *MapWhy);
        return false;
    }
    if (!Options.EventLog.IsEmpty())
    {
        IFileSystem& FileSystem = IFileSystem::Get();
        const FString Folder = FPaths::GetPath(Options.EventLog);
        if (FileSystem.DirectoryExists(Options.EventLog) ||
            (!Folder.IsEmpty() && !FileSystem.DirectoryExists(Folder)))
        {
            OutError = FString::Printf("-EventLog names \"%s\", which is not a file in an existing folder",
                                       *LogSafeText::Escape(Options.EventLog.View()));
            return false;
        }
    }
    if (Options.InputScript.IsEmpty())
    {
        return true;
    }
    FInputScript Script;
    if (!FInputScript::LoadFromFile(Options.InputScript, Script, OutError))
    {
        OutError = FString::Printf("-Input: %s", *OutError);
        return false;
    }
    for (const FInputScriptLine& Line : Script.Lines)
    {
        const FString Name = Line.ActionName.ToString();
        if (Line.IsAction() && !FAssetRegistry::Get().DoesAssetExist(FSoftObjectPath(
                                   FString::Printf("/Game/Input/Actions/%s.%s", *Name, *Name))))
        {
            OutError =
                FString::Printf("-Input: line %d names the input action %s, which content does not have",
                                Line.SourceLine, *LogSafeText::Escape(Name.View()));
            return false;
        }
    }
    return true;
}
// What the entries of a -LogCmds list would not do, one line each: an entry that is not
// "<Category> <Verbosity>", or one naming no log category of the program ("Global" names them all).
TArray<FString> CheckLogCommands(const FString& Commands)
{
    TArray<FString> Entries;
    Commands.ParseIntoArray(Entries, ",", true);
    TArray<FString> Problems;
    for (const FString& RawEntry : Entries)
    {
        const FString Entry = RawEntry.TrimStartAndEnd();
        TArray<FString> Words;
        Entry.ParseIntoArray(Words, " ", true);
        ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
        if (Words.Num() != 2 || !TryParseLogVerbosity(*Words[1], Verbosity))
        {
            Problems.Add(
                FString::Printf("\"%s\" is not a category and a verbosity (Off, Error, Warning, Display, "
                                "Log, Verbose, VeryVerbose)",
                                *LogSafeText::Escape(Entry.View())));
        }
        else if (Words[0] != "Global" && !FLogCategoryRegistry::Get().Find(FName(Words[0])))
        {
            Problems.Add(FString::Printf("\"%s\": no log category is called %s",
                                         *LogSafeText::Escape(Entry.View()),
                                         *LogSafeText::Escape(Words[0].View())));
        }
    }
    return Problems;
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
    if (!CheckStartInputs(Options, Error))
    {
        std::fprintf(stderr, "ProductionGame: %s\n", *Error);
        return 2;
    }
    FHostLog Log(Options.bLogFrames);
    for (const FString& Warning : Options.Warnings)
    {
        UE_LOG(LogHost, Warning, TEXT("%s"), *Warning);
    }
    if (!CheckRegistrations())
    {
        return 1;
    }
    FConfigCacheIni::InitializeConfigSystem();
    UE_LOG(LogHost, Log, TEXT("Project %s, saved folder %s, fixed step %.4f s"), *FPaths::ProjectDir(),
           *FPaths::ProjectSavedDir(), Options.FixedStep);
    TArray<FString> ProjectFiles;
    IFileSystem::Get().FindFiles(ProjectFiles, FPaths::ProjectConfigDir(), TEXT("Default*.ini"));
    if (ProjectFiles.IsEmpty())
    {
        UE_LOG(LogHost, Warning,
               TEXT("No project file was found in %s (no Config/Default*.ini): the host runs on the engine's "
                    "defaults, with no game configuration and no content"),
               *FPaths::ProjectDir());
    }

    // The event log listens from the start map on; each frame's lines are written when it ends.
    std::unique_ptr<FHostEventLog> EventLog;
    if (!Options.EventLog.IsEmpty())
    {
        EventLog = std::make_unique<FHostEventLog>(Options.EventLog);
        if (!EventLog->GetFile().Open(Options.EventLog))
        {
            UE_LOG(LogHost, Error, TEXT("-EventLog: \"%s\" cannot be written"), *Options.EventLog);
            return 2;
        }
        FGameplayEventLogFile* Sink = &EventLog->GetFile();
        UGameplayEventLog::Start([Sink](const FString& Line) { Sink->AddLine(Line); });
    }
    if (Options.KillInSlotWrite >= 0)
    {
        GKillInSlotWriteFrom.store(Options.KillInSlotWrite, std::memory_order_relaxed);
        FSaveGameSlots::SetBeforeRenameHook(&KillInSlotWrite);
    }
    // The physics plug-ins' actors are watched in every world from the start map on.
    PhysicsPluginLog::Start();
    FEngineLoopInitParams Params;
    Params.FixedStep = Options.FixedStep;
    Params.StartMap =
        Options.StartMap.IsEmpty() ? FString() : FMapRegistry::Get().ResolvePackageName(Options.StartMap);
    FEngineLoop Loop;
    if (!Loop.Init(Params))
    {
        UE_LOG(LogHost, Error, TEXT("The engine could not start"));
        PhysicsPluginLog::Stop();
        return 1;
    }

    // Every module's categories exist now: a -LogCmds entry that changes nothing is told.
    if (FString LogCommands; FParse::Value(FCommandLine::Get(), "LogCmds=", LogCommands, false))
    {
        for (const FString& Problem : CheckLogCommands(LogCommands))
        {
            UE_LOG(LogHost, Warning, TEXT("-LogCmds: %s"), *Problem);
        }
    }
    if (!Options.InputScript.IsEmpty() && !InputScriptCommands::PlayFile(Options.InputScript, Error))
    {
        UE_LOG(LogHost, Error, TEXT("-Input: %s"), *Error);
        PhysicsPluginLog::Stop();
        Loop.Exit();
        return 2;
    }
    FHostConsole Console;
    FExecQueue Queue;
    Queue.Append(Options.ExecCmds);
    TArray<FString> Typed;
    for (int32 Frame = 0; !GQuitRequested && (Options.Frames == 0 || Frame < Options.Frames); ++Frame)
    {
        GLogFrame.store(Loop.GetFrameCount(), std::memory_order_relaxed);
        if (Options.KillAtFrame >= 0 && static_cast<int64>(Loop.GetFrameCount()) >= Options.KillAtFrame)
        {
            KillNow(FString());
        }
        Console.TakeLines(Typed);
        Queue.Append(Typed);
        Typed.Reset();
        Queue.RunReady(
            Options.FixedStep, [&Loop](const FString& Line) { ExecuteLine(Loop, Line); }, GQuitRequested);
        // Without -Frames the host runs while lines wait or an input script still has lines to play.
        const bool bScriptPlaying = !InputScriptCommands::GetDriver().IsFinished();
        if (GQuitRequested ||
            (Options.Frames == 0 && Console.IsFinished() && Queue.IsIdle() && !bScriptPlaying))
        {
            break;
        }
        Loop.Tick(Options.FixedStep);
        if (EventLog)
        {
            EventLog->EndFrame();
        }
        if (Console.IsInteractive())
        {
            // A person is typing: keep game time in step with real time.
            std::this_thread::sleep_for(std::chrono::duration<double>(Options.FixedStep));
        }
    }
    UE_LOG(LogHost, Log, TEXT("Exiting after %llu frames"),
           static_cast<unsigned long long>(Loop.GetFrameCount()));
    if (UGameplayEventLog* Listener = UGameplayEventLog::Get())
    {
        Listener->Stop();
    }
    PhysicsPluginLog::Stop();
    Loop.Exit();
    return EventLog && !EventLog->Close() ? 1 : 0;
}

/*
 * Runs an engine loop for a test with a captured log and a saved folder of its own, either in
 * memory or in a temporary folder on disk. The constructor redirects the saved folder before
 * starting the loop, and the destructor stops the loop before undoing the redirection. FEventLog
 * holds strings that a test can search, filter and join.
 */
#include "Tests/EngineTestFixture.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr const TCHAR* MemorySavedDir = TEXT("/Saved/");
} // namespace

FEngineTestFixture::FEngineTestFixture(const FEngineTestOptions& InOptions) : Options(InOptions)
{
    LogCapture = MakeUnique<FScopedLogCapture>();
    PreviousSavedDir = FPaths::ProjectSavedDir();
    if (Options.bMemoryFileSystem)
    {
        MemoryFileSystem = MakeUnique<FMemoryFileSystem>();
        ScopedFileSystem = MakeUnique<FScopedFileSystem>(*MemoryFileSystem);
        SavedDir = MemorySavedDir;
    }
    else
    {
        std::string Template = "/tmp/ProductionEngineTest.XXXXXX";
        // mkdtemp replaces the X characters in place, so Template then holds the real folder name.
        if (mkdtemp(Template.data()))
        {
            TemporaryDirOnDisk = FString(Template);
            SavedDir = TemporaryDirOnDisk + TEXT("/Saved/");
        }
        else
        {
            UE_LOG(LogEngine, Error, TEXT("FEngineTestFixture: no temporary folder; the saved folder stays"));
            SavedDir = PreviousSavedDir;
        }
    }
    FPaths::SetSavedDir(SavedDir);

    FEngineLoopInitParams Params;
    Params.GameInstanceClass = Options.GameInstanceClass;
    Params.StartMap = Options.Map;
    Params.bUseConfiguredStartMap = false;
    Params.FixedStep = Options.FixedStep;
    Loop.Init(Params);
}

FEngineTestFixture::~FEngineTestFixture()
{
    Loop.Exit();
    FPaths::SetSavedDir(PreviousSavedDir);
    // The scoped override refers to the memory file system, so it has to go first.
    ScopedFileSystem.Reset();
    MemoryFileSystem.Reset();
    // Empty in memory mode and when no folder could be made, so the previous saved folder is never
    // deleted here.
    if (!TemporaryDirOnDisk.IsEmpty())
    {
        IFileSystem::GetReal().DeleteDirectory(TemporaryDirOnDisk, true);
    }
    LogCapture.Reset();
}

// Succeeds only if, after one frame, there is a world and the old one is gone; a travel that
// leaves the old world alive returns false.
bool FEngineTestFixture::TravelTo(const FString& MapName, const FString& TravelOptions)
{
    UWorld* Before = World();
    if (!Before)
    {
        return false;
    }
    const TWeakObjectPtr<UWorld> BeforeWeak(Before);
    UGameplayStatics::OpenLevel(Before, FName(*MapName), true, TravelOptions);
    Loop.TickFrames(1);
    return World() != nullptr && !BeforeWeak.IsValid();
}

int32 FEventLog::IndexOf(const FString& Event) const
{
    // Gives the first occurrence, or INDEX_NONE when the event is absent.
    return Events.Find(Event);
}

TArray<FString> FEventLog::Filter(const FString& Prefix) const
{
    TArray<FString> Result;
    for (const FString& Event : Events)
    {
        if (Event.StartsWith(*Prefix, ESearchCase::CaseSensitive))
        {
            Result.Add(Event);
        }
    }
    return Result;
}

FString FEventLog::Join() const
{
    return FString::Join(Events, ", ");
}

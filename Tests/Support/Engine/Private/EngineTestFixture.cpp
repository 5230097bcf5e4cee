/*
 * Starts an engine for one test with a saved folder of its own, in memory or in a temporary folder
 * on disk, and takes it down again. The constructor swaps the saved folder, and in memory mode the
 * file system, before the engine loop starts; the destructor stops the loop first and then undoes
 * the swaps. TravelTo moves the running game to another map.
 */
#include "Tests/EngineTestFixture.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "Tests/TestScope.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
constexpr const TCHAR* MemorySavedDir = TEXT("/Saved/");

// A new folder under the system's temporary folder; empty when none could be made.
FString MakeTemporaryFolder()
{
    std::error_code Error;
    const std::filesystem::path Base = std::filesystem::temp_directory_path(Error);
    if (Error)
    {
        return FString();
    }
    // mkdtemp replaces the six X characters in place, so Template holds the real path once it
    // succeeds.
    std::string Template = (Base / "ProductionEngineTest.XXXXXX").string();
    return mkdtemp(Template.data()) ? FString(Template) : FString();
}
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
        TemporaryDirOnDisk = MakeTemporaryFolder();
        if (!TemporaryDirOnDisk.IsEmpty())
        {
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
    // Goes before the memory file system, which it was given by reference.
    ScopedFileSystem.Reset();
    MemoryFileSystem.Reset();
    // Empty in memory mode and when no folder could be made, so the fallback saved folder is not
    // deleted here.
    if (!TemporaryDirOnDisk.IsEmpty())
    {
        IFileSystem::GetReal().DeleteDirectory(TemporaryDirOnDisk, true);
    }
    LogCapture.Reset();
}

bool FEngineTestFixture::TravelTo(const FString& MapName, const FString& TravelOptions)
{
    UWorld* Before = World();
    if (!Before)
    {
        return false;
    }
    // OpenLevel only asks for the travel, which the next frame carries out. The weak pointer then
    // tells whether the old world is gone, even if a new one sits at the same address.
    const TWeakObjectPtr<UWorld> BeforeWeak(Before);
    UGameplayStatics::OpenLevel(Before, FName(*MapName), true, TravelOptions);
    Loop.TickFrames(1);
    return World() != nullptr && !BeforeWeak.IsValid();
}

FEventLog& FEngineTestFixture::Events()
{
    return FTestScope::Get().Events();
}

// Test support of the game-core suites: a clean engine-side state (monitors, loading movie and
// screen, input devices, benchmark, user settings, gamma, cultures) for the length of a test, and
// runs of the game over one saved folder in memory, so that a second run sees what the first
// wrote.
#pragma once

#include "CoreMinimal.h"
#include "EngineLoop.h"
#include "Internationalization/Internationalization.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Templates/UniquePtr.h"

class UClass;
class UProductionGameInstance;
class UWorld;

// Puts the process-wide engine stand-ins back to their start state, now and at the end.
class FGameCoreTestEnvironment
{
public:
    FGameCoreTestEnvironment();
    ~FGameCoreTestEnvironment();
    FGameCoreTestEnvironment(const FGameCoreTestEnvironment&) = delete;
    FGameCoreTestEnvironment& operator=(const FGameCoreTestEnvironment&) = delete;

private:
    static void ResetEngineState();

    FCultureStateSnapshot Cultures;
};

// The maps the game-core tests play in.
namespace GameCoreTestMaps
{
// The game's world settings and an AControllerPlayerBase for the player.
inline constexpr const TCHAR* Play = TEXT("/Game/Maps/GameCoreTest_Play");
// The same with the cutscene manager switched off.
inline constexpr const TCHAR* NoCutSceneManager = TEXT("/Game/Maps/GameCoreTest_NoCutSceneManager");
// The engine's world settings and player controller.
inline constexpr const TCHAR* Plain = TEXT("/Game/Maps/GameCoreTest_Plain");
// Registers the maps (once per process).
void Register();
} // namespace GameCoreTestMaps

// Runs of the game, one after another, over one saved folder in memory that keeps only what was
// flushed through a simulated crash.
class FGameRuns
{
public:
    FGameRuns();
    ~FGameRuns();
    FGameRuns(const FGameRuns&) = delete;
    FGameRuns& operator=(const FGameRuns&) = delete;

    // Starts the engine loop with the game instance class (the game's when null) in the map
    // (an empty world when empty). False when the loop did not start.
    bool Start(UClass* GameInstanceClass = nullptr, const FString& Map = FString());
    // Ends the running loop (the game instance shuts down).
    void Stop();
    bool IsRunning() const { return Loop.IsValid() && Loop->IsInitialized(); }

    FEngineLoop& GetLoop() { return *Loop; }
    UProductionGameInstance* GameInstance() const;
    UWorld* World() const;
    FMemoryFileSystem& FileSystem() { return MemoryFileSystem; }
    FLogCapture& Log() { return LogCapture; }
    // Travels and runs the frame that performs it; false when the world did not change.
    bool TravelTo(const FString& Map);

private:
    FGameCoreTestEnvironment Environment;
    FMemoryFileSystem MemoryFileSystem;
    FScopedFileSystem ScopedFileSystem;
    FScopedLogCapture LogCapture;
    FString PreviousSavedDir;
    TUniquePtr<FEngineLoop> Loop;
};

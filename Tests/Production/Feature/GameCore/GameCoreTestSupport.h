// Test support of the game-core suites: runs of the game over one saved folder in memory, so that
// a second run sees what the first wrote. The engine-side state a test changes (monitors, loading
// movie and screen, input devices, benchmark, user settings, gamma, cultures) is put back by the
// per-test scope (Tests/TestScope.h).
#pragma once

#include "CoreMinimal.h"
#include "EngineLoop.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Templates/UniquePtr.h"

class UClass;
class UProductionGameInstance;
class UWorld;

// The maps the game-core tests play in.
namespace GameCoreTestMaps
{
// The game's world settings and an AControllerPlayerBase for the player (with a pause menu and an
// area banner).
inline constexpr const TCHAR* Play = TEXT("/Game/Maps/GameCoreTest_Play");
// The same with the cutscene manager switched off.
inline constexpr const TCHAR* NoCutSceneManager = TEXT("/Game/Maps/GameCoreTest_NoCutSceneManager");
// The engine's world settings and player controller.
inline constexpr const TCHAR* Plain = TEXT("/Game/Maps/GameCoreTest_Plain");
// Registers the maps (again after each test, which forgets them).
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
    FMemoryFileSystem MemoryFileSystem;
    FScopedFileSystem ScopedFileSystem;
    FScopedLogCapture LogCapture;
    FString PreviousSavedDir;
    TUniquePtr<FEngineLoop> Loop;
};

// FEngineTestFixture: the smallest running game for a test: an engine loop with a fixed step, a
// file system of its own (in memory by default, or a fresh temporary folder on disk), a game
// instance of the test's class, optionally a map, and a log capture. It works with any test
// framework: hold one as a member of the test fixture, or on the stack.
//
//   FEngineTestOptions Options;
//   Options.GameInstanceClass = UMyGameInstance::StaticClass();
//   Options.Map = TEXT("/Game/Maps/Test");          // a registered map (FMapRegistry)
//   FEngineTestFixture Game(Options);
//   Game.TickFrames(3);
//   Game.AdvanceSeconds(2.5);
//   EXPECT_TRUE(Game.Log().Contains("LogFoo: Warning"));
//
// Rules a caller must know:
// - Construction initialises the engine loop; IsReady() tells whether it worked. Destruction
//   exits it (the world ends play with Quit, the game instance shuts down, garbage is freed) and
//   restores the file system and saved folder.
// - The engine configuration is not read: the game instance class and the map are the options'.
// - Events() is the event log of the running test (Tests/TestScope.h): what happened in order,
//   for comparing with an expected sequence. Everything the test made, registered or changed in
//   the engine's singletons is put back by the per-test scope when the test ends, fixture or not.
// - On disk, the temporary folder is made under the system's temporary folder ($TMPDIR).
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "EngineLoop.h"
#include "Logging/LogCapture.h"
#include "Templates/UniquePtr.h"
#include "Tests/EventLog.h"

class UClass;
class UWorld;
class UGameInstance;
class IFileSystem;
class FMemoryFileSystem;
class FScopedFileSystem;

struct FEngineTestOptions
{
    // The default options with a game instance of Class.
    static FEngineTestOptions WithGameInstance(UClass* Class)
    {
        FEngineTestOptions Options;
        Options.GameInstanceClass = Class;
        return Options;
    }

    // Null: UGameInstance.
    UClass* GameInstanceClass = nullptr;
    // A map name or package; empty: an untitled empty world.
    FString Map;
    double FixedStep = 1.0 / 60.0;
    // True: an FMemoryFileSystem; false: a new temporary folder on the real disk.
    bool bMemoryFileSystem = true;
};

class FEngineTestFixture
{
public:
    explicit FEngineTestFixture(const FEngineTestOptions& InOptions = FEngineTestOptions());
    ~FEngineTestFixture();
    FEngineTestFixture(const FEngineTestFixture&) = delete;
    FEngineTestFixture& operator=(const FEngineTestFixture&) = delete;

    bool IsReady() const { return Loop.IsInitialized(); }
    FEngineLoop& GetLoop() { return Loop; }
    UWorld* World() const { return Loop.GetWorld(); }
    UGameInstance* GameInstance() const { return Loop.GetGameInstance(); }
    template <class T> T* GameInstanceAs() const;

    void Tick(double DeltaSeconds) { Loop.Tick(DeltaSeconds); }
    void TickFrames(int32 NumFrames) { Loop.TickFrames(NumFrames); }
    void AdvanceSeconds(double Seconds) { Loop.AdvanceSeconds(Seconds); }
    // Asks for travel and runs the one frame that performs it. False when the world did not change.
    bool TravelTo(const FString& MapName, const FString& Options = FString());

    FLogCapture& Log() { return *LogCapture; }
    // The running test's event log.
    FEventLog& Events();
    // The memory file system (null when the fixture uses the disk).
    FMemoryFileSystem* GetMemoryFileSystem() const { return MemoryFileSystem.Get(); }
    // The saved folder of this fixture ("/Saved/" in memory, a temporary folder on disk).
    const FString& GetSavedDir() const { return SavedDir; }

private:
    FEngineTestOptions Options;
    TUniquePtr<FMemoryFileSystem> MemoryFileSystem;
    TUniquePtr<FScopedFileSystem> ScopedFileSystem;
    TUniquePtr<FScopedLogCapture> LogCapture;
    FString SavedDir;
    FString PreviousSavedDir;
    FString TemporaryDirOnDisk;
    FEngineLoop Loop;
};

template <class T> T* FEngineTestFixture::GameInstanceAs() const
{
    return Cast<T>(GameInstance());
}

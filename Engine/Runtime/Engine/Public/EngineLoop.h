// FEngineLoop: the program's frame loop. The host (and the test fixture) makes one, Init()s it,
// calls Tick(DeltaSeconds) once per frame, executes console lines with Exec, and Exit()s.
//
// One frame, in this order:
//   1. FClock::Get().Advance(dt); the core ticker (real time, never paused or dilated); the
//      game-thread task queue;
//   2. the engine: a pending travel, then the game world (streaming, time, tick groups, timers,
//      tickable objects, latent actions, post-update-work), the tickable objects of no world,
//      the game instance's timers, the on-screen messages;
//   3. the object model's async loading step, then ConditionalCollectGarbage() (garbage freed
//      last); then the frame counter (GFrameCounter) advances.
//
// Rules a caller must know:
// - Init reads, unless given: the game instance class from GameInstanceClass and the start map
//   from GameDefaultMap in section "/Script/EngineSettings.GameMapsSettings" of the Engine
//   configuration (a class path like "/Script/Production.ProductionGameInstance", a map like
//   "/Game/Maps/FrontEnd"). Without a start map the game starts in an empty untitled world.
// - Only one engine loop may be initialised at a time (GEngine). Exit ends the world (Quit),
//   shuts the game instance down and frees everything; the destructor exits when needed.
#pragma once

#include "CoreMinimal.h"

class UClass;
class UEngine;
class UGameInstance;
class UWorld;
class FOutputDevice;

struct ENGINE_API FEngineLoopInitParams
{
    // Null: the configured class, else UGameInstance.
    UClass* GameInstanceClass = nullptr;
    // Empty: the configured start map (when bUseConfiguredStartMap), else an untitled world.
    FString StartMap;
    bool bUseConfiguredStartMap = true;
    // The step of TickFrames and AdvanceSeconds.
    double FixedStep = 1.0 / 60.0;
};

class ENGINE_API FEngineLoop
{
public:
    static constexpr const TCHAR* GameMapsSettingsSection = TEXT("/Script/EngineSettings.GameMapsSettings");

    FEngineLoop() = default;
    ~FEngineLoop();
    FEngineLoop(const FEngineLoop&) = delete;
    FEngineLoop& operator=(const FEngineLoop&) = delete;

    // False (logged) when another engine loop runs or the game instance class is not one.
    bool Init(const FEngineLoopInitParams& Params = FEngineLoopInitParams());
    void Tick(double DeltaSeconds);
    // NumFrames frames of the fixed step.
    void TickFrames(int32 NumFrames);
    // Whole fixed steps covering Seconds; a remainder becomes one shorter last frame.
    void AdvanceSeconds(double Seconds);
    void Exit();

    // Runs one console line with the current world: console variables and commands first, then
    // the engine's own commands and reflected exec functions. False when nothing took it.
    bool Exec(const FString& Line, FOutputDevice& Ar);

    bool IsInitialized() const { return bInitialized; }
    UEngine* GetEngine() const { return Engine; }
    UGameInstance* GetGameInstance() const;
    UWorld* GetWorld() const;
    double GetFixedStep() const { return FixedStep; }
    void SetFixedStep(double InFixedStep);
    // Frames this loop has run.
    uint64 GetFrameCount() const { return FrameCount; }

    // Reads the configured game instance class and start map.
    static UClass* GetConfiguredGameInstanceClass();
    static FString GetConfiguredStartMap();

private:
    UEngine* Engine = nullptr;
    double FixedStep = 1.0 / 60.0;
    uint64 FrameCount = 0;
    bool bInitialized = false;
};

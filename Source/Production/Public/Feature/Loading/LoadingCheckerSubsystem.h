// ULoadingCheckerSubsystem: the loading gate. It holds every world behind the loading screen
// while seven checking modules pass one after another (level script, streaming levels, asset
// compilation, level warm-up, pipeline-state precache, texture streaming, minimum loading time),
// under one failsafe time. Then it stops the loading screen, runs the callbacks that waited for
// it and, once the player character has announced itself, broadcasts OnFinishedChecking.
//
// Rules a caller must know:
// - Gameplay asks IsFinished before starting anything that must not run behind the loading
//   screen, or queues the work with RunWhenFinished.
// - At most one module completes per frame; the gate ticks while the game is paused and counts
//   the failsafe and the minimum loading time from its start in real time.
// - OnFinishedChecking is broadcast at most once per world; with no player character it never
//   is, although IsFinished turns true.
// - Each module passing, and the gate finishing, is written to the log; "Loading.Dump" writes
//   what the gate of the console's world waits on.
// - Game thread only; the gate lives and dies with its world.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/ScriptDelegates.h"

class ACharacterPlayerBase;
class FOutputDevice;
class UCheckingModuleBase;
class ULevelWarmUpModule;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnFinishedChecking);
DECLARE_DELEGATE(FOnLoadingGateFinished);

class PRODUCTION_API ULoadingCheckerSubsystem : public UTickableWorldSubsystem
{
    DECLARE_CLASS(ULoadingCheckerSubsystem, UTickableWorldSubsystem)
public:
    static ULoadingCheckerSubsystem* Get(const UObject* WorldContextObject);

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;
    void OnWorldBeginPlay(UWorld& InWorld) override;

    // FTickableGameObject
    void Tick(float DeltaTime) override;
    bool IsTickable() const override;
    bool IsTickableWhenPaused() const override { return true; }

    bool IsFinished() const { return bIsFinished; }
    void RegisterWarmUp(UObject* Participant);
    void RunWhenFinished(FOnLoadingGateFinished Callback);
    void OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter);
    // What the gate waits on, one line per fact.
    void DumpStatus(FOutputDevice& Ar) const;

    FOnFinishedChecking OnFinishedChecking;
    TArray<UCheckingModuleBase*> CheckingModules;
    ULevelWarmUpModule* WarmUpModule = nullptr;
    TArray<FOnLoadingGateFinished> PendingFinishCallbacks;
    int32 CurrentModuleIndex = 0;
    double StartTime = 0.0;
    float FailsafeTime = 120.0f;
    bool bIsChecking = false;
    bool bIsFinished = false;
    bool bIsInitialized = false;
    bool bPlayerInitialized = false;
    bool bFinishedBroadcast = false;

private:
    template <class T> void AddModule();
    void Finish(bool bFailsafe);
    void BroadcastFinishedOnce();
    void BindPlayerInitialized();
    void UnbindPlayerInitialized();
    UCheckingModuleBase* GetCurrentModule() const;
    double GetSecondsSinceStart() const;
};

// Classes the engine tests build their worlds from. Each records what happens
// to it in the running test's event log (GEngineTestEvents, Tests/TestScope.h)
// as "Label:Event", so a test compares the order of calls with the one it
// expects. The subsystems here only come into being in
// worlds and game instances of the test classes below, so they stay out of the
// other tests' way.
#pragma once

#include "Components/ActorComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/MapDescription.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"

// The event log of the running test.
#define GEngineTestEvents (FTestScope::Get().Events())
void RecordEngineTestEvent(const FString& Label, const TCHAR* Event);

class URecordingComponent : public UActorComponent
{
    DECLARE_CLASS(URecordingComponent, UActorComponent)
public:
    URecordingComponent();

    FString Label = TEXT("Component");
    int32 TickCount = 0;
    float LastDeltaTime = 0.0f;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};

class ARecordingActor : public AActor
{
    DECLARE_CLASS(ARecordingActor, AActor)
public:
    ARecordingActor();

    FString Label = TEXT("Actor");
    int32 TickCount = 0;
    float LastDeltaTime = 0.0f;
    bool bRecordTicks = true;
    // Runs inside Tick, after the record.
    TFunction<void(ARecordingActor&)> OnTickDo;

    void PostInitializeComponents() override;
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Tick(float DeltaSeconds) override;
    void Destroyed() override;

    // Reflected handler for delegate tests.
    void HandleActorDestroyed(AActor* DestroyedActor);
};

// An actor with a scene root and a recording component made in its constructor.
class ARecordingComponentActor : public ARecordingActor
{
    DECLARE_CLASS(ARecordingComponentActor, ARecordingActor)
public:
    ARecordingComponentActor();

    USceneComponent* Root = nullptr;
    URecordingComponent* Recorder = nullptr;
};

class AEngineTestWorldSettings : public AWorldSettings
{
    DECLARE_CLASS(AEngineTestWorldSettings, AWorldSettings)
public:
    // Switches UEngineTestSwitchedSubsystem off for the map.
    bool bEnableSwitchedSubsystem = true;
    // Makes UEngineTestFrameSubsystem for the map.
    bool bRecordFrame = false;
};

// Created unless the world settings switch it off.
class UEngineTestSwitchedSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UEngineTestSwitchedSubsystem, UWorldSubsystem)
public:
    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void OnWorldBeginPlay(UWorld& InWorld) override;
    void Deinitialize() override;
};

// Records its ticks in worlds whose settings ask for it.
class UEngineTestFrameSubsystem : public UTickableWorldSubsystem
{
    DECLARE_CLASS(UEngineTestFrameSubsystem, UTickableWorldSubsystem)
public:
    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void Tick(float DeltaTime) override;
    int32 TickCount = 0;
};

class UEngineTestLatentTarget : public UObject
{
    DECLARE_CLASS(UEngineTestLatentTarget, UObject)
public:
    void OnLatentDone(int32 Linkage);
    TArray<int32> Linkages;
    // Reflected handlers for the streaming level events.
    void HandleLevelLoaded();
    void HandleLevelShown();
    void HandleLevelHidden();
    void HandleLevelUnloaded();
};

// Records when the garbage collection reaches it.
class UEngineTestCollectedObject : public UObject
{
    DECLARE_CLASS(UEngineTestCollectedObject, UObject)
public:
    FString Label = TEXT("Garbage");
    void BeginDestroy() override;
};

class UEngineTestGameInstance : public UGameInstance
{
    DECLARE_CLASS(UEngineTestGameInstance, UGameInstance)
public:
    void Init() override;
    void Shutdown() override;
    void OnStart() override;
};

// A needs B: the collection makes B first, and deinitialises A first.
class UEngineTestSubsystemA : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UEngineTestSubsystemA, UGameInstanceSubsystem)
public:
    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;
    class UEngineTestSubsystemB* Dependency = nullptr;
};

class UEngineTestSubsystemB : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UEngineTestSubsystemB, UGameInstanceSubsystem)
public:
    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;
};

// A game mode that may refuse pausing and names the pawn class of the tests.
class AEngineTestGameMode : public AGameModeBase
{
    DECLARE_CLASS(AEngineTestGameMode, AGameModeBase)
public:
    AEngineTestGameMode();
    bool bAllowPause = true;
    bool AllowPausing(APlayerController* PC) override;
    // A console (exec) command of the game mode.
    void GiveCoins(int32 Amount);
    int32 Coins = 0;
};

// Registers a map for a test and forgets it afterwards.
class FScopedTestMap
{
public:
    explicit FScopedTestMap(FMapDescription Description);
    ~FScopedTestMap();
    const FString& GetPackageName() const { return PackageName; }

private:
    FString PackageName;
};

/*
 * Runs the engine from start to shutdown and drives it frame by frame. Init picks a game instance
 * class, creates the engine and the instance, and loads the first map; Tick then advances the
 * clock, tickers, queued tasks, engine, async loading and garbage collection in a fixed order.
 * TickFrames and AdvanceSeconds are built on Tick, and Exit undoes what Init set up. The global
 * GEngine is shared state: Init refuses to run while it is set, so one loop can be live at a time.
 */
#include "EngineLoop.h"

#include "Framework/Application/SlateApplication.h"

#include "Async/GameThreadTaskQueue.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/ArrowComponent.h"
#include "Components/BillboardComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/InputComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Containers/Ticker.h"
#include "Engine/CancellableAsyncAction.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/LocalPlayer.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "EngineLogs.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Clock.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/CoreDelegates.h"
#include "Misc/OutputDevice.h"
#include "Modules/ModuleManager.h"
#include "UObject/StreamableManager.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// A remainder below this is rounding, not a frame of its own.
constexpr double FrameRemainderTolerance = 1.0e-9;

// Touches every class of the module, so that class lookups by path ("/Script/Engine.PlayerStart"
// in a map file) find them even when nothing else in the program names them.
void RegisterEngineClasses()
{
    // The calls to StaticClass are what matters here; the array only gives them a place and is
    // then dropped. A class that is reached by path alone has to be added to this list.
    UClass* const Classes[] = {
        AActor::StaticClass(),
        APawn::StaticClass(),
        ACharacter::StaticClass(),
        AController::StaticClass(),
        APlayerController::StaticClass(),
        APlayerCameraManager::StaticClass(),
        APlayerState::StaticClass(),
        APlayerStart::StaticClass(),
        AGameModeBase::StaticClass(),
        AGameStateBase::StaticClass(),
        AWorldSettings::StaticClass(),
        ALevelScriptActor::StaticClass(),
        UWorld::StaticClass(),
        ULevel::StaticClass(),
        ULevelStreaming::StaticClass(),
        ULevelStreamingAlwaysLoaded::StaticClass(),
        ULevelStreamingDynamic::StaticClass(),
        ULocalPlayer::StaticClass(),
        UGameInstance::StaticClass(),
        USceneComponent::StaticClass(),
        UPrimitiveComponent::StaticClass(),
        USphereComponent::StaticClass(),
        UBoxComponent::StaticClass(),
        UCapsuleComponent::StaticClass(),
        UArrowComponent::StaticClass(),
        UBillboardComponent::StaticClass(),
        UInputComponent::StaticClass(),
        UStaticMeshComponent::StaticClass(),
        USkeletalMeshComponent::StaticClass(),
        UStaticMesh::StaticClass(),
        USkeletalMesh::StaticClass(),
        UCharacterMovementComponent::StaticClass(),
        UCancellableAsyncAction::StaticClass(),
        UGameplayStatics::StaticClass(),
    };
    (void)Classes;
}
} // namespace

// Exit returns at once if Init never succeeded or Exit has already run, so an explicit Exit before
// destruction does no harm.
FEngineLoop::~FEngineLoop()
{
    Exit();
}

// Returns null both when the setting is absent and when it names something unusable; Init then
// falls back to UGameInstance. Only the second case is logged. An abstract class passes this check
// and is rejected later by Init.
UClass* FEngineLoop::GetConfiguredGameInstanceClass()
{
    FString ClassPath;
    if (!GConfig ||
        !GConfig->GetString(GameMapsSettingsSection, TEXT("GameInstanceClass"), ClassPath, GEngineIni) ||
        ClassPath.IsEmpty())
    {
        return nullptr;
    }
    UClass* Class = UClass::FindByPath(ClassPath);
    if (!Class || !Class->IsChildOf(UGameInstance::StaticClass()))
    {
        UE_LOG(LogEngine, Warning,
               TEXT("GameInstanceClass=%s names no game instance class; using GameInstance"), *ClassPath);
        return nullptr;
    }
    return Class;
}

// An absent setting gives an empty string, which StartGameInstance turns into the untitled map.
FString FEngineLoop::GetConfiguredStartMap()
{
    FString Map;
    if (GConfig)
    {
        GConfig->GetString(GameMapsSettingsSection, TEXT("GameDefaultMap"), Map, GEngineIni);
    }
    return Map.TrimStartAndEnd();
}

// A second call on a running loop returns true and ignores its parameters. It returns false if
// another loop owns GEngine, the class is unusable, or an object cannot be created.
bool FEngineLoop::Init(const FEngineLoopInitParams& Params)
{
    if (bInitialized)
    {
        return true;
    }
    if (GEngine)
    {
        UE_LOG(LogEngine, Error, TEXT("FEngineLoop::Init: another engine loop is running"));
        return false;
    }
    // A class passed by the caller wins over the configured one. A wrong class from the caller
    // makes Init fail below, while a wrong class in the config is replaced by UGameInstance.
    UClass* GameInstanceClass =
        Params.GameInstanceClass ? Params.GameInstanceClass : GetConfiguredGameInstanceClass();
    if (!GameInstanceClass)
    {
        GameInstanceClass = UGameInstance::StaticClass();
    }
    if (!GameInstanceClass->IsChildOf(UGameInstance::StaticClass()) ||
        GameInstanceClass->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogEngine, Error, TEXT("FEngineLoop::Init: %s is not a game instance class"),
               *GameInstanceClass->GetName());
        return false;
    }
    SetFixedStep(Params.FixedStep);
    RegisterEngineClasses();
    UStaticMesh::RegisterBasicShapes();
    // Modules start before the engine object exists, so their startup code finds GEngine still
    // null.
    FModuleManager::Get().StartupModules();
    Engine = NewObject<UGameEngine>(nullptr, FName(TEXT("GameEngine")));
    if (!Engine)
    {
        return false;
    }
    // GEngine is a plain pointer and does not keep the object alive; being in the root set does,
    // until Exit removes it.
    Engine->AddToRoot();
    GEngine = Engine;
    UGameInstance* GameInstance =
        NewObject<UGameInstance>(Engine, GameInstanceClass, FName(TEXT("GameInstance")));
    if (!GameInstance)
    {
        // Exit does nothing while bInitialized is false, so this path has to undo the rooting and
        // both pointers itself. Leaving GEngine set would make every later Init fail.
        Engine->RemoveFromRoot();
        Engine->MarkAsGarbage();
        Engine = nullptr;
        GEngine = nullptr;
        return false;
    }
    // Set before the map loads, so that from here on Exit performs the full teardown.
    bInitialized = true;
    FSlateApplication::Create();
    Engine->Start(GameInstance);
    GameInstance->Init();
    const FString StartMap = !Params.StartMap.IsEmpty()
                                 ? Params.StartMap
                                 : (Params.bUseConfiguredStartMap ? GetConfiguredStartMap() : FString());
    GameInstance->StartGameInstance(StartMap);
    // The flag goes up before the broadcast, so handlers that query it see a started engine. By
    // then the first map load has been attempted.
    FCoreDelegates::SetEngineInitialized(true);
    FCoreDelegates::OnPostEngineInit.Broadcast();
    UE_LOG(LogEngine, Log, TEXT("Engine started with %s in %s"), *GameInstanceClass->GetName(),
           GetWorld() ? *GetWorld()->GetMapName() : TEXT("no world"));
    return true;
}

// Zero, negative and NaN steps all fail the comparison and become 1/60 second. AdvanceSeconds
// divides by FixedStep, so it must stay positive.
void FEngineLoop::SetFixedStep(double InFixedStep)
{
    FixedStep = InFixedStep > 0.0 ? InFixedStep : 1.0 / 60.0;
}

// Runs one whole frame. A zero or negative delta still runs every stage and counts as a frame, but
// no time passes.
void FEngineLoop::Tick(double DeltaSeconds)
{
    const double Delta = DeltaSeconds > 0.0 ? DeltaSeconds : 0.0;
    FClock::Get().Advance(Delta);
    FTSTicker::GetCoreTicker().Tick(static_cast<float>(Delta));
    // Queued tasks run before the engine tick, so the world sees their results in this same frame.
    FGameThreadTaskQueue::Get().ProcessAll();
    if (Engine)
    {
        Engine->Tick(Delta);
    }
    ProcessAsyncLoading();
    // Collection comes after the engine tick, so this step does not take objects away while the
    // world is being ticked. A forced request replaces the conditional collection for this frame.
    if (Engine && Engine->TakeForcedGarbageCollection())
    {
        CollectGarbage();
    }
    else
    {
        ConditionalCollectGarbage();
    }
    ++GFrameCounter;
    ++FrameCount;
}

void FEngineLoop::TickFrames(int32 NumFrames)
{
    for (int32 Frame = 0; Frame < NumFrames; ++Frame)
    {
        Tick(FixedStep);
    }
}

// Splits a time span into fixed steps plus one shorter frame for what is left. With a step of 0.1,
// 0.25 seconds gives two full frames and one of about 0.05.
void FEngineLoop::AdvanceSeconds(double Seconds)
{
    if (Seconds <= 0.0)
    {
        return;
    }
    // The tolerance saves a frame that rounding would lose: 0.3 / 0.1 is 2.9999999999999996 in
    // doubles and would truncate to 2, but with the tolerance added it gives 3.
    const int64 WholeFrames = static_cast<int64>(Seconds / FixedStep + FrameRemainderTolerance);
    for (int64 Frame = 0; Frame < WholeFrames; ++Frame)
    {
        Tick(FixedStep);
    }
    const double Remainder = Seconds - static_cast<double>(WholeFrames) * FixedStep;
    // The limit works out at one millionth of a step. It also drops the tiny negative remainder
    // that appears when the tolerance rounded the frame count up.
    if (Remainder > FrameRemainderTolerance * FixedStep * 1000.0)
    {
        Tick(Remainder);
    }
}

void FEngineLoop::Exit()
{
    if (!bInitialized)
    {
        return;
    }
    // Cleared first, so a nested or repeated call to Exit returns at once.
    bInitialized = false;
    FCoreDelegates::SetEngineInitialized(false);
    // Modules shut down while the engine and its world still exist, so their shutdown code can
    // still reach GEngine.
    FModuleManager::Get().ShutdownModules();
    if (Engine)
    {
        Engine->PreExit();
        if (UGameInstance* GameInstance = Engine->GetGameInstance())
        {
            GameInstance->MarkAsGarbage();
        }
        Engine->RemoveFromRoot();
        Engine->MarkAsGarbage();
    }
    GEngine = nullptr;
    Engine = nullptr;
    FSlateApplication::Shutdown();
    // Runs last, once the engine is unrooted and the pointers to it are cleared, so the objects
    // marked above can be reclaimed.
    CollectGarbage();
}

// A blank line returns false without reaching the console. The world passed on is null when no
// engine is running.
bool FEngineLoop::Exec(const FString& Line, FOutputDevice& Ar)
{
    const FString Trimmed = Line.TrimStartAndEnd();
    if (Trimmed.IsEmpty())
    {
        return false;
    }
    return UEngine::ExecConsoleLine(GetWorld(), Trimmed, Ar);
}

UGameInstance* FEngineLoop::GetGameInstance() const
{
    return Engine ? Engine->GetGameInstance() : nullptr;
}

UWorld* FEngineLoop::GetWorld() const
{
    return Engine ? Engine->GetGameWorld() : nullptr;
}

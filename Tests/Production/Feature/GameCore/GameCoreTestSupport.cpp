/*
 * Builds a small playable game for tests: a controller and game mode with their widget classes
 * filled in, three registered maps, and a runner that starts, travels and stops the engine loop.
 * Constructing the runner swaps in the in-memory file system, registers the maps and points the
 * saved folder at it; only then can a run start. The runs of one runner share that file system,
 * while each run gets its own engine loop. Destroying the runner ends the run before the old saved
 * folder comes back.
 */
#include "GameCoreTestSupport.h"

#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/AreaDiscoverWidget.h"
#include "Feature/Player/Controller/Widget/PauseMenuWidget.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Paths.h"
#include "UObject/Reflection.h"

// The game's player controller as content fills it for these maps: a pause menu and an area
// banner.
class AGameCoreTestController : public AControllerPlayerBase
{
    DECLARE_CLASS(AGameCoreTestController, AControllerPlayerBase)
public:
    AGameCoreTestController() { FillWidgetClasses(); }
    explicit AGameCoreTestController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        FillWidgetClasses();
    }

private:
    // Called from both constructors, so the two widget classes are set whichever way the object is
    // built.
    void FillWidgetClasses()
    {
        PauseMenuClass = UPauseMenuWidget::StaticClass();
        AreaDiscoveryClass = UAreaDiscoverWidget::StaticClass();
    }
};
IMPLEMENT_CLASS(AGameCoreTestController, "/Script/ProductionTests") {}

// The game mode of the test maps: the game's player controller.
class AGameCoreTestGameMode : public AGameModeBase
{
    DECLARE_CLASS(AGameCoreTestGameMode, AGameModeBase)
public:
    AGameCoreTestGameMode() { PlayerControllerClass = AGameCoreTestController::StaticClass(); }
    explicit AGameCoreTestGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        PlayerControllerClass = AGameCoreTestController::StaticClass();
    }
};
IMPLEMENT_CLASS(AGameCoreTestGameMode, "/Script/ProductionTests") {}

namespace GameCoreTestMaps
{
void Register()
{
    FMapDescription Play;
    Play.PackageName = GameCoreTestMaps::Play;
    Play.WorldSettingsClass = AGameWorldSettings::StaticClass();
    Play.GameModeClass = AGameCoreTestGameMode::StaticClass();
    FMapRegistry::Get().Register(Play);

    // Starts as a copy of the first description, so it keeps the same world settings and game mode
    // and differs only in its name and the one property given as JSON.
    FMapDescription NoManager = Play;
    NoManager.PackageName = GameCoreTestMaps::NoCutSceneManager;
    NoManager.WorldSettingsPropertiesJson = TEXT("{\"bIsCutSceneManager\": false}");
    FMapRegistry::Get().Register(NoManager);

    FMapDescription Plain;
    Plain.PackageName = GameCoreTestMaps::Plain;
    FMapRegistry::Get().Register(Plain);
}
} // namespace GameCoreTestMaps

// The memory file system is declared before the scoped one that receives it, so it is built first
// and destroyed last. Keep that member order.
FGameRuns::FGameRuns() : MemoryFileSystem(EMemoryDurability::OnFlush), ScopedFileSystem(MemoryFileSystem)
{
    GameCoreTestMaps::Register();
    PreviousSavedDir = FPaths::ProjectSavedDir();
    FPaths::SetSavedDir(TEXT("/Saved/"));
}

FGameRuns::~FGameRuns()
{
    // The run must end while the saved folder is still the in-memory one, so that anything written
    // during shutdown lands there.
    Stop();
    FPaths::SetSavedDir(PreviousSavedDir);
}

bool FGameRuns::Start(UClass* GameInstanceClass, const FString& Map)
{
    Stop();
    Loop = MakeUnique<FEngineLoop>();
    FEngineLoopInitParams Params;
    Params.GameInstanceClass = GameInstanceClass ? GameInstanceClass : UProductionGameInstance::StaticClass();
    Params.StartMap = Map;
    // Without this an empty map name could not mean an empty world, since the configured start map
    // would be allowed to step in.
    Params.bUseConfiguredStartMap = false;
    return Loop->Init(Params);
}

void FGameRuns::Stop()
{
    if (Loop.IsValid())
    {
        Loop->Exit();
        Loop.Reset();
    }
}

UProductionGameInstance* FGameRuns::GameInstance() const
{
    return Loop.IsValid() ? Cast<UProductionGameInstance>(Loop->GetGameInstance()) : nullptr;
}

UWorld* FGameRuns::World() const
{
    return Loop.IsValid() ? Loop->GetWorld() : nullptr;
}

bool FGameRuns::TravelTo(const FString& Map)
{
    UWorld* Before = World();
    if (!Before)
    {
        return false;
    }
    // A weak pointer tells whether the old world is really gone. Comparing raw addresses could
    // mislead, because a new world may be allocated where the old one was.
    const TWeakObjectPtr<UWorld> BeforeWeak(Before);
    UGameplayStatics::OpenLevel(Before, FName(*Map), true);
    Loop->TickFrames(1);
    return World() != nullptr && !BeforeWeak.IsValid();
}

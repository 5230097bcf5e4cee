/*
 * Supplies the small world in which the level tests run: map descriptions, game modes, a level
 * script with a setup hook, and a wrapper that starts, ticks and stops the game. Creating the
 * wrapper registers the maps and stores the hook; starting it opens a map, whose level script
 * calls the hook while it initializes. The hook is a static shared by all such scripts, so only
 * one wrapper should be alive at a time.
 */
#include "LevelTestSupport.h"

#include "Engine/LevelStreaming.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/Cheats/ProductionGameModeBase.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/PlayerStart.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

// Set by the constructor of FLevelTestGame and emptied by its destructor. It stays set during the
// game, so the script of a map travelled to later is set up as well.
TFunction<void(ALevelScriptActorBase&)> ALevelTestScript::Setup;

IMPLEMENT_CLASS(ALevelTestScript, "/Script/ProductionTests") {}

void ALevelTestScript::PostInitializeComponents()
{
    // Runs ahead of the base class, so whatever the base does during initialization already sees
    // the settings chosen by the test.
    if (Setup)
    {
        Setup(*this);
    }
    Super::PostInitializeComponents();
}

// The game mode of the level test maps: the game's controller and player character.
class ALevelTestGameMode : public AProductionGameModeBase
{
    DECLARE_CLASS(ALevelTestGameMode, AProductionGameModeBase)
public:
    // Both constructors pick the classes, so the result is the same whichever one creates the
    // object.
    ALevelTestGameMode() { UseGamePlayerClasses(); }
    explicit ALevelTestGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        UseGamePlayerClasses();
    }

private:
    void UseGamePlayerClasses()
    {
        PlayerControllerClass = AControllerPlayerBase::StaticClass();
        DefaultPawnClass = ACharacterPlayerBase::StaticClass();
    }
};
IMPLEMENT_CLASS(ALevelTestGameMode, "/Script/ProductionTests") {}

class ALevelTestNoPawnGameMode : public ALevelTestGameMode
{
    DECLARE_CLASS(ALevelTestNoPawnGameMode, ALevelTestGameMode)
public:
    // The base constructor has already chosen the player character when this body runs, so
    // clearing the pawn here is what lasts.
    ALevelTestNoPawnGameMode() { DefaultPawnClass = nullptr; }
    explicit ALevelTestNoPawnGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        DefaultPawnClass = nullptr;
    }
};
IMPLEMENT_CLASS(ALevelTestNoPawnGameMode, "/Script/ProductionTests") {}

namespace LevelTestMaps
{
namespace
{
// Describes a map with one player start, five sub-levels that begin without the always-loaded flag
// and one that has it.
FMapDescription PlayableMap(const TCHAR* PackageName)
{
    FMapDescription Map;
    Map.PackageName = PackageName;
    Map.WorldSettingsClass = AGameWorldSettings::StaticClass();
    Map.GameModeClass = ALevelTestGameMode::StaticClass();
    Map.LevelScriptClass = ALevelTestScript::StaticClass();
    FMapActorDescription Start;
    Start.Class = APlayerStart::StaticClass();
    Start.Name = FName(TEXT("PlayerStart"));
    Map.Actors.Add(Start);
    // Missing is listed here but gets no map in Register, so its streaming entry exists while its
    // package does not.
    for (const TCHAR* Sub : {SubA, SubB, Owner, Linked, Missing})
    {
        FMapStreamingLevelDescription Streaming;
        Streaming.PackageName = Sub;
        Map.StreamingLevels.Add(Streaming);
    }
    FMapStreamingLevelDescription AlwaysLoaded;
    AlwaysLoaded.PackageName = Always;
    AlwaysLoaded.bAlwaysLoaded = true;
    Map.StreamingLevels.Add(AlwaysLoaded);
    return Map;
}
} // namespace

// Registered again by every test: the per-test scope forgets registered maps when a test ends.
void Register()
{
    FMapRegistry::Get().Register(PlayableMap(Main));
    FMapRegistry::Get().Register(PlayableMap(Second));
    // Changed as a copy before it is registered, so only this map goes without a pawn.
    FMapDescription NoPawnMap = PlayableMap(NoPawn);
    NoPawnMap.GameModeClass = ALevelTestNoPawnGameMode::StaticClass();
    FMapRegistry::Get().Register(NoPawnMap);
    for (const TCHAR* Sub : {SubA, SubB, Owner, Linked, Always})
    {
        FMapDescription SubMap;
        SubMap.PackageName = Sub;
        FMapRegistry::Get().Register(SubMap);
    }
}
} // namespace LevelTestMaps

// Turns a package name into the full object path by repeating the last part:
// "/Game/Maps/LevelTest_Nowhere" becomes "/Game/Maps/LevelTest_Nowhere.LevelTest_Nowhere".
TSoftObjectPtr<UWorld> LevelRef(const TCHAR* PackageName)
{
    const FString Package(PackageName);
    FString Left;
    FString Name;
    // Searches from the end so that Name is what follows the last slash. Without a slash Name
    // would stay empty, so a full package path is needed.
    Package.Split(TEXT("/"), &Left, &Name, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    return TSoftObjectPtr<UWorld>(FSoftObjectPath(Package + TEXT(".") + Name));
}

FLevelTestGame::FLevelTestGame(TFunction<void(ALevelScriptActorBase&)> Setup)
{
    // Has to happen before Start, which opens one of these maps by name.
    LevelTestMaps::Register();
    ALevelTestScript::Setup = MoveTemp(Setup);
}

FLevelTestGame::~FLevelTestGame()
{
    // The game is stopped before the hook is cleared, so no script of this game runs with the hook
    // already gone.
    GameRuns.Stop();
    ALevelTestScript::Setup = nullptr;
}

bool FLevelTestGame::Start(const FString& Map)
{
    return GameRuns.Start(nullptr, Map);
}

ALevelScriptActorBase* FLevelTestGame::LevelScript() const
{
    UWorld* CurrentWorld = World();
    // Also null on a map whose level script is of another class.
    return CurrentWorld ? Cast<ALevelScriptActorBase>(CurrentWorld->GetLevelScriptActor()) : nullptr;
}

ACharacterPlayerBase* FLevelTestGame::Player() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World(), 0));
}

ULevelStreaming* FLevelTestGame::Streaming(const TCHAR* PackageName) const
{
    UWorld* CurrentWorld = World();
    return CurrentWorld ? CurrentWorld->FindStreamingLevel(PackageName) : nullptr;
}

// Returns true without ticking when the queue is already idle, so a caller must have made its
// request first. The script is fetched anew each frame, and a missing one counts as not idle.
bool FLevelTestGame::TickUntilQueueIdle(int32 MaxFrames)
{
    for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
    {
        const ALevelScriptActorBase* Script = LevelScript();
        if (Script && !Script->IsLoading())
        {
            return true;
        }
        TickFrames(1);
    }
    return false;
}

/*
 * Owns the running game world: loads maps, carries out travel, runs console lines, keeps on-screen
 * messages and drives the frame. Travel is only noted when it is asked for; the next Tick performs
 * it through LoadMap, so a world is not torn down from inside its own code. LoadMap replaces
 * GameWorld and keeps the game instance pointed at the same world. The game instance given to
 * Start outlives a map change and is shut down in PreExit, after the world is gone.
 */
#include "Engine/Engine.h"

#include "Engine/GameInstance.h"
#include "Engine/LatentActionManager.h"
#include "Engine/LevelStreaming.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapDescription.h"
#include "Engine/MapSpawning.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogSafeText.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"
#include "Tickable.h"
#include "TimerManager.h"
#include "UObject/ConsoleUsage.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Bounds the update loop below, so a level that stays pending cannot hang the map load.
constexpr int32 AlwaysLoadedUpdateLimit = 4;

void CreateStreamingLevels(UWorld* World, const FMapDescription& Map)
{
    for (const FMapStreamingLevelDescription& Description : Map.StreamingLevels)
    {
        ULevelStreaming* StreamingLevel = nullptr;
        if (Description.bAlwaysLoaded)
        {
            StreamingLevel = NewObject<ULevelStreamingAlwaysLoaded>(World);
        }
        else
        {
            StreamingLevel = NewObject<ULevelStreamingDynamic>(World);
        }
        if (!StreamingLevel)
        {
            continue;
        }
        StreamingLevel->SetWorldAssetByPackageName(FName(*Description.PackageName));
        StreamingLevel->LevelTransform = Description.LevelTransform;
        StreamingLevel->bInitiallyLoaded = Description.bInitiallyLoaded;
        StreamingLevel->bInitiallyVisible = Description.bInitiallyVisible;
        // An always-loaded level is wanted loaded and visible whatever its initial flags say: with
        // bInitiallyVisible false it is still asked to be visible.
        StreamingLevel->SetShouldBeLoaded(Description.bAlwaysLoaded || Description.bInitiallyLoaded);
        StreamingLevel->SetShouldBeVisible(Description.bAlwaysLoaded || Description.bInitiallyVisible);
        World->AddStreamingLevel(StreamingLevel);
        if (!Description.bAlwaysLoaded)
        {
            continue;
        }
        // Always-loaded levels come with their world, before it initialises.
        StreamingLevel->bShouldBlockOnLoad = true;
        for (int32 Step = 0; Step < AlwaysLoadedUpdateLimit && StreamingLevel->IsStreamingStatePending();
             ++Step)
        {
            // Each update may move the level one state on, so the loop repeats until nothing is
            // pending or the limit is reached. Other levels are left to later streaming updates.
            StreamingLevel->UpdateStreamingState(false);
        }
    }
}
} // namespace

IMPLEMENT_CLASS(UEngine, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, bEnableOnScreenDebugMessages);
}

IMPLEMENT_CLASS(UGameEngine, "/Script/Engine") {}

UEngine::UEngine() = default;

// ---- Worlds -------------------------------------------------------------------------------------------

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
    // A null object is handled like an object that has no world: the error mode decides what
    // happens.
    UWorld* World = Object ? Object->GetWorld() : nullptr;
    if (World)
    {
        return World;
    }
    switch (ErrorMode)
    {
    case EGetWorldErrorMode::LogAndReturnNull:
        UE_LOG(LogEngine, Warning,
               TEXT("No world was found for object (%s) passed in to GetWorldFromContextObject"),
               *GetPathNameSafe(Object));
        break;
    case EGetWorldErrorMode::Assert:
        // Fatal logging ends the program, so in this mode the caller does not get a null world
        // back.
        UE_LOG(LogEngine, Fatal,
               TEXT("No world was found for object (%s) passed in to GetWorldFromContextObject"),
               *GetPathNameSafe(Object));
        break;
    case EGetWorldErrorMode::ReturnNull:
    default:
        break;
    }
    return nullptr;
}

APlayerController* UEngine::GetFirstLocalPlayerController(const UWorld* InWorld) const
{
    if (GameInstance)
    {
        // With a game instance its answer is final, even when null; the world's first controller
        // is used only when there is no instance.
        return GameInstance->GetFirstLocalPlayerController(InWorld);
    }
    return InWorld ? InWorld->GetFirstPlayerController() : nullptr;
}

// ---- Travel -------------------------------------------------------------------------------------------

void UEngine::SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType)
{
    (void)InWorld;
    FString URL(NextURL ? NextURL : TEXT(""));
    if (InTravelType == TRAVEL_Relative && GameWorld)
    {
        // Relative travel keeps the current map's options that the new URL does not set.
        FURL Merged(URL);
        for (const FString& Option : GameWorld->URL.Options)
        {
            FString Key;
            FString Value;
            // An option without "=" is its own key. With current options "Name=A" and "listen",
            // travelling to "Map?Name=B" keeps Name=B and gains listen.
            const FString OptionKey = Option.Split(TEXT("="), &Key, &Value) ? Key : Option;
            if (!Merged.HasOption(OptionKey))
            {
                Merged.AddOption(Option);
            }
        }
        URL = Merged.ToString();
    }
    PendingTravelURL = URL;
    bTravelPending = true;
    UE_LOG(LogEngine, Log, TEXT("Travel to %s requested"), *PendingTravelURL);
}

void UEngine::TickWorldTravel()
{
    if (!bTravelPending || bLoadingMap)
    {
        return;
    }
    // The request is copied and cleared before the load, so travel asked for while the map loads,
    // for instance from BeginPlay, survives for the next tick. It also means a failed travel is
    // not tried again.
    const FString URL = PendingTravelURL;
    bTravelPending = false;
    PendingTravelURL.Reset();
    FString Error;
    if (!LoadMap(FURL(URL), Error))
    {
        UE_LOG(LogEngine, Error, TEXT("Travel to %s failed: %s"), *URL, *Error);
    }
}

// Replaces the current world with the one URL names. An unknown map is refused before anything is
// torn down, so the old world keeps running; if creating the new world fails, the old one is
// already gone and GameWorld stays null. The world is built in a fixed order: settings, level
// actors, streaming levels, game mode, actor initialisation, players, then BeginPlay.
bool UEngine::LoadMap(const FURL& URL, FString& OutError)
{
    if (bLoadingMap)
    {
        OutError = TEXT("a map is already loading");
        return false;
    }
    FString FindError;
    const FMapDescription* Found = FMapRegistry::Get().Find(URL.Map, &FindError);
    if (!Found)
    {
        OutError = FString::Printf(TEXT("Failed to load map '%s': %s"), *URL.Map, *FindError);
        UE_LOG(LogLoad, Error, TEXT("%s"), *OutError);
        return false;
    }
    // A copy, so the rest of the load does not depend on the registry's entry while delegates and
    // game code run.
    const FMapDescription Map = *Found;
    // Blocks nested loads until it is cleared, so every return below this point has to reset it.
    bLoadingMap = true;
    UE_LOG(LogLoad, Log, TEXT("LoadMap: %s"), *URL.ToString());
    FWorldDelegates::PreLoadMap.Broadcast(URL.Map);

    if (GameWorld)
    {
        UWorld* OldWorld = GameWorld;
        OldWorld->CleanupWorld(EEndPlayReason::LevelTransition, false);
        // Both pointers to the old world are cleared before the collection, so nothing here can
        // reach it once it is freed.
        GameWorld = nullptr;
        if (GameInstance)
        {
            GameInstance->SetCurrentWorld(nullptr);
        }
        OldWorld->MarkAsGarbage();
        CollectGarbage();
    }

    // Later steps build on earlier ones: the map's property values come first, its game mode class
    // fills in only if those left the default unset, and the setup callback runs last and can
    // override both.
    auto SetupWorldSettings = [&Map](AWorldSettings* Settings)
    {
        Settings->bNetStartup = true;
        FString PropertyError;
        if (!ApplyMapPropertiesJson(Settings, Map.WorldSettingsPropertiesJson, PropertyError))
        {
            UE_LOG(LogLoad, Warning, TEXT("Map %s: the world settings values were not read: %s"),
                   *Map.GetMapName(), *PropertyError);
        }
        if (!Settings->DefaultGameMode && Map.GameModeClass)
        {
            Settings->DefaultGameMode = Map.GameModeClass;
        }
        if (Map.WorldSettingsSetup)
        {
            Map.WorldSettingsSetup(Settings);
        }
    };
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, Map.PackageName, Map.WorldSettingsClass,
                                        GameInstance, SetupWorldSettings);
    if (!World)
    {
        bLoadingMap = false;
        OutError = FString::Printf(TEXT("Failed to make the world of '%s'"), *Map.PackageName);
        UE_LOG(LogLoad, Error, TEXT("%s"), *OutError);
        return false;
    }
    // Set before any actor is spawned, so code that runs during spawning already finds the new
    // world here and in the game instance.
    GameWorld = World;
    if (GameInstance)
    {
        GameInstance->SetCurrentWorld(World);
    }
    FURL NewURL = URL;
    // The world's URL carries the package name from the description, whatever form of the name the
    // request used.
    NewURL.Map = Map.PackageName;
    World->URL = NewURL;
    SpawnMapLevelActors(World, World->PersistentLevel, Map);
    CreateStreamingLevels(World, Map);
    World->SetGameMode(NewURL);
    World->InitializeActorsForPlay(NewURL);
    if (GameInstance)
    {
        for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
        {
            FString PlayerError;
            // Players get their controllers before BeginPlay. One that fails only logs a warning,
            // and the map still loads.
            if (Player && !Player->SpawnPlayActor(NewURL.ToString(), PlayerError, World))
            {
                UE_LOG(LogLoad, Warning, TEXT("Map %s: no player controller for local player %d: %s"),
                       *Map.GetMapName(), Player->GetControllerId(), *PlayerError);
            }
        }
    }
    World->BeginPlay();
    // Cleared before the broadcast, so a listener may start another load.
    bLoadingMap = false;
    FWorldDelegates::PostLoadMapWithWorld.Broadcast(World);
    return true;
}

void UEngine::DestroyGameWorld(EEndPlayReason::Type Reason)
{
    if (!GameWorld)
    {
        return;
    }
    UWorld* OldWorld = GameWorld;
    // The world is cleaned up while GameWorld and the game instance still point to it, so code run
    // by the cleanup can find it. Unlike LoadMap, this only marks the world and leaves the
    // collection to a later pass.
    OldWorld->CleanupWorld(Reason, true);
    GameWorld = nullptr;
    if (GameInstance)
    {
        GameInstance->SetCurrentWorld(nullptr);
    }
    OldWorld->MarkAsGarbage();
}

// ---- Console ------------------------------------------------------------------------------------------

namespace
{
// A console function's line: arguments that do not fit, or none for a function that takes some,
// run nothing and get one line with the reason and the usage.
void RunConsoleFunction(UObject& Target, const UFunction& Function, const TCHAR* Cmd, const TCHAR* Arguments,
                        FOutputDevice& Ar)
{
    FString Error;
    // Blank arguments are caught first, so a function that takes some is not called without them.
    if (FString(Arguments).TrimStartAndEnd().IsEmpty() && TakesConsoleArguments(Function))
    {
        Error = FString::Printf(TEXT("%s needs its arguments"), *Function.GetName());
    }
    else if (Target.CallFunctionByNameWithArguments(Cmd, false, &Error))
    {
        return;
    }
    Ar.Logf(TEXT("%s. Usage: %s"), *LogSafeText::Escape(Error.View(), 400), *GetConsoleUsage(Function));
}
} // namespace

bool UEngine::ExecConsoleLine(UWorld* InWorld, const FString& Line, FOutputDevice& Ar)
{
    const std::string_view Text = Line.View();
    const SIZE_T Nul = Text.find('\0');
    // The calls below take a plain C string, which ends at the first NUL: "open A", NUL, "B" would
    // run as "open A". The whole line is refused instead, and true marks it as handled so it is
    // not also reported as unknown.
    if (Nul != std::string_view::npos)
    {
        Ar.Logf(TEXT("Console line refused: it holds a NUL byte after \"%s\"; nothing was run"),
                *LogSafeText::Escape(Text.substr(0, Nul), 64));
        return true;
    }
    UWorld* World = InWorld ? InWorld : (GEngine ? GEngine->GameWorld : nullptr);
    // Console variables and commands get the line first; the engine sees it only if they do not
    // take it.
    return IConsoleManager::Get().ProcessUserConsoleInput(*Line, Ar, World) ||
           (GEngine && GEngine->Exec(World, *Line, Ar));
}

// Tries the built-in commands, then exec functions on the game's objects. True means the line was
// recognised, even if it had no effect; false leaves it to the caller to report.
bool UEngine::Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar)
{
    if (!Cmd)
    {
        return false;
    }
    UWorld* World = InWorld ? InWorld : GameWorld;
    const TCHAR* Stream = Cmd;
    // Command moves Stream past the word only on a match, so after a miss the next test still sees
    // the whole line.
    if (FParse::Command(Stream, TEXT("open")) || FParse::Command(Stream, TEXT("travel")))
    {
        const FString Target = FString(Stream).TrimStartAndEnd();
        if (Target.IsEmpty())
        {
            Ar.Logf(TEXT("open: give a map name, e.g. \"open /Game/Maps/Foo\""));
            return true;
        }
        SetClientTravel(World, *Target, TRAVEL_Absolute);
        return true;
    }
    APlayerController* Controller = GetFirstLocalPlayerController(World);
    if (FParse::Command(Stream, TEXT("pause")))
    {
        if (Controller)
        {
            Controller->SetPause(!Controller->IsPaused());
        }
        return true;
    }
    if (FParse::Command(Stream, TEXT("slomo")))
    {
        AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
        float Dilation = 1.0f;
        // Text that is not a number leaves the time dilation as it was.
        if (Settings && LexTryParseString(Dilation, *FString(Stream).TrimStartAndEnd()))
        {
            Settings->SetTimeDilation(Dilation);
        }
        return true;
    }
    // The order sets priority: player controller, pawn, game mode, game instance. The first one
    // with a matching exec function runs it and the rest are not asked.
    UObject* const Targets[] = {Controller, Controller ? Controller->GetPawn() : nullptr,
                                World ? World->GetAuthGameMode() : nullptr, GameInstance};
    // Only a target that has the console function is asked, so that a line no target knows is
    // not reported once per target: the caller reports it once.
    const TCHAR* Cursor = Cmd;
    // FNAME_Find looks the name up without adding it, so mistyped words do not grow the name
    // table; an unknown word gives None and matches no target. Token also moves Cursor past the
    // name, leaving just the arguments.
    const FName FunctionName(FParse::Token(Cursor, false), FNAME_Find);
    for (UObject* Target : Targets)
    {
        const UFunction* Function =
            Target && !FunctionName.IsNone() ? Target->FindFunction(FunctionName) : nullptr;
        if (Function && Function->HasAnyFunctionFlags(FUNC_Exec))
        {
            RunConsoleFunction(*Target, *Function, Cmd, Cursor, Ar);
            return true;
        }
    }
    return false;
}

// ---- On-screen messages ---------------------------------------------------------------------------------

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor,
                                      const FString& DebugMessage, bool bNewerOnTop,
                                      const FVector2D& TextScale)
{
    if (!bEnableOnScreenDebugMessages)
    {
        return;
    }
    FOnScreenDebugMessage Message;
    // Widened through int64 so that negative keys keep their sign bits: -2 becomes
    // 0xFFFFFFFFFFFFFFFE.
    Message.Key = static_cast<uint64>(static_cast<int64>(Key));
    Message.Message = DebugMessage;
    Message.DisplayColor = DisplayColor;
    Message.TimeToDisplay = TimeToDisplay;
    Message.TextScale = TextScale;
    // Nothing is drawn: the message goes to the log, so a person watching the host sees it.
    UE_LOG(LogEngine, Display, TEXT("On screen (%.1fs, #%02X%02X%02X): %s"), TimeToDisplay, DisplayColor.R,
           DisplayColor.G, DisplayColor.B, *DebugMessage);
    // Key -1 means no identity, so such messages pile up. With another key, a repeat overwrites
    // the old message in place, with a fresh display time, and bNewerOnTop is ignored.
    if (Key != -1)
    {
        for (FOnScreenDebugMessage& Existing : OnScreenMessages)
        {
            if (Existing.Key == Message.Key)
            {
                Existing = Message;
                return;
            }
        }
    }
    if (bNewerOnTop)
    {
        OnScreenMessages.Insert(Message, 0);
    }
    else
    {
        OnScreenMessages.Add(Message);
    }
}

void UEngine::TickOnScreenMessages(float DeltaSeconds)
{
    // Runs from the end, because removing an entry shifts those after it and a forward loop would
    // skip one.
    for (int32 Index = OnScreenMessages.Num() - 1; Index >= 0; --Index)
    {
        OnScreenMessages[Index].TimeToDisplay -= DeltaSeconds;
        if (OnScreenMessages[Index].TimeToDisplay <= 0.0f)
        {
            OnScreenMessages.RemoveAt(Index, 1, false);
        }
    }
}

// ---- Frame --------------------------------------------------------------------------------------------

void UEngine::Start(UGameInstance* InGameInstance)
{
    GameInstance = InGameInstance;
}

// Travel comes first, so a newly loaded world gets its first tick in the same frame. The game
// instance's timers and latent actions run after the world and also go on when there is none.
void UEngine::Tick(double DeltaSeconds)
{
    TickWorldTravel();
    if (GameWorld)
    {
        GameWorld->Tick(LEVELTICK_All, DeltaSeconds);
    }
    else
    {
        // Without a world, tickable objects are still ticked from here.
        FTickableGameObject::TickObjects(nullptr, true, false, static_cast<float>(DeltaSeconds));
    }
    if (GameInstance)
    {
        GameInstance->GetTimerManager().Tick(DeltaSeconds);
        GameInstance->GetLatentActionManager().ProcessLatentActions(nullptr,
                                                                    static_cast<float>(DeltaSeconds));
    }
    TickOnScreenMessages(static_cast<float>(DeltaSeconds));
}

void UEngine::PreExit()
{
    // The world goes first, so its actors can still use the game instance while they end play.
    DestroyGameWorld(EEndPlayReason::Quit);
    if (GameInstance)
    {
        GameInstance->Shutdown();
    }
}

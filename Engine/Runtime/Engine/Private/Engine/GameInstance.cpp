/*
 * Keeps what outlives a single map: the local players, subsystems, timers and latent actions of
 * one running game. StartGameInstance makes the first player without a controller, loads the map
 * and then calls OnStart; controllers come from a world's game mode through SpawnPlayActor. The
 * class for that game mode is chosen in CreateGameModeForURL. Player and controller point at each
 * other, and SwitchController keeps both ends in step. Init has to run before StartGameInstance so
 * that subsystems exist when the map loads.
 */
#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/LatentActionManager.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "EngineLogs.h"
#include "EngineLoop.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/ConfigCacheIni.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameInstance, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, OnPawnControllerChangedDelegates, CPF_BlueprintAssignable);
}

UGameInstance::UGameInstance()
    : TimerManager(MakeUnique<FTimerManager>()), LatentActionManager(MakeUnique<FLatentActionManager>())
{
}

// Defined where FTimerManager and FLatentActionManager are complete types, which TUniquePtr needs
// in order to delete them.
UGameInstance::~UGameInstance() = default;

// FEngineLoop::Init creates the instance with the engine as its outer; the global serves instances
// that have another outer.
UEngine* UGameInstance::GetEngine() const
{
    UEngine* Engine = GetTypedOuter<UEngine>();
    return Engine ? Engine : GEngine;
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void UGameInstance::Init()
{
    // The guard makes a repeated Init harmless to subsystems that are already running.
    if (!SubsystemCollection.IsInitialized())
    {
        SubsystemCollection.Initialize(this);
    }
    bInitialized = true;
}

// Players go first, while subsystems and timers still exist, then the subsystems, and only then
// the timers and latent actions they may have been using.
void UGameInstance::Shutdown()
{
    if (bShutDown)
    {
        return;
    }
    // Set before any teardown, so a call that comes back here from a player or subsystem returns
    // at once.
    bShutDown = true;
    // RemoveLocalPlayer takes entries out of LocalPlayers, so the loop walks a copy.
    const TArray<ULocalPlayer*> Players = LocalPlayers;
    for (ULocalPlayer* Player : Players)
    {
        RemoveLocalPlayer(Player);
    }
    SubsystemCollection.Deinitialize();
    TimerManager->ClearAllTimers();
    LatentActionManager->Clear();
    ReferencedObjects.Reset();
}

// Failures are logged and do not stop the start: without a player the map is still loaded, and a
// map that fails to load is replaced by the untitled one. OnStart runs in each case.
void UGameInstance::StartGameInstance(const FString& StartMap)
{
    FString Error;
    if (LocalPlayers.IsEmpty() && !CreateInitialPlayer(Error))
    {
        UE_LOG(LogEngine, Error, TEXT("StartGameInstance: %s"), *Error);
    }
    UEngine* Engine = GetEngine();
    if (Engine)
    {
        const FString MapName = StartMap.IsEmpty() ? FString(FMapRegistry::UntitledMapPackage) : StartMap;
        if (!Engine->LoadMap(FURL(MapName), Error))
        {
            UE_LOG(LogEngine, Error, TEXT("StartGameInstance: %s; starting in an empty world"), *Error);
            Engine->LoadMap(FURL(FString(FMapRegistry::UntitledMapPackage)), Error);
        }
    }
    OnStart();
}

void UGameInstance::BeginDestroy()
{
    // Covers an instance that is destroyed without Shutdown. After a normal Shutdown this is a
    // second call, so Deinitialize has to tolerate being repeated.
    SubsystemCollection.Deinitialize();
    UObject::BeginDestroy();
}

// ---- Players ------------------------------------------------------------------------------------------

ULocalPlayer* UGameInstance::CreateInitialPlayer(FString& OutError)
{
    // No controller is requested, because StartGameInstance calls this before it loads a map and
    // there is no game mode yet to log the player in.
    return CreateLocalPlayer(0, OutError, false);
}

// Controller ids are unique among local players, and a duplicate gives null with OutError set. A
// failed controller spawn is only logged: the player stays in the list and is returned although
// OutError has text, so test the returned pointer and not the string.
ULocalPlayer* UGameInstance::CreateLocalPlayer(int32 ControllerId, FString& OutError,
                                               bool bSpawnPlayerController)
{
    for (const ULocalPlayer* Existing : LocalPlayers)
    {
        if (Existing && Existing->GetControllerId() == ControllerId)
        {
            OutError =
                FString::Printf(TEXT("A local player with controller id %d already exists"), ControllerId);
            return nullptr;
        }
    }
    ULocalPlayer* NewPlayer = NewObject<ULocalPlayer>(this);
    if (!NewPlayer)
    {
        OutError = TEXT("Could not make a local player");
        return nullptr;
    }
    // Added to the list before PlayerAdded starts the subsystems, so these can already look up the
    // player's index.
    LocalPlayers.Add(NewPlayer);
    NewPlayer->PlayerAdded(this, ControllerId);
    if (bSpawnPlayerController && CurrentWorld &&
        !NewPlayer->SpawnPlayActor(CurrentWorld->URL.ToString(), OutError, CurrentWorld))
    {
        UE_LOG(LogEngine, Warning, TEXT("CreateLocalPlayer: %s"), *OutError);
    }
    return NewPlayer;
}

// Returns false for null and for a player that is not in this instance's list, so removing the
// same player twice is harmless.
bool UGameInstance::RemoveLocalPlayer(ULocalPlayer* ExistingPlayer)
{
    if (!ExistingPlayer || !LocalPlayers.Contains(ExistingPlayer))
    {
        return false;
    }
    if (APlayerController* Controller = ExistingPlayer->PlayerController)
    {
        // Detaching comes before Destroy, so subsystems are told of the null controller and
        // neither side keeps a pointer to the other when the actor goes.
        ExistingPlayer->SwitchController(nullptr);
        Controller->Destroy();
    }
    ExistingPlayer->PlayerRemoved();
    LocalPlayers.Remove(ExistingPlayer);
    ExistingPlayer->MarkAsGarbage();
    return true;
}

ULocalPlayer* UGameInstance::GetLocalPlayerByIndex(int32 Index) const
{
    return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index] : nullptr;
}

// A null World means the current world. The world's own controller list is searched first; the
// local players are a second source for controllers not found there. With no world at all, the
// first player that has a valid controller wins.
APlayerController* UGameInstance::GetFirstLocalPlayerController(const UWorld* World) const
{
    const UWorld* SearchWorld = World ? World : CurrentWorld;
    if (SearchWorld)
    {
        for (const TWeakObjectPtr<APlayerController>& Weak : SearchWorld->GetPlayerControllers())
        {
            APlayerController* Controller = Weak.Get();
            if (Controller && Controller->IsLocalController() && Controller->GetLocalPlayer())
            {
                return Controller;
            }
        }
    }
    for (const ULocalPlayer* Player : LocalPlayers)
    {
        APlayerController* Controller = Player ? Player->PlayerController : nullptr;
        if (IsValid(Controller) && (!SearchWorld || Controller->GetWorld() == SearchWorld))
        {
            return Controller;
        }
    }
    return nullptr;
}

// ---- Game mode ------------------------------------------------------------------------------------------

TSubclassOf<AGameModeBase> UGameInstance::OverrideGameModeClass(TSubclassOf<AGameModeBase> GameModeClass,
                                                                const FString& MapName,
                                                                const FString& Options,
                                                                const FString& Portal) const
{
    (void)MapName;
    (void)Options;
    (void)Portal;
    // The default keeps the class unchanged. An override gets the last word on the game mode,
    // since CreateGameModeForURL calls it after all other sources.
    return GameModeClass;
}

// Sources in falling priority are the "?game=" option, the world settings, the
// GlobalDefaultGameMode setting and AGameModeBase. The first two are read in reverse order, the
// option overwriting the settings, and the later two apply only while no class has been found.
AGameModeBase* UGameInstance::CreateGameModeForURL(const FURL& InURL, UWorld* InWorld)
{
    if (!InWorld)
    {
        return nullptr;
    }
    const AWorldSettings* Settings = InWorld->GetWorldSettings();
    TSubclassOf<AGameModeBase> GameClass = Settings ? Settings->DefaultGameMode : nullptr;
    const FString GameOption = InURL.GetOption(TEXT("game"));
    if (!GameOption.IsEmpty())
    {
        UClass* OptionClass = UClass::FindByPath(GameOption);
        if (OptionClass && OptionClass->IsChildOf(AGameModeBase::StaticClass()))
        {
            GameClass = OptionClass;
        }
        else
        {
            // A bad option only warns, so the class from the world settings, if there is one,
            // stays in force.
            UE_LOG(LogGameMode, Warning, TEXT("?game=%s names no game mode class"), *GameOption);
        }
    }
    if (!GameClass && GConfig)
    {
        FString GlobalDefault;
        if (GConfig->GetString(FEngineLoop::GameMapsSettingsSection, TEXT("GlobalDefaultGameMode"),
                               GlobalDefault, GEngineIni) &&
            !GlobalDefault.IsEmpty())
        {
            GameClass = UClass::FindByPath(GlobalDefault);
        }
    }
    if (!GameClass)
    {
        GameClass = AGameModeBase::StaticClass();
    }
    GameClass =
        OverrideGameModeClass(GameClass, InWorld->GetMapName(), InURL.GetOptionsString(), InURL.Portal);
    FActorSpawnParameters Params;
    // Transient objects are left out when a level is saved, so a game mode made at run time does
    // not end up in the map.
    Params.ObjectFlags |= RF_Transient;
    // An override may return null, in which case the base class is spawned.
    return Cast<AGameModeBase>(
        InWorld->SpawnActor(GameClass ? GameClass.Get() : AGameModeBase::StaticClass(), nullptr, Params));
}

// ---- Referenced objects -------------------------------------------------------------------------------

void UGameInstance::RegisterReferencedObject(UObject* ObjectToReference)
{
    // Null and objects already registered are ignored, so one Unregister undoes any number of
    // Registers.
    if (ObjectToReference && !IsReferencedObject(ObjectToReference))
    {
        ReferencedObjects.Add(FWeakObjectPtr(ObjectToReference));
    }
}

// Also drops entries whose object is gone, so a call with null simply cleans the list.
void UGameInstance::UnregisterReferencedObject(UObject* ObjectToReference)
{
    for (int32 Index = ReferencedObjects.Num() - 1; Index >= 0; --Index)
    {
        // Passing true makes Get return objects already marked as garbage, so they can still be
        // matched and unregistered.
        const UObject* Object = ReferencedObjects[Index].Get(true);
        if (!Object || Object == ObjectToReference)
        {
            ReferencedObjects.RemoveAt(Index);
        }
    }
}

bool UGameInstance::IsReferencedObject(const UObject* Object) const
{
    for (const FWeakObjectPtr& Referenced : ReferencedObjects)
    {
        // The null check matters because a dead entry yields null and would otherwise match a null
        // argument.
        if (Object && Referenced.Get(true) == Object)
        {
            return true;
        }
    }
    return false;
}

// ---- Players ----------------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UPlayer, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, PlayerController, CPF_Transient);
}

void UPlayer::SwitchController(APlayerController* PC)
{
    // The old controller's back pointer is cleared only if it still names this player; another
    // player may have taken that controller over in the meantime.
    if (PlayerController && PlayerController != PC && PlayerController->Player == this)
    {
        PlayerController->Player = nullptr;
    }
    PlayerController = PC;
    if (PC)
    {
        PC->Player = this;
    }
}

// A null InWorld accepts a controller in any world.
APlayerController* UPlayer::GetPlayerController(const UWorld* InWorld) const
{
    if (!PlayerController || (InWorld && PlayerController->GetWorld() != InWorld))
    {
        return nullptr;
    }
    return PlayerController;
}

IMPLEMENT_CLASS(ULocalPlayer, "/Script/Engine") {}

ULocalPlayer::ULocalPlayer() = default;
ULocalPlayer::~ULocalPlayer() = default;

int32 ULocalPlayer::GetLocalPlayerIndex() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    // The cast is only there because Find takes the list's non-const pointer type; nothing is
    // modified. A player that has left the list gets INDEX_NONE.
    return GameInstance ? GameInstance->GetLocalPlayers().Find(const_cast<ULocalPlayer*>(this)) : INDEX_NONE;
}

UGameInstance* ULocalPlayer::GetGameInstance() const
{
    return GetTypedOuter<UGameInstance>();
}

UWorld* ULocalPlayer::GetWorld() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    return GameInstance ? GameInstance->GetWorld() : nullptr;
}

void ULocalPlayer::PlayerAdded(UGameInstance* InGameInstance, int32 InControllerId)
{
    (void)InGameInstance;
    SetControllerId(InControllerId);
    SubsystemCollection.Initialize(this);
}

void ULocalPlayer::PlayerRemoved()
{
    SubsystemCollection.Deinitialize();
}

// Logs the player in through the world's game mode. A null world and a world without a game mode
// give the same error; when Login refuses, OutError holds whatever Login put there.
bool ULocalPlayer::SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld)
{
    AGameModeBase* GameMode = InWorld ? InWorld->GetAuthGameMode() : nullptr;
    if (!GameMode)
    {
        OutError = TEXT("the world has no game mode");
        return false;
    }
    const FURL ParsedURL(URL);
    APlayerController* Controller =
        GameMode->Login(this, ParsedURL.Portal, ParsedURL.GetOptionsString(), OutError);
    if (!Controller)
    {
        return false;
    }
    // Runs only for an accepted login, so PostLogin can count on a non-null controller.
    GameMode->PostLogin(Controller);
    return true;
}

void ULocalPlayer::SwitchController(APlayerController* PC)
{
    // The base call comes first, so a subsystem that reads the player's controller during the
    // notification sees the new one. Subsystems are notified even when the controller is null or
    // unchanged.
    UPlayer::SwitchController(PC);
    for (USubsystem* Subsystem : SubsystemCollection.GetSubsystems())
    {
        if (ULocalPlayerSubsystem* PlayerSubsystem = Cast<ULocalPlayerSubsystem>(Subsystem))
        {
            PlayerSubsystem->PlayerControllerChanged(PC);
        }
    }
}

/*
 * Provides the static gameplay helpers that Blueprints and native code call with nothing but a
 * context object. Nearly all of them resolve that object to a world through WorldOf and return a
 * neutral value, such as null, zero or an empty string, when there is none. Streaming requests
 * take a longer path: StartStreamLevelAction sets the flags on the streaming level at once and
 * leaves a latent action behind that polls until the level has reached the requested state. Travel
 * options are split by one key and value parser that the option helpers share.
 */
#include "Kismet/GameplayStatics.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LatentActionManager.h"
#include "Engine/LevelStreaming.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "LatentActions.h"
#include "UObject/Interface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlueprintFunctionLibrary, "/Script/Engine", CLASS_Abstract) {}

// Only the functions listed here are reflected, while the rest can be called from native code
// alone. The parameter names are given in the order of each signature.
IMPLEMENT_CLASS(UGameplayStatics, "/Script/Engine")
{
    REFLECT_STATIC_FUNCTION(Class, SetGamePaused, {"WorldContextObject", "bPaused"});
    REFLECT_STATIC_FUNCTION(Class, IsGamePaused, {"WorldContextObject"});
    REFLECT_STATIC_FUNCTION(Class, SetGlobalTimeDilation, {"WorldContextObject", "TimeDilation"});
    REFLECT_STATIC_FUNCTION(Class, GetGlobalTimeDilation, {"WorldContextObject"});
    REFLECT_STATIC_FUNCTION(Class, GetPlayerController, {"WorldContextObject", "PlayerIndex"});
    REFLECT_STATIC_FUNCTION(Class, GetPlayerPawn, {"WorldContextObject", "PlayerIndex"});
    REFLECT_STATIC_FUNCTION(Class, GetPlayerCharacter, {"WorldContextObject", "PlayerIndex"});
    REFLECT_STATIC_FUNCTION(Class, GetGameInstance, {"WorldContextObject"});
    REFLECT_STATIC_FUNCTION(Class, GetGameMode, {"WorldContextObject"});
    REFLECT_STATIC_FUNCTION(Class, GetGameState, {"WorldContextObject"});
    REFLECT_STATIC_FUNCTION(Class, GetCurrentLevelName, {"WorldContextObject", "bRemovePrefixString"});
    REFLECT_STATIC_FUNCTION(Class, OpenLevel, {"WorldContextObject", "LevelName", "bAbsolute", "Options"});
}

namespace
{
// A null context returns before the engine lookup, so it does not produce the log entry that an
// unresolvable context does. Before GEngine exists, the object is asked for its world directly.
UWorld* WorldOf(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    return GEngine
               ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
               : WorldContextObject->GetWorld();
}

// Makes a level or package name that FindStreamingLevel understands.
FString StreamingSearchName(FName LevelName)
{
    return MapPackageNameFromPath(LevelName.ToString());
}

// Loads or unloads one streaming level and finishes when it got there.
class FStreamLevelAction : public FPendingLatentAction
{
public:
    FStreamLevelAction(bool bInIsLoading, const FString& InLevelName, bool bIsMakeVisibleAfterLoad,
                       bool bInShouldBlock, const FLatentActionInfo& InLatentInfo, UWorld* World)
        : bLoading(bInIsLoading), bMakeVisibleAfterLoad(bIsMakeVisibleAfterLoad),
          bShouldBlock(bInShouldBlock), LevelName(InLevelName), LatentInfo(InLatentInfo)
    {
        // If the level is not found, Level stays null and UpdateOperation reports completion on
        // its first update, so the waiting graph continues instead of hanging.
        ULevelStreaming* Found = World ? World->FindStreamingLevel(InLevelName) : nullptr;
        if (!Found)
        {
            UE_LOG(LogLevelStreaming, Warning, TEXT("Failed to find streaming level %s"), *InLevelName);
            return;
        }
        Level = Found;
        // The request takes effect during construction, not on the first update.
        // StartStreamLevelAction relies on this when nobody waits for the result.
        ActivateLevel(Found);
    }

    void UpdateOperation(FLatentResponse& Response) override
    {
        ULevelStreaming* StreamingLevel = Level.Get();
        // A streaming level that has been destroyed in the meantime counts as done, because there
        // is nothing left to wait for.
        const bool bDone = !StreamingLevel || UpdateLevel(StreamingLevel);
        Response.FinishAndTriggerIf(bDone, LatentInfo.ExecutionFunction, LatentInfo.Linkage,
                                    FWeakObjectPtr(LatentInfo.CallbackTarget));
    }

    FString GetDescription() const override
    {
        return FString::Printf(TEXT("Streaming level %s (%s)"), *LevelName,
                               bLoading ? TEXT("load") : TEXT("unload"));
    }

    // A repeated call with the same latent info: the newest request wins.
    void Retarget(bool bInIsLoading, bool bIsMakeVisibleAfterLoad, bool bInShouldBlock)
    {
        bLoading = bInIsLoading;
        bMakeVisibleAfterLoad = bIsMakeVisibleAfterLoad;
        bShouldBlock = bInShouldBlock;
        // Works on the level found at construction. Turning a pending load into an unload flips
        // the flags at once, and UpdateLevel then waits for the opposite state.
        if (ULevelStreaming* StreamingLevel = Level.Get())
        {
            ActivateLevel(StreamingLevel);
        }
    }

private:
    // Only sets wishes on the streaming level; the world carries them out later.
    void ActivateLevel(ULevelStreaming* StreamingLevel) const
    {
        if (bLoading)
        {
            StreamingLevel->SetShouldBeLoaded(true);
            // Combines with the existing flag so that loading without bMakeVisibleAfterLoad does
            // not hide a level that was already meant to be visible.
            StreamingLevel->SetShouldBeVisible(StreamingLevel->GetShouldBeVisibleFlag() ||
                                               bMakeVisibleAfterLoad);
            StreamingLevel->bShouldBlockOnLoad = bShouldBlock;
        }
        else
        {
            StreamingLevel->SetShouldBeLoaded(false);
            // Visibility is withdrawn along with loading, otherwise the level would still be asked
            // to show.
            StreamingLevel->SetShouldBeVisible(false);
            // Loading and unloading have separate blocking flags, and each direction writes only
            // its own.
            StreamingLevel->bShouldBlockOnUnload = bShouldBlock;
        }
    }

    // Decides whether the wait is over. A load without bMakeVisibleAfterLoad ends once the level
    // is loaded; with it, the level must also be visible.
    bool UpdateLevel(ULevelStreaming* StreamingLevel) const
    {
        // Tested first because a failed load never becomes loaded, and a waiting load would
        // otherwise never end.
        if (StreamingLevel->GetLevelStreamingState() == ELevelStreamingState::FailedToLoad)
        {
            return true;
        }
        if (!bLoading)
        {
            return !StreamingLevel->IsLevelLoaded();
        }
        return StreamingLevel->IsLevelLoaded() &&
               (!bMakeVisibleAfterLoad || StreamingLevel->IsLevelVisible());
    }

    bool bLoading;
    bool bMakeVisibleAfterLoad;
    bool bShouldBlock;
    FString LevelName;
    FLatentActionInfo LatentInfo;
    // Weak, because the action may outlive the streaming level and must not keep it alive.
    TWeakObjectPtr<ULevelStreaming> Level;
};

// Common path of the load and unload functions, by name or by soft pointer. Without a world the
// request is dropped and no latent action is created, so LatentInfo's target is not called back.
void StartStreamLevelAction(const UObject* WorldContextObject, const FString& LevelName, bool bLoading,
                            bool bMakeVisibleAfterLoad, bool bShouldBlock,
                            const FLatentActionInfo& LatentInfo)
{
    UWorld* World = WorldOf(WorldContextObject);
    if (!World)
    {
        return;
    }
    FLatentActionManager& LatentManager = World->GetLatentActionManager();
    // Callback target and UUID together identify the calling node. Firing it again while its
    // action is pending redirects that action rather than queuing a second one.
    if (FStreamLevelAction* Existing =
            LatentManager.FindExistingAction<FStreamLevelAction>(LatentInfo.CallbackTarget, LatentInfo.UUID))
    {
        Existing->Retarget(bLoading, bMakeVisibleAfterLoad, bShouldBlock);
        return;
    }
    FStreamLevelAction* Action =
        new FStreamLevelAction(bLoading, LevelName, bMakeVisibleAfterLoad, bShouldBlock, LatentInfo, World);
    // The constructor has already set the flags on the level, so deleting the action ends only the
    // waiting, not the request.
    if (!LatentInfo.CallbackTarget)
    {
        // Nobody waits: the request stands on its own.
        delete Action;
        return;
    }
    // The latent action manager owns the action from here on and deletes it when it finishes.
    LatentManager.AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID, Action);
}
} // namespace

// ---- Game instance, mode, state ---------------------------------------------------------------------

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
    // A game instance is accepted as its own context, so this works even while it has no world.
    if (const UGameInstance* AsGameInstance = Cast<UGameInstance>(WorldContextObject))
    {
        return const_cast<UGameInstance*>(AsGameInstance);
    }
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetGameInstance() : nullptr;
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
    // The game mode exists only on the authority, so a network client gets null here.
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetAuthGameMode() : nullptr;
}

AGameStateBase* UGameplayStatics::GetGameState(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetGameState() : nullptr;
}

// ---- Players ------------------------------------------------------------------------------------------

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
    const UWorld* World = WorldOf(WorldContextObject);
    if (!World || PlayerIndex < 0)
    {
        return nullptr;
    }
    // Counts live controllers only, so stale weak entries do not use up an index. With entries A,
    // a dead one and B, index 1 returns B. The same index can therefore mean another player after
    // a controller is gone.
    int32 Index = 0;
    for (const TWeakObjectPtr<APlayerController>& Weak : World->GetPlayerControllers())
    {
        APlayerController* Controller = Weak.Get();
        if (!Controller)
        {
            continue;
        }
        if (Index == PlayerIndex)
        {
            return Controller;
        }
        ++Index;
    }
    return nullptr;
}

// Looks up by the local player's controller id, not by position in the list as GetPlayerController
// does.
APlayerController* UGameplayStatics::GetPlayerControllerFromID(const UObject* WorldContextObject,
                                                               int32 ControllerID)
{
    const UWorld* World = WorldOf(WorldContextObject);
    if (!World)
    {
        return nullptr;
    }
    for (const TWeakObjectPtr<APlayerController>& Weak : World->GetPlayerControllers())
    {
        APlayerController* Controller = Weak.Get();
        // Controllers without a local player have the id INDEX_NONE, so passing INDEX_NONE finds
        // the first of those.
        if (Controller && GetPlayerControllerID(Controller) == ControllerID)
        {
            return Controller;
        }
    }
    return nullptr;
}

// INDEX_NONE covers both a null controller and one that has no local player, such as a remote
// player's on a server.
int32 UGameplayStatics::GetPlayerControllerID(APlayerController* Player)
{
    const ULocalPlayer* LocalPlayer = Player ? Player->GetLocalPlayer() : nullptr;
    return LocalPlayer ? LocalPlayer->GetControllerId() : INDEX_NONE;
}

// Null can mean that there is no such player or that the player currently possesses no pawn.
APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
    const APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
    return Controller ? Controller->GetPawn() : nullptr;
}

// Also null when the player's pawn exists but is not a character.
ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
    return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

APlayerCameraManager* UGameplayStatics::GetPlayerCameraManager(const UObject* WorldContextObject,
                                                               int32 PlayerIndex)
{
    const APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
    return Controller ? Controller->PlayerCameraManager : nullptr;
}

int32 UGameplayStatics::GetNumPlayerControllers(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetNumPlayerControllers() : 0;
}

// ---- Pause and time -------------------------------------------------------------------------------------

bool UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
    // Pausing goes through the first local player's controller, which may refuse. Without such a
    // controller, as on a dedicated server, the call returns false and nothing is paused.
    const UGameInstance* GameInstance = GetGameInstance(WorldContextObject);
    APlayerController* Controller = GameInstance ? GameInstance->GetFirstLocalPlayerController() : nullptr;
    return Controller && Controller->SetPause(bPaused);
}

// Reads the world's state, so it also reports a pause that did not come from SetGamePaused.
bool UGameplayStatics::IsGamePaused(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World && World->IsPaused();
}

void UGameplayStatics::SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation)
{
    const UWorld* World = WorldOf(WorldContextObject);
    AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
    if (!Settings)
    {
        return;
    }
    // The world settings return the value they actually kept. Any difference from the request
    // means it was limited, and only then is the warning logged.
    const float Kept = Settings->SetTimeDilation(TimeDilation);
    if (Kept != TimeDilation)
    {
        UE_LOG(LogBlueprintUserMessages, Warning,
               TEXT("Time Dilation must be between %f and %f.  Clamped value to that range."),
               Settings->MinGlobalTimeDilation, Settings->MaxGlobalTimeDilation);
    }
}

float UGameplayStatics::GetGlobalTimeDilation(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    const AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
    // Falls back to 1, normal speed, so that callers may multiply or divide by the result without
    // a world.
    return Settings ? Settings->TimeDilation : 1.0f;
}

// Zero stands for a missing world here and in the other clock functions, so it cannot be told
// apart from a world that has just started.
double UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetTimeSeconds() : 0.0;
}

double UGameplayStatics::GetUnpausedTimeSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetUnpausedTimeSeconds() : 0.0;
}

double UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetRealTimeSeconds() : 0.0;
}

double UGameplayStatics::GetAudioTimeSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetAudioTimeSeconds() : 0.0;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetDeltaSeconds() : 0.0f;
}

// A fixed string, not a run-time query.
FString UGameplayStatics::GetPlatformName()
{
    return TEXT("Linux");
}

// ---- Levels ---------------------------------------------------------------------------------------------

void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute,
                                 FString Options)
{
    // Only hands a travel request to the engine; a missing world or engine drops it silently.
    UWorld* World = WorldOf(WorldContextObject);
    if (!World || !GEngine)
    {
        return;
    }
    FString Command = LevelName.ToString();
    if (!Options.IsEmpty())
    {
        // Options may come with or without the leading question mark: Arena with either listen or
        // ?listen gives Arena?listen. Empty options add nothing, not even the mark.
        Command += Options.StartsWith("?") ? Options : FString(TEXT("?")) + Options;
    }
    GEngine->SetClientTravel(World, *Command, bAbsolute ? TRAVEL_Absolute : TRAVEL_Relative);
}

void UGameplayStatics::OpenLevelBySoftObjectPtr(const UObject* WorldContextObject,
                                                const TSoftObjectPtr<UWorld>& Level, bool bAbsolute,
                                                FString Options)
{
    // Only the package name is needed for travel. An unset pointer has none, and the call then
    // does nothing.
    const FString PackageName = Level.ToSoftObjectPath().GetLongPackageName();
    if (PackageName.IsEmpty())
    {
        return;
    }
    OpenLevel(WorldContextObject, FName(*PackageName), bAbsolute, Options);
}

FString UGameplayStatics::GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString)
{
    (void)bRemovePrefixString;
    const UWorld* World = WorldOf(WorldContextObject);
    // Returns the world's map name as it is; bRemovePrefixString makes no difference.
    return World ? World->GetMapName() : FString();
}

void UGameplayStatics::GetKeyValue(const FString& Pair, FString& Key, FString& Value)
{
    // Splits at the first equals sign, so Map=A=B gives the key Map and the value A=B. Text
    // without the sign becomes a key with an empty value, which is how flags such as listen are
    // represented.
    if (!Pair.Split(TEXT("="), &Key, &Value))
    {
        Key = Pair;
        Value.Reset();
    }
}

// Returns the value of the first matching key, ignoring case. A flag without a value and a missing
// key both give an empty string; HasOption tells them apart.
FString UGameplayStatics::ParseOption(FString Options, const FString& Key)
{
    TArray<FString> Parts;
    // Empty pieces are dropped, so the leading question mark does not produce an option with an
    // empty key.
    Options.ParseIntoArray(Parts, "?", true);
    for (const FString& Part : Parts)
    {
        FString PairKey;
        FString PairValue;
        GetKeyValue(Part, PairKey, PairValue);
        if (PairKey.Equals(Key, ESearchCase::IgnoreCase))
        {
            return PairValue;
        }
    }
    return FString();
}

// Matches keys exactly as ParseOption does but ignores the value: ?listen?Bots=4 has both listen
// and Bots.
bool UGameplayStatics::HasOption(FString Options, const FString& InKey)
{
    TArray<FString> Parts;
    Options.ParseIntoArray(Parts, "?", true);
    for (const FString& Part : Parts)
    {
        FString PairKey;
        FString PairValue;
        GetKeyValue(Part, PairKey, PairValue);
        if (PairKey.Equals(InKey, ESearchCase::IgnoreCase))
        {
            return true;
        }
    }
    return false;
}

int32 UGameplayStatics::GetIntOption(const FString& Options, const FString& Key, int32 DefaultValue)
{
    const FString Value = ParseOption(Options, Key);
    int32 Parsed = DefaultValue;
    // Falls back to the default for a missing key, an empty value or text that does not parse.
    // With ?Bots=4 the key Bots gives 4; with ?Bots= it gives DefaultValue.
    return !Value.IsEmpty() && LexTryParseString(Parsed, *Value) ? Parsed : DefaultValue;
}

// Returns at once; LatentInfo's target is called back when the level has loaded, failed to load or
// could not be found.
void UGameplayStatics::LoadStreamLevel(const UObject* WorldContextObject, FName LevelName,
                                       bool bMakeVisibleAfterLoad, bool bShouldBlockOnLoad,
                                       FLatentActionInfo LatentInfo)
{
    StartStreamLevelAction(WorldContextObject, StreamingSearchName(LevelName), true, bMakeVisibleAfterLoad,
                           bShouldBlockOnLoad, LatentInfo);
}

void UGameplayStatics::LoadStreamLevelBySoftObjectPtr(const UObject* WorldContextObject,
                                                      const TSoftObjectPtr<UWorld>& Level,
                                                      bool bMakeVisibleAfterLoad, bool bShouldBlockOnLoad,
                                                      FLatentActionInfo LatentInfo)
{
    // The soft pointer already yields a full package name, so it skips the conversion that plain
    // level names go through.
    StartStreamLevelAction(WorldContextObject, Level.ToSoftObjectPath().GetLongPackageName(), true,
                           bMakeVisibleAfterLoad, bShouldBlockOnLoad, LatentInfo);
}

// The blocking flag follows LatentInfo here, unlike in LoadStreamLevel, where it comes before.
void UGameplayStatics::UnloadStreamLevel(const UObject* WorldContextObject, FName LevelName,
                                         FLatentActionInfo LatentInfo, bool bShouldBlockOnUnload)
{
    // The second false is bMakeVisibleAfterLoad, which has no meaning for an unload.
    StartStreamLevelAction(WorldContextObject, StreamingSearchName(LevelName), false, false,
                           bShouldBlockOnUnload, LatentInfo);
}

void UGameplayStatics::UnloadStreamLevelBySoftObjectPtr(const UObject* WorldContextObject,
                                                        const TSoftObjectPtr<UWorld>& Level,
                                                        FLatentActionInfo LatentInfo,
                                                        bool bShouldBlockOnUnload)
{
    StartStreamLevelAction(WorldContextObject, Level.ToSoftObjectPath().GetLongPackageName(), false, false,
                           bShouldBlockOnUnload, LatentInfo);
}

ULevelStreaming* UGameplayStatics::GetStreamingLevel(const UObject* WorldContextObject, FName PackageName)
{
    const UWorld* World = WorldOf(WorldContextObject);
    // Converts the name the same way as LoadStreamLevel, so both find the same streaming level.
    return World ? World->FindStreamingLevel(StreamingSearchName(PackageName)) : nullptr;
}

void UGameplayStatics::FlushLevelStreaming(const UObject* WorldContextObject)
{
    if (UWorld* World = WorldOf(WorldContextObject))
    {
        World->FlushLevelStreaming(EFlushLevelStreamingType::Full);
    }
}

// ---- Actors ---------------------------------------------------------------------------------------------

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
                                           TArray<AActor*>& OutActors)
{
    // Cleared before any check, so a failed call leaves an empty array rather than the caller's
    // old contents.
    OutActors.Reset();
    const UWorld* World = WorldOf(WorldContextObject);
    if (!World || !ActorClass)
    {
        return;
    }
    // Walks every actor in the world on each call, so the cost grows with the world and not with
    // the number of matches.
    TArray<AActor*> All;
    World->GetAllActors(All);
    for (AActor* Actor : All)
    {
        // Subclasses match as well as the class itself.
        if (Actor->IsA(ActorClass))
        {
            OutActors.Add(Actor);
        }
    }
}

void UGameplayStatics::GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag,
                                           TArray<AActor*>& OutActors)
{
    OutActors.Reset();
    const UWorld* World = WorldOf(WorldContextObject);
    // A None tag gives an empty result rather than a search for untagged actors.
    if (!World || Tag.IsNone())
    {
        return;
    }
    TArray<AActor*> All;
    World->GetAllActors(All);
    for (AActor* Actor : All)
    {
        if (Actor->ActorHasTag(Tag))
        {
            OutActors.Add(Actor);
        }
    }
}

void UGameplayStatics::GetAllActorsOfClassWithTag(const UObject* WorldContextObject,
                                                  TSubclassOf<AActor> ActorClass, FName Tag,
                                                  TArray<AActor*>& OutActors)
{
    GetAllActorsOfClass(WorldContextObject, ActorClass, OutActors);
    // Runs backwards because RemoveAt shifts later elements down: removing index 1 of three moves
    // the last one to index 1, which has already been checked. The order of the remaining actors
    // is kept.
    for (int32 Index = OutActors.Num() - 1; Index >= 0; --Index)
    {
        if (!OutActors[Index]->ActorHasTag(Tag))
        {
            OutActors.RemoveAt(Index);
        }
    }
}

void UGameplayStatics::GetAllActorsWithInterface(const UObject* WorldContextObject,
                                                 TSubclassOf<UInterface> Interface,
                                                 TArray<AActor*>& OutActors)
{
    OutActors.Reset();
    const UWorld* World = WorldOf(WorldContextObject);
    if (!World || !Interface)
    {
        return;
    }
    TArray<AActor*> All;
    World->GetAllActors(All);
    for (AActor* Actor : All)
    {
        // Asks the class rather than the instance.
        if (Actor->GetClass()->ImplementsInterface(Interface))
        {
            OutActors.Add(Actor);
        }
    }
}

// Returns the first match in the world's own actor order, which is not a meaningful choice when
// several exist. It stops there, but the full actor list has been gathered by then.
AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass)
{
    const UWorld* World = WorldOf(WorldContextObject);
    if (!World || !ActorClass)
    {
        return nullptr;
    }
    TArray<AActor*> All;
    World->GetAllActors(All);
    for (AActor* Actor : All)
    {
        if (Actor->IsA(ActorClass))
        {
            return Actor;
        }
    }
    return nullptr;
}

FVector UGameplayStatics::GetActorArrayAverageLocation(const TArray<AActor*>& Actors)
{
    FVector Sum = FVector::ZeroVector;
    int32 Count = 0;
    for (const AActor* Actor : Actors)
    {
        // Null entries are left out of both sum and count: (0,0,0), null and (10,0,0) average to
        // (5,0,0).
        if (Actor)
        {
            Sum += Actor->GetActorLocation();
            ++Count;
        }
    }
    // An array without usable actors gives the origin, which also avoids dividing by zero.
    return Count > 0 ? Sum / static_cast<double>(Count) : FVector::ZeroVector;
}

// ---- Spawning -------------------------------------------------------------------------------------------

UObject* UGameplayStatics::SpawnObject(TSubclassOf<UObject> ObjectClass, UObject* Outer)
{
    // An outer is required because it becomes the new object's owner in the object hierarchy.
    if (!ObjectClass || !Outer)
    {
        return nullptr;
    }
    // Actors have to be spawned into a world, which plain object construction does not do, so
    // actor classes are turned away with a warning.
    if (ObjectClass->IsChildOf(AActor::StaticClass()))
    {
        UE_LOG(LogBlueprintUserMessages, Warning, TEXT("SpawnObject: use SpawnActor for the actor class %s"),
               *ObjectClass->GetName());
        return nullptr;
    }
    return NewObject<UObject>(Outer, ObjectClass.Get());
}

// First half of a two-step spawn. The caller sets properties on the returned actor and must then
// pass it to FinishSpawningActor, since construction is not complete until that call.
AActor* UGameplayStatics::BeginDeferredActorSpawnFromClass(
    const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& SpawnTransform,
    ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* Owner,
    ESpawnActorScaleMethod TransformScaleMethod)
{
    UWorld* World = WorldOf(WorldContextObject);
    if (!World || !ActorClass)
    {
        return nullptr;
    }
    return World->SpawnActorDeferred<AActor>(ActorClass, SpawnTransform, Owner, nullptr,
                                             CollisionHandlingOverride, TransformScaleMethod);
}

AActor* UGameplayStatics::FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform,
                                              ESpawnActorScaleMethod TransformScaleMethod)
{
    (void)TransformScaleMethod;
    if (!Actor)
    {
        return nullptr;
    }
    // TransformScaleMethod is not passed on; the transform alone goes to FinishSpawning.
    Actor->FinishSpawning(SpawnTransform);
    // Finishing runs construction and possibly begin-play code that may destroy the actor, so its
    // validity is checked again before it is returned.
    return IsValid(Actor) ? Actor : nullptr;
}

// UGameplayStatics: the static helpers game code calls with a world context object (any object
// whose GetWorld answers): players, game mode and state, pause and time dilation, level travel
// and streaming, actor queries, spawning, and the save-game slots.
//
// Rules a caller must know:
// - Every function takes the world from WorldContextObject; a null or world-less context makes
//   the call do nothing and return null/false/empty.
// - OpenLevel only records the travel: it happens at the start of the next frame.
// - LoadStreamLevel / UnloadStreamLevel are latent: the action (keyed by the latent info's
//   callback target and UUID; a second call with the same pair updates the running one)
//   completes on the first frame the level reached the asked state.
// - The save-game functions live in GameplayStaticsSaveGame.cpp; slot names from outside are
//   validated there before they become paths.
// - The sound functions live in GameplayStaticsAudio.cpp: sounds that are not attached belong
//   to the world's settings actor and end with the world.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

class USaveGame;
class UWorld;
class UGameInstance;
class AActor;
class APawn;
class ACharacter;
class APlayerController;
class APlayerCameraManager;
class AGameModeBase;
class AGameStateBase;
class ULevelStreaming;
class UInterface;
class UAudioComponent;
class USceneComponent;
class USoundAttenuation;
class USoundBase;
class USoundClass;
class USoundConcurrency;
class USoundMix;
struct FLatentActionInfo;

DECLARE_DELEGATE_ThreeParams(FAsyncSaveGameToSlotDelegate, const FString& /*SlotName*/,
                             const int32 /*UserIndex*/, bool /*bSuccess*/);
DECLARE_DELEGATE_ThreeParams(FAsyncLoadGameFromSlotDelegate, const FString&, const int32, USaveGame*);

class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameplayStatics, UBlueprintFunctionLibrary)
public:
    // ---- Game instance, mode, state -----------------------------------------------------------
    static UGameInstance* GetGameInstance(const UObject* WorldContextObject);
    static AGameModeBase* GetGameMode(const UObject* WorldContextObject);
    static AGameStateBase* GetGameState(const UObject* WorldContextObject);

    // ---- Players ------------------------------------------------------------------------------
    // The PlayerIndex-th player controller of the world, in the order they joined.
    static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
    static APlayerController* GetPlayerControllerFromID(const UObject* WorldContextObject,
                                                        int32 ControllerID);
    static int32 GetPlayerControllerID(APlayerController* Player);
    static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
    static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
    static APlayerCameraManager* GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex);
    static int32 GetNumPlayerControllers(const UObject* WorldContextObject);

    // ---- Pause and time -----------------------------------------------------------------------
    // Pauses or resumes through the first local player controller; false when there is none or
    // the request was refused.
    static bool SetGamePaused(const UObject* WorldContextObject, bool bPaused);
    static bool IsGamePaused(const UObject* WorldContextObject);
    // Clamped to the world settings' limits (logged when clamped).
    static void SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation);
    static float GetGlobalTimeDilation(const UObject* WorldContextObject);
    static double GetTimeSeconds(const UObject* WorldContextObject);
    static double GetUnpausedTimeSeconds(const UObject* WorldContextObject);
    static double GetRealTimeSeconds(const UObject* WorldContextObject);
    static double GetAudioTimeSeconds(const UObject* WorldContextObject);
    static float GetWorldDeltaSeconds(const UObject* WorldContextObject);
    static FString GetPlatformName();

    // ---- Levels -------------------------------------------------------------------------------
    // Travels to LevelName (a package name "/Game/Maps/Foo" or a map name "Foo") at the next frame;
    // Options ("A=1?B") are recorded in the new world's URL.
    static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true,
                          FString Options = FString());
    static void OpenLevelBySoftObjectPtr(const UObject* WorldContextObject,
                                         const TSoftObjectPtr<UWorld>& Level, bool bAbsolute = true,
                                         FString Options = FString());
    static FString GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString = true);
    // "?Key=Value" parsing of an options string.
    static FString ParseOption(FString Options, const FString& Key);
    static bool HasOption(FString Options, const FString& InKey);
    static int32 GetIntOption(const FString& Options, const FString& Key, int32 DefaultValue);
    static void GetKeyValue(const FString& Pair, FString& Key, FString& Value);

    static void LoadStreamLevel(const UObject* WorldContextObject, FName LevelName,
                                bool bMakeVisibleAfterLoad, bool bShouldBlockOnLoad,
                                FLatentActionInfo LatentInfo);
    static void LoadStreamLevelBySoftObjectPtr(const UObject* WorldContextObject,
                                               const TSoftObjectPtr<UWorld>& Level,
                                               bool bMakeVisibleAfterLoad, bool bShouldBlockOnLoad,
                                               FLatentActionInfo LatentInfo);
    static void UnloadStreamLevel(const UObject* WorldContextObject, FName LevelName,
                                  FLatentActionInfo LatentInfo, bool bShouldBlockOnUnload);
    static void UnloadStreamLevelBySoftObjectPtr(const UObject* WorldContextObject,
                                                 const TSoftObjectPtr<UWorld>& Level,
                                                 FLatentActionInfo LatentInfo, bool bShouldBlockOnUnload);
    // The streaming level whose package name ends with PackageName ("Foo_Sub" or the full name).
    static ULevelStreaming* GetStreamingLevel(const UObject* WorldContextObject, FName PackageName);
    static void FlushLevelStreaming(const UObject* WorldContextObject);

    // ---- Actors -------------------------------------------------------------------------------
    static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
                                    TArray<AActor*>& OutActors);
    static void GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors);
    static void GetAllActorsOfClassWithTag(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
                                           FName Tag, TArray<AActor*>& OutActors);
    static void GetAllActorsWithInterface(const UObject* WorldContextObject,
                                          TSubclassOf<UInterface> Interface, TArray<AActor*>& OutActors);
    static AActor* GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass);
    static FVector GetActorArrayAverageLocation(const TArray<AActor*>& Actors);

    // ---- Spawning -----------------------------------------------------------------------------
    static UObject* SpawnObject(TSubclassOf<UObject> ObjectClass, UObject* Outer);
    static AActor* BeginDeferredActorSpawnFromClass(
        const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& SpawnTransform,
        ESpawnActorCollisionHandlingMethod CollisionHandlingOverride =
            ESpawnActorCollisionHandlingMethod::Undefined,
        AActor* Owner = nullptr,
        ESpawnActorScaleMethod TransformScaleMethod = ESpawnActorScaleMethod::MultiplyWithRoot);
    static AActor* FinishSpawningActor(
        AActor* Actor, const FTransform& SpawnTransform,
        ESpawnActorScaleMethod TransformScaleMethod = ESpawnActorScaleMethod::MultiplyWithRoot);
    static UClass* GetObjectClass(const UObject* Object) { return Object ? Object->GetClass() : nullptr; }

    // ---- Save games ------------------------------------------------------------------------
    static USaveGame* CreateSaveGameObject(TSubclassOf<USaveGame> SaveGameClass);
    static bool SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex);
    static void
    AsyncSaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex,
                        FAsyncSaveGameToSlotDelegate SavedDelegate = FAsyncSaveGameToSlotDelegate());
    static USaveGame* LoadGameFromSlot(const FString& SlotName, const int32 UserIndex);
    static void AsyncLoadGameFromSlot(const FString& SlotName, const int32 UserIndex,
                                      FAsyncLoadGameFromSlotDelegate LoadedDelegate);
    static bool DoesSaveGameExist(const FString& SlotName, const int32 UserIndex);
    static bool DeleteGameInSlot(const FString& SlotName, const int32 UserIndex);
    static bool SaveGameToMemory(USaveGame* SaveGameObject, TArray<uint8>& OutSaveData);
    static USaveGame* LoadGameFromMemory(const TArray<uint8>& InSaveData);

    // ---- Sound --------------------------------------------------------------------------------
    // The returned component plays at once; null without a world or a sound.
    static UAudioComponent* SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound,
                                         float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f,
                                         float StartTime = 0.0f,
                                         USoundConcurrency* ConcurrencySettings = nullptr,
                                         bool bPersistAcrossLevelTransition = false,
                                         bool bAutoDestroy = true);
    static void PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound,
                            float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f,
                            float StartTime = 0.0f, USoundConcurrency* ConcurrencySettings = nullptr,
                            const AActor* OwningActor = nullptr, bool bIsUISound = true);
    static UAudioComponent* SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
                                                 FVector Location, FRotator Rotation = FRotator::ZeroRotator,
                                                 float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f,
                                                 float StartTime = 0.0f,
                                                 USoundAttenuation* AttenuationSettings = nullptr,
                                                 USoundConcurrency* ConcurrencySettings = nullptr,
                                                 bool bAutoDestroy = true);
    static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
                                    FRotator Rotation = FRotator::ZeroRotator, float VolumeMultiplier = 1.0f,
                                    float PitchMultiplier = 1.0f, float StartTime = 0.0f,
                                    USoundAttenuation* AttenuationSettings = nullptr,
                                    USoundConcurrency* ConcurrencySettings = nullptr);
    // LocationType is an EAttachLocation::Type.
    static UAudioComponent*
    SpawnSoundAttached(USoundBase* Sound, USceneComponent* AttachToComponent,
                       FName AttachPointName = NAME_None, FVector Location = FVector::ZeroVector,
                       FRotator Rotation = FRotator::ZeroRotator, uint8 LocationType = 0,
                       bool bStopWhenAttachedToDestroyed = false, float VolumeMultiplier = 1.0f,
                       float PitchMultiplier = 1.0f, float StartTime = 0.0f,
                       USoundAttenuation* AttenuationSettings = nullptr,
                       USoundConcurrency* ConcurrencySettings = nullptr, bool bAutoDestroy = true);
    static void PushSoundMixModifier(const UObject* WorldContextObject, USoundMix* InSoundMixModifier);
    static void PopSoundMixModifier(const UObject* WorldContextObject, USoundMix* InSoundMixModifier);
    static void ClearSoundMixModifiers(const UObject* WorldContextObject);
    static void SetBaseSoundMix(const UObject* WorldContextObject, USoundMix* InSoundMix);
    static void SetSoundMixClassOverride(const UObject* WorldContextObject, USoundMix* InSoundMixModifier,
                                         USoundClass* InSoundClass, float Volume = 1.0f, float Pitch = 1.0f,
                                         float FadeInTime = 1.0f, bool bApplyToChildren = true);
    static void ClearSoundMixClassOverride(const UObject* WorldContextObject, USoundMix* InSoundMixModifier,
                                           USoundClass* InSoundClass, float FadeOutTime = 1.0f);
};

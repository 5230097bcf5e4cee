// ALevelScriptActorBase: the level script of every playable map. Its four components give every
// map the same sub-level behaviour: one streaming queue, saved-or-default sub-levels at start,
// linked sub-levels reloaded on respawn, and the map's played time and analytics events.
//
// Rules a caller must know:
// - Every streaming request for the map's sub-levels goes through OnLoadLevel or OnLoadLevels,
//   so that all of them share the one queue; a null player makes both do nothing.
// - OnLoadSuccessDelegate is broadcast every time the queue runs empty,
//   OnLoadDefaultLevelSuccessDelegate only the first time in this map.
// - While bEnableSaveAndLoadLevelSaveData is set every accepted request is recorded in the game
//   instance's level record (SetLevelLoadState).
// - Game thread only; it never ticks.
#pragma once

#include "CoreMinimal.h"
#include "Engine/LevelScriptActor.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ScriptDelegates.h"

class ACharacterPlayerBase;
class ALoadingSharedObjectPool;
class ULevelAnalyticsComponent;
class ULevelRespawnReloadComponent;
class ULevelStreamingQueueComponent;
class ULevelStreamingSaveComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnLoadSuccess);

class PRODUCTION_API ALevelScriptActorBase : public ALevelScriptActor
{
    DECLARE_CLASS(ALevelScriptActorBase, ALevelScriptActor)
public:
    ALevelScriptActorBase();
    explicit ALevelScriptActorBase(const FObjectInitializer& ObjectInitializer);

    // ---- Streaming ----------------------------------------------------------------------------
    void OnLoadLevel(const TSoftObjectPtr<UWorld>& LevelToLoadSoftPtr, ELevelLoadOperation LoadOperation,
                     ACharacterPlayerBase* Player, bool bIsDisableInput, float DelayLoadUnload,
                     bool bCollectGarbage);
    // Virtual so that a test script can record the lists it is given.
    virtual void OnLoadLevels(const TArray<FLevelToLoad>& LevelToLoads, ACharacterPlayerBase* Player,
                              bool bIsDisableInput);
    bool IsLoading() const;

    // ---- Accessors ----------------------------------------------------------------------------
    ALoadingSharedObjectPool* GetLoadingSharedObjectPool() const { return LoadingSharedObjectPool; }
    TArray<TSoftObjectPtr<UWorld>> GetDefaultCutsceneLoadLevels() const { return DefaultCutsceneLoadLevels; }
    // The map's identifier in analytics events.
    const FString& GetAnalyticsLevelId() const;
    ULevelStreamingQueueComponent* GetStreamingQueueComponent() const { return StreamingQueueComponent; }
    ULevelStreamingSaveComponent* GetStreamingSaveComponent() const { return StreamingSaveComponent; }
    ULevelRespawnReloadComponent* GetRespawnReloadComponent() const { return RespawnReloadComponent; }
    ULevelAnalyticsComponent* GetLevelAnalyticsComponent() const { return LevelAnalyticsComponent; }

    // ---- Analytics ----------------------------------------------------------------------------
    int32 GetTotalPlayedTimeOfThisLevel(bool bIncludeLastPlayedTime, bool bIncludeCutsceneTime,
                                        bool bUpdatePlayedTime);
    void SendLevelProgressAnalytics(bool bUseGivenTime, float GivenTime);

    // ---- Stage run (content implements them; no native behaviour) -----------------------------
    void OnArrivedAtHub(const StageRunHubArrivalInfo& Info);
    void OnStagePicked(FGameplayTag StageId);

    // ---- Lifecycle ----------------------------------------------------------------------------
    void PostInitializeComponents() override;
    void BeginPlay() override;

    // ---- Events and settings ------------------------------------------------------------------
    FOnLoadSuccess OnLoadSuccessDelegate;
    FOnLoadSuccess OnLoadDefaultLevelSuccessDelegate;

    ULevelStreamingQueueComponent* StreamingQueueComponent = nullptr;
    ULevelStreamingSaveComponent* StreamingSaveComponent = nullptr;
    ULevelRespawnReloadComponent* RespawnReloadComponent = nullptr;
    ULevelAnalyticsComponent* LevelAnalyticsComponent = nullptr;

    // The map's shared object pool; at begin play the first one placed in the map when unset.
    ALoadingSharedObjectPool* LoadingSharedObjectPool = nullptr;
    bool bInitialDisableInput = true;
    // Delay of each default sub-level request, seconds (a float despite its name).
    float bInitialDelayLoadUnloadTime = 0.01f;
    bool bEnableSaveAndLoadLevelSaveData = true;
    FString AnalyticsLevelID;
    bool bEnableSendingActionEvent = true;
    TArray<TSoftObjectPtr<UWorld>> DefaultLoadLevels;
    TArray<FLevelsToReloadWhenPlayerRespawn> LevelsToReloadWhenPlayerRespawn;
    TArray<TSoftObjectPtr<UWorld>> DefaultCutsceneLoadLevels;
    bool bDefaultLevelsNotified = false;

private:
    void CreateComponents();
    void CopySettingsToComponents();
    void BindComponentEvents();
    void HandleLevelEnqueued(const FLevelToLoad& Entry, ACharacterPlayerBase* Player, bool bDisableInput);
    void HandleQueueDrained();
    void HandleLevelsRequested(bool bLoadedDefaults);

    bool bComponentEventsBound = false;
};

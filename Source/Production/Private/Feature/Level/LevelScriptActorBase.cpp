/*
 * Ties together the components that stream levels, save their state, reload them on respawn and
 * report analytics, and gives Blueprint and C++ one place to request levels. Settings edited on
 * this actor are copied into the components, which don't read them from here. Requests enter the
 * queue component, whose events come back to the handlers below and are passed on to the other
 * components. Settings and bindings are put in place in PostInitializeComponents, and BeginPlay
 * starts the save component last.
 */
#include "Feature/Level/LevelScriptActorBase.h"

#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "EngineUtils.h"
#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Level/LevelAnalyticsComponent.h"
#include "Feature/Level/LevelRespawnReloadComponent.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Level/LevelStreamingSaveComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ALevelScriptActorBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    REFLECT_PROPERTY(Class, OnLoadSuccessDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnLoadDefaultLevelSuccessDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, StreamingQueueComponent, Component);
    REFLECT_PROPERTY(Class, StreamingSaveComponent, Component);
    REFLECT_PROPERTY(Class, RespawnReloadComponent, Component);
    REFLECT_PROPERTY(Class, LevelAnalyticsComponent, Component);
    REFLECT_PROPERTY(Class, LoadingSharedObjectPool, Edit);
    REFLECT_PROPERTY(Class, bInitialDisableInput, Edit);
    REFLECT_PROPERTY(Class, bInitialDelayLoadUnloadTime, Edit);
    REFLECT_PROPERTY(Class, bEnableSaveAndLoadLevelSaveData, Edit);
    REFLECT_PROPERTY(Class, AnalyticsLevelID, Edit);
    REFLECT_PROPERTY(Class, bEnableSendingActionEvent, Edit);
    REFLECT_PROPERTY(Class, DefaultLoadLevels, Edit);
    REFLECT_PROPERTY(Class, LevelsToReloadWhenPlayerRespawn, Edit);
    REFLECT_PROPERTY(Class, DefaultCutsceneLoadLevels, Edit);
    REFLECT_FUNCTION(Class, OnLoadLevel,
                     {"LevelToLoadSoftPtr", "LoadOperation", "Player", "bIsDisableInput", "DelayLoadUnload",
                      "bCollectGarbage"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnLoadLevels, {"LevelToLoads", "Player", "bIsDisableInput"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsLoading, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnStagePicked, {"StageId"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnArrivedAtHub, {"Info"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, GetLoadingSharedObjectPool, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDefaultCutsceneLoadLevels, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTotalPlayedTimeOfThisLevel,
                     {"bIncludeLastPlayedTime", "bIncludeCutsceneTime", "bUpdatePlayedTime"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SendLevelProgressAnalytics, {"bUseGivenTime", "GivenTime"},
                     FUNC_BlueprintCallable);
}

ALevelScriptActorBase::ALevelScriptActorBase()
{
    CreateComponents();
}

ALevelScriptActorBase::ALevelScriptActorBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    CreateComponents();
}

// Called from both constructors, as CreateDefaultSubobject works only during construction. The
// subobject names identify the components in saved maps and Blueprints, so renaming one loses the
// values stored under the old name.
void ALevelScriptActorBase::CreateComponents()
{
    PrimaryActorTick.bCanEverTick = false;
    StreamingQueueComponent =
        CreateDefaultSubobject<ULevelStreamingQueueComponent>(TEXT("StreamingQueueComponent"));
    StreamingSaveComponent =
        CreateDefaultSubobject<ULevelStreamingSaveComponent>(TEXT("StreamingSaveComponent"));
    RespawnReloadComponent =
        CreateDefaultSubobject<ULevelRespawnReloadComponent>(TEXT("RespawnReloadComponent"));
    LevelAnalyticsComponent =
        CreateDefaultSubobject<ULevelAnalyticsComponent>(TEXT("LevelAnalyticsComponent"));
}

// Runs twice, in PostInitializeComponents and again in BeginPlay, so values changed on the actor
// in between still arrive. The second pass also overwrites anything written to these component
// fields meanwhile. Changes made to the actor after BeginPlay don't reach the components.
void ALevelScriptActorBase::CopySettingsToComponents()
{
    if (StreamingSaveComponent)
    {
        StreamingSaveComponent->Queue = StreamingQueueComponent;
        StreamingSaveComponent->DefaultLevels = DefaultLoadLevels;
        StreamingSaveComponent->bDisableInput = bInitialDisableInput;
        StreamingSaveComponent->DefaultLevelDelay = bInitialDelayLoadUnloadTime;
        StreamingSaveComponent->bEnableSaveAndLoad = bEnableSaveAndLoadLevelSaveData;
    }
    if (RespawnReloadComponent)
    {
        // Until this is set, the reload component ignores queued levels and respawns alike.
        RespawnReloadComponent->Queue = StreamingQueueComponent;
        RespawnReloadComponent->LevelsToReloadByOwner = LevelsToReloadWhenPlayerRespawn;
    }
    if (LevelAnalyticsComponent)
    {
        LevelAnalyticsComponent->AnalyticsLevelId = AnalyticsLevelID;
        LevelAnalyticsComponent->bSendActionEvents = bEnableSendingActionEvent;
    }
}

void ALevelScriptActorBase::BindComponentEvents()
{
    // AddUObject doesn't filter duplicates, so a second pass would make every handler run twice
    // per event. The flag is set only once the queue and save components both exist.
    if (bComponentEventsBound || !StreamingQueueComponent || !StreamingSaveComponent)
    {
        return;
    }
    bComponentEventsBound = true;
    StreamingQueueComponent->OnLevelEnqueued.AddUObject(this, &ALevelScriptActorBase::HandleLevelEnqueued);
    StreamingQueueComponent->OnQueueDrained.AddUObject(this, &ALevelScriptActorBase::HandleQueueDrained);
    if (LevelAnalyticsComponent)
    {
        // Bound straight to the analytics component, since this actor has nothing to add when a
        // level has been processed.
        StreamingQueueComponent->OnLevelProcessed.AddUObject(LevelAnalyticsComponent,
                                                             &ULevelAnalyticsComponent::HandleLevelProcessed);
    }
    StreamingSaveComponent->OnLevelsRequested.AddUObject(this, &ALevelScriptActorBase::HandleLevelsRequested);
}

void ALevelScriptActorBase::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    CopySettingsToComponents();
    // Bound before BeginPlay, so that no event raised by StreamingSaveComponent->Start() is
    // missed.
    BindComponentEvents();
}

void ALevelScriptActorBase::BeginPlay()
{
    Super::BeginPlay();
    if (!LoadingSharedObjectPool)
    {
        // A map whose script names no shared pool draws from the one placed in it.
        for (TActorIterator<ALoadingSharedObjectPool> It(GetWorld()); It; ++It)
        {
            // The first pool the iterator yields is taken. With several pools in the map, which
            // one that is shouldn't be relied on; set the property instead.
            LoadingSharedObjectPool = *It;
            break;
        }
    }
    CopySettingsToComponents();
    // The flag is static and therefore shared by the whole process: the level script that began
    // play last decides it, and one without an analytics component turns it off.
    UGameAnalyticsSubsystem::bActionEventsEnabled =
        LevelAnalyticsComponent && LevelAnalyticsComponent->bSendActionEvents;
    const UWorld* World = GetWorld();
    const IProductionGameInstance* GameInstance =
        World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
    const UMainSaveGame* Save = GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
    // Carries earlier play time over only from a save that has already been played. For a new
    // save, or with none, AccumulatedPlayedTime is left as it was.
    if (Save && !Save->IsNewGameSave() && LevelAnalyticsComponent)
    {
        LevelAnalyticsComponent->AccumulatedPlayedTime = Save->GetPlayedTime();
    }
    if (StreamingSaveComponent)
    {
        // Comes last, so that the settings, the pool and the carried time above are ready before
        // the save component begins its work.
        StreamingSaveComponent->Start();
    }
}

void ALevelScriptActorBase::OnLoadLevel(const TSoftObjectPtr<UWorld>& LevelToLoadSoftPtr,
                                        ELevelLoadOperation LoadOperation, ACharacterPlayerBase* Player,
                                        bool bIsDisableInput, float DelayLoadUnload, bool bCollectGarbage)
{
    // A request without a player is dropped silently: nothing is queued and the caller gets no
    // signal.
    if (!Player || !StreamingQueueComponent)
    {
        return;
    }
    FLevelToLoad Entry;
    Entry.LevelToLoad = LevelToLoadSoftPtr;
    Entry.LoadOperation = LoadOperation;
    Entry.DelayLoadUnLoad = DelayLoadUnload;
    Entry.bCollectGarbage = bCollectGarbage;
    StreamingQueueComponent->Enqueue(Entry, Player, bIsDisableInput);
}

// Unlike OnLoadLevel, which builds a single entry from its arguments, this hands over the list as
// one batch, with each entry carrying its own operation, delay and garbage collection choice. An
// empty list is ignored.
void ALevelScriptActorBase::OnLoadLevels(const TArray<FLevelToLoad>& LevelToLoads,
                                         ACharacterPlayerBase* Player, bool bIsDisableInput)
{
    if (!Player || LevelToLoads.IsEmpty() || !StreamingQueueComponent)
    {
        return;
    }
    StreamingQueueComponent->EnqueueList(LevelToLoads, Player, bIsDisableInput);
}

bool ALevelScriptActorBase::IsLoading() const
{
    return StreamingQueueComponent && StreamingQueueComponent->IsProcessing();
}

const FString& ALevelScriptActorBase::GetAnalyticsLevelId() const
{
    // The function returns a reference, so the fallback needs storage that outlives the call.
    static const FString Empty;
    return LevelAnalyticsComponent ? LevelAnalyticsComponent->AnalyticsLevelId : Empty;
}

int32 ALevelScriptActorBase::GetTotalPlayedTimeOfThisLevel(bool bIncludeLastPlayedTime,
                                                           bool bIncludeCutsceneTime, bool bUpdatePlayedTime)
{
    return LevelAnalyticsComponent ? LevelAnalyticsComponent->GetTotalPlayedTimeOfThisLevel(
                                         bIncludeLastPlayedTime, bIncludeCutsceneTime, bUpdatePlayedTime)
                                   : 0;
}

void ALevelScriptActorBase::SendLevelProgressAnalytics(bool bUseGivenTime, float GivenTime)
{
    if (LevelAnalyticsComponent)
    {
        LevelAnalyticsComponent->SendLevelProgressAnalytics(bUseGivenTime, GivenTime);
    }
}

void ALevelScriptActorBase::OnArrivedAtHub(const StageRunHubArrivalInfo& Info)
{
    // The event is found by its name, so this string must match the one registered with
    // REFLECT_FUNCTION above. The same holds for OnStagePicked.
    DispatchScriptEvent(this, "OnArrivedAtHub", Info);
}

void ALevelScriptActorBase::OnStagePicked(FGameplayTag StageId)
{
    DispatchScriptEvent(this, "OnStagePicked", StageId);
}

void ALevelScriptActorBase::HandleLevelEnqueued(const FLevelToLoad& Entry, ACharacterPlayerBase* Player,
                                                bool bDisableInput)
{
    const UWorld* World = GetWorld();
    IProductionGameInstance* GameInstance =
        World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
    // The state is recorded when the request is queued, not when streaming has finished, and only
    // if saving of level states is enabled.
    if (StreamingSaveComponent && StreamingSaveComponent->bEnableSaveAndLoad && GameInstance)
    {
        GameInstance->SetLevelLoadState(Entry.LevelToLoad,
                                        LevelLoad::GetStateOfOperation(Entry.LoadOperation));
    }
    if (RespawnReloadComponent)
    {
        // Done after recording, because this can queue linked levels that re-enter this handler.
        // The owner is thus recorded first, and each linked level gets its own record through the
        // nested call.
        RespawnReloadComponent->HandleLevelEnqueued(Entry, Player, bDisableInput);
    }
}

void ALevelScriptActorBase::HandleQueueDrained()
{
    // The first drain of this actor's life broadcasts both delegates, defaults first; later drains
    // broadcast only OnLoadSuccessDelegate. The flag is set before the broadcast, so a handler
    // that leads to another drain can't raise the default event twice.
    if (!bDefaultLevelsNotified)
    {
        bDefaultLevelsNotified = true;
        OnLoadDefaultLevelSuccessDelegate.Broadcast();
    }
    OnLoadSuccessDelegate.Broadcast();
}

void ALevelScriptActorBase::HandleLevelsRequested(bool bLoadedDefaults)
{
    if (LevelAnalyticsComponent)
    {
        // Arms or disarms the start event: if the defaults were loaded, the next processed level
        // sends it; otherwise any pending one is dropped.
        LevelAnalyticsComponent->bLevelStartPending = bLoadedDefaults;
    }
}

// URoguelikeSubsystem's members. Its declaration sits with the run's records, below the player and
// the game instance that name it; its members reach the player, so its sources sit up here.
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Roguelike/RoguelikeRunEvents.h"

#include "Blueprint/SMBlueprintUtils.h"
#include "Blueprint/UserWidget.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Engine/Level.h"
#include "Feature/Roguelike/Chunk/RoguelikeAnchor.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/Combat/RoguelikeCombatManager.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "NavigationSystem.h"
#include "Feature/Roguelike/RoguelikeRunSaveGame.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeCollectCharm.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeDebug.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeEndScreen.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeKeyCounter.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardNotify.h"
#include "Internationalization/Internationalization.h"
#include "Math/RandomStream.h"
#include "Templates/TypeHash.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeTransitionFade.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/DateTime.h"
#include "TimerManager.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

#include "Logging/LogSafeText.h"
#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogRoguelike, Log, All);

// Blueprints and by-name delegate bindings look members up by the names given here, so a renamed
// member needs its entry, and the texts that name it, changed as well. The object properties also
// let the garbage collector see what the subsystem holds.
IMPLEMENT_CLASS(URoguelikeSubsystem, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, GetRoguelikeSubsystem, {"WorldContextObject"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsRunning, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasLiveRunState, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, AddRunKeys, {"Delta"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddRunTempMaxHealthBonus, {"Delta"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ApplyRunTempBonuses, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetRunKeys, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetRunTempMaxHealthBonus, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetRunTempMaxQiBonus, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetReviveChargesRemaining, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, BeginRoguelikeTutorialContext, {"WorldContextObject"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EndRoguelikeTutorialContext, {"WorldContextObject"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EndRun, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StartRun, {"RunId", "bOverrideSeed", "InSeed"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnPersistentLevelLoaded, {"LoadedWorld"});
    REFLECT_PROPERTY(Class, ActiveRunConfig, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, KeyCounterWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, TransitionFadeWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, TransitionFadeWidgetClass, CPF_Transient);
    REFLECT_FUNCTION(Class, GetCurrentBiomeConfig, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SelectTemporaryCharmSkill, {"CharmSkillTag"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OwnedCharmSkill, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GrantBossFirstClearReward, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetPendingRewardTypeOutsideRun, {"RoomType"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, OnRunCharmsChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnChunksReady, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPersistentLevelReady, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnChoiceCommitted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnRoomCompleted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnActRequested, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnActStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, RunStateMachine, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, ChunkManager, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CombatManager, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, RewardManager, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, GetChunkManager, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCombatManager, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetRewardManager, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, FinishRun, {"bVictory"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEndScreenFinished, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetDebugOverlay, {"bOn"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, EndScreenData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, EndScreenWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, DebugWidget, CPF_Transient);
    REFLECT_FUNCTION(Class, AnnounceKeyReward, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ShowSelectCharmWidget, {}, FUNC_BlueprintCallable);
    // CompleteReward binds this function by its name as text, so it has to stay registered
    // although it is not callable from Blueprint.
    REFLECT_FUNCTION(Class, OnRewardChoiceClosedForSkillLoadout, {});
    REFLECT_FUNCTION(Class, FormatStatusText, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, RewardChoiceWidget, CPF_Transient);
    REFLECT_FUNCTION(Class, ApplyPickedRewardOption, {"OptionTag"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GenerateDoorChoices, {}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, OnChunkCompleted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnAutoChoiceEmpty, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnRunKeysChanged, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, GetRunStateMachine, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDoorChoices, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, CommitChoice, {"ChoiceIndex"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, TryAutoCommitDoorChoice, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RequestAct, {"ActId"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetRunReviveCharges, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCurrentSeed, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_STATIC_FUNCTION(Class, GetChunkTypeForRoomType, {"RoomType", "Stamp"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
// The revive component tells every charge count it stores; a live run keeps it.
const FDelegateHandle ReviveChargesStoredHandle =
    UPlayerReviveComponent::OnAnyReviveChargesStored().AddStatic(
        &URoguelikeSubsystem::HandleReviveChargesStored);
} // namespace

// One static handler serves the whole process: the component that stored a count leads to the
// subsystem of its own game instance. The count goes into memory here and reaches the slot with
// the next SaveRunState.
void URoguelikeSubsystem::HandleReviveChargesStored(const UPlayerReviveComponent* Revive,
                                                    int32 ChargesRemaining)
{
    URoguelikeSubsystem* Roguelike = GetRoguelikeSubsystem(Revive);
    if (Roguelike && Roguelike->HasLiveRunState())
    {
        Roguelike->RunState.ReviveChargesRemaining = ChargesRemaining;
    }
}

FString URoguelikeSubsystem::GetSideSlotName(const FString& MainSlotName)
{
    return FProductionSaveSlots::GetRoguelikeRunSlotName(MainSlotName);
}

// The character is looked up on each call because travel replaces it. Callers have to expect null:
// without a world, before the player has a character, or when the character is of another class.
ACharacterPlayerBase* URoguelikeSubsystem::GetCharacterPlayer() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
    return World ? Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0)) : nullptr;
}

URoguelikeSubsystem* URoguelikeSubsystem::GetRoguelikeSubsystem(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    // A game instance is answered directly, which also works while it has no world.
    if (const UGameInstance* GameInstance = Cast<UGameInstance>(WorldContextObject))
    {
        return GameInstance->GetSubsystem<URoguelikeSubsystem>();
    }
    // The engine can trace an object to its world and gives null without an error when it has
    // none. Without an engine the object is asked itself.
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UGameInstance::GetSubsystem<URoguelikeSubsystem>(World ? World->GetGameInstance() : nullptr);
}

UWorld* URoguelikeSubsystem::GetActiveWorld() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    return GameInstance ? GameInstance->GetWorld() : nullptr;
}

APlayerController* URoguelikeSubsystem::GetPlayerController() const
{
    UWorld* World = GetActiveWorld();
    return World ? World->GetFirstPlayerController() : nullptr;
}

// True from the moment StartRun stores an initialised machine until that machine has started and
// stopped again. A machine that has not started counts through the last test; one that started and
// is no longer active gives false, though the pointer may still be set.
bool URoguelikeSubsystem::IsRunning() const
{
    // A run's machine starts on its level's arrival; until then the run is travelling there.
    return RunStateMachine && RunStateMachine->IsInitialized() &&
           (RunStateMachine->IsActive() || !RunStateMachine->HasStarted());
}

void URoguelikeSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    ChunkManager = NewObject<URoguelikeChunkManager>(this, TEXT("ChunkManager"));
    CombatManager = NewObject<URoguelikeCombatManager>(this, TEXT("CombatManager"));
    RewardManager = NewObject<URoguelikeRewardManager>(this, TEXT("RewardManager"));
    // The manager reports loads one by one; HandleChunksLoaded waits until no placed chunk is
    // outstanding.
    ChunkManager->OnChunkLoaded.AddUObject(this, &URoguelikeSubsystem::HandleChunksLoaded);
    // The pick handler is one static delegate for the widget class, so the subsystem that binds
    // last gets the picks. Deinitialize therefore checks the binding before it clears it.
    UChooseCharmWidget::RoguelikePickHandler().BindUObject(this, &URoguelikeSubsystem::ApplyPickedRewardOption);
    RegisterConsoleCommands();
}

FString URoguelikeSubsystem::FormatStatusText() const
{
    if (!IsRunning())
    {
        return TEXT("No Active Run");
    }
    FString Chunks;
    TArray<FString> Unloads;
    if (ChunkManager)
    {
        for (const PlacedChunk& Chunk : ChunkManager->PlacedChunks)
        {
            // A chunk without sublevels has nothing to stream and is left out of the list.
            if (Chunk.Sublevels.IsEmpty())
            {
                continue;
            }
            const FString Sub =
                Chunk.SubChunkId.IsNone() ? FString() : FString::Printf(TEXT(" (%s)"), *Chunk.SubChunkId.ToString());
            const TCHAR* State = Chunk.LoadState == ERoguelikeChunkLoadState::Loading     ? TEXT(" [...]")
                                 : Chunk.LoadState == ERoguelikeChunkLoadState::Unloading ? TEXT(" [~]")
                                                                                         : TEXT("");
            Chunks += FString::Printf(TEXT("%s%s%s"), *Chunk.ChunkId.ToString(), *Sub, State) + TEXT("\n");
        }
        for (const PlacedChunk& Chunk : ChunkManager->UnloadQueue)
        {
            Unloads.Add(Chunk.ChunkId.ToString());
        }
    }
    // IsRunning has already shown that the machine exists, so it is used here without another
    // test.
    return FString::Printf(TEXT("%s\n\nChunks:\n%s\nUnloads:\n%s"), *RunStateMachine->FormatRunStatusText(), *Chunks,
                           *FString::Join(Unloads, TEXT(", ")));
}

// Runs after a chunk load and acts once the placed chunks that have sublevels are loaded. With two
// such chunks the call for the first returns early, and the call for the second goes on.
void URoguelikeSubsystem::HandleChunksLoaded()
{
    if (!ChunkManager)
    {
        return;
    }
    for (const PlacedChunk& Chunk : ChunkManager->PlacedChunks)
    {
        if (!Chunk.Sublevels.IsEmpty() && Chunk.LoadState != ERoguelikeChunkLoadState::Loaded)
        {
            return;
        }
    }
    if (!ChunkManager->PlacedChunks.IsEmpty())
    {
        // Both managers get the seed of the first placed chunk, so the same chunk seed starts
        // their random draws from the same point.
        const int32 Seed = ChunkManager->PlacedChunks[0].ChunkSeed;
        CombatManager->Reseed(Seed);
        RewardManager->Reseed(Seed);
    }
    if (UNavigationSystemV1* Navigation = UNavigationSystemV1::GetNavigationSystem(GetActiveWorld()))
    {
        // The new chunks' ground has to be in the navigation data before listeners are told, as
        // they may place characters that walk on it.
        Navigation->Build();
    }
    FRoguelikeRunEvents::Broadcast(this, ERoguelikeRunNotice::ChunksReady);
    OnChunksReady.Broadcast();
}

void URoguelikeSubsystem::CompleteFinishRun()
{
    // The next-tick half of a finish without an end screen. StopRunStateMachine clears the flag,
    // so when the run was ended in between, a late call returns here and leaves a newer run alone.
    FinishRunTimer.Invalidate();
    if (!bFinishPending)
    {
        return;
    }
    bFinishPending = false;
    EndRun();
    OpenHubLevel();
}

URoguelikeBiomeConfig* URoguelikeSubsystem::GetCurrentBiomeConfig() const
{
    // StopRunStateMachine clears the config, so outside a run there is no biome.
    return ActiveRunConfig ? ActiveRunConfig->BiomeConfig : nullptr;
}

// ---- Run control ----------------------------------------------------------------------------------

bool URoguelikeSubsystem::IsRunConfigComplete(const URoguelikeRunConfig* Config, FName RunId)
{
    // Config must not be null; StartRun has checked it. The gaps are gathered before they are
    // reported, so one attempt logs the full list instead of the first gap.
    TArray<FString> Missing;
    if (Config->RunClass.IsNull())
    {
        Missing.Add(TEXT("RunClass"));
    }
    const URoguelikeBiomeConfig* Biome = Config->BiomeConfig;
    if (!Biome)
    {
        Missing.Add(TEXT("BiomeConfig"));
    }
    else
    {
        if (Biome->BiomeId.IsNone())
        {
            Missing.Add(TEXT("BiomeConfig.BiomeId"));
        }
        if (Biome->PersistentLevel.IsNull())
        {
            Missing.Add(TEXT("BiomeConfig.PersistentLevel"));
        }
        if (!Biome->ChunkChooserTable)
        {
            Missing.Add(TEXT("BiomeConfig.ChunkChooserTable"));
        }
    }
    const URoguelikeCombatConfig* Combat = Config->CombatConfig;
    if (!Combat)
    {
        Missing.Add(TEXT("CombatConfig"));
    }
    else
    {
        if (Combat->WaveEnemies.IsEmpty())
        {
            Missing.Add(TEXT("CombatConfig.WaveEnemies"));
        }
        if (Combat->Difficulties.IsEmpty())
        {
            Missing.Add(TEXT("CombatConfig.Difficulties"));
        }
    }
    for (const FString& Piece : Missing)
    {
        UE_LOG(LogRoguelike, Warning, TEXT("[StartRun] Run %s has no %s"), *RunId.ToString(), *Piece);
    }
    return Missing.IsEmpty();
}

// Sets up a run in a fixed order: check the config, clear what came before, make the machine, fill
// the state, prepare the managers, save, then request the level. The machine itself starts later,
// when OnPersistentLevelLoaded announces the level.
void URoguelikeSubsystem::StartRun(FName RunId, bool bOverrideSeed, int32 InSeed)
{
    if (IsRunning())
    {
        // Ending the old run deletes its slot and takes back its temporary skills and bonuses, so
        // nothing of it carries over.
        EndRun();
    }
    ActiveRunConfig = URoguelikeSettings::Get()->GetRunConfig(RunId);
    if (!ActiveRunConfig)
    {
        UE_LOG(LogRoguelike, Warning, TEXT("[StartRun] No run is configured as %s"),
               *LogSafeText::Escape(RunId.ToString().View()));
        return;
    }
    if (!IsRunConfigComplete(ActiveRunConfig, RunId))
    {
        // The config is dropped again, since GetCurrentBiomeConfig would otherwise report a biome
        // for a run that did not start.
        ActiveRunConfig = nullptr;
        return;
    }
    UClass* RunClass = ActiveRunConfig->RunClass.LoadSynchronous();
    // A null class, whose load failed, and a class of another family are refused alike, before
    // something is created from it.
    if (!RunClass || !RunClass->IsChildOf(UFSMRoguelikeRun::StaticClass()))
    {
        UE_LOG(LogRoguelike, Warning,
               TEXT("[StartRun] The run class of %s is not a roguelike run; back to the hub"),
               *RunId.ToString());
        ActiveRunConfig = nullptr;
        EndRoguelikeTutorialContext();
        RunSlotName = NAME_None;
        OpenHubLevel();
        return;
    }
    // The tutorial shares RunState with a run and resets it when it ends, so it has to be closed
    // before the slot is read and the new state is filled in.
    EndRoguelikeTutorialContext();
    // The name has to be set before LoadRunState, which reads the slot it stands for.
    UpdateRunSlotName();
    LoadRunState();
    // The loaded state serves to find a run that was cut off. It is not resumed: its slot is
    // deleted, and a fresh state is built below.
    if (RunState.bRunInProgress)
    {
        UE_LOG(LogRoguelike, Log, TEXT("[StartRun] An interrupted run in %s is discarded"),
               *RunSlotName.ToString());
        DiscardRunState();
    }
    UFSMRoguelikeRun* Run =
        Cast<UFSMRoguelikeRun>(USMBlueprintUtils::CreateStateMachineInstance(RunClass, this, true));
    if (!Run || !Run->IsInitialized())
    {
        UE_LOG(LogRoguelike, Warning,
               TEXT("[StartRun] The run machine of %s could not be made; back to the hub"),
               *RunId.ToString());
        // A machine that was made but not initialised is given up here, as no member refers to it
        // yet.
        if (Run)
        {
            Run->MarkAsGarbage();
        }
        ActiveRunConfig = nullptr;
        RunSlotName = NAME_None;
        OpenHubLevel();
        return;
    }
    // From this line on IsRunning is true, although the machine has not started.
    RunStateMachine = Run;

    // The order of choice is the caller's seed, then a seed set on the machine, then a fresh one
    // from the cycle counter.
    const int32 Seed = ChooseRunSeed(bOverrideSeed, InSeed, Run, FPlatformTime::Cycles64());
    CurrentSeed = Seed;
    ActiveRunId = RunId;
    // The state starts from its defaults, so keys, bonuses and pending rewards of earlier runs are
    // gone. The run counts as in progress before the first save.
    RunState = ::RoguelikeRunState();
    RunState.RunSeed = Seed;
    RunState.bRunInProgress = true;
    RunState.RunStartTimestamp = FDateTime::UtcNow();
    if (const ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        if (const UPlayerCurrencyComponent* Currency = Player->GetPlayerCurrencyComponent())
        {
            // The starting amount is noted so that the end screen can show the difference: 500 now
            // and 740 at the end gives 240.
            RunState.ExpAtRunStart = Currency->GetCurrency(EPlayerCurrencyType::Exp);
        }
    }
    RunState.ReviveChargesRemaining = GetRunReviveCharges();
    // The first travel leaves the lobby or hub, and the health held there is not part of the run.
    // The flag makes that one travel skip the snapshot; later ones take it.
    bSkipNextSnapshot = true;
    bFirstCombatRoomBuilt = false;
    if (UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance()))
    {
        // Old temporary progression has to go before a new temporary record is begun from the
        // present one, or the leftovers would be part of its base.
        Game->ClearTemporaryCharacterProgression();
        Game->ResetCurrentLevelProgressionSaveData();
        Game->BeginTemporaryProgressionFromCurrent();
    }
    // The managers are ready before the start is announced and before the level is requested, so
    // listeners and the machine meet them set up for this run.
    RewardManager->BeginRun(URoguelikeSettings::Get()->GetRewardConfig());
    ChunkManager->BeginRun(ActiveRunConfig->BiomeConfig, Seed);
    CombatManager->CombatConfig = ActiveRunConfig->CombatConfig;
    FRoguelikeRunEvents::Broadcast(this, ERoguelikeRunNotice::RunStarted, RunId, Seed);
    // From this save on the slot holds a run in progress, which a later StartRun recognises if
    // this one is cut off.
    SaveRunState();

    // The machine starts when the run's level has arrived (its own handler of the event below).
    Run->SetRunSeed(Seed);
    // The machine's handler is bound by name and before the load is requested, so the arrival
    // cannot be missed. StopRunStateMachine removes it again.
    FScriptDelegate LevelReady;
    LevelReady.BindUFunction(Run, TEXT("OnPersistentLevelReady"));
    OnPersistentLevelReady.AddUnique(LevelReady);
    UE_LOG(LogRoguelike, Log, TEXT("Roguelike run %s started with seed %d"), *RunId.ToString(), Seed);
    RequestPersistentLevelLoad(ActiveRunConfig->BiomeConfig->PersistentLevel);

    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(GetActiveWorld()))
    {
        Skills->ClearTemporarySkills();
    }
    // The charms and keys are back at their start, so widgets that show the old figures are told
    // to refresh.
    OnRunCharmsChanged.Broadcast();
    OnRunKeysChanged.Broadcast();
    // This counter belongs to the present world; OnPersistentLevelLoaded makes another one in the
    // run's level.
    ShowKeyCounter();
}

// Ends a run without keeping its gains and deletes its slot; FinishRun is the way that stores a
// victory. Calling it without a run closes an open tutorial and does nothing more.
void URoguelikeSubsystem::EndRun()
{
    if (bTutorialContext)
    {
        EndRoguelikeTutorialContext();
    }
    if (!IsRunning())
    {
        return;
    }
    // A level that is still on its way must not be taken for the run's level later, so both the
    // handler and the waiting flag go.
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    PostLoadMapHandle.Reset();
    bAwaitingPersistentLevel = false;
    RemoveTransientWidgets();
    if (EndScreenWidget)
    {
        EndScreenWidget->RemoveFromParent();
        EndScreenWidget = nullptr;
    }
    PendingPersistentLevel.Reset();
    DoorChoices.Reset();
    // The slot name is cleared last, because DiscardRunState needs it to find the file.
    StopRunStateMachine();
    DiscardRunState();
    RunSlotName = NAME_None;
    UE_LOG(LogRoguelike, Log, TEXT("Roguelike run ended"));
}

// Takes down what a run set up in memory and leaves the slot on disk alone, so Deinitialize can
// use it where EndRun would delete the save.
void URoguelikeSubsystem::StopRunStateMachine()
{
    if (RunStateMachine)
    {
        // The binding goes first, so the stopped machine cannot be called when a later level
        // arrives.
        OnPersistentLevelReady.RemoveAll(RunStateMachine);
        RunStateMachine->Stop();
        RunStateMachine->MarkAsGarbage();
    }
    RunStateMachine = nullptr;
    ActiveRunConfig = nullptr;
    bFinishPending = false;
    if (UWorld* World = GetActiveWorld())
    {
        // A pending next-tick finish belongs to this run. Without this it could fire after the run
        // is gone.
        World->GetTimerManager().ClearTimer(FinishRunTimer);
    }
    FinishRunTimer.Invalidate();
    if (CombatManager)
    {
        CombatManager->UnbindCombatRoom();
    }
    if (ChunkManager)
    {
        ChunkManager->UnloadAll();
    }
    CloseRewardChoice();
    RemoveKeyCounter();
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        // The call takes totals, so zeros remove the run's health and qi bonuses.
        Player->ApplyTemporaryStatBonus(0, 0);
    }
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(GetActiveWorld()))
    {
        Skills->ClearTemporarySkills();
    }
    if (RewardManager)
    {
        RewardManager->RunCharms.Reset();
    }
    // Sent after the charm list is empty, so that listeners read the new state.
    OnRunCharmsChanged.Broadcast();
    if (UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance()))
    {
        Game->ClearTemporaryCharacterProgression();
    }
}

void URoguelikeSubsystem::Deinitialize()
{
    FApplyRoguelikePickedOption& PickHandler = UChooseCharmWidget::RoguelikePickHandler();
    // Another subsystem may have bound the shared handler since; its binding must stay.
    if (PickHandler.IsBoundToObject(this))
    {
        PickHandler.Unbind();
    }
    if (ReopenTickerHandle.IsValid())
    {
        // The ticker belongs to the process and not to a world, so it has to be removed by hand.
        FTSTicker::GetCoreTicker().RemoveTicker(ReopenTickerHandle);
        ReopenTickerHandle.Reset();
    }
    if (IsRunning())
    {
        // EndRun is not used here: it would delete the slot. This way a run cut off by shutdown is
        // still on disk, and the next StartRun finds and discards it.
        StopRunStateMachine();
    }
    // Called directly, as it also removes the tear-down handler when no tutorial is open.
    FinishTutorialContext();
    RemoveTransientWidgets();
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    PostLoadMapHandle.Reset();
    SetDebugOverlay(false);
    if (EndScreenWidget)
    {
        EndScreenWidget->RemoveFromParent();
        EndScreenWidget = nullptr;
    }
    // Gives back the count taken in Initialize; the commands go with the last user.
    UnregisterConsoleCommands();
    Super::Deinitialize();
}

void URoguelikeSubsystem::OpenHubLevel()
{
    const TSoftObjectPtr<UWorld> Hub = URoguelikeSettings::Get()->GetHubLevel();
    // Without a hub in the settings no travel happens and the player stays in the present level.
    if (!Hub.IsNull())
    {
        UGameplayStatics::OpenLevelBySoftObjectPtr(GetGameInstance(), Hub, true, FString());
    }
}

// ---- Travel behind the fade -----------------------------------------------------------------------

void URoguelikeSubsystem::RequestPersistentLevelLoad(const TSoftObjectPtr<UWorld>& Level)
{
    if (Level.IsNull())
    {
        return;
    }
    // A new request replaces an earlier one: its handler is removed, so the earlier level's
    // arrival is not acted on.
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    PostLoadMapHandle.Reset();
    bAwaitingPersistentLevel = false;
    PendingPersistentLevel = Level;
    const URoguelikeSettings* Settings = URoguelikeSettings::Get();
    TransitionFadeWidgetClass = Settings->GetTransitionFadeWidgetClass();
    UWorld* World = GetActiveWorld();
    const float Duration = Settings->GetTransitionFadeDuration();
    // The fade needs a world, a duration above 0 and a widget class. Without one of them the
    // travel starts at once.
    if (World && Duration > 0.0f && TransitionFadeWidgetClass)
    {
        bTransitionFadeActive = true;
        ShowTransitionFade(World, false);
        // Travel waits as long as the fade to black takes, so the screen is dark when the old
        // level goes.
        World->GetTimerManager().SetTimer(
            FadeToBlackTimer, this, &URoguelikeSubsystem::TravelToPendingPersistentLevel, Duration, false);
        return;
    }
    TravelToPendingPersistentLevel();
}

void URoguelikeSubsystem::ShowTransitionFade(UWorld* World, bool bInstant)
{
    // An existing fade widget is taken out and added again further down, which puts it back on top
    // without making a second one.
    if (TransitionFadeWidget)
    {
        TransitionFadeWidget->RemoveFromParent();
    }
    else if (World && TransitionFadeWidgetClass)
    {
        TransitionFadeWidget = CreateWidget<UWidgetRoguelikeTransitionFade>(World, TransitionFadeWidgetClass);
    }
    if (!TransitionFadeWidget)
    {
        UE_LOG(LogRoguelike, Warning, TEXT("[ShowTransitionFade] No fade widget could be made"));
        return;
    }
    // The z-order of 1000 puts the fade above the feature's other widgets, the end screen at 200
    // included.
    TransitionFadeWidget->AddToViewport(1000);
    if (bInstant)
    {
        // After a load the screen is already meant to be black, so the widget in the new world
        // starts there instead of fading again.
        TransitionFadeWidget->OnSetBlackInstant();
    }
    else
    {
        TransitionFadeWidget->OnFadeToBlack(URoguelikeSettings::Get()->GetTransitionFadeDuration());
    }
}

void URoguelikeSubsystem::TravelToPendingPersistentLevel()
{
    // Health and qi live on the character, which the travel destroys, so they are noted and saved
    // before the level opens. OnPersistentLevelLoaded puts them back.
    if (HasLiveRunState())
    {
        if (bSkipNextSnapshot)
        {
            bSkipNextSnapshot = false;
        }
        else
        {
            if (const ACharacterPlayerBase* Player = GetCharacterPlayer())
            {
                RunState.CurrentHealth = SnapshotHitPoints(Player->GetHitPoint());
                RunState.CurrentQi = Player->GetQiValue();
            }
            SaveRunState();
        }
    }
    // The flag and the handler are set before the level is opened, so its arrival finds them in
    // place.
    bAwaitingPersistentLevel = true;
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    PostLoadMapHandle =
        FWorldDelegates::PostLoadMapWithWorld.AddUObject(this, &URoguelikeSubsystem::OnPersistentLevelLoaded);
    UGameplayStatics::OpenLevelBySoftObjectPtr(GetGameInstance(), PendingPersistentLevel, true, FString());
}

// Rounds to whole points but keeps a living player alive: 0.3 gives 1 and 57.6 gives 58. At 0 or
// below the answer is -1, which the restore after the load passes over.
int32 URoguelikeSubsystem::SnapshotHitPoints(float HitPoints)
{
    return HitPoints > 0.0f ? FMath::Max(1, FMath::RoundToInt(HitPoints)) : -1;
}

// The arrival side of the travel. The order matters: state and bonuses are restored first, then
// the machine is told, and the fade lifts last, so the player does not see the setup.
void URoguelikeSubsystem::OnPersistentLevelLoaded(UWorld* LoadedWorld)
{
    // The engine sends this event for other map loads as well; the flag lets just the requested
    // one through.
    if (!bAwaitingPersistentLevel)
    {
        return;
    }
    bAwaitingPersistentLevel = false;
    FWorldDelegates::PostLoadMapWithWorld.Remove(PostLoadMapHandle);
    PostLoadMapHandle.Reset();
    // The old world's widgets went with it.
    TransitionFadeWidget = nullptr;
    // No RemoveKeyCounter here: the widget went with its world, and ShowKeyCounter makes a new one
    // further down.
    KeyCounterWidget = nullptr;
    if (!LoadedWorld)
    {
        UE_LOG(LogRoguelike, Warning,
               TEXT("[OnPersistentLevelLoaded] The run's level did not load; back to the hub"));
        // Without a world there is nothing to fade in, so the flag is cleared and the run is ended
        // before the hub opens.
        bTransitionFadeActive = false;
        EndRun();
        OpenHubLevel();
        return;
    }
    if (bTransitionFadeActive)
    {
        ShowTransitionFade(LoadedWorld, true);
    }
    // A choice open before the load went with the old world: it opens again, identically.
    if (RewardChoiceWidget)
    {
        // ShowRewardChoice refuses to open while this pointer is set. The options drawn earlier
        // are still in RunState, so it shows those and draws no new ones.
        RewardChoiceWidget = nullptr;
        const RoguelikeRewardEntry* Entry = nullptr;
        ACharacterPlayerBase* Player = nullptr;
        if (RunState.PendingRewardType != ERoguelikeRoomType::Max &&
            FindRewardEntry(RunState.PendingRewardType, Entry, Player) && Entry->Payload->RequiresChoice())
        {
            ShowRewardChoice(RunState.PendingRewardType, *Entry, RunState.PendingRewardPickCount);
        }
    }
    // The first chunk attaches to the level's first exit.
    if (const ULevel* Persistent = LoadedWorld->PersistentLevel; Persistent && ChunkManager)
    {
        for (const AActor* Actor : Persistent->Actors)
        {
            const ARoguelikeAnchor* Anchor = Cast<ARoguelikeAnchor>(Actor);
            if (Anchor && Anchor->AnchorType == ERoguelikeAnchorType::Exit)
            {
                // Further exits are ignored, so the order of the level's actors decides when there
                // is more than one. Without an exit the transform keeps its earlier value.
                ChunkManager->AttachTransform = Anchor->GetAnchorTransform();
                break;
            }
        }
    }
    if (RunState.TempMaxHealthBonus != 0 || RunState.TempMaxQiBonus != 0)
    {
        // The new character starts without the run's bonuses. They come before the health below,
        // which is capped by the maximum at that moment.
        ApplyRunTempBonuses();
    }
    // Negative figures mean that no snapshot was taken, as on a run's first travel, and leave the
    // character's own values in place.
    if (HasLiveRunState() && (RunState.CurrentHealth >= 0 || RunState.CurrentQi >= 0))
    {
        if (ACharacterPlayerBase* Player = GetCharacterPlayer())
        {
            if (RunState.CurrentHealth >= 0)
            {
                // The cap holds when the maximum has dropped since: 80 saved against a maximum of
                // 70 gives 70.
                Player->SetHitPoint(
                    FMath::Min(static_cast<float>(RunState.CurrentHealth), Player->GetMaxHitPoint()));
            }
            if (RunState.CurrentQi >= 0)
            {
                Player->SetQiValue(FMath::Min(RunState.CurrentQi, Player->GetMaxQiValue()));
            }
        }
    }
    if (IsRunning())
    {
        ShowKeyCounter();
    }
    if (bDebugOverlay)
    {
        ShowDebugWidget();
    }
    // This is the event the run machine waits for, so the run's first step happens inside this
    // call.
    OnPersistentLevelReady.Broadcast();
    // Asked again, because a listener of the event above may have ended the run.
    if (IsRunning())
    {
        if (ACharacterPlayerBase* Player = GetCharacterPlayer())
        {
            Player->SetReviveChargesRemaining(RunState.ReviveChargesRemaining);
        }
    }
    // Without a widget there is nothing to lift, and the flag must not stay set for the next load.
    if (!TransitionFadeWidget)
    {
        bTransitionFadeActive = false;
        return;
    }
    const float Duration = URoguelikeSettings::Get()->GetTransitionFadeDuration();
    TransitionFadeWidget->OnFadeFromBlack(Duration);
    // The widget is removed when its fade has run for the full duration. The timer sits in the new
    // world, since the old one's timers are gone.
    LoadedWorld->GetTimerManager().SetTimer(FadeFromBlackTimer, this,
                                            &URoguelikeSubsystem::RemoveTransientWidgets, Duration, false);
}

// Ends the travel fade at whatever point it is. Clearing the first timer also cancels a travel
// that has not begun, which is how EndRun stops a run during its fade.
void URoguelikeSubsystem::RemoveTransientWidgets()
{
    if (UWorld* World = GetActiveWorld())
    {
        World->GetTimerManager().ClearTimer(FadeToBlackTimer);
        World->GetTimerManager().ClearTimer(FadeFromBlackTimer);
    }
    FadeToBlackTimer.Invalidate();
    FadeFromBlackTimer.Invalidate();
    if (TransitionFadeWidget)
    {
        TransitionFadeWidget->RemoveFromParent();
        TransitionFadeWidget = nullptr;
    }
    bTransitionFadeActive = false;
}

void URoguelikeSubsystem::ShowKeyCounter()
{
    // An old counter is unbound and removed first, so a repeated call leaves one counter.
    RemoveKeyCounter();
    UClass* CounterClass = URoguelikeSettings::Get()->GetKeyCounterWidgetClass();
    APlayerController* Controller = GetPlayerController();
    if (!CounterClass || !Controller)
    {
        UE_LOG(LogRoguelike, Log, TEXT("[ShowKeyCounter] No key counter: %s"),
               CounterClass ? TEXT("no player controller") : TEXT("no widget class"));
        return;
    }
    KeyCounterWidget = CreateWidget<UWidgetRoguelikeKeyCounter>(Controller, CounterClass);
    if (!KeyCounterWidget)
    {
        return;
    }
    // The counter refreshes itself on this event; RemoveKeyCounter takes the binding back before
    // it drops the widget.
    OnRunKeysChanged.AddUniqueDynamic(KeyCounterWidget, &UWidgetRoguelikeKeyCounter::HandleRunKeysChanged);
    KeyCounterWidget->AddToViewport(50);
}

void URoguelikeSubsystem::RemoveKeyCounter()
{
    if (!KeyCounterWidget)
    {
        return;
    }
    OnRunKeysChanged.RemoveDynamic(KeyCounterWidget, &UWidgetRoguelikeKeyCounter::HandleRunKeysChanged);
    KeyCounterWidget->RemoveFromParent();
    KeyCounterWidget = nullptr;
}

// ---- Run state mutators ---------------------------------------------------------------------------

void URoguelikeSubsystem::AddRunKeys(int32 Delta)
{
    // Keys exist within a live run alone; outside one the call is ignored and nothing is saved or
    // announced.
    if (!HasLiveRunState())
    {
        return;
    }
    // The sum is formed in 64 bits and then limited, so it cannot wrap: 3 keys and -10 give 0, and
    // 2147483647 and 5 stay at 2147483647.
    RunState.Keys = static_cast<int32>(
        FMath::Clamp<int64>(static_cast<int64>(RunState.Keys) + Delta, 0, std::numeric_limits<int32>::max()));
    SaveRunState();
    // Sent after the count has changed and been saved, so the key counter reads the new figure.
    OnRunKeysChanged.Broadcast();
}

void URoguelikeSubsystem::AddRunTempMaxHealthBonus(int32 Delta)
{
    if (!HasLiveRunState())
    {
        return;
    }
    // Limited in the same way as the keys: the bonus cannot go below 0 or past the int32 range.
    RunState.TempMaxHealthBonus = static_cast<int32>(FMath::Clamp<int64>(
        static_cast<int64>(RunState.TempMaxHealthBonus) + Delta, 0, std::numeric_limits<int32>::max()));
    SaveRunState();
    // Saving comes before applying, and the new total takes effect on the character right away.
    ApplyRunTempBonuses();
}

void URoguelikeSubsystem::AddRunTempMaxQiBonus(int32 Delta)
{
    if (!HasLiveRunState())
    {
        return;
    }
    // The qi bonus follows the same rules as the health bonus above.
    RunState.TempMaxQiBonus = static_cast<int32>(FMath::Clamp<int64>(
        static_cast<int64>(RunState.TempMaxQiBonus) + Delta, 0, std::numeric_limits<int32>::max()));
    SaveRunState();
    ApplyRunTempBonuses();
}

void URoguelikeSubsystem::ApplyRunTempBonuses()
{
    if (!HasLiveRunState())
    {
        return;
    }
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        // The totals are passed and not the latest change, so a repeated call, as after travel,
        // does not add the bonus twice.
        Player->ApplyTemporaryStatBonus(RunState.TempMaxHealthBonus, RunState.TempMaxQiBonus);
    }
}

// ---- Tutorial context -----------------------------------------------------------------------------

void URoguelikeSubsystem::BeginRoguelikeTutorialContext(const UObject* WorldContextObject)
{
    (void)WorldContextObject;
    // A live run or an open tutorial keeps its state; a second call must not reset it.
    if (HasLiveRunState())
    {
        return;
    }
    bTutorialContext = true;
    RunState = ::RoguelikeRunState();
    // Marking the state as in progress lets the tutorial use the run's keys, bonuses and rewards
    // without a run machine.
    RunState.bRunInProgress = true;
    RunState.ReviveChargesRemaining = GetRunReviveCharges();
    bSkipNextSnapshot = true;
    bFirstCombatRoomBuilt = false;
    if (UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance()))
    {
        // As in StartRun, leftovers are cleared before temporary progression begins, so that what
        // the tutorial gives can be taken back.
        Game->ClearTemporaryCharacterProgression();
        Game->BeginTemporaryProgressionFromCurrent();
    }
    if (RewardManager)
    {
        RewardManager->BeginRun(URoguelikeSettings::Get()->GetRewardConfig());
    }
    UWorld* World = GetGameInstance() ? GetGameInstance()->GetWorld() : nullptr;
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(World))
    {
        Skills->ClearTemporarySkills();
    }
    // The tutorial is tied to the world it began in, and the handler below compares against it.
    TutorialWorld = World;
    FWorldDelegates::OnWorldBeginTearDown.Remove(WorldCleanupHandle);
    // Leaving the level ends the tutorial even when no one calls its end. The old handler is
    // removed first, so a repeated start leaves one, and the weak binding keeps it from running on
    // a destroyed subsystem.
    WorldCleanupHandle = FWorldDelegates::OnWorldBeginTearDown.AddWeakLambda(
        this,
        [this](UWorld* TornDown)
        {
            if (TornDown && TornDown == TutorialWorld.Get())
            {
                EndRoguelikeTutorialContext(TornDown);
            }
        });
    OnRunCharmsChanged.Broadcast();
    OnRunKeysChanged.Broadcast();
    ShowKeyCounter();
}

void URoguelikeSubsystem::EndRoguelikeTutorialContext(const UObject* WorldContextObject)
{
    (void)WorldContextObject;
    // The second flag stops a nested call: steps below run other code, which could lead back here
    // before the context is closed.
    if (!bTutorialContext || bEndingTutorialContext)
    {
        return;
    }
    bEndingTutorialContext = true;
    CloseRewardChoice();
    RemoveKeyCounter();
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        // The character is reset while the context still stands; FinishTutorialContext clears the
        // state behind it afterwards.
        Player->ApplyTemporaryStatBonus(0, 0);
    }
    UWorld* World = GetGameInstance() ? GetGameInstance()->GetWorld() : nullptr;
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(World))
    {
        Skills->ClearTemporarySkills();
    }
    if (UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance()))
    {
        Game->ClearTemporaryCharacterProgression();
    }
    FinishTutorialContext();
    bEndingTutorialContext = false;
}

void URoguelikeSubsystem::FinishTutorialContext()
{
    // The old value is kept because the flag is cleared first. Deinitialize calls this without an
    // open tutorial too; then the handler is removed and nothing is reset or announced.
    const bool bWasContext = bTutorialContext;
    bTutorialContext = false;
    if (bWasContext)
    {
        RunState = ::RoguelikeRunState();
        if (RewardManager)
    {
        RewardManager->RunCharms.Reset();
    }
        RemoveKeyCounter();
    }
    FWorldDelegates::OnWorldBeginTearDown.Remove(WorldCleanupHandle);
    WorldCleanupHandle.Reset();
    TutorialWorld.Reset();
    if (bWasContext)
    {
        // Announced last, when state, charms and handler are gone, so listeners see the closed
        // tutorial.
        OnRunCharmsChanged.Broadcast();
        OnRunKeysChanged.Broadcast();
    }
}

// The reward manager decides whether the charm is taken; listeners hear of it on success alone.
bool URoguelikeSubsystem::SelectTemporaryCharmSkill(FGameplayTag CharmSkillTag)
{
    if (!RewardManager || !RewardManager->SelectTemporaryCharm(CharmSkillTag))
    {
        return false;
    }
    OnRunCharmsChanged.Broadcast();
    return true;
}

// Turns the charms picked in this run into skills the player keeps, shows a notice when at least
// one is new, and empties the run's list.
void URoguelikeSubsystem::OwnedCharmSkill()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(GetActiveWorld());
    if (!RewardManager || !GameInstance || !Skills)
    {
        return;
    }
    SkillCharacterData& Record = GameInstance->GetProgressionDataRef().SkillCharacterData;
    bool bAnyNew = false;
    for (const FGameplayTag& Charm : RewardManager->RunCharms)
    {
        const USkillInfo* Info = Skills->GetSkillInfo(Charm);
        // A charm without skill data, or with a negative maximum level, cannot be owned and is
        // passed over.
        if (!Info || Info->GetMaxSkillLevel() < 0)
        {
            continue;
        }
        const OwnedSkillData* Owned = Record.FindOwnedSkill(Charm);
        // Settled before AddOwnedSkill changes the record. A charm owned just for the run counts
        // as new, because it becomes lasting here.
        const bool bNew = !Owned || Owned->bIsTemporary;
        // An owned charm keeps its level and a new one starts at level 0; the last argument makes
        // the entry lasting.
        Record.AddOwnedSkill(Charm, Owned ? Owned->SkillLevel : 0, false);
        if (bNew)
        {
            bAnyNew = true;
            GameInstance->SaveCharacterProgressionData();
            Skills->OnAddedOwnedSkill.Broadcast();
        }
    }
    UClass* CollectClass = URoguelikeSettings::Get()->GetCollectCharmWidgetClass();
    APlayerController* Controller = GetPlayerController();
    if (bAnyNew && CollectClass && Controller && !RewardManager->RunCharms.IsEmpty())
    {
        if (UWidgetRoguelikeCollectCharm* Collect = CreateWidget<UWidgetRoguelikeCollectCharm>(Controller, CollectClass))
        {
            Collect->ShowInfo(RewardManager->RunCharms[0]);
            Collect->AddToViewport(100);
        }
    }
    // Emptied even when no notice was shown, so a second call does not grant the same charms
    // again.
    RewardManager->RunCharms.Reset();
}

// Pays the boss reward once for a run id. The paid ids are part of the player's progression, so
// the rule holds over later runs of the same id.
void URoguelikeSubsystem::GrantBossFirstClearReward()
{
    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    ACharacterPlayerBase* Player = GetCharacterPlayer();
    UPlayerStatProgressionComponent* Stats = Player ? Player->GetPlayerStatProgressionComponent() : nullptr;
    const URoguelikeSettings* Settings = URoguelikeSettings::Get();
    const int32 Health = Settings->BossRewardMaxHealthUpgradeCount;
    const int32 Qi = Settings->BossRewardMaxQiUpgradeCount;
    // When both upgrade counts are below 1 there is nothing to pay, and the run is not marked as
    // paid.
    if (!Game || ActiveRunId.IsNone() || !Stats || (Health < 1 && Qi < 1))
    {
        return;
    }
    ::CharacterProgressionData& Progression = Game->GetProgressionDataRef();
    if (Progression.BossRewardPaidRunIds.Contains(ActiveRunId))
    {
        return;
    }
    // The id is entered first, so a call that comes back during the steps below stops at the check
    // above.
    Progression.BossRewardPaidRunIds.Add(ActiveRunId);
    Game->SaveCharacterProgressionData();
    if (Health > 0)
    {
        // The setter takes the new total: 2 upgrades on record and a reward of 1 give 3.
        Stats->SetMaxHitPointUpgradeCount(Progression.MaxHitPointUpgradeCount + Health);
    }
    if (Qi > 0)
    {
        Stats->SetMaxQiUpgradeCount(Progression.MaxQiUpgradeCount + Qi);
    }
}

void URoguelikeSubsystem::SetPendingRewardTypeOutsideRun(ERoguelikeRoomType RoomType)
{
    // An active run sets its pending reward itself, so the call is ignored then. The value is kept
    // in memory and not saved here.
    if (!RunStateMachine || !RunStateMachine->IsActive())
    {
        RunState.PendingRewardType = RoomType;
    }
}

// ---- Run slot -------------------------------------------------------------------------------------

void URoguelikeSubsystem::UpdateRunSlotName()
{
    // The run's slot is named after the main save's slot, so each main save has its own run.
    // Without a current slot the name is None, and saving and loading then do nothing.
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    FName MainSlot;
    RunSlotName = GameInstance && GameInstance->TryGetCurrentSlotName(MainSlot) && !MainSlot.IsNone()
                      ? FName(*GetSideSlotName(MainSlot.ToString()))
                      : NAME_None;
}

// Writes the whole state on each call and returns whether it reached the slot. A failed write is
// logged, and the run goes on from memory.
bool URoguelikeSubsystem::SaveRunState()
{
    if (RunSlotName.IsNone())
    {
        return false;
    }
    // The save object is a carrier for this one write: the state is copied in, written, and the
    // object given up.
    URoguelikeRunSaveGame* Save = NewObject<URoguelikeRunSaveGame>();
    Save->RunState = RunState;
    const bool bWritten = FProductionSaveSlots::WriteSlot(Save, RunSlotName.ToString());
    if (!bWritten)
    {
        UE_LOG(LogRoguelike, Warning, TEXT("[SaveRunState] The run could not be written to %s"),
               *RunSlotName.ToString());
    }
    else
    {
        FRoguelikeRunEvents::Broadcast(this, ERoguelikeRunNotice::SlotWritten, RunSlotName);
    }
    Save->MarkAsGarbage();
    return bWritten;
}

// Accepts a save of the right class and the present version alone. OutState changes on success
// only; after a refusal OutReason tells why.
bool URoguelikeSubsystem::ReadRunSave(const USaveGame* Loaded, ::RoguelikeRunState& OutState,
                                      FString& OutReason)
{
    const URoguelikeRunSaveGame* Save = Cast<URoguelikeRunSaveGame>(Loaded);
    if (!Save)
    {
        OutReason = Loaded ? FString::Printf(TEXT("it holds a %s, not a roguelike run"),
                                             *Loaded->GetClass()->GetName())
                           : FString(TEXT("it holds no save"));
        return false;
    }
    // An older or newer version is refused, not converted, so a change to the state's layout needs
    // a new version number.
    if (Save->RunState.StateVersion != ::RoguelikeRunState::CurrentStateVersion)
    {
        OutReason = FString::Printf(TEXT("its version %d is not %d"), Save->RunState.StateVersion,
                                    ::RoguelikeRunState::CurrentStateVersion);
        return false;
    }
    OutState = Save->RunState;
    return true;
}

void URoguelikeSubsystem::LoadRunState()
{
    // The defaults come first and stay in place whenever the slot is missing or refused.
    RunState = ::RoguelikeRunState();
    if (RunSlotName.IsNone())
    {
        return;
    }
    const FString SlotName = RunSlotName.ToString();
    if (!FProductionSaveSlots::DoesSlotExist(SlotName))
    {
        return;
    }
    USaveGame* Loaded = FProductionSaveSlots::LoadSlot(SlotName);
    // A slot that existed a moment ago and is gone after the failed load was moved aside, so there
    // is nothing left to delete.
    if (!Loaded && !FProductionSaveSlots::DoesSlotExist(SlotName))
    {
        // The slot layer moved the unreadable file aside (and said so).
        UE_LOG(LogRoguelike, Warning, TEXT("[LoadRunState] %s could not be read; it was kept aside"),
               *SlotName);
        return;
    }
    FString Reason;
    // A file that is still there but cannot be used is deleted, so it is not met again at the next
    // start.
    if (!ReadRunSave(Loaded, RunState, Reason))
    {
        UE_LOG(LogRoguelike, Warning, TEXT("[LoadRunState] %s is deleted: %s"), *SlotName, *Reason);
        FProductionSaveSlots::DeleteSlot(SlotName);
    }
}

void URoguelikeSubsystem::DiscardRunState()
{
    RunState = ::RoguelikeRunState();
    // The state in memory is reset in any case. The notice goes out when a file was really
    // deleted, so a run without a slot sends none.
    if (!RunSlotName.IsNone() && FProductionSaveSlots::DoesSlotExist(RunSlotName.ToString()) &&
        FProductionSaveSlots::DeleteSlot(RunSlotName.ToString()))
    {
        FRoguelikeRunEvents::Broadcast(this, ERoguelikeRunNotice::SlotDeleted, RunSlotName);
    }
}

// ---- Queries --------------------------------------------------------------------------------------

int32 URoguelikeSubsystem::GetRunReviveCharges() const
{
    static const FName RespawnPassive(TEXT("Passive_Respawn"));
    const UGameInstance* GameInstance = GetGameInstance();
    const USkillManagerSubsystem* Skills =
        USkillManagerSubsystem::Get(GameInstance ? GameInstance->GetWorld() : nullptr);
    // The count stays 0 unless the passive is active and its config supplies a number, so without
    // that skill a run begins with no revives.
    int32 Charges = 0;
    if (Skills && Skills->IsPassiveSkillTagNameActive(RespawnPassive))
    {
        Skills->GetPassiveSkillConfigInteger(RespawnPassive, Charges);
    }
    return Charges;
}

ERoguelikeChunkType URoguelikeSubsystem::GetChunkTypeForRoomType(ERoguelikeRoomType RoomType,
                                                                 ERoguelikeStampType Stamp)
{
    // The room type comes before the stamp: a heal room stays a heal chunk even with an elite
    // stamp, and a skill room is elite without one. For the rest the stamp decides, so a key room
    // with a stalker stamp is elite and otherwise combat.
    switch (RoomType)
    {
    case ERoguelikeRoomType::Heal:
        return ERoguelikeChunkType::Heal;
    case ERoguelikeRoomType::InstantSkill:
    case ERoguelikeRoomType::IgniteSkill:
        return ERoguelikeChunkType::Elite;
    default:
        return Stamp == ERoguelikeStampType::Elite || Stamp == ERoguelikeStampType::Stalker
                   ? ERoguelikeChunkType::Elite
                   : ERoguelikeChunkType::Combat;
    }
}

// ---- Doors and acts -------------------------------------------------------------------------------

void URoguelikeSubsystem::CommitChoice(int32 ChoiceIndex)
{
    // An index outside the present choices is ignored, so a door left over from an earlier set
    // cannot commit.
    if (!RunStateMachine || !DoorChoices.IsValidIndex(ChoiceIndex))
    {
        return;
    }
    // The machine gets the next room before the commit is announced, because a listener may move
    // it on at once.
    RunStateMachine->NextRoomType = DoorChoices[ChoiceIndex].RoomType;
    RunStateMachine->NextStamp = DoorChoices[ChoiceIndex].Stamp;
    FRoguelikeRunEvents::Broadcast(this, ERoguelikeRunNotice::ChoiceCommitted, NAME_None, ChoiceIndex);
    OnChoiceCommitted.Broadcast(ChoiceIndex);
}

void URoguelikeSubsystem::TryAutoCommitDoorChoice()
{
    if (!URoguelikeSettings::Get()->bAutoCommitDoorChoice)
    {
        return;
    }
    // An empty list is announced on its own event, so that a run that relies on the automatic
    // choice is not left waiting.
    if (DoorChoices.IsEmpty())
    {
        OnAutoChoiceEmpty.Broadcast();
        return;
    }
    // The first choice is taken; the player is not asked.
    CommitChoice(0);
}

void URoguelikeSubsystem::RequestAct(FName ActId)
{
    // The request is passed on to the listeners; no state changes here.
    OnActRequested.Broadcast(ActId);
}

// ---- Seed -----------------------------------------------------------------------------------------

int32 URoguelikeSubsystem::FreshSeed(uint64 Cycles)
{
    // One step of the engine's random stream from the counter's low 32 bits.
    FRandomStream Stream(static_cast<int32>(static_cast<uint32>(Cycles)));
    // The fraction is at least 0 and below 1, so the product stays below 2147483648 and fits an
    // int32: 0.5 gives 1073741824. The seed is therefore not negative.
    const double Scaled = static_cast<double>(Stream.GetFraction()) * 2147483648.0;
    return static_cast<int32>(Scaled);
}

// The caller's seed wins over the one set on the machine, and a fresh one is drawn when neither is
// given. A given seed is used as it is, 0 and negative values included.
int32 URoguelikeSubsystem::ChooseRunSeed(bool bOverrideSeed, int32 InSeed, const UFSMRoguelikeRun* Run,
                                         uint64 Cycles)
{
    if (bOverrideSeed)
    {
        return InSeed;
    }
    if (Run && Run->bOverrideSeed)
    {
        return Run->Seed;
    }
    return FreshSeed(Cycles);
}

// ---- Rewards --------------------------------------------------------------------------------------

bool URoguelikeSubsystem::FindRewardEntry(ERoguelikeRoomType RoomType, const RoguelikeRewardEntry*& OutEntry,
                                          ACharacterPlayerBase*& OutPlayer) const
{
    // The out values are set as far as they are found, so they may be used after a true return
    // alone, when entry, payload and player are present.
    const URoguelikeRewardConfig* Config = URoguelikeSettings::Get()->GetRewardConfig();
    OutEntry = Config ? Config->RewardEntries.Find(RoomType) : nullptr;
    OutPlayer = GetCharacterPlayer();
    return OutEntry && OutEntry->Payload && OutPlayer;
}

// Opens the choice for a pending reward. Options already in RunState are shown again as they are,
// and new ones are drawn when there are none, so a reopened choice is the same one. A way out
// without a screen clears the reward, so the run can go on.
void URoguelikeSubsystem::ShowRewardChoice(ERoguelikeRoomType RoomType, const RoguelikeRewardEntry& Entry,
                                           int32 PickCount)
{
    // One choice at a time: while a screen is held, a second request is dropped and the pending
    // reward stays untouched.
    if (RewardChoiceWidget || !Entry.Payload)
    {
        return;
    }
    // The pending reward is written once, with its options once they are drawn.
    RunState.PendingRewardType = RoomType;
    RunState.PendingRewardPickCount = PickCount;
    ACharacterPlayerBase* Player = GetCharacterPlayer();
    if (!Player)
    {
        // Clearing also completes a chunk that waits for this reward; without it the run would
        // stand still.
        ClearPendingReward();
        return;
    }
    if (RunState.PendingRewardOptions.IsEmpty())
    {
        TArray<FGameplayTag> Options = Entry.Payload->GetChoiceOptions(Player);
        if (Options.IsEmpty())
        {
            UE_LOG(LogRoguelike, Log, TEXT("[ShowRewardChoice] The %s reward offers no options"),
                   *StaticEnum<ERoguelikeRoomType>()->GetNameStringByValue(static_cast<int64>(RoomType)));
            ClearPendingReward();
            return;
        }
        // At least one option is shown even if the entry's limit is 0 or below.
        const int32 Max = FMath::Max(1, Entry.MaxChoiceOptions);
        if (Options.Num() > Max)
        {
            // The draw depends on the run seed, the room type and how often that reward was
            // completed in this run. The same run repeats the same options, while a second reward
            // of the type gets another seed.
            const int32* Taken = RunState.TimesTakenThisRun.Find(RoomType);
            const uint32 Seed = HashCombine(static_cast<uint32>(RunState.RunSeed),
                                            HashCombine(static_cast<uint32>(RoomType),
                                                        static_cast<uint32>(Taken ? *Taken : 0)));
            const FRandomStream Stream(static_cast<int32>(Seed));
            // A shuffle from the back: Index changes places with one of the positions 0 to Index.
            // At Index 3 a fraction of 0.5 gives position 2. Cutting the list after the shuffle
            // leaves a random selection without repeats of a position.
            for (int32 Index = Options.Num() - 1; Index >= 1; --Index)
            {
                Options.Swap(Index, static_cast<int32>(Stream.GetFraction() * static_cast<float>(Index + 1)));
            }
            Options.SetNum(Max);
        }
        RunState.PendingRewardOptions = Options;
    }
    // Type, count and options go to the slot together, before the screen opens.
    SaveRunState();
    UClass* ChoiceClass = URoguelikeSettings::Get()->GetRewardChoiceWidgetClass();
    AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetPlayerController());
    UChooseCharmWidget* Choice =
        ChoiceClass && Controller ? Cast<UChooseCharmWidget>(Controller->GoToWidget(ChoiceClass, false, false, 100))
                                  : nullptr;
    if (!Choice)
    {
        UE_LOG(LogRoguelike, Warning, TEXT("[ShowRewardChoice] No reward choice: %s"),
               !ChoiceClass ? TEXT("no widget class") : !Controller ? TEXT("no player controller")
                                                                     : TEXT("the widget was not made"));
        ClearPendingReward();
        return;
    }
    // The pointer is set before the setup, so a pick that comes in during it finds its screen.
    RewardChoiceWidget = Choice;
    // A screen that cannot show the options is taken down, and the reward is cleared as in the
    // other failures.
    if (!Choice->SetupCharmChoices(RunState.PendingRewardOptions, RoomType))
    {
        Choice->RemoveFromParent();
        RewardChoiceWidget = nullptr;
        ClearPendingReward();
        return;
    }
    // Input goes off once the screen is sure to stay; GiveGameBack turns it on again when it
    // closes.
    Player->DisableAllInput();
    FRoguelikeRunEvents::Broadcast(this, ERoguelikeRunNotice::RewardChoiceOpened, NAME_None,
                                   static_cast<int32>(RoomType), PickCount);
}

// The choice widget's handler for a pick. False means that the pick was refused, and the screen
// and the pending reward stay as they are; true means that it was dealt with.
bool URoguelikeSubsystem::ApplyPickedRewardOption(FGameplayTag OptionTag)
{
    if (!RewardChoiceWidget)
    {
        return true;
    }
    // The screen has outlived its reward, so it is closed and nothing is granted.
    if (RunState.PendingRewardType == ERoguelikeRoomType::Max)
    {
        CloseRewardChoice();
        return true;
    }
    const RoguelikeRewardEntry* Entry = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    // The tests run from left to right and granting comes last, so a tag that was not offered, or
    // a missing entry or player, grants nothing.
    if (!RunState.PendingRewardOptions.Contains(OptionTag) ||
        !FindRewardEntry(RunState.PendingRewardType, Entry, Player) || !Entry->Payload->GrantChoice(Player, OptionTag))
    {
        return false;
    }
    // The last figure is the number of picks left: with 2 pending it is 1. It is sent before the
    // count is changed.
    FRoguelikeRunEvents::Broadcast(this, ERoguelikeRunNotice::RewardPicked, OptionTag.GetTagName(),
                                   static_cast<int32>(RunState.PendingRewardType),
                                   RunState.PendingRewardPickCount - 1);
    if (RunState.PendingRewardPickCount > 1)
    {
        // The options are asked for again after the grant, as it may have changed what can still
        // be offered. When nothing is left, the reward completes early although picks remain.
        const TArray<FGameplayTag> Again = Entry->Payload->GetChoiceOptions(Player);
        if (!Again.IsEmpty())
        {
            RunState.PendingRewardPickCount -= 1;
            RunState.PendingRewardOptions = Again;
            SaveRunState();
            ReopenChoiceAfterClose();
            return true;
        }
    }
    // This has to come before the close: CompleteReward binds to the screen's closed event through
    // RewardChoiceWidget, which CloseRewardChoice clears.
    CompleteReward(RunState.PendingRewardType, Player, *Entry);
    CloseRewardChoice();
    return true;
}

// Shows the next pick of the same reward on a new screen. The old one has to leave the viewport
// first, so a ticker looks each frame and opens the new one after that.
void URoguelikeSubsystem::ReopenChoiceAfterClose()
{
    UChooseCharmWidget* Old = RewardChoiceWidget;
    if (!Old)
    {
        return;
    }
    // The old screen takes no more picks while it closes. Its pointer stays set until then, which
    // keeps another choice from opening.
    Old->SetIsEnabled(false);
    Old->CloseWidget();
    if (ReopenTickerHandle.IsValid())
    {
        // One reopening at a time: a ticker from an earlier pick is replaced.
        FTSTicker::GetCoreTicker().RemoveTicker(ReopenTickerHandle);
    }
    const ERoguelikeRoomType PendingType = RunState.PendingRewardType;
    // The core ticker runs outside the world, so neither the pause nor a level change holds it up.
    // Subsystem and widget are captured weakly, as both may be gone when it fires.
    ReopenTickerHandle = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis = TWeakObjectPtr<URoguelikeSubsystem>(this), WeakOld = TWeakObjectPtr<UChooseCharmWidget>(Old),
         PendingType](float)
        {
            URoguelikeSubsystem* Self = WeakThis.Get();
            if (!Self)
            {
                return false;
            }
            if (WeakOld.IsValid() && WeakOld->IsInViewport())
            {
                // True asks for another call on the next frame; false further down ends the
                // ticker.
                return true;
            }
            Self->ReopenTickerHandle.Reset();
            // A different screen may have opened in the meantime, and its pointer must be left
            // alone.
            if (Self->RewardChoiceWidget == WeakOld.Get())
            {
                Self->RewardChoiceWidget = nullptr;
            }
            Self->GiveGameBack();
            const RoguelikeRewardEntry* Entry = nullptr;
            ACharacterPlayerBase* Player = nullptr;
            // The reward may have been cleared or replaced while the screen closed; it is reopened
            // when it is still the same one.
            if (Self->RunState.PendingRewardType == PendingType && PendingType != ERoguelikeRoomType::Max &&
                Self->FindRewardEntry(PendingType, Entry, Player))
            {
                Self->ShowRewardChoice(PendingType, *Entry, Self->RunState.PendingRewardPickCount);
            }
            return false;
        });
}

void URoguelikeSubsystem::CloseRewardChoice()
{
    if (!RewardChoiceWidget)
    {
        return;
    }
    UChooseCharmWidget* Choice = RewardChoiceWidget;
    // The pointer is cleared before the widget closes, so code that runs on the close and comes
    // back here finds nothing open.
    RewardChoiceWidget = nullptr;
    Choice->CloseWidget();
    GiveGameBack();
}

void URoguelikeSubsystem::GiveGameBack()
{
    // The choice screen paused the game and took the keys for the menu: both come back with the input.
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->EnableAllInput();
    }
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetPlayerController()))
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
}

// Settles a granted reward: clears the pending record, counts it, saves, shows the notice,
// arranges for the loadout and completes a waiting chunk. RoomType is a copy, so the caller may
// pass the pending type that is reset here.
void URoguelikeSubsystem::CompleteReward(ERoguelikeRoomType RoomType, UObject* Player,
                                         const RoguelikeRewardEntry& Entry)
{
    (void)Player;
    RunState.PendingRewardType = ERoguelikeRoomType::Max;
    RunState.PendingRewardPickCount = 1;
    RunState.PendingRewardOptions.Reset();
    if (RewardManager)
    {
        // This count goes into the seed of the next draw for the same type, so it has to be raised
        // before the state is saved.
        RunState.TimesTakenThisRun.FindOrAdd(RoomType) += 1;
    }
    SaveRunState();
    // Keys are left out here; their notice comes from AnnounceKeyReward.
    if (RoomType != ERoguelikeRoomType::Key)
    {
        ShowRewardNotify(RoomType, Entry.DisplayName);
    }
    // A new instant or ignite skill: once its choice screen has closed, the loadout opens.
    const ACharacterPlayerBase* PlayerCharacter = Cast<ACharacterPlayerBase>(Player);
    if ((RoomType == ERoguelikeRoomType::InstantSkill || RoomType == ERoguelikeRoomType::IgniteSkill) &&
        RewardChoiceWidget && PlayerCharacter)
    {
        // A screen from an earlier reward may still be bound. It is let go first, so its closing
        // does not open the loadout for this reward.
        if (UChooseCharmWidget* Previous = SkillLoadoutWidget.Get())
        {
            Previous->OnCharmWidgetClosed.Remove(this, TEXT("OnRewardChoiceClosedForSkillLoadout"));
        }
        // Screen and controller are noted now, because RewardChoiceWidget is already cleared when
        // the closed event arrives.
        SkillLoadoutWidget = RewardChoiceWidget;
        SkillLoadoutController = Cast<AControllerPlayerBase>(PlayerCharacter->GetController());
        FScriptDelegate Closed;
        Closed.BindUFunction(this, TEXT("OnRewardChoiceClosedForSkillLoadout"));
        RewardChoiceWidget->OnCharmWidgetClosed.AddUnique(Closed);
    }
    if (bChunkCompletionPending)
    {
        // The flag is cleared before the event, so a listener that starts another reward does not
        // have its flag wiped afterwards.
        bChunkCompletionPending = false;
        OnChunkCompleted.Broadcast(true);
    }
}

// Drops a reward that cannot be shown or granted. It is not counted as taken, but a chunk that
// waits for it is completed as a success, so the run goes on.
void URoguelikeSubsystem::ClearPendingReward()
{
    RunState.PendingRewardType = ERoguelikeRoomType::Max;
    RunState.PendingRewardPickCount = 1;
    RunState.PendingRewardOptions.Reset();
    SaveRunState();
    if (bChunkCompletionPending)
    {
        bChunkCompletionPending = false;
        OnChunkCompleted.Broadcast(true);
    }
}

void URoguelikeSubsystem::ShowRewardNotify(ERoguelikeRoomType RoomType, const FText& DisplayName)
{
    UClass* NotifyClass = URoguelikeSettings::Get()->GetRewardNotifyWidgetClass();
    APlayerController* Controller = GetPlayerController();
    if (!NotifyClass || !Controller)
    {
        UE_LOG(LogRoguelike, Log, TEXT("[ShowRewardNotify] No reward notice: %s"),
               NotifyClass ? TEXT("no player controller") : TEXT("no widget class"));
        return;
    }
    UWidgetRoguelikeRewardNotify* Notify = CreateWidget<UWidgetRoguelikeRewardNotify>(Controller, NotifyClass);
    if (!Notify)
    {
        return;
    }
    // The notice is put on screen first and then told what was granted.
    Notify->AddToViewport(100);
    Notify->OnRewardGranted(RoomType, DisplayName);
}

void URoguelikeSubsystem::AnnounceKeyReward()
{
    const URoguelikeRewardConfig* Config = URoguelikeSettings::Get()->GetRewardConfig();
    const RoguelikeRewardEntry* Entry = Config ? Config->RewardEntries.Find(ERoguelikeRoomType::Key) : nullptr;
    // A config without a key entry, or an entry without a name, falls back to the localised word.
    const FText Text = Entry && !Entry->DisplayName.IsEmpty()
                           ? Entry->DisplayName
                           : NSLOCTEXT("Roguelike", "KeyRewardFallbackName", "Key");
    ShowRewardNotify(ERoguelikeRoomType::Key, Text);
}

// Runs once for a choice screen that gave an instant or ignite skill, and opens the loadout on the
// matching page.
void URoguelikeSubsystem::OnRewardChoiceClosedForSkillLoadout()
{
    UChooseCharmWidget* Widget = SkillLoadoutWidget.Get();
    AControllerPlayerBase* Controller = SkillLoadoutController.Get();
    // Both references are cleared before anything opens, so this reward cannot open the loadout a
    // second time.
    SkillLoadoutWidget.Reset();
    SkillLoadoutController.Reset();
    if (Widget)
    {
        Widget->OnCharmWidgetClosed.Remove(this, TEXT("OnRewardChoiceClosedForSkillLoadout"));
    }
    if (!Controller)
    {
        return;
    }
    // Instant is also the page when the screen is already gone and its reward type cannot be read.
    const ESkillMenuPage Page = Widget && Widget->GetRewardType() == ERoguelikeRoomType::IgniteSkill
                                    ? ESkillMenuPage::Ignite
                                    : ESkillMenuPage::Instant;
    Controller->OpenSkillSwitcherWidget(Page, true, true);
}

UUserWidget* URoguelikeSubsystem::ShowSelectCharmWidget()
{
    AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetPlayerController());
    UClass* SelectClass = URoguelikeSettings::Get()->GetSelectCharmWidgetClass();
    // GoToWidget handles navigable widgets, so a class of another kind is refused here and the
    // caller gets null.
    if (!Controller || !SelectClass || !SelectClass->IsChildOf(UUINavWidget::StaticClass()))
    {
        UE_LOG(LogRoguelike, Warning, TEXT("[ShowSelectCharmWidget] No charm pick screen: %s"),
               !Controller    ? TEXT("no player controller")
               : !SelectClass ? TEXT("no widget class")
                              : TEXT("the class is no navigable widget"));
        return nullptr;
    }
    return Controller->GoToWidget(SelectClass, false, false, 4);
}

void URoguelikeSubsystem::GenerateDoorChoices()
{
    // The old doors go first, so without a reward manager the list is empty and an old index
    // cannot be committed.
    DoorChoices.Reset();
    if (RewardManager)
    {
        DoorChoices = RewardManager->GenerateDoorChoices(RunState);
    }
    // Sent after the list is filled, and also when it is empty.
    FRoguelikeRunEvents::Broadcast(this, ERoguelikeRunNotice::DoorChoices);
}

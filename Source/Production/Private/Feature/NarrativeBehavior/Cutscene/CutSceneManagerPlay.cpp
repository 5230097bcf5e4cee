// The cutscene manager's members that act on the player and characters: world start, the tick
// (camera return, the player-state wait), the queue's start, continuation and end, the context
// applied to the player and undone, and the skip section's input.
#include "Feature/Narrative/Cutscene/CutSceneManager.h"

#include "Components/SkeletalMeshComponent.h"
#include "Data/DataTable.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Narrative/Cutscene/WidgetSkipCutscene.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameplayTagContainer.h"
#include "InputAction.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/LevelSequencePlayer.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCutscenePlay, Log, All);

// Registers the manager's delegates, state and functions. Dynamic delegates find their handler by
// its reflected name, so handlers such as ContinuePlayCutScene and OnCombatCameraSequenceFinished
// need their entry here even where no Blueprint calls them.
IMPLEMENT_CLASS(UCutSceneManager, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EPropertyFlags ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Class, OnCutsceneStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnSkipAllCutscene, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCutsceneFinished, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, Settings, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsPlaying, ReadOnly);
    REFLECT_PROPERTY(Class, WidgetSkipCutscene, ReadOnly);
    REFLECT_PROPERTY(Class, PlayerCharacter, ReadOnly);
    REFLECT_PROPERTY(Class, InputBufferComponent, ReadOnly);
    REFLECT_PROPERTY(Class, CutsceneDataArray, ReadOnly);
    REFLECT_PROPERTY(Class, CutsceneSettings, ReadOnly);
    REFLECT_PROPERTY(Class, RegisteredFXsToDestroyOnCutscene, ReadOnly);
    REFLECT_PROPERTY(Class, ApplyCutsceneContextSettings, ReadOnly);
    REFLECT_PROPERTY(Class, LoadedCombatCameraSequences, ReadOnly);
    REFLECT_PROPERTY(Class, PreloadedCutSceneDatas, ReadOnly);
    REFLECT_PROPERTY(Class, LoadedCutsceneSubLevels, ReadOnly);
    REFLECT_PROPERTY(Class, InstanceCutsceneContextAfterLoadSublevel, ReadOnly);
    REFLECT_PROPERTY(Class, CachedCutsceneContext, ReadOnly);
    REFLECT_PROPERTY(Class, bLoadingCutsceneSubLevels, ReadOnly);
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, Pure);
    REFLECT_FUNCTION(Class, IsCutscenePlaying, {}, Pure);
    REFLECT_FUNCTION(Class, GetPlayingCutscene, {"OutData"}, Callable);
    REFLECT_FUNCTION(Class, GetRequestActorFromCurrentCutscene, {}, Pure);
    REFLECT_FUNCTION(Class, GetTotalCutsceneTime, {}, Pure);
    REFLECT_FUNCTION(Class, IsCutsceneActorPlaying, {"Actor"}, Pure);
    REFLECT_FUNCTION(Class, StopCutsceneIfActorPlaying, {"Actor"}, Callable);
    REFLECT_FUNCTION(Class, PlayCutScene, {"CutSceneDataTable", "CutsceneContext"}, Callable);
    REFLECT_FUNCTION(Class, PlayInstantLevelSequence, {"LevelSequence", "InstanceCutsceneContext"}, Callable);
    REFLECT_FUNCTION(Class, StartPlayCutScene, {"CutSceneDataTable", "CutsceneContext"}, Callable);
    REFLECT_FUNCTION(Class, StartPlayInstantLevelSequence, {"LevelSequence", "InstanceCutsceneContext"},
                     Callable);
    REFLECT_FUNCTION(Class, ContinuePlayCutScene, {}, Callable);
    REFLECT_FUNCTION(Class, LoadSubLevelAndPlayCutScene,
                     {"CutsceneSubLevelToLoads", "LoadDelayTime", "CutSceneDataTable", "CutsceneContext"},
                     Callable);
    REFLECT_FUNCTION(Class, LoadSubLevelAndPlayInstantLevelSequence,
                     {"CutsceneSubLevelToLoads", "LoadDelayTime", "LevelSequence", "InstanceCutsceneContext"},
                     Callable);
    REFLECT_FUNCTION(Class, OnFinishedLoadCutsceneSubLevelsAndPlayCutscene, {});
    REFLECT_FUNCTION(Class, OnFinishedLoadCutsceneSubLevelsAndInstancePlayCutscene, {});
    REFLECT_FUNCTION(Class, OnCombatCameraSequenceFinished, {});
    REFLECT_FUNCTION(Class, OnFinished, {}, Callable);
    REFLECT_FUNCTION(Class, RegisterFXToDestroyOnCutscene, {"FXComponent"}, Callable);
    REFLECT_FUNCTION(Class, PreLoadCutsceneData, {"InCutSceneDataTables"}, Callable);
    REFLECT_FUNCTION(Class, UnloadCutsceneData, {"InCutSceneDataTables"}, Callable);
    REFLECT_FUNCTION(Class, UnloadAllCutsceneData, {}, Callable);
    REFLECT_FUNCTION(Class, AddInstantSaveCutsceneUniqueID, {"CutsceneDataTable"}, Callable);
    REFLECT_FUNCTION(Class, SetUpSkipCutsceneSection, {"PlaybackParamsTime", "UpdatePositionMethod"},
                     Callable);
    REFLECT_FUNCTION(Class, OnHoldingSkipCutScene, {}, Callable);
    REFLECT_FUNCTION(Class, OnCancelSkipCutScene, {}, Callable);
    REFLECT_FUNCTION(Class, OnInputSkipCutscene, {}, Callable);
    REFLECT_FUNCTION(Class, SkipCutscene, {}, Callable);
    REFLECT_FUNCTION(Class, OnSkipAndPlaySetupCutscene, {}, Callable);
    REFLECT_FUNCTION(Class, CancelSkipCutsceneSection, {}, Callable);
    REFLECT_FUNCTION(Class, StopCutscene, {}, Callable);
    REFLECT_FUNCTION(Class, IsCutsceneSkippable, {}, Pure);
    REFLECT_FUNCTION(Class, IsSkippingCutscene, {}, Pure);
    REFLECT_FUNCTION(Class, OnSkipCutscene, {}, FUNC_BlueprintEvent | FUNC_Event);
}

namespace
{
// Gives null both when player 0 has no character and when that character is of another class, so
// callers have to check the result.
ACharacterPlayerBase* FirstPlayer(const UObject* WorldContextObject)
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(WorldContextObject, 0));
}
} // namespace

// ---- World start and tick -----------------------------------------------------------------------

ACharacterPlayerBase* UCutSceneManager::FindPlayerCharacter()
{
    // A player that arrives after the world began is taken when first needed.
    if (!PlayerCharacter.IsValid())
    {
        PlayerCharacter = FirstPlayer(this);
    }
    return PlayerCharacter.Get();
}

// Collects what cutscenes need once the world runs. The player, input buffer and skip widget are
// filled in only if still empty, while the total cutscene time is always set again, from the
// current save or to zero without one.
void UCutSceneManager::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    if (!PlayerCharacter.IsValid())
    {
        PlayerCharacter = FirstPlayer(&InWorld);
    }
    if (!InputBufferComponent.IsValid() && PlayerCharacter.IsValid())
    {
        InputBufferComponent = PlayerCharacter->GetInputBufferComponent();
    }
    const UConfigGame* Config = UConfigGame::Get();
    UClass* WidgetClass = Config ? Config->WidgetSkipCutsceneClass.Get() : nullptr;
    // A class that is unset or not a UWidgetSkipCutscene creates no widget, so the code that uses
    // the widget checks for null.
    if (!WidgetSkipCutscene && WidgetClass && WidgetClass->IsChildOf(UWidgetSkipCutscene::StaticClass()))
    {
        WidgetSkipCutscene =
            CreateWidget<UWidgetSkipCutscene>(&InWorld, WidgetClass, FName(TEXT("WidgetSkipCutscene")));
    }
    TotalCutsceneTime = 0.0f;
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (const UMainSaveGame* Save = GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr)
    {
        TotalCutsceneTime = Save->GetTotalCutsceneTime();
    }
}

// Serves two independent waits: turning the player towards an actor once the playing sequence
// passes its camera return time, and starting a cutscene that was held back until the player
// reached an accepted state.
void UCutSceneManager::Tick(float DeltaTime)
{
    Super::Tick(DeltaTime);
    const ALevelSequenceActor* ReturnActor = Cast<ALevelSequenceActor>(CameraReturnSequenceActor.Get());
    const ULevelSequencePlayer* ReturnPlayer = ReturnActor ? ReturnActor->GetSequencePlayer() : nullptr;
    // CameraReturnTurnedPlayer doubles as the mark that the turn was made, so it is requested once
    // per sequence. With a return time of 4.5 seconds nothing happens at 4.4, and the first tick
    // at 4.5 or later turns the player. If no player is found, the next tick tries again.
    if (ReturnPlayer && !CameraReturnTurnedPlayer.IsValid() &&
        CameraReturnTime <= ReturnPlayer->GetCurrentTime().AsSeconds())
    {
        ACharacterPlayerBase* Player = FirstPlayer(this);
        if (!CameraReturnLookAtActor.IsValid())
        {
            // The actor to look at is gone, so the whole state is cleared and later ticks stop
            // checking this sequence.
            ResetCameraReturn();
        }
        else if (Player)
        {
            Player->TurnToLookAtActor(CameraReturnLookAtActor.Get());
            CameraReturnTurnedPlayer = Player;
        }
    }
    if (!bWaitingForPlayerState)
    {
        return;
    }
    const ACharacterPlayerBase* Player = FirstPlayer(this);
    if (Player && CachedCutsceneContext.AcceptablePlayerStates.Contains(Player->GetCurrentStateType()))
    {
        // Cleared before StartPlayCutScene is called, which would otherwise treat this request as
        // one to drop. The input locked for the wait is also released here, and the cutscene's own
        // context then decides what to lock.
        bWaitingForPlayerState = false;
        if (ACharacterPlayerBase* Locked = FindPlayerCharacter())
        {
            Locked->EnableAllInput();
        }
        // If the table no longer exists, the wait simply ends with input enabled and nothing
        // plays.
        if (UDataTable* Table = PendingCutsceneTable.Get())
        {
            StartPlayCutScene(Table, CachedCutsceneContext);
        }
    }
}

// Ends the turn on the player who was actually turned, then forgets the sequence, the actor and
// the player. It runs before each entry and when the queue ends, so a turn does not carry over
// into the next sequence.
void UCutSceneManager::ResetCameraReturn()
{
    if (ACharacterPlayerBase* Turned = CameraReturnTurnedPlayer.Get())
    {
        Turned->StopTurnToLookAtActor();
    }
    CameraReturnSequenceActor.Reset();
    CameraReturnLookAtActor.Reset();
    CameraReturnTurnedPlayer.Reset();
}

// Adds the real time since the cutscene started: a start at 100 seconds and an end at 130 adds 30.
// The flag comes from CutsceneSettings, the context applied last. Without the analytics subsystem
// the total stays as it is.
void UCutSceneManager::AddElapsedCutsceneTime()
{
    const UWorld* World = GetWorld();
    const UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    if (CutsceneSettings.bIsSaveDurationIntoTotalTime && GameInstance &&
        GameInstance->GetSubsystem<UGameAnalyticsSubsystem>())
    {
        TotalCutsceneTime += static_cast<float>(RealTimeNow()) - CutsceneStartRealTime;
    }
}

// ---- Starting the queue -------------------------------------------------------------------------

bool UCutSceneManager::StartPlayCutScene(UDataTable* CutSceneDataTable, const CutsceneContext& Context)
{
    // A request ends in one of three ways: refused, held until the player's state is accepted, or
    // queued and started. A held request also returns true, so true does not mean that a sequence
    // is already running.
    if (bIsPlaying && !Context.bIsForceStopAllPreviousCutscene)
    {
        return false;
    }
    ACharacterPlayerBase* Player = FindPlayerCharacter();
    if (bWaitingForPlayerState)
    {
        // The request that waited is dropped.
        bWaitingForPlayerState = false;
        if (Player)
        {
            Player->EnableAllInput();
        }
    }
    // When the check is on and the state is already accepted, the state machine is left alone.
    // Without the check it is reset every time.
    if (Context.bCheckPlayerState && Player)
    {
        if (!Context.AcceptablePlayerStates.Contains(Player->GetCurrentStateType()))
        {
            // Nothing is queued yet. Input is locked and a state reset is broadcast so that the
            // player can settle into an accepted state, and Tick then calls this method again with
            // the stored table and context.
            bWaitingForPlayerState = true;
            Player->DisableAllInput();
            Player->OnResetPlayerFSM.Broadcast();
            PendingCutsceneTable = CutSceneDataTable;
            CachedCutsceneContext = Context;
            return true;
        }
    }
    else if (Player)
    {
        Player->OnResetPlayerFSM.Broadcast();
    }

    TArray<CutSceneData*> Rows;
    // The rows are read as CutSceneData, so the table's row struct must be that type or derive
    // from it. Any other table leaves Rows empty and takes the same exit as a table without rows.
    if (!CutSceneDataTable || !CutSceneDataTable->GetRowStruct() ||
        !CutSceneDataTable->GetRowStruct()->IsChildOf(CutSceneData::StaticStruct()))
    {
        UE_LOG(LogCutscenePlay, Warning, TEXT("StartPlayCutScene: %s holds no cutscene rows; nothing plays"),
               CutSceneDataTable ? *CutSceneDataTable->GetName() : TEXT("no table"));
    }
    else
    {
        CutSceneDataTable->GetAllRows<CutSceneData>(FString(), Rows);
    }
    if (Context.bIsSaveUniqueID || Context.bPlayOncePerPlaythrough)
    {
        ClaimCutsceneRows(CutSceneDataTable, Rows);
    }
    // Checked after the claim, which is handed the same array. The finish is broadcast even though
    // nothing started, so a listener waiting for the end is not left waiting. A cutscene already
    // playing is not disturbed.
    if (Rows.Num() == 0)
    {
        OnCutsceneFinished.Broadcast();
        return false;
    }
    StopCombatCameraForCutscene();

    // Taken before the new rows are added, so a forced start can tell old entries from new ones.
    // With three entries and the first one playing, the index is 1 and the count 3, so entries 1
    // and 2 are removed and the new rows move up to index 1.
    const int32 OldCount = CutsceneDataArray.Num();
    for (const CutSceneData* Row : Rows)
    {
        if (!Row->LevelSequence)
        {
            UE_LOG(LogCutscenePlay, Warning,
                   TEXT("StartPlayCutScene: %s row %s has no level sequence; it is left out"),
                   *CutSceneDataTable->GetName(), *RowNameOf(*CutSceneDataTable, Row).ToString());
            continue;
        }
        // The row is copied into the queue, so the context's values below change the copy and not
        // the table.
        CutSceneData& Entry = CutsceneDataArray.Add_GetRef(*Row);
        Entry.TransformOriginActor = Context.TransformOriginActor;
        Entry.CameraReturnLookAtActor = Context.CameraReturnLookAtActor;
        Entry.bPlayOncePerPlaythrough = Context.bPlayOncePerPlaythrough;
    }
    if (!bIsPlaying)
    {
        // Must come before bIsPlaying is set, because SaveInputContextOption returns at once while
        // a cutscene plays. A forced start keeps the record made by the first cutscene, which is
        // the input to go back to at the end.
        SaveInputContextOption(Context);
    }
    // Stored before the queue moves on, since ContinuePlayCutScene applies this context for every
    // entry it starts.
    ApplyCutsceneContextSettings = Context;
    if (!bIsPlaying)
    {
        CurrentCutsceneIndex = 0;
        bIsPlaying = true;
        ContinuePlayCutScene();
    }
    else
    {
        // Forced: the entries queued behind the one playing give way to the new rows, which start
        // from the stop event of the one playing.
        RemoveQueueEntries(CurrentCutsceneIndex, OldCount - 1);
        // On false there is no stop event to carry the queue on, so it is continued directly.
        if (!StopPlayingEntryToContinue())
        {
            ContinuePlayCutScene();
        }
    }
    CutsceneStartRealTime = static_cast<float>(RealTimeNow());
    DestroyRegisteredFXs();
    OnCutsceneStarted.Broadcast(Context);
    return true;
}

// Plays a single sequence without a table. Unlike StartPlayCutScene it interrupts a playing
// cutscene without needing a force flag, and it does not wait for the player's state.
bool UCutSceneManager::StartPlayInstantLevelSequence(ULevelSequence* LevelSequence,
                                                     const InstanceCutsceneContext& Context)
{
    if (!LevelSequence)
    {
        UE_LOG(LogCutscenePlay, Warning, TEXT("StartPlayInstantLevelSequence: no level sequence"));
        return false;
    }
    FName UniqueID;
    if (Context.bIsSaveUniqueID || Context.bPlayOncePerPlaythrough)
    {
        IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        if (!GameInstance)
        {
            return false;
        }
        // The ID is built from the asset's name: a sequence called Intro gives Cutscene.Intro, so
        // two assets of the same name share one ID. It is added before playback, so a sequence
        // that is stopped early still counts as played.
        UniqueID = FName(*(FString(TEXT("Cutscene.")) + LevelSequence->GetName()));
        if (GameInstance->HasCutsceneUniqueID(UniqueID))
        {
            return false;
        }
        GameInstance->AddCutsceneUniqueID(UniqueID);
    }
    StopCombatCameraForCutscene();
    SaveInputContextOption(Context);
    ApplyCutsceneContextSettings = Context;
    if (Context.bIsUseLastActor)
    {
        // Taken from the settings of the last applied context now, because ContinuePlayCutScene
        // overwrites them.
        ApplyCutsceneContextSettings.RequestActor = CutsceneSettings.RequestActor;
    }
    CutSceneData Entry;
    Entry.LevelSequence = LevelSequence;
    Entry.TransformOriginActor = Context.TransformOriginActor;
    Entry.CameraReturnLookAtActor = Context.CameraReturnLookAtActor;
    Entry.bPlayOncePerPlaythrough = Context.bPlayOncePerPlaythrough;
    Entry.CutsceneUniqueID = UniqueID;
    if (bIsPlaying)
    {
        // The index already points past the entry that is playing, so the new one becomes the
        // next. With A playing and B waiting, the queue becomes A, new, B; the skip flag then
        // removes B, otherwise B plays afterwards.
        CutsceneDataArray.Insert(Entry, CurrentCutsceneIndex);
        if (Context.bIsSkipOtherCutSceneInBuffer)
        {
            RemoveQueueEntries(CurrentCutsceneIndex + 1, CutsceneDataArray.Num() - 1);
        }
        if (!StopPlayingEntryToContinue())
        {
            ContinuePlayCutScene();
        }
    }
    else
    {
        CutsceneDataArray.Add(Entry);
        bIsPlaying = true;
        CurrentCutsceneIndex = 0;
        // Set before the queue continues, because ContinuePlayCutScene can reach the end at once
        // and would then measure the elapsed time from an older start.
        CutsceneStartRealTime = static_cast<float>(RealTimeNow());
        ContinuePlayCutScene();
    }
    DestroyRegisteredFXs();
    OnCutsceneStarted.Broadcast(ApplyCutsceneContextSettings);
    return true;
}

// ---- Continuing and ending ----------------------------------------------------------------------

void UCutSceneManager::ContinuePlayCutScene()
{
    // Moves the queue on by one entry. It is called to start a queue and again from the playing
    // sequence's finish event, so each entry's end leads to the next. Entries for which no player
    // can be made are passed over, and when none is left the cutscene is closed through
    // OnFinished.
    ResetCameraReturn();
    // The undo reads the settings that the apply step overwrites, so the order matters: swapped,
    // it would undo the new context and leave the old one on the player.
    RestoreCutsceneContext();
    ApplyCutsceneContext(ApplyCutsceneContextSettings);
    ALevelSequenceActor* Actor = nullptr;
    while (!Actor)
    {
        if (CurrentCutsceneIndex >= CutsceneDataArray.Num())
        {
            // Time and played IDs are recorded first, because OnFinished empties the queue and may
            // save the game.
            AddElapsedCutsceneTime();
            RecordPlayedCutsceneIDs(CutsceneDataArray);
            OnFinished();
            return;
        }
        CutSceneData& Entry = CutsceneDataArray[CurrentCutsceneIndex];
        // Searches from the newest preloaded entry to the oldest and stops at the first one with
        // the same sequence and an actor that still exists.
        for (int32 Index = PreloadedCutSceneDatas.Num() - 1; Index >= 0 && !Actor; --Index)
        {
            const CutSceneData& Preloaded = PreloadedCutSceneDatas[Index];
            ALevelSequenceActor* PreloadedActor =
                Cast<ALevelSequenceActor>(Preloaded.ActiveLevelSequenceActor.Get());
            if (Preloaded.LevelSequence == Entry.LevelSequence && PreloadedActor)
            {
                Actor = PreloadedActor;
                Actor->PlaybackSettings = Settings;
                Actor->InitializePlayer();
                if (!ApplyCutsceneContextSettings.bIsSaveUniqueID &&
                    !ApplyCutsceneContextSettings.bPlayOncePerPlaythrough)
                {
                    // Kept for a replay.
                    Entry.bDestroyActorWhenDone = false;
                }
            }
        }
        if (!Actor)
        {
            // The manager blocks movement itself, once per entry: the sequence player is told not to.
            FMovieSceneSequencePlaybackSettings PlayerSettings = ApplyCutsceneContextSettings.LSSettings;
            PlayerSettings.bDisableMovementInput = false;
            // Actor is an output parameter here and is checked below, since it stays null when
            // creation fails.
            ULevelSequencePlayer::CreateLevelSequencePlayer(this, Entry.LevelSequence, PlayerSettings, Actor);
        }
        if (!Actor || !Actor->GetSequencePlayer())
        {
            UE_LOG(
                LogCutscenePlay, Warning,
                TEXT("ContinuePlayCutScene: no sequence player could be made for %s; the entry is skipped"),
                Entry.LevelSequence ? *Entry.LevelSequence->GetName() : TEXT("an entry without a sequence"));
            // An actor may exist without a player, so it is set back to null to make the loop try
            // the next entry.
            Actor = nullptr;
            ++CurrentCutsceneIndex;
        }
    }
    CutSceneData& Entry = CutsceneDataArray[CurrentCutsceneIndex];
    if (UDefaultLevelSequenceInstanceData* InstanceData =
            Cast<UDefaultLevelSequenceInstanceData>(Actor->DefaultInstanceData))
    {
        InstanceData->TransformOriginActor = Entry.TransformOriginActor;
        // Switched off as well as on, so an actor that is used again without an origin does not
        // keep an earlier override.
        Actor->bOverrideInstanceData = Entry.TransformOriginActor.IsValid();
    }
    ULevelSequencePlayer* Player = Actor->GetSequencePlayer();
    // From here the finish event alone advances the queue. A stop binding left on a reused player
    // would also call this method when that player is stopped.
    Player->OnStop.RemoveDynamic(this, &UCutSceneManager::ContinuePlayCutScene);
    Player->OnFinished.AddUniqueDynamic(this, &UCutSceneManager::ContinuePlayCutScene);
    double ReturnTime = 0.0;
    // The camera return is prepared only if the entry names an actor and the sequence yields a
    // camera cut end time; otherwise Tick has nothing to watch.
    if (Entry.CameraReturnLookAtActor.IsValid() && GetCameraCutEndTime(Entry.LevelSequence, ReturnTime))
    {
        CameraReturnSequenceActor = Actor;
        CameraReturnLookAtActor = Entry.CameraReturnLookAtActor;
        CameraReturnTime = ReturnTime;
    }
    Entry.ActiveLevelSequenceActor = Actor;
    // While an entry plays, the index names the next one: during the first entry it is 1. Code
    // that inserts or removes queue entries relies on this.
    ++CurrentCutsceneIndex;
    // Last: handlers of the start may change the queue.
    Player->Play();
}

// Closes the cutscene: the player's context is undone, every queued actor is stopped and released,
// the input is put back, and listeners are told last. It is also callable from Blueprints, so
// sequences may still be playing when it runs.
void UCutSceneManager::OnFinished()
{
    ResetCameraReturn();
    RestoreCutsceneContext();
    // The queue is emptied before any player stops: a stop calls back into the manager.
    const TArray<CutSceneData> Entries = MoveTemp(CutsceneDataArray);
    CutsceneDataArray.Reset();
    CurrentCutsceneIndex = 0;
    for (const CutSceneData& Entry : Entries)
    {
        ALevelSequenceActor* Actor = Cast<ALevelSequenceActor>(Entry.ActiveLevelSequenceActor.Get());
        if (!Actor)
        {
            continue;
        }
        if (ULevelSequencePlayer* Player = Actor->GetSequencePlayer())
        {
            // Both bindings are removed before Stop. Otherwise ContinuePlayCutScene could run on
            // the emptied queue and enter this method again.
            Player->OnStop.RemoveDynamic(this, &UCutSceneManager::ContinuePlayCutScene);
            Player->OnFinished.RemoveDynamic(this, &UCutSceneManager::ContinuePlayCutScene);
            if (Player->IsPlaying())
            {
                Player->Stop();
            }
        }
        if (UDefaultLevelSequenceInstanceData* InstanceData =
                Cast<UDefaultLevelSequenceInstanceData>(Actor->DefaultInstanceData))
        {
            // Actors kept for a replay survive this loop, so the origin is taken off them before
            // their next use.
            InstanceData->TransformOriginActor.Reset();
        }
        Actor->bOverrideInstanceData = false;
        if (Entry.bDestroyActorWhenDone)
        {
            Actor->Destroy();
        }
    }
    if (WidgetSkipCutscene)
    {
        WidgetSkipCutscene->RemoveFromParent();
    }
    RestoreInputContextAfterCutscene();
    // Cleared before the final broadcast, so a handler of OnCutsceneFinished can start another
    // cutscene without StartPlayCutScene refusing it.
    bIsPlaying = false;
    bIsSkippingCutscene = false;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // CutsceneSettings still holds the last applied context here, since undoing a context does not
    // clear it.
    if (CutsceneSettings.bIsSaveGameAfterEndCutscene && GameInstance)
    {
        GameInstance->SaveAllGameData(false, true);
    }
    UnloadCutsceneSubLevelsWhenMarked();
    OnCutsceneFinished.Broadcast();
}

// ---- The context on the player ------------------------------------------------------------------

void UCutSceneManager::ApplyCutsceneContext(const CutsceneContext& Context)
{
    // Read before CutsceneSettings is replaced below; afterwards the previous cutscene's actor
    // would be lost.
    const TWeakObjectPtr<AActor> RequestActor =
        Context.bIsUseLastActorAsRequestActor ? CutsceneSettings.RequestActor : Context.RequestActor;
    CutsceneSettings = Context;
    CutsceneSettings.RequestActor = RequestActor;
    ACharacterPlayerBase* Player = FindPlayerCharacter();
    AControllerPlayerBase* Controller = Player ? Player->GetPlayerController() : nullptr;
    const UWorld* World = GetWorld();
    if (!Controller || !World || !World->GetGameInstance())
    {
        // The settings are stored at this point, but the applied flag stays false, so
        // RestoreCutsceneContext will not undo changes that were never made to the player.
        return;
    }
    bContextAppliedToPlayer = true;
    if (Context.LSSettings.bDisableMovementInput)
    {
        // Notifies are counted, so each one raised here needs exactly one lowering in
        // RestoreCutsceneContext.
        Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
        Player->DisableAllInput();
    }
    if (Context.LSSettings.bDisableLookAtInput)
    {
        Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventAddInputPitch));
        Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventAddInputYaw));
    }
    if (Context.LSSettings.bHideHud && Controller->GetWidgetPlayerHUD())
    {
        Controller->EnableHideAllWidget(this);
    }
    if (Context.bIsDisablePlayerFunctions)
    {
        Player->DisableFunctionsInCutscene();
    }
    // The actor prepared is the one restored later (the previous cutscene's when it is kept).
    if (ACharacterBase* Requester = Cast<ACharacterBase>(CutsceneSettings.RequestActor.Get()))
    {
        Requester->DisableFunctionsInCutscene();
        if (USkeletalMeshComponent* Mesh = Requester->GetMesh())
        {
            SavedRequestMeshLocation = Mesh->GetRelativeLocation();
            // Centres the mesh horizontally on its parent and keeps its height: a mesh at (5, -3,
            // -90) moves to (0, 0, -90). The full location is saved first and put back on restore.
            Mesh->SetRelativeLocation(FVector(0.0, 0.0, SavedRequestMeshLocation.Z));
        }
    }
    if (CutsceneSettings.bMakePlayerImmortal)
    {
        Player->SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 0.0f, 0.0f,
                                       FGameplayTagContainer());
    }
}

// Reverses ApplyCutsceneContext on the player and the request actor. The flag is cleared at the
// end, so a second call without a new apply only hides the skip widget.
void UCutSceneManager::RestoreCutsceneContext()
{
    ACharacterPlayerBase* Player = FindPlayerCharacter();
    AControllerPlayerBase* Controller = Player ? Player->GetPlayerController() : nullptr;
    // Only what was applied is undone: the first entry's restore finds nothing to undo, so the
    // input other systems disabled stays disabled.
    if (bContextAppliedToPlayer && Controller && GetWorld())
    {
        // These are the settings in force, not ApplyCutsceneContextSettings, which may already
        // hold the context of the next cutscene when this runs.
        const FMovieSceneSequencePlaybackSettings& Applied = CutsceneSettings.LSSettings;
        if (Applied.bDisableMovementInput)
        {
            Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
            Player->EnableAllInput();
            Player->ForceDesiredMovementToForward();
        }
        if (Applied.bDisableLookAtInput)
        {
            Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventAddInputPitch));
            Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventAddInputYaw));
        }
        if (Applied.bHideHud)
        {
            Controller->DisableHideAllWidget(this);
        }
        if (CutsceneSettings.bIsDisablePlayerFunctions)
        {
            Player->EnableFunctionsInCutscene();
        }
        if (ACharacterBase* Requester = Cast<ACharacterBase>(CutsceneSettings.RequestActor.Get()))
        {
            if (USkeletalMeshComponent* Mesh = Requester->GetMesh())
            {
                Mesh->SetRelativeLocation(SavedRequestMeshLocation);
            }
            Requester->EnableFunctionsInCutscene();
        }
        if (CutsceneSettings.bMakePlayerImmortal)
        {
            Player->ResetTemporaryDefendFlag();
        }
    }
    bContextAppliedToPlayer = false;
    // Outside the condition on purpose of order: the widget is hidden between entries even when no
    // context had been applied.
    if (WidgetSkipCutscene)
    {
        WidgetSkipCutscene->SetVisibility(ESlateVisibility::Collapsed);
    }
}

// ---- Skip input ---------------------------------------------------------------------------------

void UCutSceneManager::SetUpSkipCutsceneSection(float PlaybackParamsTime,
                                                EUpdatePositionMethod UpdatePositionMethod)
{
    // Opens a part of the cutscene that can be skipped. With a widget, the player is switched to
    // the cutscene input context and the skip action is bound; the time and update method are
    // stored with or without one.
    if (WidgetSkipCutscene)
    {
        WidgetSkipCutscene->SetVisibility(ESlateVisibility::Visible);
        ACharacterPlayerBase* Player = FindPlayerCharacter();
        const UConfigGame* Config = UConfigGame::Get();
        if (Player && Config)
        {
            const InputContextOptionData& Option = Config->GetCutsceneInputContextOptionData();
            Player->SwitchInputContext(Option.InputContextDataAsset, Option.InputPriority,
                                       Option.InputOptions);
            UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Player->InputComponent);
            const UInputAction* Action = Cast<UInputAction>(Config->GetSkipCutSceneAction());
            if (Input && Action)
            {
                // A section opened again replaces its bindings.
                Input->RemoveBindingByHandle(SkipHoldBindingHandle);
                Input->RemoveBindingByHandle(SkipReleaseBindingHandle);
                // Triggered can fire repeatedly while the action is held, and Completed fires when
                // it ends, so the two handlers together follow a hold. The handles are kept
                // because they are the only means used here to remove the bindings.
                SkipHoldBindingHandle = Input
                                            ->BindAction(Action, ETriggerEvent::Triggered, this,
                                                         &UCutSceneManager::OnHoldingSkipCutScene)
                                            .GetHandle();
                SkipReleaseBindingHandle = Input
                                               ->BindAction(Action, ETriggerEvent::Completed, this,
                                                            &UCutSceneManager::OnCancelSkipCutScene)
                                               .GetHandle();
            }
        }
        WidgetSkipCutscene->AddToViewport(0);
    }
    SkipSectionTime = PlaybackParamsTime;
    SkipSectionUpdateMethod = UpdatePositionMethod;
    bSkipSectionActive = true;
    bIsCutsceneSkippable = true;
}

// Takes back the input side of SetUpSkipCutsceneSection: the saved context returns, both bindings
// are removed and the widget's hold is cancelled. The flags that mark the section as open are left
// unchanged.
void UCutSceneManager::ReleaseSkipInput()
{
    if (ACharacterPlayerBase* Player = FindPlayerCharacter())
    {
        RestoreSavedInputContext();
        if (UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Player->InputComponent))
        {
            Input->RemoveBindingByHandle(SkipHoldBindingHandle);
            Input->RemoveBindingByHandle(SkipReleaseBindingHandle);
        }
        // Zeroed so that a later removal does not use handles of bindings that are already gone.
        SkipHoldBindingHandle = 0;
        SkipReleaseBindingHandle = 0;
    }
    if (WidgetSkipCutscene)
    {
        WidgetSkipCutscene->bIsHoldingSkip = false;
        WidgetSkipCutscene->OnCancelSkip();
    }
}

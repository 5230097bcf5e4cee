// The cutscene manager's sub-level branch: a request whose context loads cutscene sub-levels
// streams them in through the level script's queue first and starts when the queue reports
// success; the player may be switched to the load input context and limited to walking meanwhile.
// The sub-levels go again when the queue finishes.
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Logging/LogMacros.h"

// Takes a request for a table cutscene or a single level sequence and either starts it directly or
// parks it with its context until a delegate handler starts it. Both kinds share one loading flag,
// one level list and one unload marker, so a second load is refused while the first is running.
// Pending data, flags and the delegate binding have to be in place before the first level is
// queued, because success may be reported inside that call. Unloading later walks the same list,
// provided the marker is set.
DEFINE_LOG_CATEGORY_STATIC(LogCutsceneSubLevel, Log, All);

// Gives null both when there is no world and when the map's level script is of another class, so
// callers check the result.
ALevelScriptActorBase* UCutSceneManager::GetLevelScript() const
{
    const UWorld* World = GetWorld();
    return World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
}

bool UCutSceneManager::GetCutsceneSubLevels(const CutsceneContext& Context,
                                            TArray<TSoftObjectPtr<UWorld>>& OutLevels) const
{
    if (Context.bIsOverrideDefaultCutsceneSubLevels)
    {
        // An override replaces the defaults even when its list is empty. With zero levels this
        // still returns true, and the request is then turned down by CanStartSubLevelLoad.
        OutLevels = Context.CutsceneSubLevelToLoads;
        return true;
    }
    const ALevelScriptActorBase* Script = GetLevelScript();
    if (!Script)
    {
        UE_LOG(
            LogCutsceneSubLevel, Warning,
            TEXT(
                "The cutscene's sub-levels come from the level script, and this map has none of the game's"));
        return false;
    }
    OutLevels = Script->GetDefaultCutsceneLoadLevels();
    return true;
}

// With sub-levels, true means that the load was accepted, not that the cutscene has started.
bool UCutSceneManager::PlayCutScene(UDataTable* CutSceneDataTable, const CutsceneContext& Context)
{
    LastRequestedCutSceneTable = CutSceneDataTable;
    LastRequestedCutsceneContext = Context;
    // Counts requests, not starts: two that play and one that is refused add 3.
    ++CutsceneRequestCount;
    if (!Context.bIsLoadCutsceneSubLevel)
    {
        return StartPlayCutScene(CutSceneDataTable, Context);
    }
    TArray<TSoftObjectPtr<UWorld>> Levels;
    if (!GetCutsceneSubLevels(Context, Levels))
    {
        return false;
    }
    const bool bLoading = LoadSubLevelAndPlayCutScene(Levels, Context.LoadCutsceneSubLevelDelayTime,
                                                      CutSceneDataTable, Context);
    if (bLoading)
    {
        // Set only for an accepted load, so a refused request leaves the marker of an earlier one
        // alone.
        bUnloadSubLevelsAtFinish = Context.bForceUnloadSubLevelsAfterCutsceneFinish;
    }
    return bLoading;
}

bool UCutSceneManager::PlayInstantLevelSequence(ULevelSequence* LevelSequence,
                                                const InstanceCutsceneContext& Context)
{
    LastInstantLevelSequence = LevelSequence;
    LastInstantSequenceContext = Context;
    ++InstantSequenceRequestCount;
    if (!Context.bIsLoadCutsceneSubLevel)
    {
        return StartPlayInstantLevelSequence(LevelSequence, Context);
    }
    TArray<TSoftObjectPtr<UWorld>> Levels;
    if (!GetCutsceneSubLevels(Context, Levels))
    {
        return false;
    }
    const bool bLoading = LoadSubLevelAndPlayInstantLevelSequence(
        Levels, Context.LoadCutsceneSubLevelDelayTime, LevelSequence, Context);
    if (bLoading)
    {
        bUnloadSubLevelsAtFinish = Context.bForceUnloadSubLevelsAfterCutsceneFinish;
    }
    return bLoading;
}

bool UCutSceneManager::CanStartSubLevelLoad(const TArray<TSoftObjectPtr<UWorld>>& Levels)
{
    // An empty list would queue nothing, so no success would arrive to start the cutscene. The
    // flag keeps a second request from overwriting the pending data of the first.
    if (Levels.IsEmpty() || bLoadingCutsceneSubLevels)
    {
        return false;
    }
    return FindPlayerCharacter() && GetLevelScript();
}

// Relies on CanStartSubLevelLoad having passed, since the level script is used here without a null
// check.
void UCutSceneManager::LoadCutsceneSubLevels(float LoadDelayTime, bool bIsDisableInput)
{
    ALevelScriptActorBase* Script = GetLevelScript();
    ACharacterPlayerBase* Player = FindPlayerCharacter();
    // Copied: a load that finishes at once starts the cutscene, which may change the list.
    const TArray<TSoftObjectPtr<UWorld>> Levels = LoadedCutsceneSubLevels;
    for (const TSoftObjectPtr<UWorld>& Level : Levels)
    {
        Script->OnLoadLevel(Level, ELevelLoadOperation::Load, Player, bIsDisableInput, LoadDelayTime, true);
    }
}

bool UCutSceneManager::LoadSubLevelAndPlayCutScene(
    const TArray<TSoftObjectPtr<UWorld>>& CutsceneSubLevelToLoads, float LoadDelayTime,
    UDataTable* CutSceneDataTable, const CutsceneContext& Context)
{
    if (!CanStartSubLevelLoad(CutsceneSubLevelToLoads))
    {
        return false;
    }
    ACharacterPlayerBase* Player = FindPlayerCharacter();
    PendingLoadCutsceneTable = CutSceneDataTable;
    PendingLoadCutsceneContext = Context;
    LoadedCutsceneSubLevels = CutsceneSubLevelToLoads;
    // Has to come before the switch below, so that the record holds the context from before the
    // load. The finish handler compares against it and falls back to it.
    SaveInputContextOption(Context);
    LoadInputContextOption = InputContextOption();
    PendingRestoreInputContext.Reset();
    const UConfigGame* Config = UConfigGame::Get();
    if (Context.bIsSwitchLoadCutsceneSubLevelInput && Config &&
        Config->GetLoadCutsceneSubLevelInputContextOptionData().InputContextDataAsset)
    {
        const InputContextOptionData& Load = Config->GetLoadCutsceneSubLevelInputContextOptionData();
        Player->SwitchInputContext(Load.InputContextDataAsset, Load.InputPriority, Load.InputOptions);
        // Set only when a switch really happened, so the handler does not restore a context that
        // was never replaced.
        bInputSwitchedForLoad = true;
    }
    // A player already limited to walking is left out and the flag stays false, so the handler
    // does not lift a limit that was set elsewhere.
    if (Context.bIsLimitMovementToWalk && !Player->IsLimitMovementToWalk())
    {
        Player->SetLimitMovementToWalk(true, true);
        bWalkLimitedForLoad = true;
    }
    bLoadingCutsceneSubLevels = true;
    // The unique add keeps the handler bound once, so one success report starts the cutscene once.
    GetLevelScript()->OnLoadSuccessDelegate.AddUniqueDynamic(
        this, &UCutSceneManager::OnFinishedLoadCutsceneSubLevelsAndPlayCutscene);
    LoadCutsceneSubLevels(LoadDelayTime, false);
    return true;
}

bool UCutSceneManager::LoadSubLevelAndPlayInstantLevelSequence(
    const TArray<TSoftObjectPtr<UWorld>>& CutsceneSubLevelToLoads, float LoadDelayTime,
    ULevelSequence* LevelSequence, const InstanceCutsceneContext& Context)
{
    if (!CanStartSubLevelLoad(CutsceneSubLevelToLoads))
    {
        return false;
    }
    // No input context is saved or switched on this path, so its finish handler has nothing to
    // restore.
    PendingLoadLevelSequence = LevelSequence;
    InstanceCutsceneContextAfterLoadSublevel = Context;
    LoadedCutsceneSubLevels = CutsceneSubLevelToLoads;
    bLoadingCutsceneSubLevels = true;
    GetLevelScript()->OnLoadSuccessDelegate.AddUniqueDynamic(
        this, &UCutSceneManager::OnFinishedLoadCutsceneSubLevelsAndInstancePlayCutscene);
    // The level script blocks the player's input itself while it loads.
    LoadCutsceneSubLevels(LoadDelayTime, true);
    return true;
}

void UCutSceneManager::OnFinishedLoadCutsceneSubLevelsAndPlayCutscene()
{
    // Cleared before the cutscene starts, so that a request made during the start can load again.
    bLoadingCutsceneSubLevels = false;
    bUnloadSubLevelsAtFinish = true;
    ALevelScriptActorBase* Script = GetLevelScript();
    if (!Script)
    {
        return;
    }
    if (ACharacterPlayerBase* Player = FindPlayerCharacter())
    {
        if (bInputSwitchedForLoad)
        {
            const UInputContextDataAsset* OnTop = Player->GetCurrentOnTopInputContext();
            // The saved context is restored only if a cutscene context, or the saved one itself,
            // is on top. Anything else belongs to another system and must not be pushed aside.
            if (IsCutsceneInputContext(OnTop) || OnTop == SavedInputContextOption.InputContext.Get())
            {
                RestoreSavedInputContext();
            }
            else
            {
                // Someone (a dialogue) replaced the load context meanwhile: the pre-load context
                // is kept for when it hands its restore over.
                LoadInputContextOption =
                    SavedInputContextOption.IsRecorded() ? SavedInputContextOption : InputContextOption();
            }
            bInputSwitchedForLoad = false;
        }
        // While another cutscene is playing the record is kept.
        if (!bIsPlaying)
        {
            SavedInputContextOption = InputContextOption();
        }
        if (bWalkLimitedForLoad && Player->IsLimitMovementToWalk())
        {
            Player->SetLimitMovementToWalk(false, true);
        }
        bWalkLimitedForLoad = false;
    }
    // The delegate belongs to the level script and outlives this load. If the binding stayed, a
    // later success report would start the same cutscene again.
    Script->OnLoadSuccessDelegate.RemoveDynamic(
        this, &UCutSceneManager::OnFinishedLoadCutsceneSubLevelsAndPlayCutscene);
    StartPlayCutScene(PendingLoadCutsceneTable.Get(), PendingLoadCutsceneContext);
}

void UCutSceneManager::OnFinishedLoadCutsceneSubLevelsAndInstancePlayCutscene()
{
    bLoadingCutsceneSubLevels = false;
    bUnloadSubLevelsAtFinish = true;
    ALevelScriptActorBase* Script = GetLevelScript();
    if (!Script)
    {
        return;
    }
    Script->OnLoadSuccessDelegate.RemoveDynamic(
        this, &UCutSceneManager::OnFinishedLoadCutsceneSubLevelsAndInstancePlayCutscene);
    StartPlayInstantLevelSequence(PendingLoadLevelSequence.Get(), InstanceCutsceneContextAfterLoadSublevel);
}

void UCutSceneManager::UnloadCutsceneSubLevelsWhenMarked()
{
    ALevelScriptActorBase* Script = GetLevelScript();
    ACharacterPlayerBase* Player = FindPlayerCharacter();
    // Leaving early keeps the marker, so a call made while the player or the level script is
    // absent can be repeated later.
    if (!bUnloadSubLevelsAtFinish || !Player || !Script)
    {
        return;
    }
    for (const TSoftObjectPtr<UWorld>& Level : LoadedCutsceneSubLevels)
    {
        Script->OnLoadLevel(Level, ELevelLoadOperation::Unload, Player, false, 0.0f, true);
    }
    // Clearing the marker makes a second call do nothing, although the level list itself is kept.
    bUnloadSubLevelsAtFinish = false;
}

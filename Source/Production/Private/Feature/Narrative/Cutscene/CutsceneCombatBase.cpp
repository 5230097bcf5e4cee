/*
 * Plays cutscenes tied to combat from data tables and registers the types that hold their options.
 * The abstract base keeps the options shared by its subclasses, and PlayCutsceneFromTable packs
 * them into a CutsceneContext that goes to the cutscene manager together with a table. The
 * single-cutscene subclass adds its own table and uses bPlayed to refuse unwanted repeats. Options
 * that arrive as a CutSceneWave have to go through ApplyCutSceneWave first, because
 * PlayCutsceneFromTable reads the object's own fields and never sees the wave.
 */
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "UObject/Reflection.h"

// Holds the nine options that ApplyCutSceneWave copies, plus the table, LSSettings and the
// duration flag. Those last three have no counterpart in the base class and reach
// PlayCutsceneFromTable as arguments.
IMPLEMENT_STRUCT(CutSceneWave, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, CutSceneDataTable, Edit);
    REFLECT_PROPERTY(Struct, LSSettings, Edit);
    REFLECT_PROPERTY(Struct, bIsSaveDurationIntoTotalTime, Edit);
    REFLECT_PROPERTY(Struct, bCanRepeatCutscene, Edit);
    REFLECT_PROPERTY(Struct, bIsSaveGameAfterEndCutscene, Edit);
    REFLECT_PROPERTY(Struct, bIsLoadCutsceneSubLevel, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideDefaultCutsceneSubLevels, Edit);
    REFLECT_PROPERTY(Struct, CutsceneSubLevelToLoads, Edit);
    REFLECT_PROPERTY(Struct, LoadCutsceneSubLevelDelayTime, Edit);
    REFLECT_PROPERTY(Struct, bIgnoreStopBehaviorTree, Edit);
    REFLECT_PROPERTY(Struct, bCheckPlayerState, Edit);
    REFLECT_PROPERTY(Struct, AcceptablePlayerStates, Edit);
}

// Abstract, so only subclasses can be instantiated. The two queries are pure Blueprint nodes,
// while TryPlayCutscene changes state and therefore needs an execution pin.
IMPLEMENT_CLASS(UCutsceneCombatBase, "/Script/Production", CLASS_Abstract)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bCanRepeatCutscene, Edit);
    REFLECT_PROPERTY(Class, bIsSaveGameAfterEndCutscene, Edit);
    REFLECT_PROPERTY(Class, bIsLoadCutsceneSubLevel, Edit);
    REFLECT_PROPERTY(Class, bIsOverrideDefaultCutsceneSubLevels, Edit);
    REFLECT_PROPERTY(Class, CutsceneSubLevelToLoads, Edit);
    REFLECT_PROPERTY(Class, LoadCutsceneSubLevelDelayTime, Edit);
    REFLECT_PROPERTY(Class, bIgnoreStopBehaviorTree, Edit);
    REFLECT_PROPERTY(Class, bCheckPlayerState, Edit);
    REFLECT_PROPERTY(Class, AcceptablePlayerStates, Edit);
    REFLECT_FUNCTION(Class, TryPlayCutscene, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsCompleted, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsAlreadyPlayed, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(USingleCutsceneCombat, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CutSceneDataTable, Edit);
    REFLECT_PROPERTY(Class, LSSettings, Edit);
    REFLECT_PROPERTY(Class, bIsSaveDurationIntoTotalTime, Edit);
}

IMPLEMENT_CLASS(UCutsceneByWaveIndexInstance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CutSceneWaves, CPF_Edit | CPF_BlueprintVisible);
}

// Overwrites all nine shared options, so nothing from an earlier wave carries over into the next
// one. A new shared option has to be added to the wave, to this copy and to the context filled in
// PlayCutsceneFromTable, or it is silently dropped on the way.
void UCutsceneCombatBase::ApplyCutSceneWave(const CutSceneWave& Wave)
{
    bCanRepeatCutscene = Wave.bCanRepeatCutscene;
    bIsSaveGameAfterEndCutscene = Wave.bIsSaveGameAfterEndCutscene;
    bIsLoadCutsceneSubLevel = Wave.bIsLoadCutsceneSubLevel;
    bIsOverrideDefaultCutsceneSubLevels = Wave.bIsOverrideDefaultCutsceneSubLevels;
    CutsceneSubLevelToLoads = Wave.CutsceneSubLevelToLoads;
    LoadCutsceneSubLevelDelayTime = Wave.LoadCutsceneSubLevelDelayTime;
    bIgnoreStopBehaviorTree = Wave.bIgnoreStopBehaviorTree;
    bCheckPlayerState = Wave.bCheckPlayerState;
    AcceptablePlayerStates = Wave.AcceptablePlayerStates;
}

bool UCutsceneCombatBase::PlayCutsceneFromTable(UDataTable* Table,
                                                const FMovieSceneSequencePlaybackSettings& LSSettings,
                                                bool bIsSaveDurationIntoTotalTime)
{
    // Without a world there is nowhere to play, and false tells the caller that nothing was
    // requested.
    if (!GetWorld())
    {
        return false;
    }
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    if (!Cutscenes)
    {
        return true;
    }
    CutsceneContext Context;
    Context.LSSettings = LSSettings;
    // The flag is inverted: a cutscene that may repeat (true) asks for no unique ID to be saved
    // (false), and a one-time cutscene asks for it.
    Context.bIsSaveUniqueID = !bCanRepeatCutscene;
    Context.bIsSaveDurationIntoTotalTime = bIsSaveDurationIntoTotalTime;
    Context.bIsSaveGameAfterEndCutscene = bIsSaveGameAfterEndCutscene;
    Context.bIsLoadCutsceneSubLevel = bIsLoadCutsceneSubLevel;
    Context.bIsOverrideDefaultCutsceneSubLevels = bIsOverrideDefaultCutsceneSubLevels;
    Context.CutsceneSubLevelToLoads = CutsceneSubLevelToLoads;
    Context.LoadCutsceneSubLevelDelayTime = LoadCutsceneSubLevelDelayTime;
    Context.bIgnoreStopBehaviorTree = bIgnoreStopBehaviorTree;
    Context.bCheckPlayerState = bCheckPlayerState;
    Context.AcceptablePlayerStates = AcceptablePlayerStates;
    // The call reads back no result, so the true that follows reports a request handed over, not a
    // cutscene that has finished.
    Cutscenes->PlayCutScene(Table, Context);
    return true;
}

bool USingleCutsceneCombat::TryPlayCutscene()
{
    // A missing table is refused before bPlayed is set, so a later call with a table can still
    // play. Once bPlayed is true, a further call passes only if bCanRepeatCutscene is also true.
    if (!CutSceneDataTable || (bPlayed && !bCanRepeatCutscene))
    {
        return false;
    }
    bPlayed = true;
    return PlayCutsceneFromTable(CutSceneDataTable, LSSettings, bIsSaveDurationIntoTotalTime);
}

// Asks the manager about the table's rows instead of reading bPlayed, so the answer does not
// depend on this object having started the cutscene itself. A repeatable cutscene never counts as
// played, and without a manager the answer is false.
bool USingleCutsceneCombat::IsAlreadyPlayed() const
{
    if (bCanRepeatCutscene)
    {
        return false;
    }
    const UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    return Cutscenes && Cutscenes->AreAllCutsceneRowsPlayed(CutSceneDataTable);
}

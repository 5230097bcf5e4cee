#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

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

IMPLEMENT_CLASS(USingleCutsceneCombat, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CutSceneDataTable, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LSSettings, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UCutsceneByWaveIndexInstance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CutSceneWaves, CPF_Edit | CPF_BlueprintVisible);
}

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

IMPLEMENT_CLASS(UCutsceneCombatBase, "/Script/Production", CLASS_Abstract)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bCheckPlayerState, Edit);
    REFLECT_PROPERTY(Class, AcceptablePlayerStates, Edit);
    REFLECT_PROPERTY(Class, bCanRepeatCutscene, Edit);
    REFLECT_PROPERTY(Class, bIsSaveGameAfterEndCutscene, Edit);
    REFLECT_PROPERTY(Class, bIsLoadCutsceneSubLevel, Edit);
    REFLECT_PROPERTY(Class, bIsOverrideDefaultCutsceneSubLevels, Edit);
    REFLECT_PROPERTY(Class, CutsceneSubLevelToLoads, Edit);
    REFLECT_PROPERTY(Class, LoadCutsceneSubLevelDelayTime, Edit);
    REFLECT_PROPERTY(Class, bIgnoreStopBehaviorTree, Edit);
}

bool UCutsceneCombatBase::CanPlayForPlayerState(const EFSMPlayerStateType* PlayerState) const
{
    if (!bCheckPlayerState)
    {
        return true;
    }
    return PlayerState && AcceptablePlayerStates.Contains(*PlayerState);
}

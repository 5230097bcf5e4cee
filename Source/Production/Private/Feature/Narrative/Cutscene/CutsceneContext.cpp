/*
 * Registers the two structs that carry the options of a cutscene request, so that the editor and
 * Blueprints can reach their fields. There is no logic here: the flag set given to each field
 * decides whether it is authored in content, filled in while the game runs, or edited in content
 * but private to native code.
 */
#include "Feature/Narrative/Cutscene/CutsceneContext.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(CutsceneContext, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    // Transient keeps these values out of saved data, and without CPF_Edit they do not appear in
    // the details panel. References to actors of a running world would mean nothing in a stored
    // asset.
    constexpr EPropertyFlags RunTime = CPF_BlueprintVisible | CPF_Transient;
    // Edited in content, changed by code only through the setter.
    constexpr EPropertyFlags Private = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPrivate;
    REFLECT_PROPERTY(Struct, LSSettings, Edit);
    REFLECT_PROPERTY(Struct, bIsForceStopAllPreviousCutscene, Edit);
    REFLECT_PROPERTY(Struct, bIsSaveUniqueID, Edit);
    REFLECT_PROPERTY(Struct, bIsSaveDurationIntoTotalTime, Edit);
    REFLECT_PROPERTY(Struct, bIsDisablePlayerFunctions, Edit);
    REFLECT_PROPERTY(Struct, bMakePlayerImmortal, Edit);
    REFLECT_PROPERTY(Struct, RequestActor, RunTime);
    REFLECT_PROPERTY(Struct, TransformOriginActor, RunTime);
    REFLECT_PROPERTY(Struct, CameraReturnLookAtActor, RunTime);
    REFLECT_PROPERTY(Struct, bIsUseLastActorAsRequestActor, RunTime);
    // Not editable on the context itself, although combat cutscenes expose an option of the same
    // name; PlayCutsceneFromTable copies that one in here.
    REFLECT_PROPERTY(Struct, bIsSaveGameAfterEndCutscene, RunTime);
    REFLECT_PROPERTY(Struct, bIsLoadCutsceneSubLevel, Edit);
    REFLECT_PROPERTY(Struct, bForceUnloadSubLevelsAfterCutsceneFinish, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideDefaultCutsceneSubLevels, Edit);
    REFLECT_PROPERTY(Struct, CutsceneSubLevelToLoads, Edit);
    REFLECT_PROPERTY(Struct, LoadCutsceneSubLevelDelayTime, Edit);
    REFLECT_PROPERTY(Struct, bIsSwitchLoadCutsceneSubLevelInput, Edit);
    REFLECT_PROPERTY(Struct, bIsLimitMovementToWalk, Edit);
    REFLECT_PROPERTY(Struct, bIgnoreStopBehaviorTree, Edit);
    REFLECT_PROPERTY(Struct, bCheckPlayerState, Edit);
    REFLECT_PROPERTY(Struct, AcceptablePlayerStates, Edit);
    REFLECT_PROPERTY(Struct, bPlayOncePerPlaythrough, Private);
    REFLECT_PROPERTY(Struct, bKeepInputContext, Private);
}

IMPLEMENT_STRUCT(InstanceCutsceneContext, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bIsSkipOtherCutSceneInBuffer, Edit);
    // Transient and without CPF_Edit, so unlike the field before it, this one is neither authored
    // nor saved.
    REFLECT_PROPERTY(Struct, bIsUseLastActor, CPF_BlueprintVisible | CPF_Transient);
}

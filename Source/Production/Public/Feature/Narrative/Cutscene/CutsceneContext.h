// CutsceneContext: how one cutscene request plays its level sequence and what happens to the
// player, the world and the save around it. InstanceCutsceneContext serves the requests that play
// one level sequence directly instead of a table.
//
// Rules a caller must know:
// - Build a context by default construction and change the members the request needs; the
//   defaults replace a running cutscene, block the player's movement and look input, count the
//   duration into the total cutscene time and save nothing.
// - bPlayOncePerPlaythrough and bKeepInputContext are set by content or through their setters.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "MovieScene/LevelSequencePlayer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UWorld;

struct PRODUCTION_API CutsceneContext
{
    DECLARE_STRUCT(CutsceneContext)

    // The engine's defaults, with movement and look input blocked. bDisableMovementInput,
    // bDisableLookAtInput and bHideHud are carried out by the cutscene manager.
    static FMovieSceneSequencePlaybackSettings DefaultLSSettings()
    {
        FMovieSceneSequencePlaybackSettings Settings;
        Settings.bDisableMovementInput = true;
        Settings.bDisableLookAtInput = true;
        return Settings;
    }

    FMovieSceneSequencePlaybackSettings LSSettings = DefaultLSSettings();
    // A request made while a cutscene plays replaces the queue instead of being refused.
    bool bIsForceStopAllPreviousCutscene = true;
    // Played once: rows already recorded as played are skipped, played rows are recorded.
    bool bIsSaveUniqueID = false;
    bool bIsSaveDurationIntoTotalTime = true;
    // The player's cutscene-disabled functions are off while it plays.
    bool bIsDisablePlayerFunctions = false;
    bool bMakePlayerImmortal = false;
    // The actor that asked; a character is prepared for the sequence.
    TWeakObjectPtr<AActor> RequestActor;
    // The sequence plays relative to this actor's transform.
    TWeakObjectPtr<AActor> TransformOriginActor;
    // When the sequence's camera cut ends, the player turns and the camera looks at this actor.
    TWeakObjectPtr<AActor> CameraReturnLookAtActor;
    // Keep the request actor of the previous cutscene instead of this one's.
    bool bIsUseLastActorAsRequestActor = false;
    // Save all game data when the cutscene finishes.
    bool bIsSaveGameAfterEndCutscene = false;
    // Cutscene sub-levels loaded before playing, and unloaded after when asked.
    bool bIsLoadCutsceneSubLevel = false;
    bool bForceUnloadSubLevelsAfterCutsceneFinish = false;
    bool bIsOverrideDefaultCutsceneSubLevels = false;
    TArray<TSoftObjectPtr<UWorld>> CutsceneSubLevelToLoads;
    // Seconds handed to every sub-level load request.
    float LoadCutsceneSubLevelDelayTime = 0.0f;
    bool bIsSwitchLoadCutsceneSubLevelInput = true;
    bool bIsLimitMovementToWalk = true;
    // Enemies keep running their behaviour trees during this cutscene.
    bool bIgnoreStopBehaviorTree = false;
    // Wait until the player is in one of AcceptablePlayerStates before playing.
    bool bCheckPlayerState = false;
    TSet<EFSMPlayerStateType> AcceptablePlayerStates = {EFSMPlayerStateType::Idle};
    // Like bIsSaveUniqueID, and the identifier is also kept for the whole playthrough.
    bool bPlayOncePerPlaythrough = false;
    // The player's input context on top before the cutscene is restored when it ends.
    bool bKeepInputContext = false;

    void SetKeepInputContext(bool bKeep) { bKeepInputContext = bKeep; }
};

struct PRODUCTION_API InstanceCutsceneContext : public CutsceneContext
{
    DECLARE_STRUCT(InstanceCutsceneContext, CutsceneContext)
    // Inserted into a playing queue, the entries not yet played after it are dropped.
    bool bIsSkipOtherCutSceneInBuffer = true;
    // Keep the request actor of the cutscene that is playing.
    bool bIsUseLastActor = false;
};

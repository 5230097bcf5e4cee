// UCutsceneCombatBase: the cutscene a combat room plays at one of its phases, created inline in
// the room's data (one object per phase). Abstract: the kinds that play a cutscene table derive
// from it; this base plays nothing.
//
// Rules a caller must know:
// - The room asks IsCompleted before its start cutscene (a completed one is skipped) and calls
//   TryPlayCutscene; the base answers false to all three queries.
// - bCheckPlayerState and AcceptablePlayerStates say in which player states the cutscene may
//   start (the room checks them).
// - ApplyCutSceneWave copies a wave description's common settings in (rooms that build their
//   cutscenes in code, like the roguelike's, configure them this way).
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

class UDataTable;
class UWorld;

// The cutscene of a wave as content describes it: its table, playback and common settings.
struct PRODUCTION_API CutSceneWave
{
    DECLARE_STRUCT(CutSceneWave)
    UDataTable* CutSceneDataTable = nullptr;
    FMovieSceneSequencePlaybackSettings LSSettings;
    bool bIsSaveDurationIntoTotalTime = true;
    bool bCanRepeatCutscene = false;
    bool bIsSaveGameAfterEndCutscene = false;
    bool bIsLoadCutsceneSubLevel = false;
    bool bIsOverrideDefaultCutsceneSubLevels = false;
    TArray<TSoftObjectPtr<UWorld>> CutsceneSubLevelToLoads;
    float LoadCutsceneSubLevelDelayTime = 0.0f;
    bool bIgnoreStopBehaviorTree = false;
    bool bCheckPlayerState = false;
    TSet<EFSMPlayerStateType> AcceptablePlayerStates = {EFSMPlayerStateType::Idle};
};

class PRODUCTION_API UCutsceneCombatBase : public UObject
{
    DECLARE_CLASS(UCutsceneCombatBase, UObject)
public:
    // Starts the cutscene; whether it started.
    virtual bool TryPlayCutscene() { return false; }
    // The cutscene has played and will not play again.
    virtual bool IsCompleted() const { return false; }
    // The cutscene is playing now.
    virtual bool IsPlaying() const { return false; }

    bool bCheckPlayerState = false;
    TSet<EFSMPlayerStateType> AcceptablePlayerStates = {EFSMPlayerStateType::Idle};
    bool bCanRepeatCutscene = false;
    bool bIsSaveGameAfterEndCutscene = false;
    bool bIsLoadCutsceneSubLevel = false;
    bool bIsOverrideDefaultCutsceneSubLevels = false;
    TArray<TSoftObjectPtr<UWorld>> CutsceneSubLevelToLoads;
    float LoadCutsceneSubLevelDelayTime = 0.0f;
    bool bIgnoreStopBehaviorTree = false;

    // Copies the wave's repeat and save flags, sub-levels with their delay, behaviour-tree and
    // player-state settings.
    void ApplyCutSceneWave(const CutSceneWave& Wave);

    // Whether the cutscene may start for a player in PlayerState (null: no player): always when
    // it does not check the player's state; never without a player; else when the state is one of
    // AcceptablePlayerStates. The caller reads the player's state through the interface the
    // player implements for it.
    bool CanPlayForPlayerState(const EFSMPlayerStateType* PlayerState) const;
};

// One cutscene of a table. Its playing belongs to the combat room's cutscene entries.
class PRODUCTION_API USingleCutsceneCombat : public UCutsceneCombatBase
{
    DECLARE_CLASS(USingleCutsceneCombat, UCutsceneCombatBase)
public:
    UDataTable* CutSceneDataTable = nullptr;
    FMovieSceneSequencePlaybackSettings LSSettings;
};

// The cutscene of the room's current wave index. Its playing belongs to the combat room's
// cutscene entries.
class PRODUCTION_API UCutsceneByWaveIndexInstance : public UCutsceneCombatBase
{
    DECLARE_CLASS(UCutsceneByWaveIndexInstance, UCutsceneCombatBase)
public:
    TMap<uint8, CutSceneWave> CutSceneWaves;
};

// UCutsceneCombatBase: the cutscene a combat room plays at one of its phases, created inline in
// the room's data (one object per phase). Abstract: the kinds that play a cutscene table derive
// from it; this base plays nothing.
//
// Rules a caller must know:
// - The room asks IsCompleted before its start cutscene (a completed one is skipped) and calls
//   TryPlayCutscene; the base answers false to all three queries.
// - The room asks IsPlayerStateAcceptable before its end-of-wave cutscene.
// - The members mean what the same-named CutsceneContext members mean; bCanRepeatCutscene false
//   plays the cutscene once and saves it as played.
// - ApplyCutSceneWave copies a wave description's common settings in (rooms that build their
//   cutscenes in code, like the roguelike's, configure them this way).
// - The sources that read the room and the player are in NarrativeBehavior/Cutscene/.
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

class AActor;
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
    // The cutscene was played before (in this or an earlier visit of the level).
    virtual bool IsAlreadyPlayed() const { return false; }

    bool bCanRepeatCutscene = false;
    bool bIsSaveGameAfterEndCutscene = false;
    bool bIsLoadCutsceneSubLevel = false;
    bool bIsOverrideDefaultCutsceneSubLevels = false;
    TArray<TSoftObjectPtr<UWorld>> CutsceneSubLevelToLoads;
    float LoadCutsceneSubLevelDelayTime = 0.0f;
    bool bIgnoreStopBehaviorTree = false;
    bool bCheckPlayerState = false;
    TSet<EFSMPlayerStateType> AcceptablePlayerStates = {EFSMPlayerStateType::Idle};

    // Plays the table through the world's cutscene manager with a context made of the entry's
    // settings; true whatever the manager answers, and true without a manager (nothing to play
    // counts as handled); false only without a world.
    bool PlayCutsceneFromTable(UDataTable* Table, const FMovieSceneSequencePlaybackSettings& LSSettings,
                               bool bIsSaveDurationIntoTotalTime);
    // Whether the cutscene may start for Player: always when it does not check the player's
    // state; never when Player is not the player character; else when the player's state is one
    // of AcceptablePlayerStates.
    bool IsPlayerStateAcceptable(const AActor* Player) const;
    // Copies the wave's repeat and save flags, sub-levels with their delay, behaviour-tree and
    // player-state settings.
    void ApplyCutSceneWave(const CutSceneWave& Wave);
};

// One cutscene table. It remembers for the life of its room that it played.
class PRODUCTION_API USingleCutsceneCombat : public UCutsceneCombatBase
{
    DECLARE_CLASS(USingleCutsceneCombat, UCutsceneCombatBase)
public:
    UDataTable* CutSceneDataTable = nullptr;
    FMovieSceneSequencePlaybackSettings LSSettings;
    bool bIsSaveDurationIntoTotalTime = false;

    // False without a table, or when it played and may not repeat.
    bool TryPlayCutscene() override;
    bool IsCompleted() const override { return bPlayed && !bCanRepeatCutscene; }
    // For an entry that may not repeat: every row of its table is saved as played.
    bool IsAlreadyPlayed() const override;

private:
    bool bPlayed = false;
};

// The cutscene of the room's current wave index (taken as a byte); waves without one play
// nothing. The entry's own settings apply, not the wave's (unless ApplyCutSceneWave copied them);
// it keeps no played mark.
class PRODUCTION_API UCutsceneByWaveIndexInstance : public UCutsceneCombatBase
{
    DECLARE_CLASS(UCutsceneByWaveIndexInstance, UCutsceneCombatBase)
public:
    TMap<uint8, CutSceneWave> CutSceneWaves;

    // False outside a combat room or without a wave for the room's wave index.
    bool TryPlayCutscene() override;
};

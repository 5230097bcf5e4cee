// UCutSceneManager: the one place that plays cutscenes, a world subsystem of every game world
// whose world settings allow it (AGameWorldSettings::bIsCutSceneManager). Every other system asks
// it whether a cutscene plays.
//
// Rules a caller must know:
// - Reach it with UCutSceneManager::Get(WorldContextObject); it is null in worlds whose settings
//   switch it off, so "no manager" means "no cutscene playing".
// - A cutscene counts as playing while a queue plays (bIsPlaying) or a request waits for the
//   player to reach a state in which it may start.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Narrative/Cutscene/CutSceneData.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "Feature/Narrative/Cutscene/MemberIntroCutscene.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ALevelSequenceActor;
class UDataTable;
class ULevelSequence;
class USceneComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCutsceneStarted, const CutsceneContext&, Context);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnCutsceneFinished);

class PRODUCTION_API UCutSceneManager : public UTickableWorldSubsystem
{
    DECLARE_CLASS(UCutSceneManager, UTickableWorldSubsystem)
public:
    // The manager of the object's world, or null.
    static UCutSceneManager* Get(const UObject* WorldContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;

    bool IsCutscenePlaying() const { return bIsPlaying || bWaitingForPlayerState; }
    // The playing cutscene lets behaviour trees keep running (its request's bIgnoreStopBehaviorTree).
    bool IsIgnoreStopBehaviorTree() const;
    // Seconds spent in cutscenes in this playthrough.
    float GetTotalCutsceneTime() const { return TotalCutsceneTime; }

    // The effect is destroyed when the next cutscene starts; a null one is ignored, one already
    // listed is not listed again.
    void RegisterFXToDestroyOnCutscene(USceneComponent* FXComponent);
    // Destroys every registered effect still alive and empties the list (a cutscene starts).
    void DestroyRegisteredFXs();
    // Raised when a cutscene starts (with its context) and when it ends.
    FOnCutsceneStarted OnCutsceneStarted;
    FOnCutsceneFinished OnCutsceneFinished;

    // A request to play the cutscene of Table with Context, recorded (the table, the context and
    // their count). This version plays a table of cutscene rows as one timed stretch: it starts
    // (OnCutsceneStarted, true) and ends (OnCutsceneFinished) when game time has run through the
    // rows' sequence lengths, or at StopCutscene; a sequence shows nothing. Refused (false, a log
    // line): a null table, a table of other rows or none, a cutscene already playing.
    bool PlayCutScene(UDataTable* Table, const CutsceneContext& Context);
    // Ends the playing cutscene at once, an instant sequence (its actor goes) or a played table,
    // raising OnCutsceneFinished; nothing while none plays.
    void StopCutscene();
    void Tick(float DeltaTime) override;
    TWeakObjectPtr<UDataTable> LastRequestedCutSceneTable;
    CutsceneContext LastRequestedCutsceneContext;
    int32 CutsceneRequestCount = 0;

    // Plays Sequence at once (not queued) with Context: a sequence actor plays it on game time
    // for its movie scene's length (frames over the display rate, at the context's rate); the
    // manager counts as playing meanwhile and raises OnCutsceneStarted when it starts and
    // OnCutsceneFinished when it ends. A sequence without a movie scene or with a rate of 0 ends
    // on the next tick, with a log line. The request is recorded (the sequence, the context and
    // their count). False, with a log line, for a null sequence (not recorded) or while a
    // cutscene plays.
    bool PlayInstantLevelSequence(ULevelSequence* Sequence, const InstanceCutsceneContext& Context);
    TWeakObjectPtr<ULevelSequence> LastInstantLevelSequence;
    InstanceCutsceneContext LastInstantSequenceContext;
    int32 InstantSequenceRequestCount = 0;
    // The sequence actor of the instant sequence playing, or null.
    ALevelSequenceActor* GetInstantSequenceActor() const;
    // Whether Actor is the sequence actor of the cutscene playing now (false for null).
    bool IsCutsceneActorPlaying(const AActor* Actor) const;
    // Stops the cutscene playing now when Actor is its sequence actor; whether it did.
    bool StopCutsceneIfActorPlaying(const AActor* Actor);
    // Plays a spawned member's intro as an instant sequence, only while no cutscene plays; the
    // sequence actor stands at the member when the intro is relative to it. The sequence actor,
    // or null (no member, no manager, a cutscene playing, a sequence that does not load).
    static AActor* PlayMemberIntroCutscene(AActor* Member, const MemberIntroCutscene& Intro);
    // The sequence actor's player finished (bound to its OnFinished).
    void OnInstantSequenceFinished();

    // The entry playing: false unless a queue plays and holds an entry; else the entry before
    // CurrentCutsceneIndex (the first one while none has been passed yet).
    bool GetPlayingCutscene(CutSceneData& OutData) const;
    // Records every row of the table that has an identifier as played (last row first), without a
    // disk write; nothing without the game's own game instance or a table of cutscene rows.
    void AddInstantSaveCutsceneUniqueID(UDataTable* CutsceneDataTable);
    // "<table>.<row>.<sequence>"; none for a row without a level sequence.
    static FName MakeCutsceneUniqueID(const UDataTable* Table, const CutSceneData& Row, FName RowName);

    // The skip of a playing cutscene (the stage run's end presentations), in this order: stop the
    // playing entry's sequence, record the queue's ids as played, cancel a section skip. Each does
    // nothing unless a queue plays and holds entries (the cancel: unless a section skip runs).
    void StopCurrentSequence();
    void RecordPlayingCutsceneIDs();
    void CancelSkipCutsceneSection();
    // The sub-levels of a cutscene about to play are being loaded: the stage run treats that as
    // playing.
    bool IsLoadingCutsceneSubLevels() const { return bIsLoadingCutscene; }
    // A skip of a cutscene section is in progress.
    bool bIsSkippingCutsceneSection = false;

    // The queue, and the index of its next entry to start.
    TArray<CutSceneData> CutsceneDataArray;
    int32 CurrentCutsceneIndex = 0;

    // A queue is playing.
    bool bIsPlaying = false;
    // The next cutscene's assets are being loaded: not yet playing, but the screens that wait
    // for cutscenes (the demo end) wait for it too.
    bool bIsLoadingCutscene = false;

protected:
    // A request waits until the player's state lets it start.
    bool bWaitingForPlayerState = false;
    float TotalCutsceneTime = 0.0f;
    // Game seconds the cutscene PlayCutScene started has left; only such a cutscene counts down.
    float PlayingTimeLeft = 0.0f;
    bool bTimedPlayback = false;

private:
    TArray<TWeakObjectPtr<USceneComponent>> FXToDestroyOnCutscene;
    // The instant sequence playing and the game time it started at.
    TWeakObjectPtr<ALevelSequenceActor> InstantSequenceActor;
    double InstantSequenceStartTime = 0.0;
    // Ends the instant sequence: its actor goes, the time is counted, OnCutsceneFinished.
    void EndInstantSequence();
};

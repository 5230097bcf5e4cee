// UCutSceneManager: the one place that plays cutscenes, a world subsystem of every game world
// whose world settings allow it (AGameWorldSettings::bIsCutSceneManager). It plays data tables of
// CutSceneData rows as a queue of level sequences, and single level sequences inserted into that
// queue, each under a CutsceneContext; around the queue it locks and unlocks the player, prepares
// the requesting character, waits for an acceptable player state when asked, turns the player
// toward an actor when a sequence's camera cut ends, records played cutscenes in the save, counts
// the time spent in cutscenes, opens skip sections and announces start, skip and finish.
//
// Rules a caller must know:
// - Reach it with UCutSceneManager::Get(WorldContextObject); it is null in worlds whose settings
//   switch it off, so "no manager" means "no cutscene playing".
// - A cutscene counts as playing while a queue plays (bIsPlaying) or a request waits for the
//   player to reach a state in which it may start.
// - Each entry starts from the previous entry's finished event, or from its stop event when the
//   queue was replaced; the queue is always changed before a sequence is stopped, because the
//   stop calls back into ContinuePlayCutScene at once.
// - A table that finds nothing to play broadcasts OnCutsceneFinished at once and returns false;
//   an instant sequence already played returns false without a broadcast.
// - The manager's sources that act on the player and characters are in NarrativeBehavior/.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/ConfigGameTypes.h"
#include "Feature/Narrative/Cutscene/CutSceneData.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "Feature/Narrative/Cutscene/MemberIntroCutscene.h"
#include "MovieScene/LevelSequencePlayer.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACameraActor;
class ACharacterBase;
class ACharacterPlayerBase;
class ALevelScriptActorBase;
class ALevelSequenceActor;
class APlayerController;
class UAnimInstance;
class UDataTable;
class UInputBufferComponent;
class UInputContextDataAsset;
class ULevelSequence;
class USceneComponent;
class UWidgetSkipCutscene;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCutsceneStarted, const CutsceneContext&, CutsceneSetting);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnCutsceneFinished);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnSkipAllCutscene);

class PRODUCTION_API UCutSceneManager : public UTickableWorldSubsystem
{
    DECLARE_CLASS(UCutSceneManager, UTickableWorldSubsystem)
public:
    // ---- Reflected state ---------------------------------------------------------------------
    // After a queue was started or extended, with the context of the request.
    FOnCutsceneStarted OnCutsceneStarted;
    // A cutscene was skipped.
    FOnSkipAllCutscene OnSkipAllCutscene;
    // A queue finished, was skipped or stopped, or a table request found nothing to play.
    FOnCutsceneFinished OnCutsceneFinished;
    // Applied to a preloaded sequence actor when it is reused.
    FMovieSceneSequencePlaybackSettings Settings;
    bool bIsPlaying = false;
    // The hold-to-skip widget, made at world start when the configuration names its class.
    UWidgetSkipCutscene* WidgetSkipCutscene = nullptr;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    // Kept for content; the manager does not read it.
    TWeakObjectPtr<UInputBufferComponent> InputBufferComponent;
    // The queue.
    TArray<CutSceneData> CutsceneDataArray;
    // The context whose effects are applied to the player now.
    CutsceneContext CutsceneSettings;
    TArray<TWeakObjectPtr<USceneComponent>> RegisteredFXsToDestroyOnCutscene;
    // The context of the latest request, applied when the next entry starts.
    CutsceneContext ApplyCutsceneContextSettings;
    TSet<ULevelSequence*> LoadedCombatCameraSequences;
    // Sequence actors made ahead of time, reused by the queue.
    TArray<CutSceneData> PreloadedCutSceneDatas;
    TArray<TSoftObjectPtr<UWorld>> LoadedCutsceneSubLevels;
    InstanceCutsceneContext InstanceCutsceneContextAfterLoadSublevel;
    // The context of a request that waits for the player's state.
    CutsceneContext CachedCutsceneContext;

    // ---- Queries -----------------------------------------------------------------------------
    // The manager of the object's world, or null.
    static UCutSceneManager* Get(const UObject* WorldContextObject);
    bool IsCutscenePlaying() const { return bIsPlaying || bWaitingForPlayerState; }
    // False unless a queue plays and holds an entry; else the entry playing (the one before
    // CurrentCutsceneIndex, the first while none has started).
    bool GetPlayingCutscene(CutSceneData& OutData) const;
    // The request actor of the cutscene playing, or null.
    AActor* GetRequestActorFromCurrentCutscene() const;
    // The cutscene applied now lets behaviour trees keep running.
    bool IsIgnoreStopBehaviorTree() const { return CutsceneSettings.bIgnoreStopBehaviorTree; }
    // Seconds spent in cutscenes in this playthrough.
    float GetTotalCutsceneTime() const { return TotalCutsceneTime; }
    // Whether Actor is the sequence actor of the cutscene playing now (false for null).
    bool IsCutsceneActorPlaying(const AActor* Actor) const;
    // StopCutscene when Actor is the sequence actor playing now; whether it was.
    bool StopCutsceneIfActorPlaying(const AActor* Actor);
    // The sub-levels of a cutscene about to play are being loaded: not yet playing, but the
    // screens that wait for cutscenes wait for it too.
    bool IsLoadingCutsceneSubLevels() const { return bLoadingCutsceneSubLevels; }
    bool bLoadingCutsceneSubLevels = false;
    // The manager switched the player to the load input context for the load in progress.
    bool bInputSwitchedForLoad = false;

    // ---- Playing (each returns whether something was started or queued) ----------------------
    // A context with bIsLoadCutsceneSubLevel loads the cutscene sub-levels first (its own list
    // when it overrides the level script's) and starts once the level script reports them loaded.
    bool PlayCutScene(UDataTable* CutSceneDataTable, const CutsceneContext& Context);
    bool PlayInstantLevelSequence(ULevelSequence* LevelSequence, const InstanceCutsceneContext& Context);
    // Starts or extends the queue now.
    bool StartPlayCutScene(UDataTable* CutSceneDataTable, const CutsceneContext& Context);
    bool StartPlayInstantLevelSequence(ULevelSequence* LevelSequence, const InstanceCutsceneContext& Context);
    // Starts the next entry of the queue (bound by name to the sequence players' events).
    void ContinuePlayCutScene();
    // Ends the queue.
    void OnFinished();
    // Plays a spawned member's intro as an instant sequence, only while no cutscene plays; the
    // sequence actor stands at the member when the intro is relative to it. The sequence actor,
    // or null (no member, no manager, a cutscene playing, a sequence that does not load).
    static AActor* PlayMemberIntroCutscene(AActor* Member, const MemberIntroCutscene& Intro);

    // The requests made of the manager, for the tests of their callers.
    TWeakObjectPtr<UDataTable> LastRequestedCutSceneTable;
    CutsceneContext LastRequestedCutsceneContext;
    int32 CutsceneRequestCount = 0;
    TWeakObjectPtr<ULevelSequence> LastInstantLevelSequence;
    InstanceCutsceneContext LastInstantSequenceContext;
    int32 InstantSequenceRequestCount = 0;

    // ---- Sub-levels --------------------------------------------------------------------------
    // Streams the levels in, one request at a time, then starts the table (false and nothing
    // changed for no levels, a load in progress, no player or no level script of the game). The
    // player's context is recorded; it may be switched to the load context and limited to walking.
    bool LoadSubLevelAndPlayCutScene(const TArray<TSoftObjectPtr<UWorld>>& CutsceneSubLevelToLoads,
                                     float LoadDelayTime, UDataTable* CutSceneDataTable,
                                     const CutsceneContext& Context);
    // The same for one sequence; nothing of the player is switched (the level script blocks its
    // input while it loads).
    bool
    LoadSubLevelAndPlayInstantLevelSequence(const TArray<TSoftObjectPtr<UWorld>>& CutsceneSubLevelToLoads,
                                            float LoadDelayTime, ULevelSequence* LevelSequence,
                                            const InstanceCutsceneContext& Context);
    // Bound by name to the level script's load success.
    void OnFinishedLoadCutsceneSubLevelsAndPlayCutscene();
    void OnFinishedLoadCutsceneSubLevelsAndInstancePlayCutscene();
    // The request waiting for its sub-levels (LoadedCutsceneSubLevels and
    // InstanceCutsceneContextAfterLoadSublevel above hold its levels and instant context).
    TWeakObjectPtr<UDataTable> PendingLoadCutsceneTable;
    CutsceneContext PendingLoadCutsceneContext;
    TWeakObjectPtr<ULevelSequence> PendingLoadLevelSequence;
    // The manager limited the player to walking for the load in progress.
    bool bWalkLimitedForLoad = false;
    // Unload LoadedCutsceneSubLevels when the queue finishes.
    bool bUnloadSubLevelsAtFinish = false;

    // ---- Combat camera -----------------------------------------------------------------------
    // A short camera sequence of an attack, placed at Origin, paused and driven by the montage
    // instance (SyncCombatCameraSequence); the player's look input is blocked while it lasts.
    // Refused while a cutscene plays, waits or loads its sub-levels; a sequence already playing
    // stops first, without a blend.
    bool PlayCombatCameraSequence(ULevelSequence* LevelSequence, const FTransform& Origin,
                                  UAnimInstance* AnimInstance, int32 MontageInstanceID);
    // Moves the sequence to Time seconds after its start (only for the driving anim instance).
    void SyncCombatCameraSequence(UAnimInstance* AnimInstance, float Time);
    // Ends the sequence; with BlendOutTime above 0 the view blends back to the view target it had
    // when the sequence started, when it has left it.
    void StopCombatCameraSequence(float BlendOutTime);
    // Bound by name to the sequence player's finished event.
    void OnCombatCameraSequenceFinished();
    void ClearCombatCameraState();
    // Removes the temporary camera of a blend back, ending a blend away from it at once.
    void DestroyBlendBackCamera();
    // Blends the view from where it is now to Target (the controller's pawn for none) over
    // BlendTime, through a temporary camera that lives BlendTime + 1 s.
    void BlendViewBackTo(APlayerController* Controller, AActor* Target, float BlendTime);
    TWeakObjectPtr<ALevelSequenceActor> CombatCameraSequenceActor;
    TWeakObjectPtr<UAnimInstance> CombatCameraAnimInstance;
    int32 CombatCameraMontageInstanceID = INDEX_NONE;
    TWeakObjectPtr<ACharacterBase> CombatCameraLookBlockedCharacter;
    TWeakObjectPtr<AActor> ViewTargetBeforeCombatCamera;
    TWeakObjectPtr<ACameraActor> BlendBackCamera;

    // ---- Effects and preloading --------------------------------------------------------------
    // The effect is destroyed when the next cutscene starts; a null one is ignored, one already
    // listed is not listed again.
    void RegisterFXToDestroyOnCutscene(USceneComponent* FXComponent);
    // Destroys every registered effect still alive and empties the list (a cutscene starts).
    void DestroyRegisteredFXs();
    void PreLoadCutsceneData(const TArray<UDataTable*>& InCutSceneDataTables);
    void UnloadCutsceneData(const TArray<UDataTable*>& InCutSceneDataTables);
    void UnloadAllCutsceneData();

    // ---- Played rows -------------------------------------------------------------------------
    // Records every row of the table that has an identifier as played (last row first), without a
    // disk write; nothing without the game's own game instance or a table of cutscene rows.
    void AddInstantSaveCutsceneUniqueID(UDataTable* CutsceneDataTable);
    // "<table>.<row>.<sequence>"; none for a row without a level sequence.
    static FName MakeCutsceneUniqueID(const UDataTable* Table, const CutSceneData& Row, FName RowName);
    // Records the queue's identifiers as played (the once-per-playthrough ones in that list too)
    // and writes the save when at least one was recorded.
    void RecordPlayedCutsceneIDs(const TArray<CutSceneData>& Entries);
    // RecordPlayedCutsceneIDs of the queue while one plays.
    void RecordPlayingCutsceneIDs();
    // Stops the sequence player of the entry playing (its stop event starts the next entry).
    void StopCurrentSequence();
    // Whether every row of the table was played before (false without a table or rows).
    bool AreAllCutsceneRowsPlayed(const UDataTable* Table) const;

    // ---- Skipping ----------------------------------------------------------------------------
    // Opens a skip section (content calls it from the sequence): shows the hold-to-skip widget,
    // switches the player to the cutscene input context and binds the skip action.
    void SetUpSkipCutsceneSection(float PlaybackParamsTime, EUpdatePositionMethod UpdatePositionMethod);
    void OnHoldingSkipCutScene();
    void OnCancelSkipCutScene();
    void OnInputSkipCutscene();
    // In a skip section: closes it and announces the skip; otherwise ends the queue. The skipped
    // cutscenes count as played.
    void SkipCutscene();
    // Jumps the playing sequence to the skip section's time (or to its end when that has passed).
    void OnSkipAndPlaySetupCutscene();
    void CancelSkipCutsceneSection();
    // Ends the queue at once; nothing while none plays.
    void StopCutscene();
    bool IsCutsceneSkippable() const { return bIsCutsceneSkippable; }
    bool IsSkippingCutscene() const { return bIsSkippingCutscene; }
    // Content's answer to a skip (a Blueprint event).
    virtual void OnSkipCutscene();

    // ---- Engine hooks ------------------------------------------------------------------------
    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void OnWorldBeginPlay(UWorld& InWorld) override;
    void Tick(float DeltaTime) override;
    bool IsTickable() const override;

    // The seconds at which the sequence's camera hands back to the game camera: the least end of
    // its active camera-cut sections; false without a camera-cut track or an active section.
    static bool GetCameraCutEndTime(const ULevelSequence* LevelSequence, double& OutSeconds);

    // Index in CutsceneDataArray of the next entry to start; the entry playing is the one before it.
    int32 CurrentCutsceneIndex = 0;

protected:
    bool bWaitingForPlayerState = false;
    TWeakObjectPtr<UDataTable> PendingCutsceneTable;
    // The entry playing turns the player toward CameraReturnLookAtActor once its sequence reaches
    // CameraReturnTime; CameraReturnTurnedPlayer is the player it turned.
    TWeakObjectPtr<AActor> CameraReturnSequenceActor;
    TWeakObjectPtr<AActor> CameraReturnLookAtActor;
    double CameraReturnTime = 0.0;
    TWeakObjectPtr<ACharacterPlayerBase> CameraReturnTurnedPlayer;
    float TotalCutsceneTime = 0.0f;
    // Real time at which the queue started or was extended.
    float CutsceneStartRealTime = 0.0f;
    // The request character's mesh location before it was re-centred.
    FVector SavedRequestMeshLocation = FVector::ZeroVector;
    // The open skip section and the skip action's bindings.
    float SkipSectionTime = 0.0f;
    EUpdatePositionMethod SkipSectionUpdateMethod = EUpdatePositionMethod::Play;
    bool bSkipSectionActive = false;
    bool bIsSkippingCutscene = false;
    bool bIsCutsceneSkippable = false;
    uint32 SkipHoldBindingHandle = 0;
    uint32 SkipReleaseBindingHandle = 0;
    // The context in CutsceneSettings acts on the player now (undone by the next restore).
    bool bContextAppliedToPlayer = false;

    // PlayerCharacter, taken from the world when it is not set yet.
    ACharacterPlayerBase* FindPlayerCharacter();
    void ApplyCutsceneContext(const CutsceneContext& Context);
    void RestoreCutsceneContext();
    // Drops the rows played before (with the game's own game instance).
    void RemovePlayedCutsceneRows(const UDataTable* Table, TArray<CutSceneData*>& Rows) const;
    // RemovePlayedCutsceneRows, then writes each remaining row's identifier into the table's row
    // and records it as played in memory.
    void ClaimCutsceneRows(const UDataTable* Table, TArray<CutSceneData*>& Rows);
    void AddElapsedCutsceneTime();
    void ResetCameraReturn();
    void ReleaseSkipInput();
    // Hides the skip widget and takes it off the screen.
    void HideSkipWidget(bool bRemoveFromParent);
    // Drops the entries from Last down to First (last first), destroying the actors marked.
    void RemoveQueueEntries(int32 First, int32 Last);
    // Binds ContinuePlayCutScene to the playing entry's stop event (once) and stops it; false when
    // that entry has no sequence player.
    bool StopPlayingEntryToContinue();
    // The sequence player of an entry's actor, or null.
    static ULevelSequencePlayer* SequencePlayerOf(const CutSceneData& Entry);
    double RealTimeNow() const;
    // The row's name in the table (none when it is not one of the table's rows).
    static FName RowNameOf(const UDataTable& Table, const CutSceneData* Row);

    // A cutscene starting stops the combat camera sequence without a blend.
    void StopCombatCameraForCutscene();
    void UnloadCutsceneSubLevelsWhenMarked();
    ALevelScriptActorBase* GetLevelScript() const;
    // The context's own list when it overrides, else the level script's; false without the game's
    // level script.
    bool GetCutsceneSubLevels(const CutsceneContext& Context,
                              TArray<TSoftObjectPtr<UWorld>>& OutLevels) const;
    bool CanStartSubLevelLoad(const TArray<TSoftObjectPtr<UWorld>>& Levels);
    void LoadCutsceneSubLevels(float LoadDelayTime, bool bIsDisableInput);

public:
    // ---- Input contexts ----------------------------------------------------------------------
    // The player's input context is recorded when a cutscene starts from nothing and put back when
    // it ends, unless another context (a dialogue's) has taken over meanwhile. A dialogue that ends
    // during a cutscene whose sub-levels switched the player to the load context hands its restore
    // over (TakeOverInputContextRestore), and the manager puts the pre-load context back itself.

    // The player's context from before the cutscene (recorded for bKeepInputContext).
    InputContextOption SavedInputContextOption;
    // The context to put back after a load switch that someone else replaced meanwhile.
    InputContextOption LoadInputContextOption;
    // The context on top when a dialogue handed its restore over; the dialogue clears it when a
    // conversation starts.
    TWeakObjectPtr<UInputContextDataAsset> PendingRestoreInputContext;

    // Only while no cutscene plays: forgets the recorded context, then records the player's
    // on-top one when the context keeps it.
    void SaveInputContextOption(const CutsceneContext& Context);
    // None, the cutscene context or the sub-level load context of the configuration.
    bool IsCutsceneInputContext(const UInputContextDataAsset* InputContext) const;
    // Puts the recorded context back (the default one when none is recorded), unless a context
    // that is neither it nor a cutscene's has come on top meanwhile.
    void RestoreSavedInputContext();
    // The restore when a queue ends; waits while a load with switched input is in progress.
    void RestoreInputContextAfterCutscene();
    // A dialogue ending with InputContext (the context on top when it began) asks the manager to
    // restore for it; true when the manager took that over (only for the load context, with a
    // player, and not while a load with switched input is in progress).
    bool TakeOverInputContextRestore(UInputContextDataAsset* InputContext);
};

// The origin of a combat camera sequence: at Location, facing the horizontal direction to the
// target when it stands more than 10 units away, else the flattened Forward (+X when that has no
// direction).
PRODUCTION_API FTransform MakeCombatCameraOrigin(const FVector& Location, const FVector& Forward,
                                                 const FVector* TargetLocation);

// The world's manager reports a playing cutscene whose sequence actor is Actor.
PRODUCTION_API bool IsCutsceneActorPlaying(const UObject* WorldContextObject, const AActor* Actor);
// Under the same condition, stops that cutscene; whether it did.
PRODUCTION_API bool StopCutsceneIfActorPlaying(const UObject* WorldContextObject, const AActor* Actor);

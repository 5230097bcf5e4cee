// UStageRunSubsystem: the stage run of the hub and its stages, a game-instance subsystem. It owns
// whether a run is active, the run's StageRunState (in memory and in the side slot
// "<main slot>_StageRun"), the transient flags of the run's ending, the travel between the hub and
// the stages, and the events through which widgets, the player's run component, level scripts and
// other subsystems follow the run. The permanent part is StageRunProgressionData in the character
// progression.
//
// Rules a caller must know:
// - Reach it with Get(WorldContext); null without a game instance.
// - The game instance calls ResetRunState whenever its current save data are replaced, and asks
//   ShouldBlockChapterProgress before every chapter-progress change.
// - The side slot is outside input: a slot of another class or an older version is deleted, one
//   of a newer version is refused and left on disk, an unreadable one was already moved aside by
//   the slot layer; each is logged with the slot's name. Nothing is saved, loaded or deleted
//   without a current main slot name, and a run cannot start without one.
// - At most one travel is pending and one core ticker of each kind exists.
// - The sources of its lifecycle (start, travel, end, the player) are in StageRunBehavior/;
//   this folder holds its records, lookups, side slot and loadout.
// - Game thread only.
#pragma once

#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "GameplayTagContainer.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UStageDataAsset;
class UStageRunConfig;
class UStageRunSubsystem;
class USaveGame;
class UWorld;
struct StageDefinition;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnStageRunStateChanged);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStageRunLevelUp, int32, NewLevel);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnStageRunCharmPicked, FGameplayTag, CharmTag, int32,
                                             PendingCharmPicks);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnStageRunEnded, FGameplayTag, StageId, EStageRunOutcome, Outcome);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnStageRewardPending);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnStageRunSummaryReady);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStageUnlockAnnounced, const ::StageUnlockNotice&, Notice);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStageRunArrivedAtHub, const ::StageRunHubArrivalInfo&, Info);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStageRunStagePicked, FGameplayTag, StageId);
// Native events of every stage run, for the analytics and the event log: a run began (after its
// state was saved) and a run ended (before OnRunEnded; the summary is GetLastRunSummary).
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyStageRunStarted, UStageRunSubsystem&, FGameplayTag);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyStageRunEnded, UStageRunSubsystem&, FGameplayTag, EStageRunOutcome);

// How a side slot read turned out.
enum class EStageRunSaveRead : uint8
{
    // A UStageRunSaveGame of the current version: its state was taken.
    Accepted,
    // Another class or an older version: the slot is to be deleted.
    Discard,
    // A newer version (written by a later build): the slot is left alone.
    Refuse,
};

class PRODUCTION_API UStageRunSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UStageRunSubsystem, UGameInstanceSubsystem)
public:
    // The side slot of a main slot: "%s_StageRun" with the main slot's name inserted.
    static FString GetSideSlotName(const FString& MainSlotName);

    // The stage-run subsystem of the object's game instance, or null.
    static UStageRunSubsystem* Get(const UObject* WorldContext);

    // Binds the level-progression-saved and world-actors-initialised notifications; the
    // deinitialisation stops every ticker and removes both bindings.
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    static FOnAnyStageRunStarted& OnAnyRunStarted();
    static FOnAnyStageRunEnded& OnAnyRunEnded();

    // ---- Events, in declaration order ---------------------------------------------------------
    FOnStageRunStateChanged OnRunStateChanged;
    FOnStageRunLevelUp OnRunLevelUp;
    FOnStageRunCharmPicked OnRunCharmPicked;
    FOnStageRunEnded OnRunEnded;
    FOnStageRewardPending OnStageRewardPending;
    FOnStageRunSummaryReady OnRunSummaryReady;
    FOnStageUnlockAnnounced UnlockAnnounced;
    FOnStageRunArrivedAtHub OnArrivedAtHub;
    FOnStageRunStagePicked OnStagePicked;

    // ---- Configuration and catalogue ----------------------------------------------------------
    // The settings' RunConfig and StageData, loaded; null when unset or of another class.
    UStageRunConfig* GetRunConfig() const;
    UStageDataAsset* GetStageData() const;
    TArray<StageDefinition> GetStages() const;
    // The first catalogue row of the stage, or null.
    const StageDefinition* FindStageEntry(FGameplayTag StageId) const;
    bool FindStageDefinition(FGameplayTag StageId, StageDefinition& OutStage) const;
    // The first row whose level is the current map (long package names, any case), or null.
    const StageDefinition* FindStageForCurrentLevel() const;
    // The first auto-start row of the current map, when it has a stage and a level; else null.
    const StageDefinition* FindAutoStartStage() const;
    bool IsInHubLevel() const;
    // The current save's stage-run record, or null without save data.
    StageRunProgressionData* GetStageRunProgression() const;
    // Whether two level references name the same map: their long package names as text, any
    // case (two empty names are equal).
    static bool IsSameLevel(const FString& PackageName, const TSoftObjectPtr<UWorld>& Level);

    // ---- Run state ----------------------------------------------------------------------------
    bool IsRunActive() const { return bRunActive; }
    StageRunState GetRunState() const { return State; }
    StageRunSummary GetLastRunSummary() const { return LastRunSummary; }
    // The run's stage while a run is active, else the stage of the current level (none when the
    // level is no stage).
    FGameplayTag GetCurrentStageId() const;
    // ElapsedTime plus the seconds since the last start, resume or save while a run is active.
    float GetElapsedRunTime() const;

    // ---- Lifecycle (StageRunBehavior/) --------------------------------------------------------
    bool StartRun(FGameplayTag StageId);
    bool TryResumeRun();
    bool TryOpenHubForPendingReward();
    void CompleteStage();
    void CompleteStageFromCombatRoom();
    void FailRun();
    void AbandonRun();
    void ReturnToHub();
    bool CanGiveUpRun() const;
    void AttachPlayer(ACharacterPlayerBase* Player);
    void DetachPlayer(ACharacterPlayerBase* Player);
    void EndRun(EStageRunOutcome Outcome, EStageRunHubArrival Arrival, const StageRunXPResult& XP, float Delay);
    // Forgets the in-memory run without ending it; the side slot is left as it is.
    void ResetRunState();
    // A stage level is open and the subsystem has not opened its own allowance.
    bool ShouldBlockChapterProgress(const TCHAR* OperationName) const;
    void ScheduleTravel(const TSoftObjectPtr<UWorld>& Level, float Delay);
    void ClearPendingTravel();
    bool IsTravelScheduled() const { return !PendingTravelLevel.IsNull(); }
    // Bound to the player's currency component: OnRunStateChanged for an Exp change.
    void HandleCurrencyChanged(EPlayerCurrencyType CurrencyType, int32 OldValue, int32 NewValue);
    // The player's currency component offers every earning here: during a run Exp is taken as run
    // experience (true, nothing banked); everything else is declined.
    bool HandleExpEarned(EPlayerCurrencyType CurrencyType, int32 Amount);
    void HandleRespawnPrevented();
    void HandleDeathPresentationFinished();
    // Bound to the player's revive charges: a charge spent in a run spends a revive point.
    void HandleReviveChargesChanged(int32 Current, int32 Max);
    // The registered player's world reports a fight; false without a player.
    bool IsCombatZoneActive() const;

    // ---- Run experience -----------------------------------------------------------------------
    // During a run, Amount (above 0) into the wallet and the earned total, both held at the largest
    // int32 (logged); the run level follows the config's thresholds, each level owing a charm pick
    // (one OnRunLevelUp per award); then the side slot is written and OnRunStateChanged told.
    void AddRunXP(int32 Amount);
    // The threshold of the run level reached (0 at level 0), of the next one (-1 at the top or
    // without config).
    int32 GetXPForCurrentLevel() const;
    int32 GetXPForNextLevel() const;
    // The player's banked Exp, or the saved one without a player.
    int32 GetBankedExp() const;

    // ---- Banking ------------------------------------------------------------------------------
    // A failed, abandoned or lost run's experience: the wallet (never below 0) times the config's
    // FailBankRatio (0.5 without config, clamped to 0..1), floored in single precision, banked.
    static StageRunXPResult ComputeFailBanking(const StageRunState& Run, const UStageRunConfig* Config);

    // ---- Stage progression (the parts the lifecycle needs) ------------------------------------
    int32 GetStageClearCount(FGameplayTag StageId) const;
    // The prerequisites not yet cleared, in container order (every one without save data).
    TArray<FGameplayTag> GetMissingPrereqStages(FGameplayTag StageId) const;
    bool IsStageAvailable(FGameplayTag StageId) const;
    int32 GetTotalDeathCount() const;
    bool HasClearedAnyStage() const;
    // The stage's completion figure (empty until the progression figures are counted).
    StageProgression GetStageProgression(FGameplayTag StageId) const;
    // A stage's reward charm pick is owed.
    bool HasPendingStageReward() const;

    // ---- Side slot ----------------------------------------------------------------------------
    // Folds the running clock into ElapsedTime, then writes the whole state with version 6.
    bool SaveRunState();
    // True with the saved state when the side slot holds a current one (see the rules above).
    bool LoadRunSave(StageRunState& OutState);
    void DeleteRunSave();
    static void DeleteRunSaveForSlot(const FString& SlotName);
    // What a loaded side-slot object means; OutState is written only when Accepted, OutReason
    // otherwise.
    static EStageRunSaveRead ReadRunSave(const USaveGame* Loaded, StageRunState& OutState, FString& OutReason);

    // ---- Loadout ------------------------------------------------------------------------------
    // Copies of the equipped instant, ignite and charm lists (empty without save data).
    StageRunLoadout CaptureLoadout() const;
    // After the temporary skills were removed: puts permanently owned start skills back into the
    // slots the run emptied, group by group (instant, ignite, charm), unequipping before equipping.
    void RestoreStartLoadout();
    static TArray<FGameplayTag> MergeStartLoadoutSlots(const TArray<FGameplayTag>& Current,
                                                       const TArray<FGameplayTag>& Start,
                                                       const TArray<FGameplayTag>& Permanent,
                                                       const TArray<FGameplayTag>& Excluded,
                                                       const TArray<bool>& Unlocked);

    // The allowance scope: set around this subsystem's own chapter calls, restored after.
    bool bAllowChapterProgressInStage = false;
    // The console's New Game+ loop override; 0: off.
    int32 LoopOverride = 0;
    // Unlock notices are queued instead of announced.
    bool bHoldUnlockNotices = false;
    TArray<StageUnlockNotice> QueuedUnlockNotices;
    TArray<StageUnlockNotice> GetQueuedUnlockNotices() const { return QueuedUnlockNotices; }

    // ---- Hub objects (kept in the progression, saved on every change) -------------------------
    void AddHubObjectName(FName ObjectName);
    bool HasHubObjectName(FName ObjectName) const;
    void RemoveHubObjectName(FName ObjectName);

protected:
    void BeginRun(FGameplayTag StageId, bool ResetLevelProgress, bool PushCurrency);
    void TryAutoStartRun();
    void HandleWorldInitialized(UWorld* World);
    void HandleCheckpointSaved();
    void CompleteStageInternal(bool FromCombatRoom);
    // Clears the ending flags, stops the end-presentation ticker and forgets EndWorld.
    void ClearEndingFlags();
    void RemoveTemporarySkills();
    void RecordStageClear(const StageDefinition& Stage);
    StageRunSummary BuildRunSummary(EStageRunOutcome Outcome, const StageRunXPResult& XP);
    void ScheduleSummaryOrHub(float Delay);
    void StartEndPresentation();
    void PerformPendingTravel();
    void StopTicker(FTSTicker::FDelegateHandle& Handle);
    bool TryGetMainSlotName(FString& OutSlotName) const;

    StageRunState State;
    bool bRunActive = false;
    bool bStartingRun = false;
    StageRunSummary LastRunSummary;
    bool bRunSummaryPending = false;
    bool bRunSummaryReady = false;
    bool bNewBestTime = false;
    bool bStageRewardOwed = false;
    bool bDeathPresentationPending = false;
    bool bEndPresentationPending = false;
    bool bCompletedFromCombatRoom = false;
    TWeakObjectPtr<UWorld> EndWorld;
    double RunStartTime = 0.0;
    TArray<FGameplayTag> CurrentCharmOffer;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TWeakObjectPtr<UWorld> ArrivalWorld;
    TWeakObjectPtr<UWorld> AutoStartWorld;
    TSoftObjectPtr<UWorld> PendingTravelLevel;
    bool bSyncingRevivePoints = false;
    FTSTicker::FDelegateHandle HubArrivalTickerHandle;
    FTSTicker::FDelegateHandle DelayTickerHandle;
    FTSTicker::FDelegateHandle EndPresentationTickerHandle;
    FTSTicker::FDelegateHandle QuitAndContinueTickerHandle;
    FDelegateHandle CheckpointSavedHandle;
    FDelegateHandle WorldInitializedHandle;
    FDelegateHandle PostLoadMapHandle;
};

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
#include "Feature/GameCore/Types/StageShopTypes.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "Math/RandomStream.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UStageDataAsset;
class UTexture2D;
class UStageRunConfig;
class UStageShopCatalog;
class UStageRunSubsystem;
class USaveGame;
class UWorld;
struct StageDefinition;
struct StageRunEndScreenData;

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
// A shop purchase went through: the item's id (the skill tag's name, "RevivePoint" or
// "IgniteStack") and the experience charged.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyStageShopItemBought, UStageRunSubsystem&, const FString&, int32);
// The steps of a run the event log follows besides its start and end. Detail: the side slot's name
// (slot written or deleted), the charm's tag (picked), the arrival (hub); else empty. The
// subsystem is null for a deleted side slot (the slot layer's static delete).
enum class EStageRunNotice : uint8
{
    SlotWritten,
    SlotDeleted,
    LevelUp,
    CharmOffer,
    CharmPicked,
    RevivePointSpent,
    SummaryReady,
    HubArrival,
};
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyStageRunNotice, UStageRunSubsystem*, EStageRunNotice, const FString&);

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
    static FOnAnyStageShopItemBought& OnAnyShopItemBought();
    static FOnAnyStageRunNotice& OnAnyRunNotice();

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
    // The skips of the end presentations: the summary (or what follows it) without the wait.
    void ShowDeathSummaryNow();
    void ShowVictorySummaryNow();
    // The end screen's confirm: false until the summary is ready; then the reward owed, else the
    // hub.
    bool ConfirmRunSummary();
    bool IsRunSummaryPending() const { return bRunSummaryPending; }
    bool IsRunSummaryReady() const { return bRunSummaryReady; }
    bool IsRunEndPresentationPending() const { return bDeathPresentationPending || bEndPresentationPending; }
    // The run component's death in combat: the summary waits for the player's death presentation.
    void MarkDeathPresentationPending() { bDeathPresentationPending = true; }
    // The settings' end-screen class, loaded; null when unset or of another class (a run then has
    // no summary phase).
    UClass* GetRunSummaryWidgetClass() const;
    // The end screen's data from the last run's summary (StageRunBehavior/StageRunEndScreenData.cpp).
    StageRunEndScreenData BuildEndScreenData() const;

    // ---- Console flows (StageRunBehavior/StageRunSubsystemConsole.cpp) -------------------------
    // As quitting to the main menu and pressing Continue: the run forgotten, then the main menu
    // and, 0.2 s after it loaded, the saved slot continued (at once without a main-menu level).
    bool QuitAndContinue();
    // A new game in the slot (checked by the slot layer; the first free slot without a name),
    // advanced and saved level by level to the hub's chapter level, which is then opened.
    bool SkipToHub(const FString& Slot);
    // Why the last SkipToHub answered false (empty after a success).
    FString GetLastSkipToHubRefusal() const { return LastSkipToHubRefusal; }
    void HandleMainMenuLoaded(UWorld* World);
    // The player's death flow plays its second-death cutscene: a run is active and exactly one
    // death is recorded over all stage runs.
    static bool ShouldUseSecondDeathCutscene(const UObject* WorldContext);

    // ---- Revive points (StageRunBehavior/StageRunSubsystemRevive.cpp) -------------------------
    // The capacity: the catalog's initial maximum plus the unlocks, never above its tier count;
    // 0 without a catalog.
    int32 GetMaxRevivePoints() const;
    // During a run with a player and save data: the revive component in run mode, its maximum the
    // larger of the held points and the capacity, its charges the held points.
    void SyncRevivePointsToPlayer();
    // With save data: Count (above 0) more points, no cap (a negative stock becomes Count).
    void AddRevivePoints(int32 Count);
    // With save data: the stock set to Count (at least 0), no cap.
    void SetRevivePointCount(int32 Count);
    // Count (at least 1) more capacity unlocks, within the tiers above the initial maximum; saved.
    void UnlockRevivePointCapacity(int32 Count);
    // The free refill of the hub: the stock raised to the leading refill tiers, within the
    // capacity (a stock above it lowered to it). True when the stock changed (not saved here).
    bool RefillRevivePointsAtHub();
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
    // The world's skill manager's unlocked charm slots, else the config's initial ones (1
    // without config).
    int32 GetUnlockedCharmSlots() const;
    // The config's values, 0 without config.
    int32 GetBonusXPPerUnusedCharmPoint() const;
    int32 GetPermanentPickThreshold() const;
    // Picks of the charm over all runs (0 when never picked or without save data).
    int32 GetCharmPickCount(FGameplayTag CharmTag) const;
    // The New Game+ loop combat rooms play: the console's override when above 0, else the run
    // stage's clears + 1 (1 for a negative count), else 1.
    int32 GetLoop() const;

    // ---- Charm picks --------------------------------------------------------------------------
    // Every charm that may be offered now, with its rarity's weight (see the .cpp for the pool and
    // the exclusions); empty without config, world or skill manager.
    TMap<FGameplayTag, float> BuildCharmCandidates() const;
    bool HasCharmOptionsLeft() const;
    // Up to Count distinct tags drawn by weight from the stream. The draw depends only on the
    // candidates (taken in name order, never in set order) and the stream.
    static TArray<FGameplayTag> DrawWeightedCharms(const TMap<FGameplayTag, float>& Candidates, int32 Count,
                                                   const FRandomStream& Stream);
    // The seed of draw DrawIndex of a run: DrawIndex * 7919 + RunSeed, wrapping at 32 bits.
    static int32 GetCharmDrawSeed(int32 RunSeed, int32 DrawIndex);
    // The options of the open level-up pick: the offer still open, else (during a run, with
    // config and candidates) a new draw, counted in CharmDrawCount and saved. Empty when nothing
    // can be offered.
    TArray<FGameplayTag> DrawCharmOffer();
    TArray<FGameplayTag> GetCurrentCharmOffer() const { return CurrentCharmOffer; }
    // Takes one of the open options: owed pick spent, the charm equipped for the run (owned as
    // temporary when it was not owned), counted over all runs (permanent at the threshold);
    // false when no run is active, the tag is not offered, or the world, skill manager, save
    // data or config is missing.
    bool PickCharm(FGameplayTag CharmTag);
    // Owns the skill for good (a temporary entry made permanent), out of RunSkills; saved.
    void GrantPermanentSkill(FGameplayTag SkillTag);
    // Every owned skill of the current progression that is not temporary.
    FGameplayTagContainer GetPermanentSkillTags() const;

    // ---- Banking ------------------------------------------------------------------------------
    // A failed, abandoned or lost run's experience: the wallet (never below 0) times the config's
    // FailBankRatio (0.5 without config, clamped to 0..1), floored in single precision, banked.
    static StageRunXPResult ComputeFailBanking(const StageRunState& Run, const UStageRunConfig* Config);

    // ---- Stage progression --------------------------------------------------------------------
    // Stored counters read as 0 for a stage without record or without save data.
    int32 GetStageClearCount(FGameplayTag StageId) const;
    float GetStageBestTime(FGameplayTag StageId) const;
    bool IsStageCleared(FGameplayTag StageId) const;
    // The prerequisites not yet cleared, in container order (every one without save data).
    TArray<FGameplayTag> GetMissingPrereqStages(FGameplayTag StageId) const;
    bool IsStageAvailable(FGameplayTag StageId) const;
    int32 GetTotalDeathCount() const;
    bool HasClearedAnyStage() const;
    // The stage's completion figure: owned out of its progression ignites, instants, codex
    // entries (unveiled ones count) and pool charms (within its limit), and their percentage.
    StageProgression GetStageProgression(FGameplayTag StageId) const;
    // Pool charms the stage can still give: the unowned ones, within what its limit leaves.
    int32 GetRemainingStageCharmCount(FGameplayTag StageId) const;
    // The oldest queued stage reward with charms left to choose (every unowned pool charm the
    // skill manager knows): exhausted or vanished stages are dropped first (saved once when any
    // was). False with empty outputs when nothing is owed.
    bool GetPendingRewardCharms(FGameplayTag& OutStageId, TArray<FGameplayTag>& OutOptions);
    // GetPendingRewardCharms' answer, with its clean-up.
    bool HasPendingStageReward();
    // Takes a charm of the oldest pending reward of that stage for good; outside the hub the
    // last claim travels there.
    bool ClaimStageRewardCharm(FGameplayTag StageId, FGameplayTag CharmTag);
    // The no-reward popup of a repeat clear that queued nothing closed: the hub, when due.
    void FinishEmptyStageReward();
    bool IsStageRewardOwed() const { return bStageRewardOwed; }

    // ---- Shop (StageRunBehavior/StageRunSubsystemShop.cpp) ------------------------------------
    // One offer per catalog entry whose offer can be built, in catalog order.
    TArray<StageShopOffer> GetShopOffers() const;
    // The entry priced now: false (nothing written) without game instance, world, skill manager
    // or skill information.
    bool BuildShopOffer(const StageShopEntry& Entry, StageShopOffer& OutOffer) const;
    EStageShopRefusal GetShopSkillRefusal(FGameplayTag SkillTag, EStageShopPurchaseType PurchaseType) const;
    bool PurchaseShopSkill(FGameplayTag SkillTag, EStageShopPurchaseType PurchaseType);
    StageRevivePointOffer GetRevivePointOffer() const;
    EStageShopRefusal GetRevivePointRefusal() const;
    bool PurchaseRevivePoint();
    StageIgniteStackOffer GetIgniteStackOffer() const;
    EStageShopRefusal GetIgniteStackRefusal() const;
    bool PurchaseIgniteStack();
    // The run wallet plus the banked Exp, summed without overflow (held at the int32 limits).
    int32 GetShopFunds() const;
    // Pays Amount (0 or more) from the run wallet first, the rest from the banked Exp; never a
    // partial payment: false with nothing changed when the whole amount cannot be taken.
    bool SpendShopFunds(int32 Amount);
    // After every purchase: the seen mark, the progression saved, the checkpoint moved to the
    // counters now, the side slot written, OnRunStateChanged.
    void CommitShopPurchase(EStageShopEntryKind Kind, FGameplayTag SkillTag);
    // True when the mark was new; false without save data.
    bool MarkShopItemSeen(EStageShopEntryKind Kind, FGameplayTag SkillTag);
    // True also without save data.
    bool IsShopItemSeen(EStageShopEntryKind Kind, FGameplayTag SkillTag) const;
    // An owned shop skill into a free slot, as the skill manager's automatic equip does.
    void AutoEquipShopSkill(FGameplayTag SkillTag);
    // The player's extra ignite stacks set to the tiers bought.
    void SyncIgniteStacksToPlayer();
    // The menu's shared rules. DecideShopExchange: 0 pay from the run wallet, 1 ask before
    // converting banked experience (only with bAsk), 2 refuse.
    static int32 DecideShopExchange(int32 Price, int32 RunXP, int32 Banked, bool bAsk);
    // The banked experience a purchase converts (0 when the wallet pays or both cannot).
    static int32 GetShopExchangeAmount(int32 Price, int32 RunXP, int32 Banked);
    // 0 go ahead, 1 cancelled, 2 failed (not from the dialog), 3 no longer offered, 4 now needs
    // more banked experience than agreed.
    static int32 ResolveShopExchangeOutcome(bool bConfirmed, bool bFromDialog, bool bFound, int32 OldAmount,
                                            int32 NewAmount);
    static EStageShopTab ResolveShopTab(bool bLevelled, EStageShopTab LevelledTab, EStageShopTabOverride TabOverride,
                                        ESkillType SkillType);
    static int32 GetShopPipCount(int32 PermanentCost, int32 TempCost);
    static int32 GetShopPipsFilled(int32 Paid, int32 TempCost, int32 PipCount);
    // A levelled item's name, description and pictures at Level (from 1) out of the default
    // catalog; empty for a skill.
    static StageShopItemDisplay GetShopLeveledItemDisplay(EStageShopEntryKind Kind, int32 Level);

    // ---- Unlock notices -----------------------------------------------------------------------
    // Announced at once, or queued while notices are held.
    void AnnounceUnlock(const StageUnlockNotice& Notice);
    // Holding queues; releasing announces the queue in order, once.
    void SetHoldUnlockNotices(bool bHold);
    // A notice's title, icon and skill kind: a PermanentSkill's from its skill information; an
    // IgniteStack's or RevivePoint's from the shop's levelled display ("<name> Lv <level>" from
    // level 1, no skill kind). False when nothing was described.
    static bool DescribeStageUnlockNotice(const UObject* WorldContext, const StageUnlockNotice& Notice,
                                          FText& OutTitle, UTexture2D*& OutIcon, ESkillType& OutSkillType);

    // ---- Hub arrival --------------------------------------------------------------------------
    // How the last run ended (while not yet reported) and the counters summed over every stage.
    StageRunHubArrivalInfo GetHubArrivalInfo() const;
    // Once per hub world: a core ticker that reports the arrival once the scene has loaded.
    void StartArrivalTicker();
    // One poll; false when the ticker is done.
    bool TickArrivalAtHub();

    // ---- Counting -----------------------------------------------------------------------------
    // Over the distinct non-empty tags: how many are in the set, and how many there are.
    static StageProgressCount CountOwnedTags(const TArray<FGameplayTag>& Tags, const TSet<FGameplayTag>& OwnedSet);
    // The distinct non-empty tags, replaced by Limit when it is above 0 and smaller.
    static int32 CountUniqueTags(const TArray<FGameplayTag>& Tags, int32 Limit);
    // The non-empty tags not in the set, in order, duplicates kept.
    static TArray<FGameplayTag> ExcludeTagsInSet(const TArray<FGameplayTag>& Tags, const TSet<FGameplayTag>& Set);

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
    // Unlock notices are queued instead of announced (SetHoldUnlockNotices changes it).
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
    // The permanently owned skills, with the unveiled codex entries when bWithCodex.
    TSet<FGameplayTag> BuildOwnedSet(bool bWithCodex) const;
    StageRunSummary BuildRunSummary(EStageRunOutcome Outcome, const StageRunXPResult& XP);
    void ScheduleSummaryOrHub(float Delay);
    // The summary is ready: the flag, then the notice and OnRunSummaryReady.
    void MarkRunSummaryReady();
    void StartEndPresentation();
    // One frame of the victory presentation; false when it is over.
    bool TickEndPresentation(float DeltaTime);
    void FinishEndPresentation();
    // Stops the end world's playing cutscene, records its ids and cancels a section skip.
    void SkipPlayingCutscene();
    // The remaining permanent price of an offer.
    static int32 RemainingPermanentCost(const StageShopOffer& Offer);
    // RunXPWallet + banked below Price, in 64 bits.
    bool IsShortOfFunds(int64 Price) const;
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
    // Successful writes of the side slot, so that a step that may already have written it knows.
    int32 RunSlotWrites = 0;
    TArray<FGameplayTag> CurrentCharmOffer;
    // Pool charms already reported as unknown to the skill manager (logged once each).
    mutable TSet<FGameplayTag> ReportedUnknownCharms;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TWeakObjectPtr<UWorld> ArrivalWorld;
    TWeakObjectPtr<UWorld> AutoStartWorld;
    TSoftObjectPtr<UWorld> PendingTravelLevel;
    bool bSyncingRevivePoints = false;
    FTSTicker::FDelegateHandle HubArrivalTickerHandle;
    FTSTicker::FDelegateHandle DelayTickerHandle;
    FTSTicker::FDelegateHandle EndPresentationTickerHandle;
    // The victory presentation's clock.
    struct FEndPresentationClock
    {
        float Delay = 0.0f;
        float Timeout = 0.0f;
        float QuietTime = 0.0f;
        float HeldTime = 0.0f;
        bool bFirstTick = true;
        bool bCutsceneSeen = false;
    };
    FEndPresentationClock EndPresentationClock;
    FTSTicker::FDelegateHandle QuitAndContinueTickerHandle;
    FDelegateHandle CheckpointSavedHandle;
    FDelegateHandle WorldInitializedHandle;
    FDelegateHandle PostLoadMapHandle;
    // The main slot quit-and-continue goes back to once the main menu has loaded.
    FString QuitAndContinueSlot;
    FString LastSkipToHubRefusal;
};

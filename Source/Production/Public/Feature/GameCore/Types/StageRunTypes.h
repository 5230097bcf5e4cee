// The stage run's records: the saved, permanent part (per-stage results, shop purchases, unlocked
// slots, revive points and the pending hub arrival), a record of the character progression; the
// run in flight with its side-slot content; the hub-arrival, unlock-notice and summary records.
//
// Rules a caller must know:
// - The enumerator values are stored in save slots: never renumber them.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

enum class EStageRunHubArrival : uint8
{
    None = 0,
    Cleared = 1,
    Died = 2,
    Failed = 3,
    QuitToHub = 4,
};
DECLARE_ENUM(EStageRunHubArrival)

// How a stage run ended.
enum class EStageRunOutcome : uint8
{
    None = 0,
    Victory = 1,
    Failed = 2,
    Abandoned = 3,
};
DECLARE_ENUM(EStageRunOutcome)

struct PRODUCTION_API StageProgress
{
    DECLARE_STRUCT(StageProgress)
    int32 ClearCount = 0;
    int32 DeathCount = 0;
    int32 FailCount = 0;
    int32 QuitCount = 0;
    float BestTime = 0.0f;
    TArray<FGameplayTag> ClaimedRewardCharms;
};

struct PRODUCTION_API StageRunProgressionData
{
    DECLARE_STRUCT(StageRunProgressionData)
    TMap<FGameplayTag, ::StageProgress> StageProgress;
    TMap<FGameplayTag, int32> CharmPickCounts;
    TMap<FGameplayTag, int32> SkillPermanentPayments;
    TArray<FGameplayTag> UnlockedShopSkills;
    TArray<FGameplayTag> SeenShopItems;
    bool bSeenShopRevivePoint = false;
    bool bSeenShopIgniteStack = false;
    TArray<FGameplayTag> PendingCharmRewardStages;
    int32 RevivePoints = 0;
    int32 RevivePointCapacityUnlocks = 0;
    int32 IgniteStackUnlocks = 0;
    int32 ExtraIgniteSlots = 0;
    int32 ExtraInstantSlots = 0;
    int32 ExtraCharmSlots = 0;
    EStageRunHubArrival LastArrival = EStageRunHubArrival::None;
    FGameplayTag LastArrivalStageId;
    bool bHubArrivalPending = false;
    TArray<FName> HubObjectNames;
};

// What the hub is told when the player arrives there (counts summed over all stages).
struct PRODUCTION_API StageRunHubArrivalInfo
{
    DECLARE_STRUCT(StageRunHubArrivalInfo)
    EStageRunHubArrival Arrival = EStageRunHubArrival::None;
    FGameplayTag StageId;
    int32 ClearCount = 0;
    int32 DeathCount = 0;
    int32 FailCount = 0;
    int32 QuitCount = 0;
};

// What an unlock notice announces.
enum class EStageUnlockKind : uint8
{
    PermanentSkill = 0,
    IgniteStack = 1,
    RevivePoint = 2,
};
DECLARE_ENUM(EStageUnlockKind)

// An announcement of something unlocked: the skill (PermanentSkill) or the new tier or count.
struct PRODUCTION_API StageUnlockNotice
{
    DECLARE_STRUCT(StageUnlockNotice)
    EStageUnlockKind Kind = EStageUnlockKind::PermanentSkill;
    FGameplayTag ItemTag;
    int32 Level = 0;
};

// The equipped slots when a run starts, one tag per slot in slot order (empty: an empty slot).
struct PRODUCTION_API StageRunLoadout
{
    DECLARE_STRUCT(StageRunLoadout)
    TArray<FGameplayTag> InstantSlots;
    TArray<FGameplayTag> IgniteSlots;
    TArray<FGameplayTag> CharmSlots;
};

// The run's counters at the last checkpoint, purchase or charm pick: what a resume restores.
struct PRODUCTION_API StageRunCheckpoint
{
    DECLARE_STRUCT(StageRunCheckpoint)
    int32 RunXPWallet = 0;
    int32 RunXPEarned = 0;
    int32 RunLevel = 0;
    int32 PendingCharmPicks = 0;
};

struct PRODUCTION_API StageProgressCount
{
    DECLARE_STRUCT(StageProgressCount)
    int32 Owned = 0;
    int32 Total = 0;
};

// A stage's completion figure.
struct PRODUCTION_API StageProgression
{
    DECLARE_STRUCT(StageProgression)
    StageProgressCount Charms;
    StageProgressCount Ignites;
    StageProgressCount Instants;
    StageProgressCount Codex;
    // 0 to 100.
    float Percent = 0.0f;
};

// The run in flight, also the content of the side slot.
struct PRODUCTION_API StageRunState
{
    DECLARE_STRUCT(StageRunState)
    FGameplayTag StageId;
    // From the start of a run until it ends; a saved state without it is not resumable.
    bool bRunInProgress = false;
    int32 RunXPWallet = 0;
    int32 RunXPEarned = 0;
    int32 RunLevel = 0;
    int32 PendingCharmPicks = 0;
    TArray<FGameplayTag> RunCharms;
    TArray<FGameplayTag> RunSkills;
    int32 Seed = 0;
    int32 CharmDrawCount = 0;
    // Seconds of run time up to the last save or resume.
    float ElapsedTime = 0.0f;
    StageRunLoadout StartLoadout;
    StageRunCheckpoint Checkpoint;
    TMap<FGameplayTag, int32> ShopPaidThisRun;
    TArray<FGameplayTag> ShopPermanentThisRun;
    int32 RevivePointsBoughtThisRun = 0;
    int32 RevivePointsUsedThisRun = 0;
    StageProgression ProgressionAtStart;
};

// The experience of an ended run: earned in the run, lost from the wallet, banked.
struct PRODUCTION_API StageRunXPResult
{
    DECLARE_STRUCT(StageRunXPResult)
    int32 Earned = 0;
    int32 Lost = 0;
    int32 Banked = 0;
};

// One shop skill paid for in the run.
struct PRODUCTION_API StageRunSkillProgress
{
    DECLARE_STRUCT(StageRunSkillProgress)
    FGameplayTag SkillTag;
    int32 PaidTotal = 0;
    int32 PaidThisRun = 0;
    int32 PermanentCost = 0;
    int32 PipCount = 0;
    int32 PipsFilled = 0;
    bool bTemporaryThisRun = false;
    bool bMadePermanent = false;
};

// One charm picked in the run.
struct PRODUCTION_API StageRunCharmProgress
{
    DECLARE_STRUCT(StageRunCharmProgress)
    FGameplayTag CharmTag;
    int32 PickCount = 0;
    int32 PickCountBefore = 0;
    int32 Threshold = 0;
    bool bMadePermanent = false;
};

// The record of the last finished run.
struct PRODUCTION_API StageRunSummary
{
    DECLARE_STRUCT(StageRunSummary)
    FGameplayTag StageId;
    EStageRunOutcome Outcome = EStageRunOutcome::None;
    StageRunXPResult XP;
    int32 RunXPEarned = 0;
    int32 SpentFromRunXP = 0;
    int32 BossBonusXP = 0;
    int32 UnusedCharmPoints = 0;
    int32 BonusXPPerUnusedCharmPoint = 0;
    int32 UnusedCharmPointBonusXP = 0;
    int32 ClearCount = 0;
    bool bCharmRewardPending = false;
    TArray<StageRunSkillProgress> Skills;
    TArray<StageRunCharmProgress> Charms;
    int32 RevivePointsBought = 0;
    int32 RevivePointsUsed = 0;
    float RunTime = 0.0f;
    bool bNewBestTime = false;
    StageProgression ProgressionBefore;
    StageProgression ProgressionAfter;
    TArray<FGameplayTag> UnlockedStages;
};

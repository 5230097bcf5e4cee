// The saved, permanent part of the stage run: per-stage results, shop purchases, unlocked slots,
// revive points and the pending hub arrival. It is a record of the character progression.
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

// The run in flight: which stage is being run.
struct PRODUCTION_API StageRunState
{
    DECLARE_STRUCT(StageRunState)
    FGameplayTag StageId;
};

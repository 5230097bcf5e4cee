// The roguelike run's shared vocabulary: the enumerations every roguelike piece uses, a door of a
// door choice, the reward history, the run state kept in the run slot "<main slot>_Run", the
// chooser inputs and the end screen's record.
//
// Rules a caller must know:
// - The enumerator values are stored in save slots: never renumber them.
// - A default RoguelikeRunState is the reset state: version 7, nothing pending (Max), one pick,
//   hit points and qi -1 (nothing to restore).
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "Misc/DateTime.h"
#include "UObject/ObjectMacros.h"

// The reward kind of a room; Max: no reward type (nothing pending).
enum class ERoguelikeRoomType : uint8
{
    TempMaxHP = 0,
    TempMaxQi = 1,
    Heal = 2,
    Charm = 3,
    InstantSkill = 4,
    IgniteSkill = 5,
    Upgrade = 6,
    Exp = 7,
    Key = 8,
    Max = 9,
};
DECLARE_ENUM(ERoguelikeRoomType)

// A special enemy stamped onto a room.
enum class ERoguelikeStampType : uint8
{
    None = 0,
    Elite = 1,
    Stalker = 2,
};
DECLARE_ENUM(ERoguelikeStampType)

// The kind of level chunk asked of the chunk chooser.
enum class ERoguelikeChunkType : uint8
{
    Combat = 0,
    Transversal = 1,
    Door = 2,
    Exit = 3,
    Exploration = 4,
    Boss = 5,
    Heal = 6,
    Elite = 7,
    Event = 8,
    Max = 9,
};
DECLARE_ENUM(ERoguelikeChunkType)

// The role of an anchor actor in a chunk level.
enum class ERoguelikeAnchorType : uint8
{
    Entry = 0,
    Exit = 1,
};
DECLARE_ENUM(ERoguelikeAnchorType)

enum class ERoguelikeChunkLoadState : uint8
{
    Unloaded = 0,
    Loading = 1,
    Loaded = 2,
    Unloading = 3,
};
DECLARE_ENUM(ERoguelikeChunkLoadState)

// Whether a reward is granted at once or chosen (for content only).
enum class ERoguelikeRewardShape : uint8
{
    Instant = 0,
    Choice = 1,
};
DECLARE_ENUM(ERoguelikeRewardShape)

// One door of a door choice.
struct PRODUCTION_API RoguelikeDoorChoiceData
{
    DECLARE_STRUCT(RoguelikeDoorChoiceData)
    ERoguelikeRoomType RoomType = ERoguelikeRoomType::Charm;
    ERoguelikeStampType Stamp = ERoguelikeStampType::None;
};

// A reward kind offered recently; entries written by a door choice carry room index -1.
struct PRODUCTION_API RoguelikeRewardHistoryEntry
{
    DECLARE_STRUCT(RoguelikeRewardHistoryEntry)
    ERoguelikeRoomType RewardType = ERoguelikeRoomType::Max;
    int32 RoomIndex = -1;
};

// The live run, and its saved form.
struct PRODUCTION_API RoguelikeRunState
{
    DECLARE_STRUCT(RoguelikeRunState)
    // The format of the saved state; a loaded state of another version is discarded.
    static constexpr int32 CurrentStateVersion = 7;

    int32 StateVersion = CurrentStateVersion;
    bool bRunInProgress = false;
    // Run-only bonuses to the player's maxima, never below 0.
    int32 TempMaxHealthBonus = 0;
    int32 TempMaxQiBonus = 0;
    // Altar keys, never below 0.
    int32 Keys = 0;
    int32 Seals = 0;
    // The reward whose choice is open (Max: none), the picks still to make and its options, kept
    // so that a choice reopens identically after a level load.
    ERoguelikeRoomType PendingRewardType = ERoguelikeRoomType::Max;
    int32 PendingRewardPickCount = 1;
    uint8 PendingRoomStamp = 0;
    TArray<FGameplayTag> PendingRewardOptions;
    // Most recent first.
    TArray<RoguelikeRewardHistoryEntry> RecentRewardTypes;
    TMap<ERoguelikeRoomType, int32> TimesTakenThisRun;
    TArray<FGameplayTag> UnseenThisRun;
    int32 RunSeed = 0;
    // Carried across level loads; -1: nothing to restore.
    int32 CurrentHealth = -1;
    int32 CurrentQi = -1;
    // The player's revive charges; the revive component writes it while a run state is live.
    int32 ReviveChargesRemaining = 0;
    // UTC; zero: unknown.
    FDateTime RunStartTimestamp;
    int32 ExpAtRunStart = 0;
};

// A range of integers, both ends included.
struct PRODUCTION_API IntRange
{
    DECLARE_STRUCT(IntRange)
    int32 Min = 0;
    int32 Max = 1;
};

// What the chunk chooser is asked.
struct PRODUCTION_API RoguelikeChunkChooserParams
{
    DECLARE_STRUCT(RoguelikeChunkChooserParams)
    ERoguelikeChunkType ChunkType = ERoguelikeChunkType::Combat;
};

struct PRODUCTION_API RoguelikeSubChunkChooserParams
{
    DECLARE_STRUCT(RoguelikeSubChunkChooserParams)
};

// One skill kind's figures on the end screen.
struct PRODUCTION_API RoguelikeEndScreenSkillData
{
    DECLARE_STRUCT(RoguelikeEndScreenSkillData)
    int32 AfterCount = 0;
    int32 TotalCount = 0;
    TArray<FGameplayTag> NewSkillsThisRun;
};

// What the end screen of a run shows.
struct PRODUCTION_API RoguelikeEndScreenData
{
    DECLARE_STRUCT(RoguelikeEndScreenData)
    bool bVictory = false;
    FText BiomeName;
    int32 ExpGained = 0;
    float RunTimeSeconds = 0.0f;
    bool bIsPersonalBest = false;
    // 0 to 100.
    float SkillPercentBefore = 0.0f;
    float SkillPercentAfter = 0.0f;
    RoguelikeEndScreenSkillData CharmSkillData;
    RoguelikeEndScreenSkillData InstantSkillData;
    RoguelikeEndScreenSkillData IgniteSkillData;
};

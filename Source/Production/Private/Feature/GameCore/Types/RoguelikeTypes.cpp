/*
 * Registers the data types of the roguelike mode for reflection: room, stamp and chunk kinds, the
 * state of a run, the inputs for choosing chunks, and the figures for the end screen. The code
 * only describes the types and neither generates rooms nor changes a run. All properties take
 * their access from a single constant, so they are alike in being editable and visible to
 * Blueprints.
 */
#include "Feature/GameCore/Types/RoguelikeTypes.h"

#include "UObject/Reflection.h"

namespace
{
// Widening or narrowing this changes every struct below. A property that needs other access should
// be given its own flags at its line.
constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_ENUM(ERoguelikeRoomType, "/Script/Production")
{
    Enum.Value(ERoguelikeRoomType::TempMaxHP, "TempMaxHP");
    Enum.Value(ERoguelikeRoomType::TempMaxQi, "TempMaxQi");
    Enum.Value(ERoguelikeRoomType::Heal, "Heal");
    Enum.Value(ERoguelikeRoomType::Charm, "Charm");
    Enum.Value(ERoguelikeRoomType::InstantSkill, "InstantSkill");
    Enum.Value(ERoguelikeRoomType::IgniteSkill, "IgniteSkill");
    Enum.Value(ERoguelikeRoomType::Upgrade, "Upgrade");
    Enum.Value(ERoguelikeRoomType::Exp, "Exp");
    Enum.Value(ERoguelikeRoomType::Key, "Key");
    // Registered like the real room types, so a list or random pick built from the reflected
    // entries has to exclude it.
    Enum.Value(ERoguelikeRoomType::Max, "Max");
}

IMPLEMENT_ENUM(ERoguelikeStampType, "/Script/Production")
{
    // Gives a room without a stamp an explicit value, so no separate flag is needed beside the
    // stamp.
    Enum.Value(ERoguelikeStampType::None, "None");
    Enum.Value(ERoguelikeStampType::Elite, "Elite");
    Enum.Value(ERoguelikeStampType::Stalker, "Stalker");
}

IMPLEMENT_ENUM(ERoguelikeChunkType, "/Script/Production")
{
    Enum.Value(ERoguelikeChunkType::Combat, "Combat");
    Enum.Value(ERoguelikeChunkType::Transversal, "Transversal");
    Enum.Value(ERoguelikeChunkType::Door, "Door");
    Enum.Value(ERoguelikeChunkType::Exit, "Exit");
    Enum.Value(ERoguelikeChunkType::Exploration, "Exploration");
    Enum.Value(ERoguelikeChunkType::Boss, "Boss");
    // Heal is also a room type and Elite is also a stamp, yet these are three unrelated enums. A
    // chunk's kind has to be compared with this enum only.
    Enum.Value(ERoguelikeChunkType::Heal, "Heal");
    Enum.Value(ERoguelikeChunkType::Elite, "Elite");
    Enum.Value(ERoguelikeChunkType::Event, "Event");
    Enum.Value(ERoguelikeChunkType::Max, "Max");
}

IMPLEMENT_ENUM(ERoguelikeAnchorType, "/Script/Production")
{
    Enum.Value(ERoguelikeAnchorType::Entry, "Entry");
    Enum.Value(ERoguelikeAnchorType::Exit, "Exit");
}

IMPLEMENT_ENUM(ERoguelikeChunkLoadState, "/Script/Production")
{
    Enum.Value(ERoguelikeChunkLoadState::Unloaded, "Unloaded");
    // Loading and Unloading are states of their own, so "not Loaded" does not mean Unloaded: a
    // chunk may be on its way in or out.
    Enum.Value(ERoguelikeChunkLoadState::Loading, "Loading");
    Enum.Value(ERoguelikeChunkLoadState::Loaded, "Loaded");
    Enum.Value(ERoguelikeChunkLoadState::Unloading, "Unloading");
}

IMPLEMENT_ENUM(ERoguelikeRewardShape, "/Script/Production")
{
    Enum.Value(ERoguelikeRewardShape::Instant, "Instant");
    Enum.Value(ERoguelikeRewardShape::Choice, "Choice");
}

IMPLEMENT_STRUCT(RoguelikeDoorChoiceData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, RoomType, Flags);
    REFLECT_PROPERTY(Struct, Stamp, Flags);
}

IMPLEMENT_STRUCT(RoguelikeRewardHistoryEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, RewardType, Flags);
    REFLECT_PROPERTY(Struct, RoomIndex, Flags);
}

// Gathers in one record what describes a run: its progress flag, bonuses, keys, pending reward,
// reward history, seed and current health and Qi. A new member needs a line here too, or
// reflection won't know it.
IMPLEMENT_STRUCT(RoguelikeRunState, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, StateVersion, Flags);
    REFLECT_PROPERTY(Struct, bRunInProgress, Flags);
    REFLECT_PROPERTY(Struct, TempMaxHealthBonus, Flags);
    REFLECT_PROPERTY(Struct, TempMaxQiBonus, Flags);
    REFLECT_PROPERTY(Struct, Keys, Flags);
    REFLECT_PROPERTY(Struct, Seals, Flags);
    // The Pending members belong together: reward type, pick count, room stamp and options
    // describe one reward, so code that sets or clears one should consider all four.
    REFLECT_PROPERTY(Struct, PendingRewardType, Flags);
    REFLECT_PROPERTY(Struct, PendingRewardPickCount, Flags);
    REFLECT_PROPERTY(Struct, PendingRoomStamp, Flags);
    REFLECT_PROPERTY(Struct, PendingRewardOptions, Flags);
    REFLECT_PROPERTY(Struct, RecentRewardTypes, Flags);
    REFLECT_PROPERTY(Struct, TimesTakenThisRun, Flags);
    REFLECT_PROPERTY(Struct, UnseenThisRun, Flags);
    REFLECT_PROPERTY(Struct, RunSeed, Flags);
    REFLECT_PROPERTY(Struct, CurrentHealth, Flags);
    REFLECT_PROPERTY(Struct, CurrentQi, Flags);
    REFLECT_PROPERTY(Struct, ReviveChargesRemaining, Flags);
    REFLECT_PROPERTY(Struct, RunStartTimestamp, Flags);
    REFLECT_PROPERTY(Struct, ExpAtRunStart, Flags);
}

IMPLEMENT_STRUCT(IntRange, "/Script/Production")
{
    // Both ends are plain members and nothing here orders them, so code that fills the range has
    // to keep Min at or below Max.
    REFLECT_PROPERTY(Struct, Min, Flags);
    REFLECT_PROPERTY(Struct, Max, Flags);
}

IMPLEMENT_STRUCT(RoguelikeChunkChooserParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ChunkType, Flags);
}

// The empty body still registers the type itself; it just has no properties to list.
IMPLEMENT_STRUCT(RoguelikeSubChunkChooserParams, "/Script/Production") {}

IMPLEMENT_STRUCT(RoguelikeEndScreenSkillData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AfterCount, Flags);
    REFLECT_PROPERTY(Struct, TotalCount, Flags);
    REFLECT_PROPERTY(Struct, NewSkillsThisRun, Flags);
}

IMPLEMENT_STRUCT(RoguelikeEndScreenData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bVictory, Flags);
    REFLECT_PROPERTY(Struct, BiomeName, Flags);
    REFLECT_PROPERTY(Struct, ExpGained, Flags);
    REFLECT_PROPERTY(Struct, RunTimeSeconds, Flags);
    REFLECT_PROPERTY(Struct, bIsPersonalBest, Flags);
    // Before and after are stored as two values, so the gain can be worked out from them: 40
    // before and 55 after is a rise of 15.
    REFLECT_PROPERTY(Struct, SkillPercentBefore, Flags);
    REFLECT_PROPERTY(Struct, SkillPercentAfter, Flags);
    REFLECT_PROPERTY(Struct, CharmSkillData, Flags);
    REFLECT_PROPERTY(Struct, InstantSkillData, Flags);
    REFLECT_PROPERTY(Struct, IgniteSkillData, Flags);
}

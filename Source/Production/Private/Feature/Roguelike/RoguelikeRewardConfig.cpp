/*
 * Registers the reward settings of a run: a config holds a list of entries, and an entry pairs one
 * payload object with its weight, look and limits.
 */
#include "Feature/Roguelike/RoguelikeRewardConfig.h"

#include "Engine/Texture2D.h"
#include "UObject/Reflection.h"

// Abstract base, so an entry has to hold one of the concrete payload kinds.
IMPLEMENT_CLASS(URoguelikeRewardPayload, "/Script/Production", CLASS_Abstract) {}

IMPLEMENT_STRUCT(RoguelikeRewardEntry, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    // An instanced reference gives the entry a payload object of its own, edited in place, so two
    // entries do not share amounts or pools. The other fields are plain values and need no such
    // flag.
    REFLECT_PROPERTY(Struct, Payload, Flags | CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, Weight, Flags);
    REFLECT_PROPERTY(Struct, Icon, Flags);
    REFLECT_PROPERTY(Struct, DisplayName, Flags);
    REFLECT_PROPERTY(Struct, MaxTimesPerRun, Flags);
    REFLECT_PROPERTY(Struct, bUnlimited, Flags);
    REFLECT_PROPERTY(Struct, MaxChoiceOptions, Flags);
}

IMPLEMENT_CLASS(URoguelikeRewardConfig, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, RewardEntries, Flags);
    REFLECT_PROPERTY(Class, ThreeDoorChance, Flags);
    REFLECT_PROPERTY(Class, RewardHistoryDepth, Flags);
    REFLECT_PROPERTY(Class, EliteRewardMultiplier, Flags);
    REFLECT_PROPERTY(Class, StalkerRewardMultiplier, Flags);
    REFLECT_PROPERTY(Class, EliteRoomChance, Flags);
    REFLECT_PROPERTY(Class, StalkerRoomChance, Flags);
    REFLECT_PROPERTY(Class, CharmWeightPool, Flags);
    REFLECT_PROPERTY(Class, NumTreasureCharms, Flags);
}

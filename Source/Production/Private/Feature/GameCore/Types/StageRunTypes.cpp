#include "Feature/GameCore/Types/StageRunTypes.h"

#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags SavedFlags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_ENUM(EStageRunHubArrival, "/Script/Production")
{
    Enum.Value(EStageRunHubArrival::None, "None");
    Enum.Value(EStageRunHubArrival::Cleared, "Cleared");
    Enum.Value(EStageRunHubArrival::Died, "Died");
    Enum.Value(EStageRunHubArrival::Failed, "Failed");
    Enum.Value(EStageRunHubArrival::QuitToHub, "QuitToHub");
}

IMPLEMENT_ENUM(EStageRunOutcome, "/Script/Production")
{
    Enum.Value(EStageRunOutcome::None, "None");
    Enum.Value(EStageRunOutcome::Victory, "Victory");
    Enum.Value(EStageRunOutcome::Failed, "Failed");
    Enum.Value(EStageRunOutcome::Abandoned, "Abandoned");
}

IMPLEMENT_STRUCT(StageProgress, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ClearCount, SavedFlags);
    REFLECT_PROPERTY(Struct, DeathCount, SavedFlags);
    REFLECT_PROPERTY(Struct, FailCount, SavedFlags);
    REFLECT_PROPERTY(Struct, QuitCount, SavedFlags);
    REFLECT_PROPERTY(Struct, BestTime, SavedFlags);
    REFLECT_PROPERTY(Struct, ClaimedRewardCharms, SavedFlags);
}

IMPLEMENT_STRUCT(StageRunProgressionData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, StageProgress, SavedFlags);
    REFLECT_PROPERTY(Struct, CharmPickCounts, SavedFlags);
    REFLECT_PROPERTY(Struct, SkillPermanentPayments, SavedFlags);
    REFLECT_PROPERTY(Struct, UnlockedShopSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, SeenShopItems, SavedFlags);
    REFLECT_PROPERTY(Struct, bSeenShopRevivePoint, SavedFlags);
    REFLECT_PROPERTY(Struct, bSeenShopIgniteStack, SavedFlags);
    REFLECT_PROPERTY(Struct, PendingCharmRewardStages, SavedFlags);
    REFLECT_PROPERTY(Struct, RevivePoints, SavedFlags);
    REFLECT_PROPERTY(Struct, RevivePointCapacityUnlocks, SavedFlags);
    REFLECT_PROPERTY(Struct, IgniteStackUnlocks, SavedFlags);
    REFLECT_PROPERTY(Struct, ExtraIgniteSlots, SavedFlags);
    REFLECT_PROPERTY(Struct, ExtraInstantSlots, SavedFlags);
    REFLECT_PROPERTY(Struct, ExtraCharmSlots, SavedFlags);
    REFLECT_PROPERTY(Struct, LastArrival, SavedFlags);
    REFLECT_PROPERTY(Struct, LastArrivalStageId, SavedFlags);
    REFLECT_PROPERTY(Struct, bHubArrivalPending, SavedFlags);
    REFLECT_PROPERTY(Struct, HubObjectNames, SavedFlags);
}

IMPLEMENT_STRUCT(StageRunHubArrivalInfo, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Arrival, Visible);
    REFLECT_PROPERTY(Struct, StageId, Visible);
    REFLECT_PROPERTY(Struct, ClearCount, Visible);
    REFLECT_PROPERTY(Struct, DeathCount, Visible);
    REFLECT_PROPERTY(Struct, FailCount, Visible);
    REFLECT_PROPERTY(Struct, QuitCount, Visible);
}

IMPLEMENT_STRUCT(StageRunState, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, StageId, SavedFlags);
}

/*
 * Describes the stage-run data to the reflection system: lasting progression, the state of a run
 * with its loadout and checkpoint, and the results reported afterwards. It holds no game logic;
 * each block just ties enum values to name strings or struct members to property flags. State and
 * progression structs use the shared SavedFlags mask, while result and notice structs use
 * CPF_BlueprintVisible alone. A member that is not listed in its struct's block is unknown to
 * reflection, so a new field needs a line here as well as its declaration.
 */
#include "Feature/GameCore/Types/StageRunTypes.h"

#include "UObject/Reflection.h"

namespace
{
// CPF_Edit opens a property to editor panels and CPF_BlueprintVisible to Blueprint. With
// CPF_BlueprintReadOnly left out, Blueprint may write these values as well as read them.
constexpr EPropertyFlags SavedFlags = CPF_Edit | CPF_BlueprintVisible;
}

// The four values besides None line up with the ClearCount, DeathCount, FailCount and QuitCount
// counters of StageProgress, so a new way of arriving probably concerns both lists.
IMPLEMENT_ENUM(EStageRunHubArrival, "/Script/Production")
{
    Enum.Value(EStageRunHubArrival::None, "None");
    Enum.Value(EStageRunHubArrival::Cleared, "Cleared");
    Enum.Value(EStageRunHubArrival::Died, "Died");
    Enum.Value(EStageRunHubArrival::Failed, "Failed");
    Enum.Value(EStageRunHubArrival::QuitToHub, "QuitToHub");
}

// This is a separate vocabulary from EStageRunHubArrival. Only None and Failed are spelled the
// same in both, and there is no counterpart to Died, so converting between the two takes an
// explicit mapping rather than a match on names.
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

// StageProgress here names a member of this struct, although a struct registered above has the
// same name. The first macro argument is the reflected struct being filled and the second is the
// member.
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
    // LastArrival, LastArrivalStageId and bHubArrivalPending describe one arrival between them, so
    // code that changes one should keep the other two in step.
    REFLECT_PROPERTY(Struct, LastArrival, SavedFlags);
    REFLECT_PROPERTY(Struct, LastArrivalStageId, SavedFlags);
    REFLECT_PROPERTY(Struct, bHubArrivalPending, SavedFlags);
    REFLECT_PROPERTY(Struct, HubObjectNames, SavedFlags);
}

// Repeats the four counters of StageProgress next to the arrival and its stage, but carries
// neither BestTime nor ClaimedRewardCharms. A reader that needs those has to go to the progression
// data.
IMPLEMENT_STRUCT(StageRunHubArrivalInfo, "/Script/Production")
{
    // Without CPF_Edit these properties stay out of editor panels; Blueprint can still read and
    // write them.
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Arrival, Visible);
    REFLECT_PROPERTY(Struct, StageId, Visible);
    REFLECT_PROPERTY(Struct, ClearCount, Visible);
    REFLECT_PROPERTY(Struct, DeathCount, Visible);
    REFLECT_PROPERTY(Struct, FailCount, Visible);
    REFLECT_PROPERTY(Struct, QuitCount, Visible);
}

IMPLEMENT_ENUM(EStageUnlockKind, "/Script/Production")
{
    Enum.Value(EStageUnlockKind::PermanentSkill, "PermanentSkill");
    Enum.Value(EStageUnlockKind::IgniteStack, "IgniteStack");
    Enum.Value(EStageUnlockKind::RevivePoint, "RevivePoint");
}

IMPLEMENT_STRUCT(StageUnlockNotice, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Kind, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ItemTag, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Level, CPF_BlueprintVisible);
}

// The three slot groups match the ExtraInstantSlots, ExtraIgniteSlots and ExtraCharmSlots members
// of StageRunProgressionData, so a further slot kind would touch both structs.
IMPLEMENT_STRUCT(StageRunLoadout, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, InstantSlots, SavedFlags);
    REFLECT_PROPERTY(Struct, IgniteSlots, SavedFlags);
    REFLECT_PROPERTY(Struct, CharmSlots, SavedFlags);
}

// These four members appear under the same names in StageRunState, which also has a Checkpoint
// member. Renaming or adding one here means looking at its twin there, or the two drift apart.
IMPLEMENT_STRUCT(StageRunCheckpoint, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, RunXPWallet, SavedFlags);
    REFLECT_PROPERTY(Struct, RunXPEarned, SavedFlags);
    REFLECT_PROPERTY(Struct, RunLevel, SavedFlags);
    REFLECT_PROPERTY(Struct, PendingCharmPicks, SavedFlags);
}

IMPLEMENT_STRUCT(StageProgressCount, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Owned, SavedFlags);
    REFLECT_PROPERTY(Struct, Total, SavedFlags);
}

// Percent is registered as a stored value beside the categories. Nothing in this block computes
// it, so whoever changes the categories must also refresh Percent.
IMPLEMENT_STRUCT(StageProgression, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Charms, SavedFlags);
    REFLECT_PROPERTY(Struct, Ignites, SavedFlags);
    REFLECT_PROPERTY(Struct, Instants, SavedFlags);
    REFLECT_PROPERTY(Struct, Codex, SavedFlags);
    REFLECT_PROPERTY(Struct, Percent, SavedFlags);
}

// Holds live values such as RunXPWallet and RunLevel together with reference points such as
// StartLoadout, Checkpoint and ProgressionAtStart. Keep the two groups apart when editing:
// overwriting a reference point with a live value loses what the run is compared with or returned
// to.
IMPLEMENT_STRUCT(StageRunState, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, StageId, SavedFlags);
    REFLECT_PROPERTY(Struct, bRunInProgress, SavedFlags);
    REFLECT_PROPERTY(Struct, RunXPWallet, SavedFlags);
    REFLECT_PROPERTY(Struct, RunXPEarned, SavedFlags);
    REFLECT_PROPERTY(Struct, RunLevel, SavedFlags);
    REFLECT_PROPERTY(Struct, PendingCharmPicks, SavedFlags);
    REFLECT_PROPERTY(Struct, RunCharms, SavedFlags);
    REFLECT_PROPERTY(Struct, RunSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, Seed, SavedFlags);
    REFLECT_PROPERTY(Struct, CharmDrawCount, SavedFlags);
    REFLECT_PROPERTY(Struct, ElapsedTime, SavedFlags);
    REFLECT_PROPERTY(Struct, StartLoadout, SavedFlags);
    REFLECT_PROPERTY(Struct, Checkpoint, SavedFlags);
    REFLECT_PROPERTY(Struct, ShopPaidThisRun, SavedFlags);
    REFLECT_PROPERTY(Struct, ShopPermanentThisRun, SavedFlags);
    REFLECT_PROPERTY(Struct, RevivePointsBoughtThisRun, SavedFlags);
    REFLECT_PROPERTY(Struct, RevivePointsUsedThisRun, SavedFlags);
    REFLECT_PROPERTY(Struct, ProgressionAtStart, SavedFlags);
}

IMPLEMENT_STRUCT(StageRunXPResult, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Earned, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Lost, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Banked, CPF_BlueprintVisible);
}

// PipCount and PipsFilled also occur in StageRunSkillDrop, where PipsFilled breaks sorting ties,
// so a change in how pips are counted also affects the order of drops on the end screen.
IMPLEMENT_STRUCT(StageRunSkillProgress, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, SkillTag, Visible);
    REFLECT_PROPERTY(Struct, PaidTotal, Visible);
    REFLECT_PROPERTY(Struct, PaidThisRun, Visible);
    REFLECT_PROPERTY(Struct, PermanentCost, Visible);
    REFLECT_PROPERTY(Struct, PipCount, Visible);
    REFLECT_PROPERTY(Struct, PipsFilled, Visible);
    REFLECT_PROPERTY(Struct, bTemporaryThisRun, Visible);
    REFLECT_PROPERTY(Struct, bMadePermanent, Visible);
}

// PickCountBefore sits next to PickCount so that a reader can tell the change from the total: 2
// before and 5 now means 3 picks were added.
IMPLEMENT_STRUCT(StageRunCharmProgress, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, CharmTag, Visible);
    REFLECT_PROPERTY(Struct, PickCount, Visible);
    REFLECT_PROPERTY(Struct, PickCountBefore, Visible);
    REFLECT_PROPERTY(Struct, Threshold, Visible);
    REFLECT_PROPERTY(Struct, bMadePermanent, Visible);
}

IMPLEMENT_STRUCT(StageRunSummary, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, StageId, Visible);
    REFLECT_PROPERTY(Struct, Outcome, Visible);
    REFLECT_PROPERTY(Struct, XP, Visible);
    REFLECT_PROPERTY(Struct, RunXPEarned, Visible);
    REFLECT_PROPERTY(Struct, SpentFromRunXP, Visible);
    REFLECT_PROPERTY(Struct, BossBonusXP, Visible);
    // The points, the rate per point and the resulting bonus are three separate stored properties.
    // Registration does not link them, so the code that fills the summary has to keep them
    // consistent.
    REFLECT_PROPERTY(Struct, UnusedCharmPoints, Visible);
    REFLECT_PROPERTY(Struct, BonusXPPerUnusedCharmPoint, Visible);
    REFLECT_PROPERTY(Struct, UnusedCharmPointBonusXP, Visible);
    REFLECT_PROPERTY(Struct, ClearCount, Visible);
    REFLECT_PROPERTY(Struct, bCharmRewardPending, Visible);
    REFLECT_PROPERTY(Struct, Skills, Visible);
    REFLECT_PROPERTY(Struct, Charms, Visible);
    REFLECT_PROPERTY(Struct, RevivePointsBought, Visible);
    REFLECT_PROPERTY(Struct, RevivePointsUsed, Visible);
    REFLECT_PROPERTY(Struct, RunTime, Visible);
    REFLECT_PROPERTY(Struct, bNewBestTime, Visible);
    REFLECT_PROPERTY(Struct, ProgressionBefore, Visible);
    REFLECT_PROPERTY(Struct, ProgressionAfter, Visible);
    REFLECT_PROPERTY(Struct, UnlockedStages, Visible);
}

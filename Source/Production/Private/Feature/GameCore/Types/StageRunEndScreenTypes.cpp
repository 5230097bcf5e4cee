/*
 * Registers the end-of-run screen data and its skill drops with reflection, as values Blueprint
 * can read but not write, and puts a drop list in order. SortDrops rearranges the caller's array
 * in place, grouping drops by DropRank and settling equal ranks by filled pips.
 */
#include "Feature/GameCore/Types/StageRunEndScreenTypes.h"

#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags ShownFlags = CPF_BlueprintVisible | CPF_BlueprintReadOnly;

// Lower ranks sort first. Permanence weighs 2 and newness 1, so permanence decides before newness:
// new and permanent gives 0, permanent alone 1, new alone 2, neither 3.
int32 DropRank(const StageRunSkillDrop& Drop)
{
    return (Drop.bNew ? 0 : 1) + (Drop.bPermanent ? 0 : 2);
}
} // namespace

IMPLEMENT_STRUCT(StageRunSkillDrop, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SkillTag, ShownFlags);
    REFLECT_PROPERTY(Struct, Type, ShownFlags);
    REFLECT_PROPERTY(Struct, bNew, ShownFlags);
    REFLECT_PROPERTY(Struct, bPermanent, ShownFlags);
    REFLECT_PROPERTY(Struct, PipsFilled, ShownFlags);
    REFLECT_PROPERTY(Struct, PipCount, ShownFlags);
}

IMPLEMENT_STRUCT(StageRunEndScreenData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Outcome, ShownFlags);
    REFLECT_PROPERTY(Struct, bVictory, ShownFlags);
    REFLECT_PROPERTY(Struct, StageName, ShownFlags);
    REFLECT_PROPERTY(Struct, Difficulty, ShownFlags);
    REFLECT_PROPERTY(Struct, ExpGained, ShownFlags);
    REFLECT_PROPERTY(Struct, RunXP, ShownFlags);
    REFLECT_PROPERTY(Struct, BossBonusXP, ShownFlags);
    REFLECT_PROPERTY(Struct, UnusedCharmXP, ShownFlags);
    REFLECT_PROPERTY(Struct, ExpLost, ShownFlags);
    REFLECT_PROPERTY(Struct, RunTimeSeconds, ShownFlags);
    REFLECT_PROPERTY(Struct, bIsPersonalBest, ShownFlags);
    REFLECT_PROPERTY(Struct, ProgressionBefore, ShownFlags);
    REFLECT_PROPERTY(Struct, ProgressionAfter, ShownFlags);
    REFLECT_PROPERTY(Struct, bProgressionChanged, ShownFlags);
    REFLECT_PROPERTY(Struct, bProgressionCompletedThisRun, ShownFlags);
    REFLECT_PROPERTY(Struct, UnlockedStageNames, ShownFlags);
    REFLECT_PROPERTY(Struct, IgniteDrops, ShownFlags);
    REFLECT_PROPERTY(Struct, InstantDrops, ShownFlags);
    REFLECT_PROPERTY(Struct, CharmDrops, ShownFlags);
    REFLECT_PROPERTY(Struct, bHasSkillDrops, ShownFlags);
}

void StageRunEndScreenData::SortDrops(TArray<StageRunSkillDrop>& Drops)
{
    // A stable sort keeps drops that tie on both rank and pips in the order the caller added them.
    Drops.StableSort(
        [](const StageRunSkillDrop& A, const StageRunSkillDrop& B)
        {
            const int32 RankA = DropRank(A);
            const int32 RankB = DropRank(B);
            // With equal ranks the larger PipsFilled wins, so 4 pips go ahead of 2. Both
            // comparisons are strict, as a sort predicate requires.
            return RankA != RankB ? RankA < RankB : A.PipsFilled > B.PipsFilled;
        });
}

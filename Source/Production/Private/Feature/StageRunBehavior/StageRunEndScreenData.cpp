// The end screen's data: the last run's summary as the screen shows it.
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/Types/StageRunEndScreenTypes.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Math/UnrealMathUtility.h"

#include <cmath>

namespace
{
// The stage's name: its display name, else the name of its tag.
FText StageNameOf(const StageDefinition& Stage)
{
    // The name is taken from StageId itself, so a stage without a display name still gets a
    // readable label.
    return Stage.DisplayName.IsEmpty() ? FText::FromName(Stage.StageId.GetTagName()) : Stage.DisplayName;
}
} // namespace

UClass* UStageRunSubsystem::GetRunSummaryWidgetClass() const
{
    return GetDefault<UStageRunSettings>()->GetRunSummaryWidgetClass();
}

// Builds the data afresh from LastRunSummary and the stage and skill lookups and returns it by
// value, changing nothing in the subsystem. The drop lists are filled in the summary's order first
// and sorted only at the end.
StageRunEndScreenData UStageRunSubsystem::BuildEndScreenData() const
{
    const StageRunSummary& S = LastRunSummary;
    StageRunEndScreenData Data;
    // 1. The stage, or an empty one when it left the stage data.
    const StageDefinition* Found = FindStageEntry(S.StageId);
    // The default entry stands in for a missing stage, so the name and difficulty below are read
    // without null checks.
    const StageDefinition Stage = Found ? *Found : StageDefinition();
    Data.StageName = StageNameOf(Stage);
    // 2. The unlocked stages still in the stage data.
    for (const FGameplayTag& Unlocked : S.UnlockedStages)
    {
        // A tag with no entry is passed over, so this list can be shorter than the summary's.
        if (const StageDefinition* Entry = FindStageEntry(Unlocked))
        {
            Data.UnlockedStageNames.Add(StageNameOf(*Entry));
        }
    }
    // 3. The figures.
    Data.Outcome = S.Outcome;
    Data.bVictory = S.Outcome == EStageRunOutcome::Victory;
    Data.Difficulty = Stage.Difficulty;
    Data.ExpGained = S.XP.Banked;
    // The subtraction runs in 64 bits so it cannot overflow, and it stops at zero: 500 earned and
    // 120 spent gives 380, while 500 earned and 700 spent gives 0, not -200.
    Data.RunXP = static_cast<int32>(
        FMath::Max<int64>(static_cast<int64>(S.RunXPEarned) - static_cast<int64>(S.SpentFromRunXP), 0));
    Data.BossBonusXP = S.BossBonusXP;
    Data.UnusedCharmXP = S.UnusedCharmPointBonusXP;
    Data.ExpLost = S.XP.Lost;
    Data.RunTimeSeconds = S.RunTime;
    Data.bIsPersonalBest = S.bNewBestTime;
    Data.ProgressionBefore = S.ProgressionBefore;
    Data.ProgressionAfter = S.ProgressionAfter;
    const float Before = S.ProgressionBefore.Percent;
    const float After = S.ProgressionAfter.Percent;
    // NaN makes every ordered comparison false, so it is tested by name and counts as a change.
    // Otherwise only a rise counts: 40 to 55 is a change, 55 to 55 is not.
    Data.bProgressionChanged = std::isnan(Before) || std::isnan(After) || After > Before;
    // True only for the run that crosses the mark: 90 to 100 gives true, 100 to 100 gives false.
    Data.bProgressionCompletedThisRun = Before < 100.0f && After >= 100.0f;
    // 4. Shop skills by their kind.
    const UGameInstance* Game = GetGameInstance();
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game ? Game->GetWorld() : nullptr);
    for (const StageRunSkillProgress& Skill : S.Skills)
    {
        const USkillInfo* Info = Skills ? Skills->GetSkillInfo(Skill.SkillTag) : nullptr;
        // A skill with no info becomes None, which matches no list below, so it is left out.
        const ESkillType Type = Info ? Info->GetSkillType() : ESkillType::None;
        TArray<StageRunSkillDrop>* List = Type == ESkillType::Instant       ? &Data.InstantDrops
                                          : Type == ESkillType::IgniteSkill ? &Data.IgniteDrops
                                          : Type == ESkillType::Passive     ? &Data.CharmDrops
                                                                            : nullptr;
        if (!List)
        {
            continue;
        }
        StageRunSkillDrop& Drop = List->AddDefaulted_GetRef();
        Drop.SkillTag = Skill.SkillTag;
        Drop.Type = Type;
        // New means this run paid the whole total: 300 of 300 is new, 100 of 300 was begun in an
        // earlier run.
        Drop.bNew = Skill.PaidThisRun >= Skill.PaidTotal;
        Drop.bPermanent = Skill.bMadePermanent;
        Drop.PipsFilled = Skill.PipsFilled;
        Drop.PipCount = Skill.PipCount;
    }
    // 5. The run's charms after them.
    for (const StageRunCharmProgress& Charm : S.Charms)
    {
        // Run charms join the passive shop skills in one list, and nothing here merges two entries
        // with the same tag.
        StageRunSkillDrop& Drop = Data.CharmDrops.AddDefaulted_GetRef();
        Drop.SkillTag = Charm.CharmTag;
        Drop.Type = ESkillType::Passive;
        Drop.bNew = Charm.PickCountBefore == 0;
        Drop.bPermanent = Charm.bMadePermanent;
        // Picks beyond the threshold fill no further pips: 5 picks at a threshold of 3 shows 3 of
        // 3.
        Drop.PipsFilled = FMath::Min(Charm.PickCount, Charm.Threshold);
        Drop.PipCount = Charm.Threshold;
    }
    // 6-7.
    StageRunEndScreenData::SortDrops(Data.IgniteDrops);
    StageRunEndScreenData::SortDrops(Data.InstantDrops);
    StageRunEndScreenData::SortDrops(Data.CharmDrops);
    Data.bHasSkillDrops = !Data.IgniteDrops.IsEmpty() || !Data.InstantDrops.IsEmpty() || !Data.CharmDrops.IsEmpty();
    return Data;
}

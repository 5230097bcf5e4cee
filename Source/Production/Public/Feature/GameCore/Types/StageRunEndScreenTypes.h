// The run end screen's records: what the screen shows of the last finished stage run, built from
// the run's summary by UStageRunSubsystem::BuildEndScreenData.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"

// How far one skill or charm moved towards being owned for good in the run.
struct PRODUCTION_API StageRunSkillDrop
{
    DECLARE_STRUCT(StageRunSkillDrop)
    FGameplayTag SkillTag;
    ESkillType Type = ESkillType::None;
    bool bNew = false;
    bool bPermanent = false;
    int32 PipsFilled = 0;
    int32 PipCount = 0;
};

struct PRODUCTION_API StageRunEndScreenData
{
    DECLARE_STRUCT(StageRunEndScreenData)
    EStageRunOutcome Outcome = EStageRunOutcome::None;
    bool bVictory = false;
    FText StageName;
    int32 Difficulty = 0;
    int32 ExpGained = 0;
    // Run experience earned minus what was spent from it, never below 0.
    int32 RunXP = 0;
    int32 BossBonusXP = 0;
    int32 UnusedCharmXP = 0;
    int32 ExpLost = 0;
    float RunTimeSeconds = 0.0f;
    bool bIsPersonalBest = false;
    StageProgression ProgressionBefore;
    StageProgression ProgressionAfter;
    // The percent rose (also when either percent is not a number).
    bool bProgressionChanged = false;
    // Below 100 before, at least 100 after.
    bool bProgressionCompletedThisRun = false;
    TArray<FText> UnlockedStageNames;
    TArray<StageRunSkillDrop> IgniteDrops;
    TArray<StageRunSkillDrop> InstantDrops;
    TArray<StageRunSkillDrop> CharmDrops;
    bool bHasSkillDrops = false;

    // Drops sorted by rank (new and permanent first, then permanent, then new, then neither),
    // more filled pips first within a rank.
    static void SortDrops(TArray<StageRunSkillDrop>& Drops);
};

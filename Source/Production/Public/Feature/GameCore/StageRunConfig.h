// UStageRunConfig: the run tuning of the stage run (experience thresholds, charm picks, charm
// slots, banking on failure, the end-of-run delays, the shop's price ratio). The active one is
// UStageRunSettings::RunConfig; readers take the named fallbacks when it is missing.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UStageRunConfig : public UDataAsset
{
    DECLARE_CLASS(UStageRunConfig, UDataAsset)
public:
    UStageRunConfig();

    // Cumulative run experience of run levels 1, 2, ...
    TArray<int32> LevelXPThresholds{100, 250, 450, 700, 1000, 1400, 1900, 2500};
    int32 CharmOptionsPerPick = 3;
    // Picks of one charm over all runs after which it is owned for good; 0 or less disables.
    int32 PermanentPickThreshold = 3;
    TArray<FGameplayTag> CharmPool;
    // A rarity without a positive weight is never offered.
    TMap<ECharmRarity, float> CharmRarityWeights;
    int32 MaxCharmSlots = 4;
    int32 InitialCharmSlots = 1;
    // Counts of permanently owned charms, each reached one unlocking one more charm slot.
    TArray<int32> CharmSlotUnlockThresholds;
    // Share of the run wallet banked when a run fails, is abandoned or ends in death; read
    // clamped to 0..1.
    float FailBankRatio = 0.5f;
    float DeathReturnDelay = 2.5f;
    float VictorySummaryDelay = 1.0f;
    float HeldVictorySummaryTimeout = 10.0f;
    int32 BonusXPPerUnusedCharmPoint = 100;
    int32 PermanentCostMultiplier = 5;
};

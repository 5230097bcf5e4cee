// UStageDataAsset: the stage catalogue of the stage run, its rows in catalogue order (the order of
// every lookup: a repeated StageId finds its first row).
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "UObject/SoftObjectPtr.h"

class UWorld;

// One stage: its identity, menu texts, level, prerequisites and first-clear and clear rewards.
struct PRODUCTION_API StageDefinition
{
    DECLARE_STRUCT(StageDefinition)
    FGameplayTag StageId;
    FText DisplayName;
    FText Description;
    TSoftObjectPtr<UObject> Image;
    // A stage without a level cannot be started or resumed.
    TSoftObjectPtr<UWorld> Level;
    // Each must have been cleared at least once before this stage is available.
    FGameplayTagContainer PrereqStages;
    // Opening this level outside a run starts a run of this stage in place.
    bool bStartRunWhenLevelOpens = false;
    int32 Difficulty = 0;
    FGameplayTagContainer ProgressionIgnites;
    FGameplayTagContainer ProgressionInstants;
    FGameplayTagContainer ProgressionCodex;
    TArray<FGameplayTag> ShopSkillUnlocks;
    TArray<FGameplayTag> PermanentCharmPool;
    // How many charms of the pool the stage gives in all; 0 or less: no limit.
    int32 PermanentCharmLimit = 0;
    int32 BossBonusXP = 0;
    int32 ExtraIgniteSlotsOnFirstClear = 0;
    int32 ExtraInstantSlotsOnFirstClear = 0;
};

class PRODUCTION_API UStageDataAsset : public UDataAsset
{
    DECLARE_CLASS(UStageDataAsset, UDataAsset)
public:
    TArray<StageDefinition> Stages;
};

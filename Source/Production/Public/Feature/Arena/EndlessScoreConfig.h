// UEndlessScoreConfig: how the endless arena scores its kills (base score by enemy rank, flat
// skill-action bonuses, the kill chain's largest multiplier and window), and EndlessRunStats, the
// result of one arena run.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UEndlessScoreConfig : public UDataAsset
{
    DECLARE_CLASS(UEndlessScoreConfig, UDataAsset)
public:
    // A kill's base score by rank: negative values count as 0, a rank without an entry is worth 1.
    TMap<EEnemyRank, float> TierBaseScores;
    TMap<FGameplayTag, float> SkillActionBonuses;
    // Below 1 counts as 1.
    int32 MaxChainMultiplier = 5;
    // Seconds a chain lives after a kill or a refresh; 0 or less: it never expires by time.
    float ChainWindowDuration = 3.0f;
};

struct PRODUCTION_API EndlessRunStats
{
    DECLARE_STRUCT(EndlessRunStats)
    int32 Score = 0;
    int32 BestScore = 0;
    int32 GeneralKills = 0;
    int32 CaptainKills = 0;
    int32 EliteKills = 0;
    int32 BossKills = 0;
    int32 TotalKills = 0;
};

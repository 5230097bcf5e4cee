/*
 * Exposes the tuning values of a stage run to the editor and Blueprints, and fills in the default
 * charm rarity weights.
 */
#include "Feature/GameCore/StageRunConfig.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunConfig, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, LevelXPThresholds, Edit);
    REFLECT_PROPERTY(Class, CharmOptionsPerPick, Edit);
    REFLECT_PROPERTY(Class, PermanentPickThreshold, Edit);
    REFLECT_PROPERTY(Class, CharmPool, Edit);
    REFLECT_PROPERTY(Class, CharmRarityWeights, Edit);
    REFLECT_PROPERTY(Class, MaxCharmSlots, Edit);
    REFLECT_PROPERTY(Class, InitialCharmSlots, Edit);
    REFLECT_PROPERTY(Class, CharmSlotUnlockThresholds, Edit);
    REFLECT_PROPERTY(Class, FailBankRatio, Edit);
    REFLECT_PROPERTY(Class, DeathReturnDelay, Edit);
    REFLECT_PROPERTY(Class, VictorySummaryDelay, Edit);
    REFLECT_PROPERTY(Class, HeldVictorySummaryTimeout, Edit);
    REFLECT_PROPERTY(Class, BonusXPPerUnusedCharmPoint, Edit);
    REFLECT_PROPERTY(Class, PermanentCostMultiplier, Edit);
}

// The defaults add up to 1.0 and make Common twice as heavy as Rare and six times as heavy as
// Epic. They are set at construction, so values loaded from an asset come later and can replace
// them. A new rarity needs its own entry here to have a default weight.
UStageRunConfig::UStageRunConfig()
{
    CharmRarityWeights.Add(ECharmRarity::Common, 0.6f);
    CharmRarityWeights.Add(ECharmRarity::Rare, 0.3f);
    CharmRarityWeights.Add(ECharmRarity::Epic, 0.1f);
}

// UStageShopCatalog: what the stage-run shop sells (content, read-only): the catalog skills in
// order, the revive-point tiers and the ignite-stack tier prices, with the levelled items' displays
// and tabs. The active one is UStageRunSettings::ShopCatalog, resolved on every use.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/StageShopTypes.h"

class PRODUCTION_API UStageShopCatalog : public UDataAsset
{
    DECLARE_CLASS(UStageShopCatalog, UDataAsset)
public:
    TArray<StageShopEntry> Entries;
    // No rows: revive points are not sold.
    TArray<StageRevivePointTier> RevivePointTiers;
    StageLeveledItemDisplay RevivePointDisplay;
    // The capacity before any capacity unlock.
    int32 InitialMaxRevivePoints = 1;
    EStageShopTab RevivePointTab = EStageShopTab::Survival;
    // Entry i prices the (i + 1)-th stack bought; none: stacks are not sold.
    TArray<int32> IgniteStackTierPrices;
    StageLeveledItemDisplay IgniteStackDisplay;
    EStageShopTab IgniteStackTab = EStageShopTab::SwordDance;

    // The first entry with the tag, or null.
    const StageShopEntry* FindEntry(FGameplayTag SkillTag) const;
};

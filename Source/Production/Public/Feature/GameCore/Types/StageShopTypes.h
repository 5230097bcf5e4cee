// The stage-run shop's records: the catalog's rows (skills, revive-point tiers, the levelled
// items' displays), the offers priced from them, and the kinds, tabs and refusals of a purchase.
//
// Rules a caller must know:
// - The enumerator values are edited in content and shown by the menus: never renumber them.
// - Offers are recomputed on every call; nothing here is cached.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"

class UObject;

// Why a purchase would be refused, in the order the tests run.
enum class EStageShopRefusal : uint8
{
    None = 0,
    NoActiveRun = 1,
    AlreadyOwned = 2,
    NotOffered = 3,
    InCombat = 4,
    NotEnoughXP = 5,
    // A purchase that passed the tests still answered false (the menu's reading).
    Failed = 6,
};
DECLARE_ENUM(EStageShopRefusal)

enum class EStageShopPurchaseType : uint8
{
    Temporary = 0,
    Permanent = 1,
};
DECLARE_ENUM(EStageShopPurchaseType)

// A shop item is its kind and, for a skill, its tag (the levelled kinds have none).
enum class EStageShopEntryKind : uint8
{
    Skill = 0,
    RevivePoint = 1,
    IgniteStack = 2,
};
DECLARE_ENUM(EStageShopEntryKind)

enum class EStageShopTab : uint8
{
    All = 0,
    SwordDance = 1,
    QiUnleash = 2,
    Survival = 3,
};
DECLARE_ENUM(EStageShopTab)

enum class EStageShopTabOverride : uint8
{
    None = 0,
    All = 1,
    SwordDance = 2,
    QiUnleash = 3,
    Survival = 4,
};
DECLARE_ENUM(EStageShopTabOverride)

// One catalog skill.
struct PRODUCTION_API StageShopEntry
{
    DECLARE_STRUCT(StageShopEntry)
    FGameplayTag SkillTag;
    // Negative: derived from the skill's level-0 cost and the run config's multiplier.
    int32 TempCostOverride = -1;
    // Negative: the multiplier times the temporary price.
    int32 PermanentCostOverride = -1;
    // A stage that must have been cleared once before the skill is on sale; none: always.
    FGameplayTag RequiredStageClear;
    EStageShopTabOverride TabOverride = EStageShopTabOverride::None;
};

// Row i prices the revive point that raises the stock from i to i + 1.
struct PRODUCTION_API StageRevivePointTier
{
    DECLARE_STRUCT(StageRevivePointTier)
    int32 Price = 0;
    // Arriving at the hub raises the stock to the number of leading tiers with this set.
    bool bRefillAtHub = false;
};

// Name, description and pictures by level of a levelled item (revive point, ignite stack).
struct PRODUCTION_API StageLeveledItemDisplay
{
    DECLARE_STRUCT(StageLeveledItemDisplay)
    FText Name;
    FText Description;
    TArray<UObject*> RowIcons;
    TArray<UObject*> DetailImages;
};

// A levelled item's display at one level.
struct PRODUCTION_API StageShopItemDisplay
{
    DECLARE_STRUCT(StageShopItemDisplay)
    FText Name;
    FText Description;
    UObject* RowIcon = nullptr;
    UObject* DetailImage = nullptr;
};

// A catalog skill priced now.
struct PRODUCTION_API StageShopOffer
{
    DECLARE_STRUCT(StageShopOffer)
    FGameplayTag SkillTag;
    FText DisplayName;
    int32 TempCost = 0;
    int32 PermanentCost = 0;
    // Paid toward the permanent price over all runs.
    int32 PaidTowardPermanent = 0;
    bool bOwnedPermanently = false;
    bool bOwnedThisRun = false;
    bool bAvailable = false;
};

struct PRODUCTION_API StageRevivePointOffer
{
    DECLARE_STRUCT(StageRevivePointOffer)
    // Held, within 0..Max.
    int32 Current = 0;
    int32 Max = 0;
    // -1 when nothing more can be bought.
    int32 NextPrice = -1;
    int32 TierCount = 0;
};

struct PRODUCTION_API StageIgniteStackOffer
{
    DECLARE_STRUCT(StageIgniteStackOffer)
    // Tiers bought, within 0..TierCount.
    int32 Bought = 0;
    int32 TierCount = 0;
    // -1 when every tier is bought.
    int32 NextPrice = -1;
};

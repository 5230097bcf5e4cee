// The shop menu's view of one item: everything a row and the details pane show, computed from the
// catalog's offers and the two wallets (UStageShopWidget's view functions build it), with the
// item's key and the per-action names the menu asks about.
//
// Rules a caller must know:
// - The enumerator values are shown by content: never renumber them.
// - Prices are -1 while a purchase is not priced (sold, or not offered).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StageShopTypes.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"

class UTexture2D;

enum class EStageShopEntryState : uint8
{
    Available = 0,
    TooExpensive = 1,
    OwnedThisRun = 2,
    Owned = 3,
    Maxed = 4,
};
DECLARE_ENUM(EStageShopEntryState)

// The two buy actions of a row.
enum class EStageShopAction : uint8
{
    Permanent = 0,
    Temporary = 1,
};
DECLARE_ENUM(EStageShopAction)

// A shop item: its kind and, for a skill, its tag (the levelled kinds have none).
struct PRODUCTION_API StageShopItemKey
{
    EStageShopEntryKind Kind = EStageShopEntryKind::Skill;
    FGameplayTag SkillTag;

    bool operator==(const StageShopItemKey& Other) const
    {
        return Kind == Other.Kind && SkillTag == Other.SkillTag;
    }
    bool operator!=(const StageShopItemKey& Other) const { return !(*this == Other); }
};

struct PRODUCTION_API StageShopEntryView
{
    DECLARE_STRUCT(StageShopEntryView)
    EStageShopEntryKind Kind = EStageShopEntryKind::Skill;
    EStageShopEntryState State = EStageShopEntryState::Available;
    FGameplayTag ItemTag;
    UTexture2D* Icon = nullptr;
    // The main (permanent) purchase's price.
    int32 Price = -1;
    int32 ProgressCurrent = 0;
    int32 ProgressMax = 0;
    // At least one purchase is affordable.
    bool bEnabled = false;
    FText Label;
    // Prices, or "Sold".
    FText Detail;
    // Nothing more can be bought.
    bool bSold = false;
    // A skill owned for this run only.
    bool bOwnedThisRun = false;
    bool bTemporaryOffered = false;
    int32 TemporaryPrice = -1;
    // For a levelled item: the next tier's price.
    int32 PermanentPrice = -1;
    // Run wallet plus banked experience cover the price.
    bool bTemporaryAffordable = false;
    bool bPermanentAffordable = false;
    // The run wallet alone covers the price.
    bool bTemporaryCoveredByRunXP = false;
    bool bPermanentCoveredByRunXP = false;
    int32 PipCount = 0;
    int32 PipFilled = 0;
    int32 CurrentLevel = -1;
    int32 NextLevel = -1;
    FText LevelText;
    FText TemporaryPriceText;
    FText PermanentPriceText;
    FText PipText;
    // What is left to buy (revive points).
    FText LeftText;
    // Never bought yet.
    bool bNew = false;
};

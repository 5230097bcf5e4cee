/*
 * Describes the stage shop's data to reflection in two groups. Entries, revive tiers and levelled
 * item displays are editable data, while item displays and offers are results that Blueprint may
 * read but not change. The enums give names to refusals, purchase types, entry kinds and tabs.
 */
#include "Feature/GameCore/Types/StageShopTypes.h"

#include "UObject/Reflection.h"

namespace
{
// For data that is set up in the editor; Blueprint can also write it, because the read-only bit is
// absent.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
// For results handed to Blueprint. Leaving out CPF_Edit also keeps them out of editor panels.
constexpr EPropertyFlags ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
} // namespace

// None stands beside the refusal reasons, so one value can express both a refusal and the absence
// of one.
IMPLEMENT_ENUM(EStageShopRefusal, "/Script/Production")
{
    Enum.Value(EStageShopRefusal::None, "None");
    Enum.Value(EStageShopRefusal::NoActiveRun, "NoActiveRun");
    Enum.Value(EStageShopRefusal::AlreadyOwned, "AlreadyOwned");
    Enum.Value(EStageShopRefusal::NotOffered, "NotOffered");
    Enum.Value(EStageShopRefusal::InCombat, "InCombat");
    Enum.Value(EStageShopRefusal::NotEnoughXP, "NotEnoughXP");
    Enum.Value(EStageShopRefusal::Failed, "Failed");
}

IMPLEMENT_ENUM(EStageShopPurchaseType, "/Script/Production")
{
    Enum.Value(EStageShopPurchaseType::Temporary, "Temporary");
    Enum.Value(EStageShopPurchaseType::Permanent, "Permanent");
}

IMPLEMENT_ENUM(EStageShopEntryKind, "/Script/Production")
{
    Enum.Value(EStageShopEntryKind::Skill, "Skill");
    Enum.Value(EStageShopEntryKind::RevivePoint, "RevivePoint");
    Enum.Value(EStageShopEntryKind::IgniteStack, "IgniteStack");
}

IMPLEMENT_ENUM(EStageShopTab, "/Script/Production")
{
    Enum.Value(EStageShopTab::All, "All");
    Enum.Value(EStageShopTab::SwordDance, "SwordDance");
    Enum.Value(EStageShopTab::QiUnleash, "QiUnleash");
    Enum.Value(EStageShopTab::Survival, "Survival");
}

// Repeats the names of EStageShopTab and adds None, which leaves room for an entry that overrides
// nothing. A new tab has to be added to both enums, or entries cannot be assigned to it. None and
// All are different values here, so do not merge them.
IMPLEMENT_ENUM(EStageShopTabOverride, "/Script/Production")
{
    Enum.Value(EStageShopTabOverride::None, "None");
    Enum.Value(EStageShopTabOverride::All, "All");
    Enum.Value(EStageShopTabOverride::SwordDance, "SwordDance");
    Enum.Value(EStageShopTabOverride::QiUnleash, "QiUnleash");
    Enum.Value(EStageShopTabOverride::Survival, "Survival");
}

IMPLEMENT_STRUCT(StageShopEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SkillTag, Edit);
    REFLECT_PROPERTY(Struct, TempCostOverride, Edit);
    REFLECT_PROPERTY(Struct, PermanentCostOverride, Edit);
    REFLECT_PROPERTY(Struct, RequiredStageClear, Edit);
    REFLECT_PROPERTY(Struct, TabOverride, Edit);
}

IMPLEMENT_STRUCT(StageRevivePointTier, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Price, Edit);
    REFLECT_PROPERTY(Struct, bRefillAtHub, Edit);
}

// The editable counterpart of StageShopItemDisplay: RowIcons and DetailImages are plural here,
// while the read-only struct has a single RowIcon and DetailImage.
IMPLEMENT_STRUCT(StageLeveledItemDisplay, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Name, Edit);
    REFLECT_PROPERTY(Struct, Description, Edit);
    REFLECT_PROPERTY(Struct, RowIcons, Edit);
    REFLECT_PROPERTY(Struct, DetailImages, Edit);
}

IMPLEMENT_STRUCT(StageShopItemDisplay, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Name, ReadOnly);
    REFLECT_PROPERTY(Struct, Description, ReadOnly);
    REFLECT_PROPERTY(Struct, RowIcon, ReadOnly);
    REFLECT_PROPERTY(Struct, DetailImage, ReadOnly);
}

// PaidTowardPermanent is separate from PermanentCost, so partial payment can be shown: 30 paid
// toward 100 leaves 70. Likewise, owning an item permanently and owning it for this run are two
// independent flags.
IMPLEMENT_STRUCT(StageShopOffer, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SkillTag, ReadOnly);
    REFLECT_PROPERTY(Struct, DisplayName, ReadOnly);
    REFLECT_PROPERTY(Struct, TempCost, ReadOnly);
    REFLECT_PROPERTY(Struct, PermanentCost, ReadOnly);
    REFLECT_PROPERTY(Struct, PaidTowardPermanent, ReadOnly);
    REFLECT_PROPERTY(Struct, bOwnedPermanently, ReadOnly);
    REFLECT_PROPERTY(Struct, bOwnedThisRun, ReadOnly);
    REFLECT_PROPERTY(Struct, bAvailable, ReadOnly);
}

// TierCount and NextPrice also appear in StageIgniteStackOffer, but progress is called Current
// here and Bought there, so shared display code cannot read both under one name.
IMPLEMENT_STRUCT(StageRevivePointOffer, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Current, ReadOnly);
    REFLECT_PROPERTY(Struct, Max, ReadOnly);
    REFLECT_PROPERTY(Struct, NextPrice, ReadOnly);
    REFLECT_PROPERTY(Struct, TierCount, ReadOnly);
}

IMPLEMENT_STRUCT(StageIgniteStackOffer, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Bought, ReadOnly);
    REFLECT_PROPERTY(Struct, TierCount, ReadOnly);
    REFLECT_PROPERTY(Struct, NextPrice, ReadOnly);
}

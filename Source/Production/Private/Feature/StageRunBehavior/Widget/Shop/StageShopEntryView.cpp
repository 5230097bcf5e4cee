/*
 * Registers the shop entry's state and action enums and its view struct with the reflection
 * system, so that scripts can read them by name. The view is plain data:
 * UStageShopEntryWidget::SetView copies it whole and draws every part of the card from that copy.
 */
#include "Feature/StageRunBehavior/Widget/Shop/StageShopEntryView.h"

#include "Engine/Texture2D.h"
#include "UObject/Reflection.h"

namespace
{
// Scripts may read a field with these flags but not write it, so a view changes only in native
// code.
constexpr EPropertyFlags ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
} // namespace

// DescribeForDump prints these value names, so renaming one changes the dump text.
IMPLEMENT_ENUM(EStageShopEntryState, "/Script/Production")
{
    Enum.Value(EStageShopEntryState::Available, "Available");
    Enum.Value(EStageShopEntryState::TooExpensive, "TooExpensive");
    Enum.Value(EStageShopEntryState::OwnedThisRun, "OwnedThisRun");
    Enum.Value(EStageShopEntryState::Owned, "Owned");
    Enum.Value(EStageShopEntryState::Maxed, "Maxed");
}

IMPLEMENT_ENUM(EStageShopAction, "/Script/Production")
{
    Enum.Value(EStageShopAction::Permanent, "Permanent");
    Enum.Value(EStageShopAction::Temporary, "Temporary");
}

IMPLEMENT_STRUCT(StageShopEntryView, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Kind, ReadOnly);
    REFLECT_PROPERTY(Struct, State, ReadOnly);
    REFLECT_PROPERTY(Struct, ItemTag, ReadOnly);
    REFLECT_PROPERTY(Struct, Icon, ReadOnly);
    REFLECT_PROPERTY(Struct, Price, ReadOnly);
    REFLECT_PROPERTY(Struct, ProgressCurrent, ReadOnly);
    REFLECT_PROPERTY(Struct, ProgressMax, ReadOnly);
    REFLECT_PROPERTY(Struct, bEnabled, ReadOnly);
    REFLECT_PROPERTY(Struct, Label, ReadOnly);
    REFLECT_PROPERTY(Struct, Detail, ReadOnly);
    REFLECT_PROPERTY(Struct, bSold, ReadOnly);
    REFLECT_PROPERTY(Struct, bOwnedThisRun, ReadOnly);
    REFLECT_PROPERTY(Struct, bTemporaryOffered, ReadOnly);
    // Meaningful only while bTemporaryOffered is set; the dump prints "-" otherwise.
    REFLECT_PROPERTY(Struct, TemporaryPrice, ReadOnly);
    REFLECT_PROPERTY(Struct, PermanentPrice, ReadOnly);
    REFLECT_PROPERTY(Struct, bTemporaryAffordable, ReadOnly);
    REFLECT_PROPERTY(Struct, bPermanentAffordable, ReadOnly);
    // ApplyPrices picks the price colours from the two covered flags, not from the affordable pair
    // above.
    REFLECT_PROPERTY(Struct, bTemporaryCoveredByRunXP, ReadOnly);
    REFLECT_PROPERTY(Struct, bPermanentCoveredByRunXP, ReadOnly);
    REFLECT_PROPERTY(Struct, PipCount, ReadOnly);
    REFLECT_PROPERTY(Struct, PipFilled, ReadOnly);
    // ApplyLevelLine takes -1 in either level field to mean that there is no such level to show.
    REFLECT_PROPERTY(Struct, CurrentLevel, ReadOnly);
    REFLECT_PROPERTY(Struct, NextLevel, ReadOnly);
    REFLECT_PROPERTY(Struct, LevelText, ReadOnly);
    REFLECT_PROPERTY(Struct, TemporaryPriceText, ReadOnly);
    REFLECT_PROPERTY(Struct, PermanentPriceText, ReadOnly);
    REFLECT_PROPERTY(Struct, PipText, ReadOnly);
    REFLECT_PROPERTY(Struct, LeftText, ReadOnly);
    REFLECT_PROPERTY(Struct, bNew, ReadOnly);
}

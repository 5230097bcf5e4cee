// ItemData: one row of the item table (UConfigGame::ItemDataTable): an item's name, description
// and image, found by its item tag.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "GameplayTagContainer.h"
#include "Math/Vector2D.h"
#include "Text/TextJustify.h"
#include "UObject/SoftObjectPtr.h"

struct PRODUCTION_API ItemData : public FTableRowBase
{
    DECLARE_STRUCT(ItemData, FTableRowBase)
    FGameplayTag ItemTag;
    FText ItemName;
    FText Description;
    // A texture asset; none for no image.
    TSoftObjectPtr<UObject> ItemImage;
    bool bOverrideDescriptionJustification = false;
    ETextJustify DescriptionJustification = ETextJustify::Left;
    FVector2D ImageSize = FVector2D(250.0, 250.0);
};

// ButtonDataTable: a row of the character data's button table (EDataTableConfigType::Button): the
// icon of one input for each kind of device, shown by prompts and rich-text decorators.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API ButtonDataTable : public FTableRowBase
{
    DECLARE_STRUCT(ButtonDataTable, FTableRowBase)
    FSlateBrush KeyboardIcon;
    FSlateBrush PSIcon;
    FSlateBrush XboxIcon;
};

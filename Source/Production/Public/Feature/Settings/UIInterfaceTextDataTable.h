// UIInterfaceTextDataTable: a row of the interface text table (UInstanceLocalize's
// UIInterfaceTextDataTable): one interface text in each of the game's nine written languages,
// keyed by the text's identifier (the row name).
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API UIInterfaceTextDataTable : public FTableRowBase
{
    DECLARE_STRUCT(UIInterfaceTextDataTable, FTableRowBase)
    FText Text_Th;
    FText Text_En;
    FText Text_Cn;
    FText Text_Fr;
    FText Text_Es;
    FText Text_Ru;
    FText Text_It;
    FText Text_De;
    FText Text_Ja;
};

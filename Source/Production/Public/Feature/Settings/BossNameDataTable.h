// BossNameDataTable: a row of the localisation object's boss-name table, keyed by the boss name
// identifier: the boss's name in each language. GetName picks the column of a subtitle language
// (English for the languages without a column of their own).
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API BossNameDataTable : public FTableRowBase
{
    DECLARE_STRUCT(BossNameDataTable, FTableRowBase)
    FText Text_Th;
    FText Text_En;
    FText Text_Cn;
    FText Text_Fr;
    FText Text_Es;
    FText Text_Ru;
    FText Text_It;
    FText Text_De;
    FText Text_Ja;

    const FText& GetName(ESubtitleLanguageSelector Language) const;
};

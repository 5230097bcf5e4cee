// TutorialTextDataTable: a row of the character data's tutorial-text table
// (EDataTableConfigType::TutorialText): one name per language. Content reads it; no native code
// does.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API TutorialTextDataTable : public FTableRowBase
{
    DECLARE_STRUCT(TutorialTextDataTable, FTableRowBase)
    FName TutorialText_Th;
    FName TutorialText_En;
    FName TutorialText_Cn;
    FName TutorialText_Fr;
    FName TutorialText_Es;
    FName TutorialText_Ru;
    FName TutorialText_It;
    FName TutorialText_De;
    FName TutorialText_Ja;
};

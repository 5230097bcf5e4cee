/*
 * Registers a struct that ties a narrative table and a dialogue ID to an HP percentage, along with
 * a flag for whether it was displayed.
 */
#include "Feature/Narrative/Dialogue/DialogByHP.h"

#include "Data/DataTable.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(DialogByHP, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, NarrativeDataTable, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DialogueByHPID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TriggerHPPercentage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsDisplayed, CPF_Edit | CPF_BlueprintVisible);
}

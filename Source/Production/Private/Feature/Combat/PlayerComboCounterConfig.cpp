/*
 * Registers the editable timeout and bonus tiers that the combo counter component reads.
 */
#include "Feature/Combat/PlayerComboCounterConfig.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerComboCounterConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ComboTimeout, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ComboBonusTiers, CPF_Edit | CPF_BlueprintVisible);
}

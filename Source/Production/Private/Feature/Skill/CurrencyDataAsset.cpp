/*
 * Registers the currency images of this data asset for editor and Blueprint.
 */
#include "Feature/Skill/CurrencyDataAsset.h"

#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCurrencyDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CurrencyImages, CPF_Edit | CPF_BlueprintVisible);
}

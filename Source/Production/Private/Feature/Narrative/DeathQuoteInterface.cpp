/*
 * Registers the death quote structs and the interface event through which an object offers a
 * random quote together with its weight.
 */
#include "Feature/Narrative/DeathQuoteInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(DeathQuoteData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DeathQuoteText, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Weight, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(DeathQuoteWeightData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DeathQuoteData, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Weight, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UDeathQuoteInterface, "/Script/Production")
{
    // Registered with an explicit name because the function belongs to the native I-class, not to
    // the U-class being described. The listed names follow the order of the function's parameters.
    Class.Function(TEXT("GetRandomDeathQuoteWithWeight"),
                   &IDeathQuoteInterface::GetRandomDeathQuoteWithWeight,
                   {TEXT("OutDeathQuoteData"), TEXT("OutWeight")}, FUNC_BlueprintEvent | FUNC_Event);
}

// USMExtendedGraphPropertyHelpers: script-callable helpers for text graph properties.
#pragma once

#include "Internationalization/Text.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "SMTextGraphProperty.h"

class STATEMACHINEEXTENDEDRUNTIME_API USMExtendedGraphPropertyHelpers : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(USMExtendedGraphPropertyHelpers, UBlueprintFunctionLibrary)

public:
    // Result = the property's Result.
    static void BreakTextGraphProperty(const FSMTextGraphProperty& GraphProperty, FText& Result);
    // The text Object's function of that name produces, when its only parameter is its text
    // result; empty text (and no call) otherwise.
    static FText ObjectToText(UObject* Object, FName FunctionName);
};

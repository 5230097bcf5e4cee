// UBlueprintFunctionLibrary: the base of classes of static script-callable functions.
#pragma once

#include "UObject/Object.h"

class UBlueprintFunctionLibrary : public UObject
{
    DECLARE_CLASS(UBlueprintFunctionLibrary, UObject)
};

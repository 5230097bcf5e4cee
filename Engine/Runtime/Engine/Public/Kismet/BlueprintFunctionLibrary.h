// UBlueprintFunctionLibrary: the base of classes of static script-callable functions.
#pragma once

#include "UObject/Object.h"

class ENGINE_API UBlueprintFunctionLibrary : public UObject
{
    DECLARE_CLASS(UBlueprintFunctionLibrary, UObject)
};

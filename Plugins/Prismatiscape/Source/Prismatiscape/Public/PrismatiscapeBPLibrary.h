// UPrismatiscapeBPLibrary: the plug-in's script function library.
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"

class PRISMATISCAPE_API UPrismatiscapeBPLibrary : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UPrismatiscapeBPLibrary, UBlueprintFunctionLibrary)
public:
    // -1.0 whatever Param.
    static float PrismatiscapeSampleFunction(float Param);
};

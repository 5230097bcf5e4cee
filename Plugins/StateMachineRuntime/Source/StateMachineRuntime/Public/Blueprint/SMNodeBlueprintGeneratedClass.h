// USMNodeBlueprintGeneratedClass: the compiled class of a node asset (a node-instance class made
// in content). It adds nothing to the generated class.
#pragma once

#include "UObject/Class.h"

class STATEMACHINERUNTIME_API USMNodeBlueprintGeneratedClass : public UBlueprintGeneratedClass
{
    DECLARE_CLASS(USMNodeBlueprintGeneratedClass, UBlueprintGeneratedClass)
};

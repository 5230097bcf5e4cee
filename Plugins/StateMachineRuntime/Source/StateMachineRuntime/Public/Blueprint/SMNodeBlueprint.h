// USMNodeBlueprint: the authored node-class asset. Only its compiled class reaches the running
// game. Configuration: "Engine".
#pragma once

#include "UObject/Object.h"

class STATEMACHINERUNTIME_API USMNodeBlueprint : public UObject
{
    DECLARE_CLASS(USMNodeBlueprint, UObject)

public:
    int32 AssetVersion = 0;
    int32 PluginVersion = 0;
};

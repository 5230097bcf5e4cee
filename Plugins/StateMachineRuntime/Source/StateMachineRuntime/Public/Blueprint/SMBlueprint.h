// USMBlueprint: the authored state-machine asset. Only its compiled class reaches the running
// game; the asset keeps its versions for the content tools. Configuration: "Engine".
#pragma once

#include "UObject/Object.h"

class STATEMACHINERUNTIME_API USMBlueprint : public UObject
{
    DECLARE_CLASS(USMBlueprint, UObject)

public:
    int32 AssetVersion = 0;
    int32 PluginVersion = 0;
};

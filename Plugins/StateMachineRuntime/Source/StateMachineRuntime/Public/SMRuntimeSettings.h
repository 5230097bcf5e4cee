// USMRuntimeSettings: the project-wide settings of the state-machine runtime, read from the
// engine configuration ("Engine", section "/Script/StateMachineRuntime.SMRuntimeSettings").
// Read them through GetDefault<USMRuntimeSettings>().
#pragma once

#include "UObject/Object.h"

class STATEMACHINERUNTIME_API USMRuntimeSettings : public UObject
{
    DECLARE_CLASS(USMRuntimeSettings, UObject)

public:
    // Nodes of the default node-instance class get their node instances at initialisation
    // instead of on first use.
    bool bPreloadDefaultNodes = false;
};

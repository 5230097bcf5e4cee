// FSMStateHistory: one entry of an instance's state history (oldest first on the primary
// instance): the state's path guid, when it started and how long it was active.
#pragma once

#include "CoreTypes.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "UObject/ObjectMacros.h"

struct STATEMACHINERUNTIME_API FSMStateHistory
{
    DECLARE_STRUCT(FSMStateHistory)

    FGuid StateGuid;
    // One tick, not zero, by default.
    FDateTime StartTime = FDateTime(1);
    float TimeInState = 0.0f;
    float ServerTimeInState = 0.0f;
};

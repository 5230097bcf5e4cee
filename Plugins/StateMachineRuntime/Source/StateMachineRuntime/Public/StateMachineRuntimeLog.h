// The log category of the state-machine runtime.
//
// The runtime fails silently by design; the few lines it writes are the optional state-change and
// transition lines of an instance with logging on, and the refusal of a graph that cannot be
// built (a reference cycle, a malformed compiled class).
#pragma once

#include "Logging/LogMacros.h"

STATEMACHINERUNTIME_API DECLARE_LOG_CATEGORY_EXTERN(LogStateMachineRuntime, Log, All);

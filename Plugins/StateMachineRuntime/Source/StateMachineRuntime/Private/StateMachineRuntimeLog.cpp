/*
 * Defines the log category object in one source file, since a second definition would clash at
 * link time.
 */
#include "StateMachineRuntimeLog.h"

DEFINE_LOG_CATEGORY(LogStateMachineRuntime);

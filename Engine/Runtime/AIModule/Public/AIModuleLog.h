// The AI module's log category.
#pragma once

#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogAIModule, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogBehaviorTree, Log, All);

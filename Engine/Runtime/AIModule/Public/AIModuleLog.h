// The AI module's log category.
#pragma once

#include "Logging/LogMacros.h"

AIMODULE_API DECLARE_LOG_CATEGORY_EXTERN(LogAIModule, Log, All);
AIMODULE_API DECLARE_LOG_CATEGORY_EXTERN(LogBehaviorTree, Log, All);

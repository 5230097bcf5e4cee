/*
 * Defines the module's two log categories, LogAIModule and LogBehaviorTree.
 */
#include "AIModuleLog.h"

DEFINE_LOG_CATEGORY(LogAIModule);
DEFINE_LOG_CATEGORY(LogBehaviorTree);

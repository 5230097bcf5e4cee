// Log categories of the object model.
#pragma once

#include "Logging/LogMacros.h"

// Each category declared here needs one matching DEFINE_LOG_CATEGORY in a source file; Verbose
// messages are compiled in (All) but stay hidden until the run-time level is raised above Log.
DECLARE_LOG_CATEGORY_EXTERN(LogObj, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogClass, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogGarbage, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogProperty, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogScript, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogStreaming, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogSerialization, Log, All);

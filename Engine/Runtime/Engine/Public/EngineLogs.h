// Log categories of the Engine module.
#pragma once

#include "Logging/LogMacros.h"

// Declares the categories UE_LOG calls name, so each can be filtered separately. Each needs one
// matching DEFINE_LOG_CATEGORY in a source file, or its uses fail to link. The default level Log
// hides Verbose and VeryVerbose messages until a category is raised at run time, which works
// because All sets no compile-time limit.
DECLARE_LOG_CATEGORY_EXTERN(LogEngine, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogWorld, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogActor, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogSpawn, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogLoad, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogLevelStreaming, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogGameMode, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogPlayerController, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogSubsystemCollection, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogTimerManager, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogLatentActions, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogCollisionProfile, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogTick, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogNet, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogBlueprintUserMessages, Log, All);

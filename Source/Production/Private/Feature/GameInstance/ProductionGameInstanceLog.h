// The log category of the game instance, shared by the files its sections are split into.
#pragma once

#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogProductionGameInstance, Log, All);

// The front end's log category: what the menus that start play refuse or cannot do.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogFrontEnd, Log, All);

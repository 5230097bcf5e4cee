// The log category of the bullets.
#pragma once

#include "Logging/LogMacros.h"

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogBullet, Log, All);

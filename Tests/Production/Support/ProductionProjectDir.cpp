/*
 * Returns the folder the build passes in as PRODUCTION_PROJECT_DIR, copied into a string.
 */
#include "ProductionProjectDir.h"

FString GetProductionProjectDir()
{
    return FString(PRODUCTION_PROJECT_DIR);
}

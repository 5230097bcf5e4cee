/*
 * Hands out one process-wide manager, built on the first call.
 */
#include "Rendering/AssetCompilingManager.h"

FAssetCompilingManager& FAssetCompilingManager::Get()
{
    static FAssetCompilingManager Manager;
    return Manager;
}

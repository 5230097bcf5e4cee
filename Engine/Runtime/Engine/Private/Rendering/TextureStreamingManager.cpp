/*
 * Reports a number that follows the frame counter until a hold freezes it.
 */
#include "Rendering/TextureStreamingManager.h"

#include "EngineGlobals.h"

FTextureStreamingManager& FTextureStreamingManager::Get()
{
    static FTextureStreamingManager Manager;
    return Manager;
}

int32 FTextureStreamingManager::GetNumWantingResourcesID() const
{
    return bRecountHeld ? HeldUpdateId : static_cast<int32>(GFrameCounter);
}

void FTextureStreamingManager::SetRecountHeld(bool bHeld)
{
    // Only the first hold takes the frame number: held at 100 and again at 105, it stays 100.
    if (bHeld && !bRecountHeld)
    {
        HeldUpdateId = static_cast<int32>(GFrameCounter);
    }
    bRecountHeld = bHeld;
}

void FTextureStreamingManager::Reset()
{
    bStreamingEnabled = true;
    bRecountHeld = false;
    NumWantingResources = 0;
    HeldUpdateId = 0;
}

// FTextureStreamingManager: the texture streamer's count of resources that still want mips, with
// the identifier of the update that counted them. Headless: the streamer recounts once per frame
// (the identifier is the frame counter) unless a test holds the recount; tests set the count.
//
// Rules a caller must know: game thread only; one per process. Streaming is on by default.
#pragma once

#include "CoreTypes.h"

class ENGINE_API FTextureStreamingManager
{
public:
    static FTextureStreamingManager& Get();

    bool IsTextureStreamingEnabled() const { return bStreamingEnabled; }
    int32 GetNumWantingResources() const { return NumWantingResources; }
    // Changes whenever the streamer has counted again.
    int32 GetNumWantingResourcesID() const;

    void SetTextureStreamingEnabled(bool bEnabled) { bStreamingEnabled = bEnabled; }
    void SetNumWantingResources(int32 InNumWantingResources) { NumWantingResources = InNumWantingResources; }
    // While held, the identifier stays where it is until RecountNow.
    void SetRecountHeld(bool bHeld);
    void RecountNow() { ++HeldUpdateId; }
    // Back to the start state (on, nothing wanted, recounting every frame).
    void Reset();

private:
    bool bStreamingEnabled = true;
    bool bRecountHeld = false;
    int32 NumWantingResources = 0;
    int32 HeldUpdateId = 0;
};

// FPipelineStateCache: the renderer's pipeline-state precaching: whether it is on and how many
// precache requests are still in progress. Headless: tests and the host set both.
//
// Rules a caller must know: game thread only; one per process. Precaching is on by default and
// has nothing pending.
#pragma once

#include "CoreTypes.h"

class ENGINE_API FPipelineStateCache
{
public:
    static FPipelineStateCache& Get();

    bool IsPSOPrecachingEnabled() const { return bPrecachingEnabled; }
    uint32 NumPrecacheRequestsInProgress() const { return NumRequestsInProgress; }
    void SetPSOPrecachingEnabled(bool bEnabled) { bPrecachingEnabled = bEnabled; }
    void SetNumPrecacheRequestsInProgress(uint32 NumRequests) { NumRequestsInProgress = NumRequests; }
    // Back to the start state (on, nothing pending).
    void Reset();

private:
    bool bPrecachingEnabled = true;
    uint32 NumRequestsInProgress = 0;
};

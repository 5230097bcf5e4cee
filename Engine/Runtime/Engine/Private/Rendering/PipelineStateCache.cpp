/*
 * Keeps one shared cache object; Reset enables precaching and zeroes the count.
 */
#include "Rendering/PipelineStateCache.h"

FPipelineStateCache& FPipelineStateCache::Get()
{
    static FPipelineStateCache Cache;
    return Cache;
}

void FPipelineStateCache::Reset()
{
    bPrecachingEnabled = true;
    NumRequestsInProgress = 0;
}

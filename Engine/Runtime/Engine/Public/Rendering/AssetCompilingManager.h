// FAssetCompilingManager: how many assets (shaders, meshes, textures) are still compiling.
// Headless: nothing compiles; tests and the host set the count to stand for work in progress.
//
// Rules a caller must know: game thread only; one per process.
#pragma once

#include "CoreTypes.h"

class ENGINE_API FAssetCompilingManager
{
public:
    static FAssetCompilingManager& Get();

    int32 GetNumRemainingAssets() const { return NumRemainingAssets; }
    void SetNumRemainingAssets(int32 InNumRemainingAssets)
    {
        NumRemainingAssets = InNumRemainingAssets > 0 ? InNumRemainingAssets : 0;
    }

private:
    int32 NumRemainingAssets = 0;
};

// FJsonDepthGuard: one level of nesting for as long as it lives; IsWithin() tells whether the
// level is inside the limit. The count goes back down however the scope is left.
#pragma once

#include "CoreTypes.h"

class FJsonDepthGuard
{
public:
    FJsonDepthGuard(int32& InDepth, int32 MaxDepth) : Depth(InDepth), bWithin(++InDepth <= MaxDepth) {}
    ~FJsonDepthGuard() { --Depth; }
    FJsonDepthGuard(const FJsonDepthGuard&) = delete;
    FJsonDepthGuard& operator=(const FJsonDepthGuard&) = delete;

    bool IsWithin() const { return bWithin; }

private:
    int32& Depth;
    const bool bWithin;
};

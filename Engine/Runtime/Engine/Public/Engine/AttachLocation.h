// EAttachLocation: where a component spawned attached to another (a sound, an effect) is placed
// relative to its parent: the given location as an offset, as a world position, or on the
// parent (socket) itself.
#pragma once

#include "CoreTypes.h"

namespace EAttachLocation
{
enum Type : uint8
{
    KeepRelativeOffset,
    KeepWorldPosition,
    SnapToTarget,
    SnapToTargetIncludingScale,
};
} // namespace EAttachLocation

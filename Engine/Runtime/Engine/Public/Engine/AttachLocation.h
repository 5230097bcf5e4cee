// EAttachLocation: where a component spawned attached to another (a sound, an effect) is placed
// relative to its parent: the given location as an offset, as a world position, or on the
// parent (socket) itself.
#pragma once

#include "CoreMinimal.h"

class USceneComponent;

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

// Attaches Child to Parent (at the socket) and places it by LocationType: Location and Rotation
// as an offset, as a world transform, or on the socket itself. False without both components.
ENGINE_API bool AttachWithLocationType(USceneComponent* Child, USceneComponent* Parent, FName SocketName,
                                       const FVector& Location, const FRotator& Rotation,
                                       EAttachLocation::Type LocationType);

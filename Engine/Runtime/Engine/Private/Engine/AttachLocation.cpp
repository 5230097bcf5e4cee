/*
 * Attaches one component to another and then places it by the location type: world placement,
 * relative offset, or, for other types, the parent's socket itself with Location and Rotation
 * unused.
 */
#include "Engine/AttachLocation.h"

#include "Components/SceneComponent.h"

bool AttachWithLocationType(USceneComponent* Child, USceneComponent* Parent, FName SocketName,
                            const FVector& Location, const FRotator& Rotation,
                            EAttachLocation::Type LocationType)
{
    if (!Child || !Parent)
    {
        return false;
    }
    const bool bWorld = LocationType == EAttachLocation::KeepWorldPosition;
    Child->AttachToComponent(Parent,
                             bWorld ? FAttachmentTransformRules::KeepWorldTransform
                                    : FAttachmentTransformRules::SnapToTargetNotIncludingScale,
                             SocketName);
    if (bWorld)
    {
        // Set after attaching, so that the given world placement is what remains.
        Child->SetWorldLocationAndRotation(Location, Rotation);
    }
    else if (LocationType == EAttachLocation::KeepRelativeOffset)
    {
        Child->SetRelativeLocationAndRotation(Location, Rotation);
    }
    return true;
}

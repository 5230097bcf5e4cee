// FSceneView: the projection of a point of view onto a viewport, as a pinhole camera: the view
// looks along its rotation's forward axis, right is screen X, up is minus screen Y, and the
// field of view is horizontal across the viewport's width. Screen positions are in pixels from
// the top-left corner.
#pragma once

#include "Camera/CameraTypes.h"
#include "CoreMinimal.h"
#include "Math/IntPoint.h"
#include "Math/Vector2D.h"

class ENGINE_API FSceneView
{
public:
    // False for a point behind (or level with) the camera, or an empty viewport.
    static bool ProjectWorldToScreen(const FMinimalViewInfo& View, const FIntPoint& ViewportSize,
                                     const FVector& WorldPosition, FVector2D& OutScreenPosition);
    // The ray through a screen position: from the camera, a unit direction. False for an empty
    // viewport.
    static bool DeprojectScreenToWorld(const FMinimalViewInfo& View, const FIntPoint& ViewportSize,
                                       const FVector2D& ScreenPosition, FVector& OutWorldOrigin,
                                       FVector& OutWorldDirection);
};

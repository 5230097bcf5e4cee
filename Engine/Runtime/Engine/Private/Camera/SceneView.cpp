/*
 * Converts between world positions and viewport pixels for a perspective view. Both directions
 * share FocalLength and the same local axes, X forward, Y right and Z up, while screen Y grows
 * downward.
 */
#include "SceneView.h"

#include "Math/Quat.h"

namespace
{
// Pixels per unit of (sideways / forward) distance: half the width over tan(half the FOV).
double FocalLength(const FMinimalViewInfo& View, const FIntPoint& ViewportSize)
{
    // The clamp keeps the tangent finite and above zero. A width of 1920 at 90 degrees gives a
    // focal length of 960.
    const double HalfFOV = FMath::DegreesToRadians(FMath::Clamp<double>(View.FOV, 1.0, 179.0)) * 0.5;
    return ViewportSize.X * 0.5 / FMath::Tan(HalfFOV);
}
} // namespace

bool FSceneView::ProjectWorldToScreen(const FMinimalViewInfo& View, const FIntPoint& ViewportSize,
                                      const FVector& WorldPosition, FVector2D& OutScreenPosition)
{
    OutScreenPosition = FVector2D::ZeroVector;
    if (ViewportSize.X <= 0 || ViewportSize.Y <= 0)
    {
        return false;
    }
    const FVector Local = FQuat(View.Rotation).UnrotateVector(WorldPosition - View.Location);
    // Points behind the camera or level with it have no projection, and the divisions below need a
    // forward distance above zero.
    if (Local.X <= UE_KINDA_SMALL_NUMBER)
    {
        return false;
    }
    const double Focal = FocalLength(View, ViewportSize);
    // In a 1920x1080 viewport with focal length 960, a point 100 ahead and 50 to the right lands
    // at (1440, 540).
    OutScreenPosition = FVector2D(ViewportSize.X * 0.5 + Local.Y * Focal / Local.X,
                                  ViewportSize.Y * 0.5 - Local.Z * Focal / Local.X);
    return true;
}

bool FSceneView::DeprojectScreenToWorld(const FMinimalViewInfo& View, const FIntPoint& ViewportSize,
                                        const FVector2D& ScreenPosition, FVector& OutWorldOrigin,
                                        FVector& OutWorldDirection)
{
    OutWorldOrigin = View.Location;
    OutWorldDirection = FVector::ZeroVector;
    if (ViewportSize.X <= 0 || ViewportSize.Y <= 0)
    {
        return false;
    }
    const double Focal = FocalLength(View, ViewportSize);
    // Reverses the projection for a forward distance of 1: pixel (1440, 540) gives (1, 0.5, 0).
    const FVector Local(1.0, (ScreenPosition.X - ViewportSize.X * 0.5) / Focal,
                        (ViewportSize.Y * 0.5 - ScreenPosition.Y) / Focal);
    OutWorldDirection = FQuat(View.Rotation).RotateVector(Local).GetSafeNormal();
    return true;
}

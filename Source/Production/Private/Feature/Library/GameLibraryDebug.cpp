/*
 * Offers a Blueprint function for a debug arrow and the helper that computes the arrow's end
 * point.
 */
#include "Feature/Library/GameLibraryDebug.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameLibraryDebug, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, DrawDebugArrowDirection,
                            {"WorldContextObject", "Location", "Direction", "Length", "ArrowSize", "Color",
                             "Duration", "Thickness"},
                            FUNC_BlueprintCallable);
}

void UGameLibraryDebug::DrawDebugArrowDirection(const UObject* WorldContextObject, const FVector& Location,
                                                const FVector& Direction, float Length, float ArrowSize,
                                                const FLinearColor& Color, float Duration, float Thickness)
{
    // Nothing to draw on: the arguments are accepted and the arrow is not shown.
    (void)WorldContextObject, (void)ArrowSize, (void)Color, (void)Duration, (void)Thickness;
    (void)GetArrowEndPoint(Location, Direction, Length);
}

FVector UGameLibraryDebug::GetArrowEndPoint(const FVector& Location, const FVector& Direction, float Length)
{
    // Normalising first means that Length alone sets the distance: from the origin, direction (0,
    // 3, 4) with length 10 ends at (0, 6, 8). A direction too short to normalise becomes zero, and
    // the end point is Location itself.
    return Location + Direction.GetSafeNormal() * double(Length);
}

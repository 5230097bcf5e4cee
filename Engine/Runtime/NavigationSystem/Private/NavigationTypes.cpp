/*
 * Registers the navigation areas, the query filter and the path with reflection, and measures a
 * path as the sum of its straight segments.
 */
#include "NavigationTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNavArea, "/Script/NavigationSystem")
{
    REFLECT_PROPERTY(Class, DefaultCost);
}
IMPLEMENT_CLASS(UNavArea_Default, "/Script/NavigationSystem") {}
IMPLEMENT_CLASS(UNavArea_Null, "/Script/NavigationSystem") {}
IMPLEMENT_CLASS(UNavArea_Obstacle, "/Script/NavigationSystem") {}
IMPLEMENT_CLASS(UNavigationQueryFilter, "/Script/NavigationSystem")
{
    REFLECT_PROPERTY(Class, ExcludedAreas);
}
IMPLEMENT_CLASS(UNavigationPath, "/Script/NavigationSystem")
{
    REFLECT_PROPERTY(Class, PathPoints);
    REFLECT_FUNCTION(Class, GetPathLength);
    REFLECT_FUNCTION(Class, IsPartial);
    REFLECT_FUNCTION(Class, IsValid);
}

float UNavigationPath::GetPathLength() const
{
    double Length = 0.0;
    // Starts at the second point, so a path of no or one point has length 0; the points (0,0,0),
    // (3,4,0), (3,4,2) give 5 + 2 = 7.
    for (int32 Index = 1; Index < PathPoints.Num(); ++Index)
    {
        Length += FVector::Dist(PathPoints[Index - 1], PathPoints[Index]);
    }
    return float(Length);
}

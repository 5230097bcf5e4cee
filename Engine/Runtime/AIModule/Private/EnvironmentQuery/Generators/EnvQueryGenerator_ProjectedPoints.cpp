/*
 * Holds the last step shared by the generators that produce points. StoreNavPoints takes their
 * candidate locations, moves them onto navigation data if ProjectionData asks for it, and adds the
 * results to the query as items.
 */
#include "EnvironmentQuery/Generators/EnvQueryGenerator_ProjectedPoints.h"

#include "NavigationSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FEnvTraceData, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, bProjectToNavigation);
    REFLECT_PROPERTY(Struct, ProjectDown);
    REFLECT_PROPERTY(Struct, ProjectUp);
    REFLECT_PROPERTY(Struct, ExtentX);
}

IMPLEMENT_CLASS(UEnvQueryGenerator_ProjectedPoints, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, ProjectionData);
}

void UEnvQueryGenerator_ProjectedPoints::StoreNavPoints(const TArray<FVector>& Points,
                                                        FEnvQueryInstance& QueryInstance) const
{
    UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(QueryInstance.World);
    for (const FVector& Point : Points)
    {
        FVector Projected = Point;
        // With projection off, or no navigation data to project onto, the point is stored
        // unchanged rather than dropped.
        if (ProjectionData.bProjectToNavigation && NavSys && NavSys->HasNavigationData())
        {
            FNavLocation Location;
            // One vertical extent covers both directions, so the larger wins: 100 down and 300 up
            // gives 300.
            const FVector Extent(ProjectionData.ExtentX, ProjectionData.ExtentX,
                                 FMath::Max(ProjectionData.ProjectDown, ProjectionData.ProjectUp));
            if (!NavSys->ProjectPointToNavigation(Point, Location, Extent))
            {
                // A point that finds no navigation is left out, so there can be fewer items than
                // points.
                continue;
            }
            Projected = Location.Location;
        }
        QueryInstance.AddItemData(Projected);
    }
}

FText UEnvQueryGenerator_ProjectedPoints::GetProjectionDescription() const
{
    return ProjectionData.bProjectToNavigation ? FText::FromString(TEXT("projected on navigation"))
                                               : FText::GetEmpty();
}

/*
 * Asks the navigation system about paths from each context location to the current item. TestMode
 * decides whether each location adds a 1 or 0 for path existence or the length of the path.
 * Without a navigation system or a resolved context, no value is added.
 */
#include "EnvironmentQuery/Tests/EnvQueryTest_Pathfinding.h"

#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "NavigationSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EEnvTestPathfindingType, "/Script/AIModule")
{
    Enum.Value(EEnvTestPathfinding::PathExist, "PathExist");
    Enum.Value(EEnvTestPathfinding::PathLength, "PathLength");
}

IMPLEMENT_CLASS(UEnvQueryTest_Pathfinding, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, TestMode);
    REFLECT_PROPERTY(Class, Context);
}

UEnvQueryTest_Pathfinding::UEnvQueryTest_Pathfinding() : Context(UEnvQueryContext_Querier::StaticClass())
{
    TestPurpose = EEnvTestPurpose::Filter;
    FilterType = EEnvTestFilterType::Match;
}

void UEnvQueryTest_Pathfinding::ComputeItemValues(FEnvQueryInstance& QueryInstance,
                                                  TArray<float>& OutValues) const
{
    UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(QueryInstance.World);
    TArray<FVector> ContextLocations;
    if (!NavSys || !QueryInstance.PrepareContext(Context, ContextLocations))
    {
        return;
    }
    const FVector ItemLocation = QueryInstance.Items[QueryInstance.CurrentItem].Location;
    for (const FVector& Location : ContextLocations)
    {
        float Length = 0.0f;
        // The path is searched from the context towards the item, not the other way round.
        const bool bFound = NavSys->FindPathLength(Location, ItemLocation, Length);
        if (TestMode == EEnvTestPathfinding::PathExist)
        {
            // A missing path is an ordinary 0 here and leaves the item valid.
            OutValues.Add(bFound ? 1.0f : 0.0f);
        }
        else
        {
            if (!bFound)
            {
                // An unreachable item has no length to report, so one failed location invalidates
                // it and the remaining locations are skipped. Values added for earlier locations
                // stay in OutValues.
                QueryInstance.Items[QueryInstance.CurrentItem].bIsValid = false;
                return;
            }
            OutValues.Add(Length);
        }
    }
}

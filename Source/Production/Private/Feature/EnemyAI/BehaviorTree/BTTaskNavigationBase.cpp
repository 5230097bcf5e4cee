/*
 * Offers a synchronous navigation query, callable from Blueprints, that yields the path's points,
 * the next point to head for and the total length.
 */
#include "Feature/EnemyAI/BehaviorTree/BTTaskNavigationBase.h"

#include "GameFramework/Pawn.h"
#include "NavigationSystem.h"
#include "NavigationTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTaskNavigationBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_STATIC_FUNCTION(Class, FindPathSync,
                            {"Pawn", "StartLocation", "EndLocation", "AcceptanceRadius", "Filter", "OutPaths",
                             "MovingToLocation", "PathLength"},
                            FUNC_BlueprintCallable);
}

bool UBTTaskNavigationBase::FindPathSync(APawn* Pawn, const FVector& StartLocation, const FVector& EndLocation,
                                         float AcceptanceRadius, TSubclassOf<UNavigationQueryFilter> Filter,
                                         TArray<FVector>& OutPaths, FVector& MovingToLocation, float& PathLength)
{
    const UNavigationPath* Path =
        UNavigationSystemV1::FindPathToLocationSynchronously(Pawn, StartLocation, EndLocation, Pawn, Filter);
    // A path needs a start and an end, so fewer than two points counts as failure; the outputs
    // keep the caller's values.
    if (!Path || !Path->IsValid() || Path->PathPoints.Num() < 2)
    {
        return false;
    }
    OutPaths = Path->PathPoints;
    // The ends are already within the radius, so there is no move to make. OutPaths has been
    // filled by now, but the other two outputs are untouched.
    if (FVector::Dist(OutPaths[0], OutPaths.Last()) <= double(AcceptanceRadius))
    {
        return false;
    }
    MovingToLocation = OutPaths.Last();
    // Skips corners too close to the start: with radius 100 and corners 40 and 250 away, the
    // second is chosen. If none is far enough, the end point set above stands.
    for (int32 Index = 1; Index < OutPaths.Num() - 1; ++Index)
    {
        if (FVector::Dist(OutPaths[Index], StartLocation) >= double(AcceptanceRadius))
        {
            MovingToLocation = OutPaths[Index];
            break;
        }
    }
    PathLength = 0.0f;
    for (int32 Index = 1; Index < OutPaths.Num(); ++Index)
    {
        PathLength += static_cast<float>(FVector::Dist(OutPaths[Index - 1], OutPaths[Index]));
    }
    return true;
}

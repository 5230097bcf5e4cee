// UBTTaskNavigationBase: the base of the script-defined tasks that move an enemy over the
// navigation mesh; it offers them the synchronous path query FindPathSync.
//
// Rules a caller must know:
// - FindPathSync is false without a path of at least two points, and false (with OutPaths filled)
//   when the path's ends lie within AcceptanceRadius of each other.
// - MovingToLocation is the first inner path point at least AcceptanceRadius from StartLocation,
//   else the last point; PathLength sums every segment.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Templates/SubclassOf.h"

class APawn;
class UNavigationQueryFilter;

class PRODUCTION_API UBTTaskNavigationBase : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTaskNavigationBase, UBTTaskNodeBase)
public:
    static bool FindPathSync(APawn* Pawn, const FVector& StartLocation, const FVector& EndLocation,
                             float AcceptanceRadius, TSubclassOf<UNavigationQueryFilter> Filter,
                             TArray<FVector>& OutPaths, FVector& MovingToLocation, float& PathLength);
};

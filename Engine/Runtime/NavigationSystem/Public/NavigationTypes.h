// Navigation vocabulary: locations on the navigation mesh, areas, query filters and paths.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Math/Vector.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

using NavNodeRef = uint64;

// A point on the navigation mesh and the polygon it lies on (0: none).
struct NAVIGATIONSYSTEM_API FNavLocation
{
    FNavLocation() = default;
    explicit FNavLocation(const FVector& InLocation, NavNodeRef InNodeRef = 0)
        : Location(InLocation), NodeRef(InNodeRef)
    {
    }

    FVector Location = FVector::ZeroVector;
    NavNodeRef NodeRef = 0;

    bool HasNodeRef() const { return NodeRef != 0; }
};

// The extent used when a query gives none.
inline const FVector INVALID_NAVEXTENT(-1.0, -1.0, -1.0);

// An area of the navigation mesh: its travel cost, or a hole (UNavArea_Null).
class NAVIGATIONSYSTEM_API UNavArea : public UObject
{
    DECLARE_CLASS(UNavArea, UObject)
public:
    float DefaultCost = 1.0f;
    // Areas that cannot be walked at all.
    virtual bool IsNull() const { return false; }
};

class NAVIGATIONSYSTEM_API UNavArea_Default : public UNavArea
{
    DECLARE_CLASS(UNavArea_Default, UNavArea)
};

class NAVIGATIONSYSTEM_API UNavArea_Null : public UNavArea
{
    DECLARE_CLASS(UNavArea_Null, UNavArea)
public:
    bool IsNull() const override { return true; }
};

class NAVIGATIONSYSTEM_API UNavArea_Obstacle : public UNavArea
{
    DECLARE_CLASS(UNavArea_Obstacle, UNavArea)
public:
    UNavArea_Obstacle() { DefaultCost = 1000000.0f; }
};

// Which areas a query may use (excluded areas are never entered).
class NAVIGATIONSYSTEM_API UNavigationQueryFilter : public UObject
{
    DECLARE_CLASS(UNavigationQueryFilter, UObject)
public:
    TArray<TSubclassOf<UNavArea>> ExcludedAreas;
};

// A path found on the navigation mesh: its points, start first.
class NAVIGATIONSYSTEM_API UNavigationPath : public UObject
{
    DECLARE_CLASS(UNavigationPath, UObject)
public:
    TArray<FVector> PathPoints;
    // The path ends short of the goal (the goal cannot be reached).
    bool bIsPartial = false;

    bool IsValid() const { return PathPoints.Num() > 1; }
    bool IsPartial() const { return bIsPartial; }
    float GetPathLength() const;
};

// What the last navigation build did: the size of the geometry's bounds (world units), the tile
// grid over them and the tiles that hold polygons, Recast's peak working memory (heightfields,
// contours, polygon meshes: bounded by one tile), the peak of all the build's memory with the
// finished tiles, and the size of the finished mesh with its query object (bytes).
struct NAVIGATIONSYSTEM_API FNavMeshBuildStats
{
    FVector BoundsSize = FVector::ZeroVector;
    int32 TilesX = 0;
    int32 TilesY = 0;
    int32 TilesBuilt = 0;
    int64 PeakWorkingBytes = 0;
    int64 PeakBytes = 0;
    int64 MeshBytes = 0;
};

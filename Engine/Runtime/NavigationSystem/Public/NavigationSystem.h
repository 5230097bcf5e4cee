// UNavigationSystemV1: a world's navigation mesh and the queries on it.
//
// Rules a caller must know:
// - The mesh is built (Recast) from the world's static collision geometry when the world begins
//   play and whenever a level is added or removed, or on Build(): boxes and planes that block the
//   Pawn channel and do not belong to a pawn. A plane counts as a square of PlaneHalfSize around
//   its origin. Navigation modifiers with a null area cut holes. The same geometry always gives
//   the same mesh.
// - The mesh is built in tiles (see ARecastNavMesh for the settings, copied from its default
//   object when the system is made), so a build needs memory for one tile at a time and the
//   finished tiles. Geometry whose bounds need more tiles than a mesh holds is refused with an
//   error that names its size; the system then has no mesh.
// - Queries (Detour) answer false / null when there is no mesh, or nothing within the extent.
//   Paths, projections and raycasts cross tile borders.
// - Random points draw from FMath's random source.
#pragma once

#include "Delegates/Delegate.h"
#include "NavigationTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/UniquePtr.h"

class AActor;
class UWorld;
class FNavMeshData;

class NAVIGATIONSYSTEM_API UNavigationSystemV1 : public UWorldSubsystem
{
    DECLARE_CLASS(UNavigationSystemV1, UWorldSubsystem)
public:
    UNavigationSystemV1();
    ~UNavigationSystemV1() override;

    // Agent and mesh settings (world units), as ARecastNavMesh names them; Initialize sets them
    // from its default object (the configuration).
    float AgentRadius = 34.0f;
    float AgentHeight = 144.0f;
    float AgentMaxStepHeight = 35.0f;
    float AgentMaxSlope = 44.0f;
    float CellSize = 19.0f;
    float CellHeight = 10.0f;
    float TileSizeUU = 1000.0f;
    float PlaneHalfSize = 5000.0f;
    // The extent of queries that give none.
    FVector DefaultQueryExtent = FVector(50.0, 50.0, 250.0);

    // Broadcast after every successful build (paths in use may have changed).
    TMulticastDelegate<void()> OnNavigationGenerationFinished;

    static UNavigationSystemV1* GetCurrent(UWorld* World);
    static UNavigationSystemV1* GetNavigationSystem(const UObject* WorldContextObject);

    bool Build();
    bool HasNavigationData() const;
    // What the last Build did (all zero before the first).
    const FNavMeshBuildStats& GetLastBuildStats() const { return LastBuildStats; }

    bool ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation,
                                  const FVector& Extent = INVALID_NAVEXTENT,
                                  const UNavigationQueryFilter* Filter = nullptr) const;
    // A path from Start to End (partial when End cannot be reached): false when there is none.
    bool FindPathSync(const FVector& Start, const FVector& End, TArray<FVector>& OutPoints, bool& bOutPartial,
                      const UNavigationQueryFilter* Filter = nullptr) const;
    // Whether a full path exists, and its length.
    bool FindPathLength(const FVector& Start, const FVector& End, float& OutLength) const;
    bool GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutLocation,
                                         const UNavigationQueryFilter* Filter = nullptr) const;
    bool GetRandomPointInNavigableRadius(const FVector& Origin, float Radius, FNavLocation& OutLocation,
                                         const UNavigationQueryFilter* Filter = nullptr) const;
    // True when the straight line along the mesh is interrupted; OutHitLocation is where.
    bool Raycast(const FVector& Start, const FVector& End, FVector& OutHitLocation) const;

    // Script-facing forms.
    static bool K2_ProjectPointToNavigation(UObject* WorldContextObject, const FVector& Point,
                                            FVector& ProjectedLocation,
                                            TSubclassOf<UNavigationQueryFilter> FilterClass,
                                            FVector QueryExtent);
    static UNavigationPath*
    FindPathToLocationSynchronously(UObject* WorldContextObject, const FVector& PathStart,
                                    const FVector& PathEnd, AActor* PathfindingContext = nullptr,
                                    TSubclassOf<UNavigationQueryFilter> FilterClass = nullptr);
    static bool K2_GetRandomReachablePointInRadius(UObject* WorldContextObject, const FVector& Origin,
                                                   FVector& RandomLocation, float Radius,
                                                   TSubclassOf<UNavigationQueryFilter> FilterClass = nullptr);
    // A random point of the navigable area within Radius (horizontally) of Origin, whether or not a
    // path leads there from Origin; false (RandomLocation = Origin) when none is found.
    static bool K2_GetRandomPointInNavigableRadius(UObject* WorldContextObject, const FVector& Origin,
                                                   FVector& RandomLocation, float Radius,
                                                   TSubclassOf<UNavigationQueryFilter> FilterClass = nullptr);
    static bool NavigationRaycast(UObject* WorldContextObject, const FVector& RayStart, const FVector& RayEnd,
                                  FVector& HitLocation);

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;
    void OnWorldBeginPlay(UWorld& InWorld) override;

private:
    TUniquePtr<FNavMeshData> NavMesh;
    FNavMeshBuildStats LastBuildStats;
    FDelegateHandle LevelAddedHandle;
    FDelegateHandle LevelRemovedHandle;
};

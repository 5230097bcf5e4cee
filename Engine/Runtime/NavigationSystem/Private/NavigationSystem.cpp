/*
 * Turns the blocking boxes and planes of a world's actors into triangles, has one navigation mesh
 * built from them, and answers projection, path, random point and raycast queries on it. The build
 * runs when play begins and again when a level joins or leaves the playing world, and each run
 * replaces the whole mesh. Queries begin by projecting a point onto the mesh; that step also tests
 * that a mesh exists, so the code after it uses the query object without a further check. The
 * static functions find the system through a context object and hand back a fallback value when
 * there is no system or no result.
 */
#include "NavigationSystem.h"

#include "Components/BoxComponent.h"
#include "Components/CollisionPlaneComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "Math/UnrealMathUtility.h"
#include "NavModifierComponent.h"
#include "UObject/Reflection.h"

#include "NavMeshBuilder.h"
#include "RecastNavMesh.h"

#include <recastnavigation/DetourCommon.h>

#include <cfloat>

IMPLEMENT_CLASS(UNavigationSystemV1, "/Script/NavigationSystem")
{
    REFLECT_PROPERTY(Class, AgentRadius);
    REFLECT_PROPERTY(Class, AgentHeight);
    REFLECT_PROPERTY(Class, AgentMaxStepHeight);
    REFLECT_PROPERTY(Class, AgentMaxSlope);
    REFLECT_PROPERTY(Class, CellSize);
    REFLECT_PROPERTY(Class, CellHeight);
    REFLECT_PROPERTY(Class, TileSizeUU);
    // The names stand in the order of the function's parameters, including those its definition
    // leaves unnamed, so a changed signature has to be followed here.
    REFLECT_STATIC_FUNCTION(Class, K2_ProjectPointToNavigation,
                            {TEXT("WorldContextObject"), TEXT("Point"), TEXT("ProjectedLocation"),
                             TEXT("FilterClass"), TEXT("QueryExtent")});
    REFLECT_STATIC_FUNCTION(Class, FindPathToLocationSynchronously,
                            {TEXT("WorldContextObject"), TEXT("PathStart"), TEXT("PathEnd"),
                             TEXT("PathfindingContext"), TEXT("FilterClass")});
    REFLECT_STATIC_FUNCTION(Class, K2_GetRandomReachablePointInRadius,
                            {TEXT("WorldContextObject"), TEXT("Origin"), TEXT("RandomLocation"),
                             TEXT("Radius"), TEXT("FilterClass")});
    REFLECT_STATIC_FUNCTION(Class, K2_GetRandomPointInNavigableRadius,
                            {TEXT("WorldContextObject"), TEXT("Origin"), TEXT("RandomLocation"),
                             TEXT("Radius"), TEXT("FilterClass")});
    REFLECT_STATIC_FUNCTION(
        Class, NavigationRaycast,
        {TEXT("WorldContextObject"), TEXT("RayStart"), TEXT("RayEnd"), TEXT("HitLocation")});
}

namespace
{
// Bounds both the polygon corridor and the corner list, which live on the stack. A longer route is
// cut at this many polygons and then reported as partial.
constexpr int MaxPolys = 512;

// Anything owned by a pawn is left out, because pawns move and would otherwise be baked into the
// mesh as obstacles. A component without an owner still counts.
bool BlocksPawns(const UPrimitiveComponent& Component)
{
    const AActor* Owner = Component.GetOwner();
    return Component.IsRegistered() && Component.IsQueryCollisionEnabled() &&
           Component.GetCollisionResponseToChannel(ECC_Pawn) == ECR_Block && !Cast<APawn>(Owner);
}
} // namespace

UNavigationSystemV1::UNavigationSystemV1() = default;
// Defined where FNavMeshData is a complete type, which the owning pointer needs to delete it.
UNavigationSystemV1::~UNavigationSystemV1() = default;

UNavigationSystemV1* UNavigationSystemV1::GetCurrent(UWorld* World)
{
    return World ? World->GetSubsystem<UNavigationSystemV1>() : nullptr;
}

UNavigationSystemV1* UNavigationSystemV1::GetNavigationSystem(const UObject* WorldContextObject)
{
    return WorldContextObject ? GetCurrent(WorldContextObject->GetWorld()) : nullptr;
}

// The settings are copied from the class defaults of ARecastNavMesh, so values set on a placed
// instance play no part.
void UNavigationSystemV1::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    const ARecastNavMesh* Settings = GetDefault<ARecastNavMesh>();
    AgentRadius = Settings->AgentRadius;
    AgentHeight = Settings->AgentHeight;
    AgentMaxStepHeight = Settings->AgentMaxStepHeight;
    AgentMaxSlope = Settings->AgentMaxSlope;
    CellSize = Settings->CellSize;
    CellHeight = Settings->CellHeight;
    TileSizeUU = Settings->TileSizeUU;
    auto Rebuild = [this](ULevel*, UWorld* World)
    {
        // The level delegates fire for every world, hence the first test. Levels that arrive
        // before play are skipped because OnWorldBeginPlay builds from the whole world anyway.
        if (World == GetWorld() && World->HasBegunPlay())
        {
            Build();
        }
    };
    LevelAddedHandle = FWorldDelegates::LevelAddedToWorld.AddWeakLambda(this, Rebuild);
    LevelRemovedHandle = FWorldDelegates::LevelRemovedFromWorld.AddWeakLambda(this, Rebuild);
}

// The handlers are removed before the mesh is released, so no level event can start another build
// on a system that is shutting down.
void UNavigationSystemV1::Deinitialize()
{
    FWorldDelegates::LevelAddedToWorld.Remove(LevelAddedHandle);
    FWorldDelegates::LevelRemovedFromWorld.Remove(LevelRemovedHandle);
    NavMesh.Reset();
    Super::Deinitialize();
}

void UNavigationSystemV1::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    Build();
}

bool UNavigationSystemV1::HasNavigationData() const
{
    return NavMesh && NavMesh->Query;
}

// The old mesh goes first, so a build that fails leaves no mesh at all and queries return false
// rather than answer from outdated geometry. LastBuildStats is cleared with it and describes this
// attempt only.
bool UNavigationSystemV1::Build()
{
    NavMesh.Reset();
    LastBuildStats = FNavMeshBuildStats();
    UWorld* World = GetWorld();
    if (!World)
    {
        return false;
    }
    FNavGeometry Geometry;
    TArray<FBox> Holes;
    for (TActorIterator<AActor> It(World); It; ++It)
    {
        for (UActorComponent* Component : It->GetComponents())
        {
            if (const auto* Box = Cast<UBoxComponent>(Component); Box && BlocksPawns(*Box))
            {
                // The transform carries the component's scale: the extent goes in unscaled.
                Geometry.AddBox(Box->GetComponentTransform(), Box->GetUnscaledBoxExtent());
            }
            else if (const auto* Plane = Cast<UCollisionPlaneComponent>(Component);
                     Plane && BlocksPawns(*Plane))
            {
                FTransform Transform = Plane->GetComponentTransform();
                // The plane's size comes from PlaneHalfSize alone, so scale is dropped, and it
                // must be dropped before the offset below, which it would stretch. An unrotated
                // plane at height 100 gets a box centred at 99 that spans 98 to 100.
                Transform.SetScale3D(FVector::OneVector);
                // The plane's top face at its origin: a thin box just below it.
                Transform.SetLocation(Transform.TransformPosition(FVector(0, 0, -1)));
                Geometry.AddBox(Transform, FVector(PlaneHalfSize, PlaneHalfSize, 1.0));
            }
            else if (const auto* Modifier = Cast<UNavModifierComponent>(Component))
            {
                const UClass* Area = Modifier->AreaClass.Get();
                const auto* AreaObject = Area ? Cast<UNavArea>(Area->GetDefaultObject()) : nullptr;
                // Only null areas have an effect, by becoming holes; a modifier with another area
                // class changes nothing in the build.
                if (AreaObject && AreaObject->IsNull())
                {
                    Holes.Add(Modifier->GetBounds());
                }
            }
        }
    }
    // The members are read afresh for each build, so a changed value takes effect at the next one.
    FNavMeshBuildSettings Settings;
    Settings.CellSize = CellSize;
    Settings.CellHeight = CellHeight;
    Settings.TileSizeUU = TileSizeUU;
    Settings.AgentRadius = AgentRadius;
    Settings.AgentHeight = AgentHeight;
    Settings.AgentMaxStepHeight = AgentMaxStepHeight;
    Settings.AgentMaxSlope = AgentMaxSlope;
    NavMesh = NavMeshBuilder::Build(Geometry, Holes, Settings, LastBuildStats);
    if (!NavMesh)
    {
        return false;
    }
    // Sent once NavMesh is set, so listeners can query the new mesh at once. A failed build sends
    // nothing.
    OnNavigationGenerationFinished.Broadcast();
    return true;
}

// Finds the mesh point nearest to Point inside a box of half size Extent around it. The filter
// argument is not used: DefaultFilter applies to every query. OutLocation is written only on
// success.
bool UNavigationSystemV1::ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation,
                                                   const FVector& Extent, const UNavigationQueryFilter*) const
{
    if (!HasNavigationData())
    {
        return false;
    }
    // One negative component is enough to replace all three: (50, 50, -1) gives
    // DefaultQueryExtent, not a mix.
    const FVector UseExtent = (Extent.X < 0 || Extent.Y < 0 || Extent.Z < 0) ? DefaultQueryExtent : Extent;
    float Center[3];
    ToRecast(Point, Center);
    // Y and Z swap as in ToRecast but without the sign change, since these are sizes: (50, 60,
    // 250) becomes 50, 250, 60.
    const float HalfExtents[3] = {float(UseExtent.X), float(UseExtent.Z), float(UseExtent.Y)};
    dtPolyRef Ref = 0;
    float Nearest[3];
    // Detour reports success even when the box holds no polygon and leaves the reference at 0, so
    // both tests are needed.
    if (dtStatusFailed(
            NavMesh->Query->findNearestPoly(Center, HalfExtents, &NavMesh->DefaultFilter, &Ref, Nearest)) ||
        !Ref)
    {
        return false;
    }
    OutLocation = FNavLocation(FromRecast(Nearest), Ref);
    return true;
}

// Projects both ends, finds a corridor of polygons between them, then pulls it straight into
// corner points. The start has to be on or near the mesh, while a goal off it is replaced by a
// nearby mesh point. On failure OutPoints is empty, but bOutPartial may already be true, so read
// it only together with the return value.
bool UNavigationSystemV1::FindPathSync(const FVector& Start, const FVector& End, TArray<FVector>& OutPoints,
                                       bool& bOutPartial, const UNavigationQueryFilter* Filter) const
{
    OutPoints.Reset();
    bOutPartial = false;
    FNavLocation From;
    FNavLocation To;
    if (!ProjectPointToNavigation(Start, From, INVALID_NAVEXTENT, Filter))
    {
        return false;
    }
    const bool bGoalOnMesh = ProjectPointToNavigation(End, To, INVALID_NAVEXTENT, Filter);
    float StartPos[3];
    float EndPos[3];
    ToRecast(From.Location, StartPos);
    ToRecast(bGoalOnMesh ? To.Location : End, EndPos);
    dtPolyRef EndRef = bGoalOnMesh ? dtPolyRef(To.NodeRef) : 0;
    if (!EndRef)
    {
        // Aim at the mesh point nearest the goal within a wide extent.
        const float Wide[3] = {1000.0f, 1000.0f, 1000.0f};
        float Nearest[3];
        NavMesh->Query->findNearestPoly(EndPos, Wide, &NavMesh->DefaultFilter, &EndRef, Nearest);
        if (!EndRef)
        {
            return false;
        }
        // The search needs an end position that belongs to EndRef, so the goal moves onto the
        // mesh. The path then stops short of the point asked for, which makes it partial.
        dtVcopy(EndPos, Nearest);
        bOutPartial = true;
    }
    dtPolyRef Polys[MaxPolys];
    int NumPolys = 0;
    if (dtStatusFailed(NavMesh->Query->findPath(dtPolyRef(From.NodeRef), EndRef, StartPos, EndPos,
                                                &NavMesh->DefaultFilter, Polys, &NumPolys, MaxPolys)) ||
        NumPolys == 0)
    {
        return false;
    }
    // When the goal cannot be reached, Detour still succeeds and returns the corridor to the
    // polygon it found closest to the goal. Comparing the last polygon with EndRef catches this,
    // and also a corridor cut off at MaxPolys.
    if (Polys[NumPolys - 1] != EndRef)
    {
        bOutPartial = true;
        float Closest[3];
        // The path now ends at the spot on the last polygon that lies nearest the goal.
        NavMesh->Query->closestPointOnPoly(Polys[NumPolys - 1], EndPos, Closest, nullptr);
        dtVcopy(EndPos, Closest);
    }
    // Each corner takes three floats, so corner 2 starts at element 6. The null arguments are the
    // optional corner flags and polygon references, which are not wanted here.
    float Straight[MaxPolys * 3];
    int NumStraight = 0;
    NavMesh->Query->findStraightPath(StartPos, EndPos, Polys, NumPolys, Straight, nullptr, nullptr,
                                     &NumStraight, MaxPolys);
    for (int Index = 0; Index < NumStraight; ++Index)
    {
        OutPoints.Add(FromRecast(&Straight[Index * 3]));
    }
    return OutPoints.Num() > 0;
}

// Adds up the straight pieces between path corners. A partial path counts as failure, because its
// length would not be the distance to End. OutLength is 0 on failure, and also for a path of a
// single point.
bool UNavigationSystemV1::FindPathLength(const FVector& Start, const FVector& End, float& OutLength) const
{
    TArray<FVector> Points;
    bool bPartial = false;
    OutLength = 0.0f;
    if (!FindPathSync(Start, End, Points, bPartial) || bPartial)
    {
        return false;
    }
    for (int32 Index = 1; Index < Points.Num(); ++Index)
    {
        // Corners (0,0,0), (300,0,0) and (300,400,0) give 300 + 400 = 700.
        OutLength += float(FVector::Dist(Points[Index - 1], Points[Index]));
    }
    return true;
}

namespace
{
// Detour takes its random source as a plain function pointer, so this wraps the engine's generator
// in one.
float RandomFraction()
{
    return FMath::FRand();
}
} // namespace

// Detour walks outward from the origin's polygon through connected neighbours that touch the
// circle, so the point can be reached from the origin. Radius limits which polygons are visited,
// not the point itself, which may lie outside the circle on a large polygon.
bool UNavigationSystemV1::GetRandomReachablePointInRadius(const FVector& Origin, float Radius,
                                                          FNavLocation& OutLocation,
                                                          const UNavigationQueryFilter* Filter) const
{
    FNavLocation Start;
    if (!ProjectPointToNavigation(Origin, Start, INVALID_NAVEXTENT, Filter))
    {
        return false;
    }
    float Center[3];
    ToRecast(Start.Location, Center);
    dtPolyRef Ref = 0;
    float Point[3];
    if (dtStatusFailed(NavMesh->Query->findRandomPointAroundCircle(dtPolyRef(Start.NodeRef), Center, Radius,
                                                                   &NavMesh->DefaultFilter, &RandomFraction,
                                                                   &Ref, Point)) ||
        !Ref)
    {
        return false;
    }
    OutLocation = FNavLocation(FromRecast(Point), Ref);
    return true;
}

// Unlike the reachable variant, this accepts mesh that has no connection to the origin. The
// projected point is not measured against Radius again, so it may end up slightly outside.
bool UNavigationSystemV1::GetRandomPointInNavigableRadius(const FVector& Origin, float Radius,
                                                          FNavLocation& OutLocation,
                                                          const UNavigationQueryFilter* Filter) const
{
    // Points on any part of the mesh near the origin: try a few random points in the circle.
    for (int32 Attempt = 0; Attempt < 16; ++Attempt)
    {
        const double Angle = FMath::FRand() * 2.0 * UE_DOUBLE_PI;
        // The square root spreads points evenly over the area instead of crowding them at the
        // centre. With Radius 1000, a draw of 0.25 gives 500, the circle that holds a quarter of
        // the area.
        const double Distance = FMath::Sqrt(FMath::FRand()) * Radius;
        const FVector Candidate =
            Origin + FVector(FMath::Cos(Angle) * Distance, FMath::Sin(Angle) * Distance, 0.0);
        if (ProjectPointToNavigation(Candidate, OutLocation, INVALID_NAVEXTENT, Filter))
        {
            return true;
        }
    }
    return false;
}

// Walks along the mesh surface from the projected start towards End and returns true when a mesh
// edge blocks the way. False means either a clear way or a start that is not near the mesh;
// OutHitLocation is End in both cases.
bool UNavigationSystemV1::Raycast(const FVector& Start, const FVector& End, FVector& OutHitLocation) const
{
    FNavLocation From;
    OutHitLocation = End;
    if (!ProjectPointToNavigation(Start, From))
    {
        return false;
    }
    float StartPos[3];
    float EndPos[3];
    ToRecast(From.Location, StartPos);
    ToRecast(End, EndPos);
    float HitT = 0.0f;
    float HitNormal[3];
    dtPolyRef Path[MaxPolys];
    int NumPath = 0;
    NavMesh->Query->raycast(dtPolyRef(From.NodeRef), StartPos, EndPos, &NavMesh->DefaultFilter, &HitT,
                            HitNormal, Path, &NumPath, MaxPolys);
    // Detour sets the fraction to FLT_MAX when the ray reaches its end without meeting a wall.
    if (HitT >= 1.0f || HitT == FLT_MAX)
    {
        return false;
    }
    // The fraction is measured from the projected start, so the blend begins there and not at
    // Start. From (0,0,0) to (1000,0,0), 0.25 gives (250,0,0). Height is blended too, so the point
    // need not lie on the mesh surface.
    OutHitLocation = FMath::Lerp(From.Location, End, double(HitT));
    return true;
}

bool UNavigationSystemV1::K2_ProjectPointToNavigation(UObject* WorldContextObject, const FVector& Point,
                                                      FVector& ProjectedLocation,
                                                      TSubclassOf<UNavigationQueryFilter>,
                                                      FVector QueryExtent)
{
    const UNavigationSystemV1* NavSys = GetNavigationSystem(WorldContextObject);
    FNavLocation Location;
    const bool bFound =
        NavSys && NavSys->ProjectPointToNavigation(Point, Location,
                                                   QueryExtent.IsZero() ? INVALID_NAVEXTENT : QueryExtent);
    // A zero extent was taken as not given. On failure the caller gets its own point back.
    ProjectedLocation = bFound ? Location.Location : Point;
    return bFound;
}

// Null is returned only when there is no navigation system. If no path is found, the object still
// comes back with empty PathPoints, so callers must check the points.
UNavigationPath* UNavigationSystemV1::FindPathToLocationSynchronously(UObject* WorldContextObject,
                                                                      const FVector& PathStart,
                                                                      const FVector& PathEnd, AActor*,
                                                                      TSubclassOf<UNavigationQueryFilter>)
{
    const UNavigationSystemV1* NavSys = GetNavigationSystem(WorldContextObject);
    if (!NavSys)
    {
        return nullptr;
    }
    // The system becomes the path's outer, which has to be non-const; the query itself changes
    // nothing in the system.
    auto* Path = NewObject<UNavigationPath>(const_cast<UNavigationSystemV1*>(NavSys));
    NavSys->FindPathSync(PathStart, PathEnd, Path->PathPoints, Path->bIsPartial);
    return Path;
}

bool UNavigationSystemV1::K2_GetRandomReachablePointInRadius(UObject* WorldContextObject,
                                                             const FVector& Origin, FVector& RandomLocation,
                                                             float Radius,
                                                             TSubclassOf<UNavigationQueryFilter>)
{
    const UNavigationSystemV1* NavSys = GetNavigationSystem(WorldContextObject);
    FNavLocation Location;
    const bool bFound = NavSys && NavSys->GetRandomReachablePointInRadius(Origin, Radius, Location);
    RandomLocation = bFound ? Location.Location : Origin;
    return bFound;
}

// RandomLocation is set to Origin first, so each failing return leaves it there. False after all
// attempts does not prove that the disc holds no mesh, only that no draw landed on it.
bool UNavigationSystemV1::K2_GetRandomPointInNavigableRadius(UObject* WorldContextObject, const FVector& Origin,
                                                             FVector& RandomLocation, float Radius,
                                                             TSubclassOf<UNavigationQueryFilter>)
{
    RandomLocation = Origin;
    const UNavigationSystemV1* NavSys = GetNavigationSystem(WorldContextObject);
    if (!NavSys || Radius < 0.0f)
    {
        return false;
    }
    // Points drawn uniformly over the disc, each projected onto the mesh; the first projection that
    // stays within the radius is the answer.
    constexpr int32 Attempts = 32;
    for (int32 Attempt = 0; Attempt < Attempts; ++Attempt)
    {
        const double Angle = FMath::FRand() * 2.0 * UE_PI;
        const double Distance = Radius * FMath::Sqrt(FMath::FRand());
        const FVector Candidate = Origin + FVector(FMath::Cos(Angle) * Distance, FMath::Sin(Angle) * Distance, 0.0);
        FNavLocation Projected;
        // Projection can push a point outward: with Radius 500, a candidate at 490 that lands at
        // 510 is rejected and drawn again. The distance ignores height, as the mesh may lie above
        // or below Origin.
        if (NavSys->ProjectPointToNavigation(Candidate, Projected) &&
            FVector::Dist2D(Projected.Location, Origin) <= double(Radius))
        {
            RandomLocation = Projected.Location;
            return true;
        }
    }
    return false;
}

bool UNavigationSystemV1::NavigationRaycast(UObject* WorldContextObject, const FVector& RayStart,
                                            const FVector& RayEnd, FVector& HitLocation)
{
    const UNavigationSystemV1* NavSys = GetNavigationSystem(WorldContextObject);
    // Covers the case without a system; otherwise Raycast overwrites it.
    HitLocation = RayEnd;
    return NavSys && NavSys->Raycast(RayStart, RayEnd, HitLocation);
}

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

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cfloat>
#include <memory>
#include <vector>

IMPLEMENT_CLASS(UNavigationSystemV1, "/Script/NavigationSystem")
{
    REFLECT_PROPERTY(Class, AgentRadius);
    REFLECT_PROPERTY(Class, AgentHeight);
    REFLECT_PROPERTY(Class, AgentMaxStepHeight);
    REFLECT_PROPERTY(Class, AgentMaxSlope);
    REFLECT_PROPERTY(Class, CellSize);
    REFLECT_PROPERTY(Class, CellHeight);
    REFLECT_STATIC_FUNCTION(Class, K2_ProjectPointToNavigation,
                            {TEXT("WorldContextObject"), TEXT("Point"), TEXT("ProjectedLocation"),
                             TEXT("FilterClass"), TEXT("QueryExtent")});
    REFLECT_STATIC_FUNCTION(Class, FindPathToLocationSynchronously,
                            {TEXT("WorldContextObject"), TEXT("PathStart"), TEXT("PathEnd"),
                             TEXT("PathfindingContext"), TEXT("FilterClass")});
    REFLECT_STATIC_FUNCTION(Class, K2_GetRandomReachablePointInRadius,
                            {TEXT("WorldContextObject"), TEXT("Origin"), TEXT("RandomLocation"),
                             TEXT("Radius"), TEXT("FilterClass")});
    REFLECT_STATIC_FUNCTION(
        Class, NavigationRaycast,
        {TEXT("WorldContextObject"), TEXT("RayStart"), TEXT("RayEnd"), TEXT("HitLocation")});
}

namespace
{
// Recast works y-up: (X, Y, Z) in the world is (X, Z, -Y) on the mesh, a proper rotation, so
// triangle winding (and so which side faces up) is kept.
void ToRecast(const FVector& V, float* Out)
{
    Out[0] = float(V.X);
    Out[1] = float(V.Z);
    Out[2] = float(-V.Y);
}

FVector FromRecast(const float* V)
{
    return FVector(V[0], -V[2], V[1]);
}

constexpr int MaxPolys = 512;
constexpr unsigned short WalkableFlag = 1;

struct FGeometry
{
    std::vector<float> Verts;
    std::vector<int> Tris;

    int AddVertex(const FVector& V)
    {
        float Rc[3];
        ToRecast(V, Rc);
        Verts.insert(Verts.end(), Rc, Rc + 3);
        return int(Verts.size() / 3) - 1;
    }
    // A triangle whose face points along Outward.
    void AddTriangle(const FVector& A, const FVector& B, const FVector& C, const FVector& Outward)
    {
        const bool bFlip = FVector::DotProduct(FVector::CrossProduct(B - A, C - A), Outward) < 0.0;
        const int IA = AddVertex(A);
        const int IB = AddVertex(bFlip ? C : B);
        const int IC = AddVertex(bFlip ? B : C);
        Tris.insert(Tris.end(), {IA, IB, IC});
    }
    void AddQuad(const FVector Corners[4], const FVector& Outward)
    {
        AddTriangle(Corners[0], Corners[1], Corners[2], Outward);
        AddTriangle(Corners[0], Corners[2], Corners[3], Outward);
    }
    void AddBox(const FTransform& Transform, const FVector& Extent)
    {
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            for (int Sign = -1; Sign <= 1; Sign += 2)
            {
                FVector Normal = FVector::ZeroVector;
                Normal[Axis] = Sign;
                const int U = (Axis + 1) % 3;
                const int V = (Axis + 2) % 3;
                FVector Corners[4];
                for (int Corner = 0; Corner < 4; ++Corner)
                {
                    FVector Local = FVector::ZeroVector;
                    Local[Axis] = Sign * Extent[Axis];
                    Local[U] = ((Corner == 1 || Corner == 2) ? 1 : -1) * Extent[U];
                    Local[V] = (Corner >= 2 ? 1 : -1) * Extent[V];
                    Corners[Corner] = Transform.TransformPosition(Local);
                }
                AddQuad(Corners, Transform.TransformVectorNoScale(Normal));
            }
        }
    }
};

bool BlocksPawns(const UPrimitiveComponent& Component)
{
    const AActor* Owner = Component.GetOwner();
    return Component.IsRegistered() && Component.IsQueryCollisionEnabled() &&
           Component.GetCollisionResponseToChannel(ECC_Pawn) == ECR_Block && !Cast<APawn>(Owner);
}
} // namespace

// The built mesh and its query object.
class FNavMeshData
{
public:
    ~FNavMeshData()
    {
        dtFreeNavMeshQuery(Query);
        dtFreeNavMesh(Mesh);
    }
    dtNavMesh* Mesh = nullptr;
    dtNavMeshQuery* Query = nullptr;
    dtQueryFilter DefaultFilter;
};

UNavigationSystemV1::UNavigationSystemV1() = default;
UNavigationSystemV1::~UNavigationSystemV1() = default;

UNavigationSystemV1* UNavigationSystemV1::GetCurrent(UWorld* World)
{
    return World ? World->GetSubsystem<UNavigationSystemV1>() : nullptr;
}

UNavigationSystemV1* UNavigationSystemV1::GetNavigationSystem(const UObject* WorldContextObject)
{
    return WorldContextObject ? GetCurrent(WorldContextObject->GetWorld()) : nullptr;
}

void UNavigationSystemV1::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    auto Rebuild = [this](ULevel*, UWorld* World)
    {
        if (World == GetWorld() && World->HasBegunPlay())
        {
            Build();
        }
    };
    LevelAddedHandle = FWorldDelegates::LevelAddedToWorld.AddWeakLambda(this, Rebuild);
    LevelRemovedHandle = FWorldDelegates::LevelRemovedFromWorld.AddWeakLambda(this, Rebuild);
}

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

bool UNavigationSystemV1::Build()
{
    NavMesh.Reset();
    UWorld* World = GetWorld();
    if (!World)
    {
        return false;
    }
    FGeometry Geometry;
    TArray<FBox> Holes;
    for (TActorIterator<AActor> It(World); It; ++It)
    {
        for (UActorComponent* Component : It->GetComponents())
        {
            if (const auto* Box = Cast<UBoxComponent>(Component); Box && BlocksPawns(*Box))
            {
                Geometry.AddBox(Box->GetComponentTransform(), Box->GetScaledBoxExtent());
            }
            else if (const auto* Plane = Cast<UCollisionPlaneComponent>(Component);
                     Plane && BlocksPawns(*Plane))
            {
                FTransform Transform = Plane->GetComponentTransform();
                Transform.SetScale3D(FVector::OneVector);
                // The plane's top face at its origin: a thin box just below it.
                Transform.SetLocation(Transform.TransformPosition(FVector(0, 0, -1)));
                Geometry.AddBox(Transform, FVector(PlaneHalfSize, PlaneHalfSize, 1.0));
            }
            else if (const auto* Modifier = Cast<UNavModifierComponent>(Component))
            {
                const UClass* Area = Modifier->AreaClass.Get();
                const auto* AreaObject = Area ? Cast<UNavArea>(Area->GetDefaultObject()) : nullptr;
                if (AreaObject && AreaObject->IsNull())
                {
                    Holes.Add(Modifier->GetBounds());
                }
            }
        }
    }
    if (Geometry.Tris.empty())
    {
        return false;
    }

    rcContext Context(false);
    rcConfig Config{};
    Config.cs = CellSize;
    Config.ch = CellHeight;
    Config.walkableSlopeAngle = AgentMaxSlope;
    Config.walkableHeight = int(FMath::CeilToInt(AgentHeight / CellHeight));
    Config.walkableClimb = int(FMath::FloorToInt(AgentMaxStepHeight / CellHeight));
    Config.walkableRadius = int(FMath::CeilToInt(AgentRadius / CellSize));
    Config.maxEdgeLen = int(1200.0f / CellSize);
    Config.maxSimplificationError = 1.3f;
    Config.minRegionArea = 8 * 8;
    Config.mergeRegionArea = 20 * 20;
    Config.maxVertsPerPoly = 6;
    Config.detailSampleDist = CellSize * 6.0f;
    Config.detailSampleMaxError = CellHeight;
    const int NumVerts = int(Geometry.Verts.size() / 3);
    const int NumTris = int(Geometry.Tris.size() / 3);
    rcCalcBounds(Geometry.Verts.data(), NumVerts, Config.bmin, Config.bmax);
    rcCalcGridSize(Config.bmin, Config.bmax, Config.cs, &Config.width, &Config.height);

    std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> Heightfield(rcAllocHeightfield(),
                                                                         rcFreeHeightField);
    if (!rcCreateHeightfield(&Context, *Heightfield, Config.width, Config.height, Config.bmin, Config.bmax,
                             Config.cs, Config.ch))
    {
        return false;
    }
    std::vector<unsigned char> Areas(size_t(NumTris), 0);
    rcMarkWalkableTriangles(&Context, Config.walkableSlopeAngle, Geometry.Verts.data(), NumVerts,
                            Geometry.Tris.data(), NumTris, Areas.data());
    rcRasterizeTriangles(&Context, Geometry.Verts.data(), NumVerts, Geometry.Tris.data(), Areas.data(),
                         NumTris, *Heightfield, Config.walkableClimb);
    rcFilterLowHangingWalkableObstacles(&Context, Config.walkableClimb, *Heightfield);
    rcFilterLedgeSpans(&Context, Config.walkableHeight, Config.walkableClimb, *Heightfield);
    rcFilterWalkableLowHeightSpans(&Context, Config.walkableHeight, *Heightfield);

    std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> Compact(
        rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    if (!rcBuildCompactHeightfield(&Context, Config.walkableHeight, Config.walkableClimb, *Heightfield,
                                   *Compact) ||
        !rcErodeWalkableArea(&Context, Config.walkableRadius, *Compact))
    {
        return false;
    }
    for (const FBox& Hole : Holes)
    {
        float Min[3];
        float Max[3];
        ToRecast(Hole.Min, Min);
        ToRecast(Hole.Max, Max);
        const float BoxMin[3] = {FMath::Min(Min[0], Max[0]), FMath::Min(Min[1], Max[1]),
                                 FMath::Min(Min[2], Max[2])};
        const float BoxMax[3] = {FMath::Max(Min[0], Max[0]), FMath::Max(Min[1], Max[1]),
                                 FMath::Max(Min[2], Max[2])};
        rcMarkBoxArea(&Context, BoxMin, BoxMax, RC_NULL_AREA, *Compact);
    }
    if (!rcBuildDistanceField(&Context, *Compact) ||
        !rcBuildRegions(&Context, *Compact, 0, Config.minRegionArea, Config.mergeRegionArea))
    {
        return false;
    }
    std::unique_ptr<rcContourSet, void (*)(rcContourSet*)> Contours(rcAllocContourSet(), rcFreeContourSet);
    std::unique_ptr<rcPolyMesh, void (*)(rcPolyMesh*)> PolyMesh(rcAllocPolyMesh(), rcFreePolyMesh);
    std::unique_ptr<rcPolyMeshDetail, void (*)(rcPolyMeshDetail*)> Detail(rcAllocPolyMeshDetail(),
                                                                          rcFreePolyMeshDetail);
    if (!rcBuildContours(&Context, *Compact, Config.maxSimplificationError, Config.maxEdgeLen, *Contours) ||
        !rcBuildPolyMesh(&Context, *Contours, Config.maxVertsPerPoly, *PolyMesh) ||
        !rcBuildPolyMeshDetail(&Context, *PolyMesh, *Compact, Config.detailSampleDist,
                               Config.detailSampleMaxError, *Detail))
    {
        return false;
    }
    if (PolyMesh->npolys == 0)
    {
        return false;
    }
    for (int Index = 0; Index < PolyMesh->npolys; ++Index)
    {
        PolyMesh->flags[Index] = PolyMesh->areas[Index] == RC_WALKABLE_AREA ? WalkableFlag : 0;
    }

    dtNavMeshCreateParams Params{};
    Params.verts = PolyMesh->verts;
    Params.vertCount = PolyMesh->nverts;
    Params.polys = PolyMesh->polys;
    Params.polyAreas = PolyMesh->areas;
    Params.polyFlags = PolyMesh->flags;
    Params.polyCount = PolyMesh->npolys;
    Params.nvp = PolyMesh->nvp;
    Params.detailMeshes = Detail->meshes;
    Params.detailVerts = Detail->verts;
    Params.detailVertsCount = Detail->nverts;
    Params.detailTris = Detail->tris;
    Params.detailTriCount = Detail->ntris;
    Params.walkableHeight = AgentHeight;
    Params.walkableRadius = AgentRadius;
    Params.walkableClimb = AgentMaxStepHeight;
    rcVcopy(Params.bmin, PolyMesh->bmin);
    rcVcopy(Params.bmax, PolyMesh->bmax);
    Params.cs = Config.cs;
    Params.ch = Config.ch;
    Params.buildBvTree = true;
    unsigned char* Data = nullptr;
    int DataSize = 0;
    if (!dtCreateNavMeshData(&Params, &Data, &DataSize))
    {
        return false;
    }
    auto Built = MakeUnique<FNavMeshData>();
    Built->Mesh = dtAllocNavMesh();
    if (!Built->Mesh || dtStatusFailed(Built->Mesh->init(Data, DataSize, DT_TILE_FREE_DATA)))
    {
        dtFree(Data);
        return false;
    }
    Built->Query = dtAllocNavMeshQuery();
    if (!Built->Query || dtStatusFailed(Built->Query->init(Built->Mesh, 2048)))
    {
        return false;
    }
    Built->DefaultFilter.setIncludeFlags(WalkableFlag);
    Built->DefaultFilter.setExcludeFlags(0);
    NavMesh = MoveTemp(Built);
    OnNavigationGenerationFinished.Broadcast();
    return true;
}

bool UNavigationSystemV1::ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation,
                                                   const FVector& Extent, const UNavigationQueryFilter*) const
{
    if (!HasNavigationData())
    {
        return false;
    }
    const FVector UseExtent = (Extent.X < 0 || Extent.Y < 0 || Extent.Z < 0) ? DefaultQueryExtent : Extent;
    float Center[3];
    ToRecast(Point, Center);
    const float HalfExtents[3] = {float(UseExtent.X), float(UseExtent.Z), float(UseExtent.Y)};
    dtPolyRef Ref = 0;
    float Nearest[3];
    if (dtStatusFailed(
            NavMesh->Query->findNearestPoly(Center, HalfExtents, &NavMesh->DefaultFilter, &Ref, Nearest)) ||
        !Ref)
    {
        return false;
    }
    OutLocation = FNavLocation(FromRecast(Nearest), Ref);
    return true;
}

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
        rcVcopy(EndPos, Nearest);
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
    if (Polys[NumPolys - 1] != EndRef)
    {
        bOutPartial = true;
        float Closest[3];
        NavMesh->Query->closestPointOnPoly(Polys[NumPolys - 1], EndPos, Closest, nullptr);
        rcVcopy(EndPos, Closest);
    }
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
        OutLength += float(FVector::Dist(Points[Index - 1], Points[Index]));
    }
    return true;
}

namespace
{
float RandomFraction()
{
    return FMath::FRand();
}
} // namespace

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

bool UNavigationSystemV1::GetRandomPointInNavigableRadius(const FVector& Origin, float Radius,
                                                          FNavLocation& OutLocation,
                                                          const UNavigationQueryFilter* Filter) const
{
    // Points on any part of the mesh near the origin: try a few random points in the circle.
    for (int32 Attempt = 0; Attempt < 16; ++Attempt)
    {
        const double Angle = FMath::FRand() * 2.0 * UE_DOUBLE_PI;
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
    if (HitT >= 1.0f || HitT == FLT_MAX)
    {
        return false;
    }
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
    ProjectedLocation = bFound ? Location.Location : Point;
    return bFound;
}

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

bool UNavigationSystemV1::NavigationRaycast(UObject* WorldContextObject, const FVector& RayStart,
                                            const FVector& RayEnd, FVector& HitLocation)
{
    const UNavigationSystemV1* NavSys = GetNavigationSystem(WorldContextObject);
    HitLocation = RayEnd;
    return NavSys && NavSys->Raycast(RayStart, RayEnd, HitLocation);
}

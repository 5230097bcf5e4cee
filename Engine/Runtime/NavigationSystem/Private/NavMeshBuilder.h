// The navigation mesh's tiled build: the collected level geometry is rasterised one tile at a time
// (Recast) and every tile with walkable polygons is added to one Detour mesh, so the memory a
// build holds at once is that of one tile's heightfields plus the finished tiles.
//
// Rules a caller must know:
// - Geometry is kept in Recast's frame, y up: world (X, Y, Z) is (X, Z, -Y), a proper rotation,
//   so triangle winding (and so which side faces up) is kept.
// - Tiles lie on a grid anchored at the world origin, TileSizeUU (in whole cells) apart.
// - A build is refused, with an error naming the reason, when the settings cannot build a mesh or
//   the geometry's bounds need more tiles than a mesh holds; a tile that fails is left out with a
//   warning naming it. Geometry with no walkable surface gives no mesh and says so at Log.
// - Every allocation of Recast and Detour is counted (for the build's peak memory).
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Logging/LogMacros.h"
#include "Math/Box.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "NavigationTypes.h"
#include "Templates/UniquePtr.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <vector>

DECLARE_LOG_CATEGORY_EXTERN(LogNavigation, Log, All);

inline void ToRecast(const FVector& V, float* Out)
{
    Out[0] = float(V.X);
    Out[1] = float(V.Z);
    Out[2] = float(-V.Y);
}

inline FVector FromRecast(const float* V)
{
    return FVector(V[0], -V[2], V[1]);
}

// Level geometry as triangles in Recast's frame.
struct FNavGeometry
{
    std::vector<float> Verts;
    std::vector<int> Tris;

    int AddVertex(const FVector& V);
    // A triangle whose face points along Outward.
    void AddTriangle(const FVector& A, const FVector& B, const FVector& C, const FVector& Outward);
    void AddQuad(const FVector Corners[4], const FVector& Outward);
    void AddBox(const FTransform& Transform, const FVector& Extent);
    int NumTris() const { return int(Tris.size() / 3); }
};

// The settings one build uses (world units, the slope in degrees): the navigation system's, which
// come from ARecastNavMesh.
struct FNavMeshBuildSettings
{
    float CellSize = 0.0f;
    float CellHeight = 0.0f;
    float TileSizeUU = 0.0f;
    float AgentRadius = 0.0f;
    float AgentHeight = 0.0f;
    float AgentMaxStepHeight = 0.0f;
    float AgentMaxSlope = 0.0f;
};

// A built mesh and its query object.
class FNavMeshData
{
public:
    FNavMeshData() = default;
    ~FNavMeshData();
    FNavMeshData(const FNavMeshData&) = delete;
    FNavMeshData& operator=(const FNavMeshData&) = delete;

    dtNavMesh* Mesh = nullptr;
    dtNavMeshQuery* Query = nullptr;
    dtQueryFilter DefaultFilter;
};

namespace NavMeshBuilder
{
// The most tiles one mesh holds: polygon references are 32 bits, of which SaltBits tell reused
// slots apart, the rest number the tile and its polygon, and a tile can number 2^MinPolyBits.
inline constexpr int32 SaltBits = 10;
inline constexpr int32 MinPolyBits = 10;
inline constexpr int32 MaxTiles = 1 << (32 - SaltBits - MinPolyBits);
// The most cells along a tile's side.
inline constexpr int32 MaxTileCells = 1024;

// Null when nothing was built (the reason is logged unless there was no geometry at all).
// OutStats describes the build either way.
TUniquePtr<FNavMeshData> Build(const FNavGeometry& Geometry, const TArray<FBox>& Holes,
                               const FNavMeshBuildSettings& Settings, FNavMeshBuildStats& OutStats);
} // namespace NavMeshBuilder

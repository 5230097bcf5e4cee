/*
 * Turns triangles and a list of hole boxes into a tiled Detour navigation mesh with a query object
 * ready for use. Geometry is first collected through the FNavGeometry methods, which store it in
 * Recast's axes, where Y is up. Build then checks the settings, lays a tile grid over the
 * geometry's bounds, sorts the triangles into tiles and takes each tile through Recast's steps in
 * turn. Finished tiles go to the mesh, which owns their memory from then on; a tile that fails is
 * logged and skipped, while a failure that concerns the whole mesh returns null. Process-wide byte
 * counters behind Recast's and Detour's allocation hooks supply the memory figures in the
 * statistics.
 */
#include "NavMeshBuilder.h"

#include "Math/UnrealMathUtility.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <recastnavigation/RecastAlloc.h>

#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

DEFINE_LOG_CATEGORY(LogNavigation);

namespace
{
// ---- Counted allocations ----

// Live and peak bytes of one kind of allocation.
struct FByteCounter
{
    std::atomic<int64> Live{0};
    std::atomic<int64> Peak{0};

    // fetch_add returns the count before the addition, so Bytes is added once more to get the new
    // one. A failed exchange reloads Seen, so the loop ends when this peak is stored or another
    // thread has stored a higher one: with Now 120 and Peak 100, a rival store of 130 ends it.
    void Add(int64 Bytes)
    {
        const int64 Now = Live.fetch_add(Bytes, std::memory_order_relaxed) + Bytes;
        int64 Seen = Peak.load(std::memory_order_relaxed);
        while (Now > Seen && !Peak.compare_exchange_weak(Seen, Now, std::memory_order_relaxed))
        {
        }
    }
    void Remove(int64 Bytes) { Live.fetch_sub(Bytes, std::memory_order_relaxed); }
    // Starts a new peak at the live count, which it returns.
    int64 RestartPeak()
    {
        // The caller keeps this value and subtracts it from later readings, so memory that was
        // live before the measurement does not count.
        const int64 Now = Live.load(std::memory_order_relaxed);
        Peak.store(Now, std::memory_order_relaxed);
        return Now;
    }
};

// A block from Recast is counted here and in AllBytes as well; one from Detour only in AllBytes.
FByteCounter RecastBytes; // Recast's working memory: heightfields, contours, polygon meshes
FByteCounter AllBytes;    // Recast's and Detour's (the finished tiles and the query object)

// Each block starts with its size, so that a release knows how much it gives back.
constexpr size_t HeaderBytes = alignof(std::max_align_t);

// The caller gets the address HeaderBytes past the one malloc returned. That offset is the
// strictest fundamental alignment, so the usable part is as well aligned as malloc's own result.
// The counters hold the requested size without the header.
void* Allocate(size_t Size, bool bRecast)
{
    void* Block = std::malloc(Size + HeaderBytes);
    // Nothing has been counted yet, so a failed request leaves both counters as they were.
    if (!Block)
    {
        return nullptr;
    }
    std::memcpy(Block, &Size, sizeof(Size));
    AllBytes.Add(int64(Size));
    if (bRecast)
    {
        RecastBytes.Add(int64(Size));
    }
    return static_cast<unsigned char*>(Block) + HeaderBytes;
}

// Takes only pointers that Allocate returned, as it steps back over the header to find the size
// and malloc's address. bRecast must match the value given at allocation, otherwise RecastBytes
// drifts. Null is ignored, as with free.
void Release(void* Pointer, bool bRecast)
{
    if (!Pointer)
    {
        return;
    }
    unsigned char* Block = static_cast<unsigned char*>(Pointer) - HeaderBytes;
    size_t Size = 0;
    std::memcpy(&Size, Block, sizeof(Size));
    AllBytes.Remove(int64(Size));
    if (bRecast)
    {
        RecastBytes.Remove(int64(Size));
    }
    std::free(Block);
}

// The hint about the block's lifetime is ignored; short-lived and permanent blocks are counted
// alike.
void* RecastAllocate(size_t Size, rcAllocHint)
{
    return Allocate(Size, true);
}
void RecastRelease(void* Pointer)
{
    Release(Pointer, true);
}
void* DetourAllocate(size_t Size, dtAllocHint)
{
    return Allocate(Size, false);
}
void DetourRelease(void* Pointer)
{
    Release(Pointer, false);
}

// Installed when the module loads, before anything can allocate through Recast or Detour, and
// never changed after.
struct FInstallCountedAllocations
{
    FInstallCountedAllocations()
    {
        // Both functions of a library are replaced together: a block from the default allocator
        // has no header in front of it, and Release would read a size from memory that is not part
        // of the block.
        rcAllocSetCustom(&RecastAllocate, &RecastRelease);
        dtAllocSetCustom(&DetourAllocate, &DetourRelease);
    }
};
// Exists only for the side effect of its constructor.
[[maybe_unused]] const FInstallCountedAllocations InstallCountedAllocations;

// ---- The build ----

constexpr unsigned short WalkableFlag = 1;
// Regions smaller than a square of this side are dropped, and those smaller than the second are
// merged into a neighbour (world units).
constexpr float MinRegionSide = 80.0f;
// The squares of both region sides become cell counts in MakeTileConfig.
constexpr float MergeRegionSide = 200.0f;
// World units; contour edges along the border of the walkable area are split when longer than
// this.
constexpr float MaxEdgeLength = 1200.0f;
// Detour stores at most six vertices per polygon and refuses tile data made with more.
constexpr int MaxVertsPerPoly = 6;
// Size of the query's node pool. A path search that uses it up ends with a partial result.
constexpr int QueryNodes = 2048;
// Recast keeps span heights in 8 bits: an agent's height, step and radius are at most this many cells.
constexpr int MaxAgentCells = 255;

// Carries the matching Recast free function with the pointer, so that every early return in
// BuildTile releases what was built so far.
template <class T> using TRecastPtr = std::unique_ptr<T, void (*)(T*)>;

// A length that is a number of cells from 0 (or 1 when it must be positive) to MaxAgentCells.
bool IsAgentLength(float Length, float Cell, bool bPositive)
{
    // Cell must already be known to be positive, which is why CheckSettings tests the cell sizes
    // first. With a cell of 10, a length of 2550 is 255 cells and passes, while 2560 does not.
    return std::isfinite(Length) && (bPositive ? Length > 0.0f : Length >= 0.0f) &&
           Length / Cell <= float(MaxAgentCells);
}

// Empty when the settings can build a mesh, else what is wrong with them.
FString CheckSettings(const FNavMeshBuildSettings& Settings)
{
    auto IsFinitePositive = [](float Value) { return std::isfinite(Value) && Value > 0.0f; };
    if (!IsFinitePositive(Settings.CellSize) || !IsFinitePositive(Settings.CellHeight))
    {
        return FString::Printf(TEXT("CellSize %g and CellHeight %g must be positive numbers"),
                               Settings.CellSize, Settings.CellHeight);
    }
    // The lower limit keeps at least one whole cell in a tile.
    if (!std::isfinite(Settings.TileSizeUU) || Settings.TileSizeUU < Settings.CellSize ||
        Settings.TileSizeUU / Settings.CellSize > float(NavMeshBuilder::MaxTileCells))
    {
        return FString::Printf(TEXT("TileSizeUU %g must hold 1 to %d cells of CellSize %g"),
                               Settings.TileSizeUU, NavMeshBuilder::MaxTileCells, Settings.CellSize);
    }
    // The slope test is a negated range on purpose: each comparison with NaN is false, so a NaN
    // slope is refused too. Step height and radius may be 0, the height may not.
    if (!IsAgentLength(Settings.AgentHeight, Settings.CellHeight, true) ||
        !IsAgentLength(Settings.AgentMaxStepHeight, Settings.CellHeight, false) ||
        !IsAgentLength(Settings.AgentRadius, Settings.CellSize, false) ||
        !(Settings.AgentMaxSlope >= 0.0f && Settings.AgentMaxSlope < 90.0f))
    {
        return FString::Printf(
            TEXT("the agent (AgentRadius %g, AgentHeight %g, AgentMaxStepHeight %g, "
                 "AgentMaxSlope %g) must have a positive height, sizes of 0 to %d cells and "
                 "a slope below 90 degrees"),
            Settings.AgentRadius, Settings.AgentHeight, Settings.AgentMaxStepHeight, Settings.AgentMaxSlope,
            MaxAgentCells);
    }
    return FString();
}

// The Recast configuration of one tile, without its bounds.
rcConfig MakeTileConfig(const FNavMeshBuildSettings& Settings, int TileCells)
{
    rcConfig Config{};
    Config.cs = Settings.CellSize;
    Config.ch = Settings.CellHeight;
    Config.walkableSlopeAngle = Settings.AgentMaxSlope;
    // Height and radius round up and the climb rounds down, so the cell grid never lets the agent
    // through where its real size would not fit. With cells 10 high, a height of 144 becomes 15
    // cells and a step of 35 becomes 3.
    Config.walkableHeight = int(std::ceil(Settings.AgentHeight / Settings.CellHeight));
    Config.walkableClimb = int(std::floor(Settings.AgentMaxStepHeight / Settings.CellHeight));
    Config.walkableRadius = int(std::ceil(Settings.AgentRadius / Settings.CellSize));
    Config.maxEdgeLen = int(MaxEdgeLength / Settings.CellSize);
    Config.maxSimplificationError = 1.3f;
    // Recast wants areas in cells, hence the squares: with a CellSize of 20, 80 units are 4 cells
    // and give 16, and 200 units are 10 cells and give 100.
    Config.minRegionArea = int(rcSqr(MinRegionSide / Settings.CellSize));
    Config.mergeRegionArea = int(rcSqr(MergeRegionSide / Settings.CellSize));
    Config.maxVertsPerPoly = MaxVertsPerPoly;
    // The detail distances stay in world units, unlike the cell counts above.
    Config.detailSampleDist = Settings.CellSize * 6.0f;
    Config.detailSampleMaxError = Settings.CellHeight;
    Config.tileSize = TileCells;
    // Cells around the tile that are rasterised too, so that erosion and regions at its edges
    // see their neighbours' geometry and tiles meet seamlessly.
    Config.borderSize = Config.walkableRadius + 3;
    // The border lies on both sides: 50 tile cells and a radius of 2 cells give a border of 5 and
    // a width of 60.
    Config.width = TileCells + 2 * Config.borderSize;
    Config.height = Config.width;
    return Config;
}

// The tile grid over the geometry's bounds.
struct FTileGrid
{
    // The grid's lowest corner in Recast axes: 0 and 2 are horizontal, 1 is up.
    float Origin[3] = {};
    int TileCells = 0;
    float TileWidth = 0.0f;
    int TilesX = 0;
    int TilesZ = 0;
    // Set by MakeGrid from the bits that a polygon reference has left after the tile number.
    int MaxPolysPerTile = 0;

    // Fits an int because MakeGrid refuses grids of more than MaxTiles tiles.
    int NumTiles() const { return TilesX * TilesZ; }
    // Recast bounds of tile (X, Z) widened by Border on each side.
    void Bounds(int X, int Z, float Border, const float* GeometryMin, const float* GeometryMax, float* OutMin,
                float* OutMax) const
    {
        // With an origin of 0, a tile width of 1000 and a Border of 50, tile 2 spans 1950 to 3050.
        // The height range is that of the whole geometry for each tile.
        OutMin[0] = Origin[0] + X * TileWidth - Border;
        OutMin[1] = GeometryMin[1];
        OutMin[2] = Origin[2] + Z * TileWidth - Border;
        OutMax[0] = Origin[0] + (X + 1) * TileWidth + Border;
        OutMax[1] = GeometryMax[1];
        OutMax[2] = Origin[2] + (Z + 1) * TileWidth + Border;
    }
    // The tile's place in the world, for messages.
    FString Describe(int X, int Z) const
    {
        // World Y is the negated Recast Z, so the two ends change places: Z from 0 to 1000 prints
        // as Y from -1000 to 0.
        const float MinX = Origin[0] + X * TileWidth;
        const float MinZ = Origin[2] + Z * TileWidth;
        return FString::Printf(TEXT("the tile from (%.0f, %.0f) to (%.0f, %.0f)"), MinX, -(MinZ + TileWidth),
                               MinX + TileWidth, -MinZ);
    }
};

// For every tile, the triangles whose bounds reach into it or its border.
std::vector<std::vector<int>> BinTriangles(const FNavGeometry& Geometry, const FTileGrid& Grid, float Border)
{
    std::vector<std::vector<int>> Bins(size_t(Grid.NumTiles()));
    // floor rounds negative offsets down, where a plain cast would round them towards 0. The clamp
    // is needed because triangles at the rim, once widened by the border, reach past the grid and
    // would index outside Bins.
    auto Cell = [&Grid](float Coordinate, float Origin, int Count)
    { return FMath::Clamp(int(std::floor((Coordinate - Origin) / Grid.TileWidth)), 0, Count - 1); };
    for (int Tri = 0; Tri < Geometry.NumTris(); ++Tri)
    {
        float Min[2] = {FLT_MAX, FLT_MAX};
        float Max[2] = {-FLT_MAX, -FLT_MAX};
        for (int Corner = 0; Corner < 3; ++Corner)
        {
            // Recast X and Z, the two horizontal axes; height plays no part in the choice of tile.
            const float* V = &Geometry.Verts[size_t(Geometry.Tris[size_t(Tri * 3 + Corner)]) * 3];
            Min[0] = FMath::Min(Min[0], V[0]);
            Max[0] = FMath::Max(Max[0], V[0]);
            Min[1] = FMath::Min(Min[1], V[2]);
            Max[1] = FMath::Max(Max[1], V[2]);
        }
        // Widening the triangle by Border has the same effect as widening every tile. With tiles
        // 1000 wide from 0 and a Border of 100, a triangle from 950 to 980 becomes 850 to 1080 and
        // goes to tiles 0 and 1. The test uses bounds only, so a slanted triangle may also land in
        // a tile it does not touch, which costs time but adds nothing to it.
        const int X0 = Cell(Min[0] - Border, Grid.Origin[0], Grid.TilesX);
        const int X1 = Cell(Max[0] + Border, Grid.Origin[0], Grid.TilesX);
        const int Z0 = Cell(Min[1] - Border, Grid.Origin[2], Grid.TilesZ);
        const int Z1 = Cell(Max[1] + Border, Grid.Origin[2], Grid.TilesZ);
        for (int Z = Z0; Z <= Z1; ++Z)
        {
            for (int X = X0; X <= X1; ++X)
            {
                // Row by row along X; Build reads the bins with the same index.
                Bins[size_t(Z * Grid.TilesX + X)].push_back(Tri);
            }
        }
    }
    return Bins;
}

// Builds the Detour data of one tile: true with OutData null when the tile has no walkable
// polygon, false (with a warning) when it cannot be built.
bool BuildTile(rcContext& Context, const FNavGeometry& Geometry, const std::vector<int>& TileTris,
               const TArray<FBox>& Holes, const FNavMeshBuildSettings& Settings, rcConfig Config,
               const FTileGrid& Grid, int TileX, int TileZ, const float* GeometryMin,
               const float* GeometryMax, unsigned char*& OutData, int& OutDataSize)
{
    // Cleared first, so that each early return leaves null, which Build takes as nothing to add.
    OutData = nullptr;
    OutDataSize = 0;
    if (TileTris.empty())
    {
        return true;
    }
    // Config is this call's own copy, so the bounds do not leak into the next tile. They include
    // the border because Config.width and Config.height count it as well.
    Grid.Bounds(TileX, TileZ, float(Config.borderSize) * Config.cs, GeometryMin, GeometryMax, Config.bmin,
                Config.bmax);
    auto Fail = [&Grid, TileX, TileZ](const TCHAR* Step)
    {
        UE_LOG(LogNavigation, Warning,
               TEXT("Navigation: %s could not be built (%s); it is left out of the mesh"),
               *Grid.Describe(TileX, TileZ), Step);
        return false;
    };

    TRecastPtr<rcHeightfield> Heightfield(rcAllocHeightfield(), rcFreeHeightField);
    if (!Heightfield || !rcCreateHeightfield(&Context, *Heightfield, Config.width, Config.height, Config.bmin,
                                             Config.bmax, Config.cs, Config.ch))
    {
        return Fail(TEXT("no memory for its heightfield"));
    }
    {
        // The inner scope frees the index copies before the later steps. Only indices are copied;
        // they still refer to the shared vertex array, so they need no renumbering.
        std::vector<int> Tris;
        Tris.reserve(TileTris.size() * 3);
        for (const int Tri : TileTris)
        {
            Tris.insert(Tris.end(), &Geometry.Tris[size_t(Tri) * 3], &Geometry.Tris[size_t(Tri) * 3] + 3);
        }
        const int NumVerts = int(Geometry.Verts.size() / 3);
        const int NumTris = int(TileTris.size());
        // 0 is Recast's null area. Marking changes only the triangles that are flat enough; steep
        // ones keep 0 but are still rasterised and so act as obstacles.
        std::vector<unsigned char> Areas(TileTris.size(), 0);
        // The slope is read from the winding, so only faces whose normal points up can become
        // walkable. AddTriangle sets that winding.
        rcMarkWalkableTriangles(&Context, Config.walkableSlopeAngle, Geometry.Verts.data(), NumVerts,
                                Tris.data(), NumTris, Areas.data());
        if (!rcRasterizeTriangles(&Context, Geometry.Verts.data(), NumVerts, Tris.data(), Areas.data(),
                                  NumTris, *Heightfield, Config.walkableClimb))
        {
            return Fail(TEXT("rasterising its geometry failed"));
        }
    }
    // The filters need the full heightfield, so they run before it is compacted. This one can make
    // low obstacles such as kerbs walkable again and would undo the ledge filter's result if it
    // ran after it.
    rcFilterLowHangingWalkableObstacles(&Context, Config.walkableClimb, *Heightfield);
    rcFilterLedgeSpans(&Context, Config.walkableHeight, Config.walkableClimb, *Heightfield);
    rcFilterWalkableLowHeightSpans(&Context, Config.walkableHeight, *Heightfield);

    TRecastPtr<rcCompactHeightfield> Compact(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    if (!Compact || !rcBuildCompactHeightfield(&Context, Config.walkableHeight, Config.walkableClimb,
                                               *Heightfield, *Compact))
    {
        return Fail(TEXT("no memory for its compact heightfield"));
    }
    // Nothing below reads the heightfield, and releasing it now keeps the peak of working memory
    // down.
    Heightfield.reset();
    // Pulls the walkable area back from walls and drops by the agent's radius, so that the agent's
    // centre can follow the mesh up to its edge.
    if (!rcErodeWalkableArea(&Context, Config.walkableRadius, *Compact))
    {
        return Fail(TEXT("eroding its walkable area failed"));
    }
    // Holes are cut after the erosion, so a box removes its own extent and is not widened by the
    // agent's radius. They must come before the regions are built, which take in only cells that
    // are still walkable.
    for (const FBox& Hole : Holes)
    {
        float Min[3];
        float Max[3];
        ToRecast(Hole.Min, Min);
        ToRecast(Hole.Max, Max);
        // The change of axes negates one of them, which swaps its ends: world Y from 100 to 300
        // becomes Recast Z from -100 to -300. Without sorting, Recast would see an inverted box
        // and mark nothing.
        const float BoxMin[3] = {FMath::Min(Min[0], Max[0]), FMath::Min(Min[1], Max[1]),
                                 FMath::Min(Min[2], Max[2])};
        const float BoxMax[3] = {FMath::Max(Min[0], Max[0]), FMath::Max(Min[1], Max[1]),
                                 FMath::Max(Min[2], Max[2])};
        rcMarkBoxArea(&Context, BoxMin, BoxMax, RC_NULL_AREA, *Compact);
    }
    // The regions grow from the distance field, so it has to exist first. Passing the border size
    // keeps the border cells out of the contours, so the polygons cover only the tile itself.
    if (!rcBuildDistanceField(&Context, *Compact) ||
        !rcBuildRegions(&Context, *Compact, Config.borderSize, Config.minRegionArea, Config.mergeRegionArea))
    {
        return Fail(TEXT("building its regions failed"));
    }
    TRecastPtr<rcContourSet> Contours(rcAllocContourSet(), rcFreeContourSet);
    if (!Contours ||
        !rcBuildContours(&Context, *Compact, Config.maxSimplificationError, Config.maxEdgeLen, *Contours))
    {
        return Fail(TEXT("tracing its contours failed"));
    }
    // No contour means that nothing walkable is left, which is an ordinary result and not a
    // failure, so there is no warning.
    if (Contours->nconts == 0)
    {
        return true;
    }
    TRecastPtr<rcPolyMesh> PolyMesh(rcAllocPolyMesh(), rcFreePolyMesh);
    if (!PolyMesh || !rcBuildPolyMesh(&Context, *Contours, Config.maxVertsPerPoly, *PolyMesh))
    {
        return Fail(TEXT("building its polygons failed"));
    }
    if (PolyMesh->npolys == 0)
    {
        return true;
    }
    // A polygon's index must fit the bits that the mesh's references reserve for it. Testing here
    // also saves the cost of the detail mesh for a tile that is dropped anyway.
    if (PolyMesh->npolys > Grid.MaxPolysPerTile)
    {
        UE_LOG(
            LogNavigation, Warning,
            TEXT("Navigation: %s has %d polygons, more than the %d a tile of this mesh holds; it is left out "
                 "of the mesh (a smaller TileSizeUU gives more tiles with fewer polygons)"),
            *Grid.Describe(TileX, TileZ), PolyMesh->npolys, Grid.MaxPolysPerTile);
        return false;
    }
    // Adds height samples to the flat polygons. It reads them from the compact heightfield, which
    // is why that is released only afterwards.
    TRecastPtr<rcPolyMeshDetail> Detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    if (!Detail || !rcBuildPolyMeshDetail(&Context, *PolyMesh, *Compact, Config.detailSampleDist,
                                          Config.detailSampleMaxError, *Detail))
    {
        return Fail(TEXT("building its detail mesh failed"));
    }
    Compact.reset();
    Contours.reset();
    for (int Index = 0; Index < PolyMesh->npolys; ++Index)
    {
        // The default filter set up in Build accepts only polygons with WalkableFlag; without this
        // step queries would find none.
        PolyMesh->flags[Index] = PolyMesh->areas[Index] == RC_WALKABLE_AREA ? WalkableFlag : 0;
    }

    // Zeroed, so the fields not set below, such as the off-mesh connections, stay empty. The
    // arrays are borrowed: PolyMesh and Detail must live until dtCreateNavMeshData has copied
    // them.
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
    // World units here, not the rounded cell counts in Config.
    Params.walkableHeight = Settings.AgentHeight;
    Params.walkableRadius = Settings.AgentRadius;
    Params.walkableClimb = Settings.AgentMaxStepHeight;
    Params.tileX = TileX;
    // Detour calls the second horizontal tile index Y; it is the grid's Z row.
    Params.tileY = TileZ;
    Params.tileLayer = 0;
    // Taken from the polygon mesh and not from Config, whose bounds still include the border.
    // Recast has removed it here, so neighbouring tiles meet exactly at their edges.
    rcVcopy(Params.bmin, PolyMesh->bmin);
    rcVcopy(Params.bmax, PolyMesh->bmax);
    Params.cs = Config.cs;
    Params.ch = Config.ch;
    // A bounding volume tree lets queries find the polygons near a point without testing the whole
    // tile.
    Params.buildBvTree = true;
    // On success the caller owns the data, which comes from Detour's allocator and must go back
    // through dtFree or to a mesh.
    if (!dtCreateNavMeshData(&Params, &OutData, &OutDataSize))
    {
        OutData = nullptr;
        return Fail(TEXT("making its mesh data failed"));
    }
    return true;
}

// The grid over the bounds, or an error naming why there can be none.
bool MakeGrid(const FNavMeshBuildSettings& Settings, const float* Min, const float* Max, FTileGrid& OutGrid,
              FNavMeshBuildStats& OutStats)
{
    // A tile holds whole cells, so its width may come out below TileSizeUU: 1010 with a CellSize
    // of 20 gives 50 cells and a width of 1000.
    OutGrid.TileCells = FMath::Max(1, int(Settings.TileSizeUU / Settings.CellSize));
    OutGrid.TileWidth = float(OutGrid.TileCells) * Settings.CellSize;
    // Tile borders lie on multiples of TileWidth from the world origin, not at the geometry's
    // edge. With a width of 1000, bounds from -1500 to 2300 give a first tile of -2, an end of 3
    // and so 5 tiles. Flat geometry lying exactly on a border would give 0, hence the minimum of
    // 1. Doubles hold counts too large for an int until the limit below has been checked.
    const double FirstX = std::floor(double(Min[0]) / OutGrid.TileWidth);
    const double FirstZ = std::floor(double(Min[2]) / OutGrid.TileWidth);
    const double TilesX = FMath::Max(1.0, std::ceil(double(Max[0]) / OutGrid.TileWidth) - FirstX);
    const double TilesZ = FMath::Max(1.0, std::ceil(double(Max[2]) / OutGrid.TileWidth) - FirstZ);
    if (TilesX * TilesZ > double(NavMeshBuilder::MaxTiles))
    {
        UE_LOG(
            LogNavigation, Error,
            TEXT("Navigation: the navigable area is %.0f m x %.0f m, %.0f x %.0f tiles of %g m; a mesh holds "
                 "at most %d tiles, so no mesh is built (a larger TileSizeUU in "
                 "[/Script/NavigationSystem.RecastNavMesh] needs fewer)"),
            OutStats.BoundsSize.X / 100.0, OutStats.BoundsSize.Y / 100.0, TilesX, TilesZ,
            OutGrid.TileWidth / 100.0, NavMeshBuilder::MaxTiles);
        return false;
    }
    OutGrid.Origin[0] = float(FirstX * OutGrid.TileWidth);
    OutGrid.Origin[1] = Min[1];
    OutGrid.Origin[2] = float(FirstZ * OutGrid.TileWidth);
    OutGrid.TilesX = int(TilesX);
    OutGrid.TilesZ = int(TilesZ);
    int TileBits = 0;
    // Finds the fewest bits that can number all tiles: 1 tile needs 0, 5 tiles need 3.
    while ((1 << TileBits) < OutGrid.NumTiles())
    {
        ++TileBits;
    }
    // A 32-bit polygon reference is shared by salt, tile and polygon, and the polygon gets what
    // the others leave. If SaltBits were 10, 40 tiles would take 6 bits and leave 16, or 65536
    // polygons per tile. More tiles therefore mean fewer polygons in each.
    OutGrid.MaxPolysPerTile = 1 << (32 - NavMeshBuilder::SaltBits - TileBits);
    OutStats.TilesX = OutGrid.TilesX;
    OutStats.TilesY = OutGrid.TilesZ;
    return true;
}
} // namespace

// ---- Geometry ----

int FNavGeometry::AddVertex(const FVector& V)
{
    // Vertices are stored as three floats each, so the count is a third of the array's size. Equal
    // positions are not merged.
    float Rc[3];
    ToRecast(V, Rc);
    Verts.insert(Verts.end(), Rc, Rc + 3);
    return int(Verts.size() / 3) - 1;
}

void FNavGeometry::AddTriangle(const FVector& A, const FVector& B, const FVector& C, const FVector& Outward)
{
    // The cross product gives the side that the corners A, B, C face; when it points against
    // Outward, B and C are swapped. For (0,0,0), (1,0,0), (0,1,0) it is (0,0,1), so an Outward of
    // (0,0,-1) flips the triangle. Only the sign counts, so Outward need not have unit length.
    const bool bFlip = FVector::DotProduct(FVector::CrossProduct(B - A, C - A), Outward) < 0.0;
    const int IA = AddVertex(A);
    const int IB = AddVertex(bFlip ? C : B);
    const int IC = AddVertex(bFlip ? B : C);
    Tris.insert(Tris.end(), {IA, IB, IC});
}

void FNavGeometry::AddQuad(const FVector Corners[4], const FVector& Outward)
{
    // Splits along the diagonal from corner 0 to corner 2, so the corners must follow the quad's
    // outline. Either direction will do, as AddTriangle corrects the winding.
    AddTriangle(Corners[0], Corners[1], Corners[2], Outward);
    AddTriangle(Corners[0], Corners[2], Corners[3], Outward);
}

// Adds the six faces, two per axis. Extent holds half sizes in the box's own space, before
// Transform is applied.
void FNavGeometry::AddBox(const FTransform& Transform, const FVector& Extent)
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
                // The corners run (-,-), (+,-), (+,+), (-,+) in U and V, which is the outline
                // order that AddQuad needs.
                Local[U] = ((Corner == 1 || Corner == 2) ? 1 : -1) * Extent[U];
                Local[V] = (Corner >= 2 ? 1 : -1) * Extent[V];
                Corners[Corner] = Transform.TransformPosition(Local);
            }
            // The order of the corners is the same for both signs, so one of two opposite faces
            // would be wound inwards; the normal tells AddTriangle which to flip.
            AddQuad(Corners, Transform.TransformVectorNoScale(Normal));
        }
    }
}

FNavMeshData::~FNavMeshData()
{
    // The query refers to the mesh and so goes first. Freeing the mesh also frees the tiles added
    // with DT_TILE_FREE_DATA.
    dtFreeNavMeshQuery(Query);
    dtFreeNavMesh(Mesh);
}

// ---- The build ----

TUniquePtr<FNavMeshData> NavMeshBuilder::Build(const FNavGeometry& Geometry, const TArray<FBox>& Holes,
                                               const FNavMeshBuildSettings& Settings,
                                               FNavMeshBuildStats& OutStats)
{
    // Reset before any return, so that a failed build does not leave the figures of an earlier
    // one.
    OutStats = FNavMeshBuildStats();
    if (Geometry.Tris.empty())
    {
        return nullptr;
    }
    if (const FString Problem = CheckSettings(Settings); !Problem.IsEmpty())
    {
        UE_LOG(LogNavigation, Error, TEXT("Navigation: %s; no mesh is built"), *Problem);
        return nullptr;
    }
    float Min[3];
    float Max[3];
    rcCalcBounds(Geometry.Verts.data(), int(Geometry.Verts.size() / 3), Min, Max);
    // Bounds that are not finite would give MakeGrid no usable tile count.
    if (!std::isfinite(Min[0]) || !std::isfinite(Min[1]) || !std::isfinite(Min[2]) ||
        !std::isfinite(Max[0]) || !std::isfinite(Max[1]) || !std::isfinite(Max[2]))
    {
        UE_LOG(LogNavigation, Error,
               TEXT("Navigation: the level geometry reaches no finite bounds; no mesh is built"));
        return nullptr;
    }
    // Recast's Y is the world's height, so the second and third sizes change places.
    OutStats.BoundsSize = FVector(Max[0] - Min[0], Max[2] - Min[2], Max[1] - Min[1]);
    FTileGrid Grid;
    if (!MakeGrid(Settings, Min, Max, Grid, OutStats))
    {
        return nullptr;
    }
    // Both peaks restart before the first allocation of the build. The counters are shared by the
    // process, so whatever is allocated elsewhere meanwhile is included in the figures.
    const int64 RecastBase = RecastBytes.RestartPeak();
    const int64 AllBase = AllBytes.RestartPeak();

    auto Built = MakeUnique<FNavMeshData>();
    dtNavMeshParams MeshParams{};
    rcVcopy(MeshParams.orig, Grid.Origin);
    MeshParams.tileWidth = Grid.TileWidth;
    MeshParams.tileHeight = Grid.TileWidth;
    MeshParams.maxTiles = Grid.NumTiles();
    MeshParams.maxPolys = Grid.MaxPolysPerTile;
    Built->Mesh = dtAllocNavMesh();
    if (!Built->Mesh || dtStatusFailed(Built->Mesh->init(&MeshParams)))
    {
        UE_LOG(LogNavigation, Error, TEXT("Navigation: no memory for a mesh of %d tiles; no mesh is built"),
               Grid.NumTiles());
        return nullptr;
    }

    // False turns off Recast's own log and timers; failures are reported through Fail instead.
    rcContext Context(false);
    const rcConfig TileConfig = MakeTileConfig(Settings, Grid.TileCells);
    const std::vector<std::vector<int>> Bins =
        BinTriangles(Geometry, Grid, float(TileConfig.borderSize) * TileConfig.cs);
    for (int TileZ = 0; TileZ < Grid.TilesZ; ++TileZ)
    {
        for (int TileX = 0; TileX < Grid.TilesX; ++TileX)
        {
            unsigned char* Data = nullptr;
            int DataSize = 0;
            // Skips both a failed tile, which BuildTile has already logged, and one without
            // walkable polygons.
            if (!BuildTile(Context, Geometry, Bins[size_t(TileZ * Grid.TilesX + TileX)], Holes, Settings,
                           TileConfig, Grid, TileX, TileZ, Min, Max, Data, DataSize) ||
                !Data)
            {
                continue;
            }
            // The flag hands Data to the mesh, but only when adding succeeds; after a failure it
            // still belongs to this function and has to be freed here.
            if (dtStatusFailed(Built->Mesh->addTile(Data, DataSize, DT_TILE_FREE_DATA, 0, nullptr)))
            {
                dtFree(Data);
                UE_LOG(LogNavigation, Warning, TEXT("Navigation: %s could not be added to the mesh"),
                       *Grid.Describe(TileX, TileZ));
                continue;
            }
            ++OutStats.TilesBuilt;
        }
    }
    OutStats.PeakWorkingBytes = RecastBytes.Peak.load(std::memory_order_relaxed) - RecastBase;
    // Callers get null and never a mesh without tiles. The unfinished mesh is freed along with
    // Built.
    if (OutStats.TilesBuilt == 0)
    {
        UE_LOG(LogNavigation, Log,
               TEXT("Navigation: the level geometry (%.0f m x %.0f m) has no walkable surface; the mesh is "
                    "empty"),
               OutStats.BoundsSize.X / 100.0, OutStats.BoundsSize.Y / 100.0);
        return nullptr;
    }
    Built->Query = dtAllocNavMeshQuery();
    if (!Built->Query || dtStatusFailed(Built->Query->init(Built->Mesh, QueryNodes)))
    {
        UE_LOG(LogNavigation, Error, TEXT("Navigation: no memory for the mesh's queries; no mesh is built"));
        return nullptr;
    }
    // Must match the flag that BuildTile gives its walkable polygons.
    Built->DefaultFilter.setIncludeFlags(WalkableFlag);
    Built->DefaultFilter.setExcludeFlags(0);
    OutStats.PeakBytes = AllBytes.Peak.load(std::memory_order_relaxed) - AllBase;
    // The working memory of all tiles has been released by now, so what is live above the base is
    // the mesh, its tiles and the query. With a base of 5 MB, a peak of 45 and 17 still live,
    // PeakBytes is 40 MB and MeshBytes 12 MB.
    OutStats.MeshBytes = AllBytes.Live.load(std::memory_order_relaxed) - AllBase;
    UE_LOG(LogNavigation, Verbose, TEXT("Navigation: %d of %d tiles built over %.0f m x %.0f m"),
           OutStats.TilesBuilt, Grid.NumTiles(), OutStats.BoundsSize.X / 100.0,
           OutStats.BoundsSize.Y / 100.0);
    return Built;
}

// ARecastNavMesh: the generation settings of the navigation mesh, read from the engine
// configuration (section "/Script/NavigationSystem.RecastNavMesh"), for example
//   [/Script/NavigationSystem.RecastNavMesh]
//   CellSize=19
//   TileSizeUU=1000
//
// Rules a caller must know:
// - Only the default object is used: every navigation system copies its settings when it is made
//   (UNavigationSystemV1::Initialize), so a change applies to worlds made after it.
// - Lengths are world units. The mesh is built in square tiles of TileSizeUU (whole cells, at
//   least one), so the memory a build needs at once is bounded by one tile, not by the map.
#pragma once

#include "GameFramework/Actor.h"

class NAVIGATIONSYSTEM_API ARecastNavMesh : public AActor
{
    DECLARE_CLASS(ARecastNavMesh, AActor)
public:
    // Horizontal and vertical size of the voxels the geometry is rasterised into.
    float CellSize = 19.0f;
    float CellHeight = 10.0f;
    // Side of one tile of the mesh.
    float TileSizeUU = 1000.0f;
    // The walking agent: radius kept clear of walls, height, highest step and steepest slope.
    float AgentRadius = 34.0f;
    float AgentHeight = 144.0f;
    float AgentMaxStepHeight = 35.0f;
    float AgentMaxSlope = 44.0f;
};

// UKismetProceduralMeshLibrary: helpers that build the arrays of a procedural mesh section.
//
// Rules a caller must know:
// - CreateGridMeshTriangles triangulates a grid of NumX rows of NumY vertices (vertex (x, y) at
//   index x * NumY + y): two triangles per cell, (k0, k1, k3) and (k1, k2, k3) with k0 = (x, y),
//   k1 = (x + 1, y), k2 = (x + 1, y + 1), k3 = (x, y + 1) when bWinding, the other way round
//   without. Fewer than two rows or columns give no triangles.
// - CalculateTangentsForMesh gives every vertex the normalised sum of the normals and tangents of
//   the triangles that touch its position (vertices at one position share them, so a texture seam
//   shades smoothly). A face's normal is (P1 - P2) x (P0 - P2); its tangent follows the U of
//   the texture coordinates (the first edge without them). Triangles whose indices fall outside
//   the vertices are skipped.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ProceduralMeshComponent.h"

class PROCEDURALMESHCOMPONENT_API UKismetProceduralMeshLibrary : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UKismetProceduralMeshLibrary, UBlueprintFunctionLibrary)
public:
    static void CreateGridMeshTriangles(int32 NumX, int32 NumY, bool bWinding, TArray<int32>& Triangles);
    static void CalculateTangentsForMesh(const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
                                         const TArray<FVector2D>& UVs, TArray<FVector>& Normals,
                                         TArray<FProcMeshTangent>& Tangents);
};

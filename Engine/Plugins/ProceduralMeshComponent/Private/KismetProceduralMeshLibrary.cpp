/*
 * Computes grid triangle indices and smoothed per-vertex normals and tangents into arrays the
 * caller owns. Nothing is kept between calls, and the output arrays are emptied before they are
 * filled. The indices from CreateGridMeshTriangles suit CalculateTangentsForMesh when the vertices
 * lie one row of NumY after another. There, face directions are summed in one slot per distinct
 * position, and each vertex then reads its slot back.
 */
#include "KismetProceduralMeshLibrary.h"

#include "Containers/Map.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UKismetProceduralMeshLibrary, "/Script/ProceduralMeshComponent") {}

void UKismetProceduralMeshLibrary::CreateGridMeshTriangles(int32 NumX, int32 NumY, bool bWinding,
                                                           TArray<int32>& Triangles)
{
    Triangles.Reset();
    if (NumX < 2 || NumY < 2)
    {
        return;
    }
    Triangles.Reserve((NumX - 1) * (NumY - 1) * 6);
    for (int32 X = 0; X < NumX - 1; ++X)
    {
        for (int32 Y = 0; Y < NumY - 1; ++Y)
        {
            // With NumX 3 and NumY 4, the cell at X 1, Y 2 has corners 6, 10, 11 and 7, so
            // bWinding gives 6, 10, 7 and 10, 11, 7.
            const int32 K0 = X * NumY + Y;
            const int32 K1 = (X + 1) * NumY + Y;
            const int32 K2 = K1 + 1;
            const int32 K3 = K0 + 1;
            if (bWinding)
            {
                Triangles.Append({K0, K1, K3, K1, K2, K3});
            }
            else
            {
                Triangles.Append({K0, K3, K1, K3, K2, K1});
            }
        }
    }
}

void UKismetProceduralMeshLibrary::CalculateTangentsForMesh(const TArray<FVector>& Vertices,
                                                            const TArray<int32>& Triangles,
                                                            const TArray<FVector2D>& UVs,
                                                            TArray<FVector>& Normals,
                                                            TArray<FProcMeshTangent>& Tangents)
{
    const int32 NumVertices = Vertices.Num();
    Normals.Reset();
    Tangents.Reset();
    Normals.SetNumZeroed(NumVertices);
    Tangents.SetNumZeroed(NumVertices);
    if (NumVertices == 0)
    {
        return;
    }

    // Vertices at one position share the sums: each vertex is filed under the first at its place.
    TMap<FVector, int32> FirstAtPosition;
    TArray<int32> Shared;
    Shared.SetNumUninitialized(NumVertices);
    for (int32 Index = 0; Index < NumVertices; ++Index)
    {
        const int32* First = FirstAtPosition.Find(Vertices[Index]);
        // Only exactly equal positions are shared. Positions A, B, A give 0, 1, 0; slot 2 of the
        // sums then stays zero and is not read.
        Shared[Index] = First ? *First : FirstAtPosition.Add(Vertices[Index], Index);
    }

    TArray<FVector> NormalSums;
    TArray<FVector> TangentSums;
    NormalSums.SetNumZeroed(NumVertices);
    TangentSums.SetNumZeroed(NumVertices);
    const bool bHasUVs = UVs.Num() == NumVertices;
    for (int32 First = 0; First + 2 < Triangles.Num(); First += 3)
    {
        const int32 I0 = Triangles[First];
        const int32 I1 = Triangles[First + 1];
        const int32 I2 = Triangles[First + 2];
        if (I0 < 0 || I1 < 0 || I2 < 0 || I0 >= NumVertices || I1 >= NumVertices || I2 >= NumVertices)
        {
            continue;
        }
        const FVector Edge21 = Vertices[I1] - Vertices[I2];
        const FVector Edge20 = Vertices[I0] - Vertices[I2];
        // Normalising before summing makes a large triangle weigh no more than a small one.
        // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,-1).
        const FVector FaceNormal = (Edge21 ^ Edge20).GetSafeNormal();
        FVector FaceTangent = (Vertices[I1] - Vertices[I0]).GetSafeNormal();
        if (bHasUVs)
        {
            // The direction in which U grows across the face.
            const FVector2D UV0 = UVs[I0];
            const FVector2D E1 = UVs[I1] - UV0;
            const FVector2D E2 = UVs[I2] - UV0;
            const double Determinant = E1.X * E2.Y - E2.X * E1.Y;
            // With a determinant near zero U has no usable direction on the face, so the first
            // edge stays as the tangent.
            if (FMath::Abs(Determinant) > UE_SMALL_NUMBER)
            {
                const FVector P1 = Vertices[I1] - Vertices[I0];
                const FVector P2 = Vertices[I2] - Vertices[I0];
                // The sign of the determinant matters for mirrored coordinates: P1 (2,0,0), E1
                // (-1,0) and E2 (0,1) give determinant -1 and tangent (-1,0,0).
                FaceTangent = ((P1 * E2.Y - P2 * E1.Y) / Determinant).GetSafeNormal();
            }
        }
        for (const int32 Corner : {I0, I1, I2})
        {
            NormalSums[Shared[Corner]] += FaceNormal;
            TangentSums[Shared[Corner]] += FaceTangent;
        }
    }

    for (int32 Index = 0; Index < NumVertices; ++Index)
    {
        // A vertex that no accepted triangle touches has zero sums and ends with a zero normal and
        // tangent.
        const FVector Normal = NormalSums[Shared[Index]].GetSafeNormal();
        // The tangent is kept at right angles to the normal.
        const FVector Tangent = TangentSums[Shared[Index]];
        Normals[Index] = Normal;
        Tangents[Index].TangentX = (Tangent - Normal * (Tangent | Normal)).GetSafeNormal();
        Tangents[Index].bFlipTangentY = false;
    }
}

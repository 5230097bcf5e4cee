// UProceduralMeshComponent: a mesh whose sections content or code builds at run time from arrays of
// vertices, triangles, normals, texture coordinates, colours and tangents. Nothing is drawn here:
// each section is kept as data, as it would be uploaded.
//
// Rules a caller must know:
// - CreateMeshSection_LinearColor replaces section SectionIndex (growing the list as needed). Each
//   vertex takes the entry of the other arrays at its index when that array is as long as the
//   vertex array, else the array's default (normal +Z, tangent +X, zero texture coordinates,
//   white); colours become FColor, sRGB-encoded when asked. Triangle indices past the vertices
//   are dropped with their whole triangle.
// - UpdateMeshSection_LinearColor changes an existing section in place: positions only when the
//   vertex array keeps the section's vertex count, and each other array only when it is that long;
//   the triangles stay. A missing section is logged and changes nothing.
// - A negative section index changes nothing.
#pragma once

#include "Components/MeshComponent.h"
#include "CoreMinimal.h"
#include "Math/Color.h"

template <class T> class TClassBuilder;

// The direction of a vertex's tangent, and whether its bitangent is flipped.
struct PROCEDURALMESHCOMPONENT_API FProcMeshTangent
{
    DECLARE_STRUCT(FProcMeshTangent)

    FProcMeshTangent() = default;
    FProcMeshTangent(double X, double Y, double Z) : TangentX(X, Y, Z) {}
    FProcMeshTangent(const FVector& InTangentX, bool bInFlipTangentY)
        : TangentX(InTangentX), bFlipTangentY(bInFlipTangentY)
    {
    }

    FVector TangentX = FVector(1.0, 0.0, 0.0);
    bool bFlipTangentY = false;
};

struct PROCEDURALMESHCOMPONENT_API FProcMeshVertex
{
    DECLARE_STRUCT(FProcMeshVertex)

    FVector Position = FVector::ZeroVector;
    FVector Normal = FVector(0.0, 0.0, 1.0);
    FProcMeshTangent Tangent;
    FColor Color = FColor(255, 255, 255, 255);
    FVector2D UV0 = FVector2D::ZeroVector;
    FVector2D UV1 = FVector2D::ZeroVector;
    FVector2D UV2 = FVector2D::ZeroVector;
    FVector2D UV3 = FVector2D::ZeroVector;
};

struct PROCEDURALMESHCOMPONENT_API FProcMeshSection
{
    DECLARE_STRUCT(FProcMeshSection)

    TArray<FProcMeshVertex> ProcVertexBuffer;
    TArray<uint32> ProcIndexBuffer;
    // The vertices' box in the component's space.
    FBox SectionLocalBox = FBox(ForceInit);
    bool bEnableCollision = false;
    bool bSectionVisible = true;
};

class PROCEDURALMESHCOMPONENT_API UProceduralMeshComponent : public UMeshComponent
{
    DECLARE_CLASS(UProceduralMeshComponent, UMeshComponent)
public:
    UProceduralMeshComponent();
    explicit UProceduralMeshComponent(const FObjectInitializer& ObjectInitializer);

    void CreateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices,
                                       const TArray<int32>& Triangles, const TArray<FVector>& Normals,
                                       const TArray<FVector2D>& UV0, const TArray<FVector2D>& UV1,
                                       const TArray<FVector2D>& UV2, const TArray<FVector2D>& UV3,
                                       const TArray<FLinearColor>& VertexColors,
                                       const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision,
                                       bool bSRGBConversion = false);
    void UpdateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices,
                                       const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
                                       const TArray<FVector2D>& UV1, const TArray<FVector2D>& UV2,
                                       const TArray<FVector2D>& UV3, const TArray<FLinearColor>& VertexColors,
                                       const TArray<FProcMeshTangent>& Tangents,
                                       bool bSRGBConversion = false);
    void ClearMeshSection(int32 SectionIndex);
    void ClearAllMeshSections();
    int32 GetNumSections() const { return ProcMeshSections.Num(); }
    // Null for an index out of range.
    const FProcMeshSection* GetProcMeshSection(int32 SectionIndex) const;

    static void RegisterReflection(TClassBuilder<UProceduralMeshComponent>& Class);

private:
    TArray<FProcMeshSection> ProcMeshSections;
};

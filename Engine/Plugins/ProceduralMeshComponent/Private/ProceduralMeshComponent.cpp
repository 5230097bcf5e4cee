/*
 * Stores mesh sections as vertex and index arrays and registers their types for reflection.
 * Creating a section rebuilds its slot from the caller's arrays, while updating overwrites the
 * vertices already there and leaves the indices alone. Both go through EntryOr to decide whether
 * an optional array is used, and through BoxAround to keep the bounds in step with the positions.
 * A section's index is its place in ProcMeshSections, so clearing one section keeps its slot.
 */
#include "ProceduralMeshComponent.h"

#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogProceduralComponent, Log, All);

IMPLEMENT_STRUCT(FProcMeshTangent, "/Script/ProceduralMeshComponent")
{
    REFLECT_PROPERTY(Struct, TangentX, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bFlipTangentY, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(FProcMeshVertex, "/Script/ProceduralMeshComponent")
{
    REFLECT_PROPERTY(Struct, Position, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Normal, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Tangent, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, UV0, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, UV1, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, UV2, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, UV3, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(FProcMeshSection, "/Script/ProceduralMeshComponent")
{
    REFLECT_PROPERTY(Struct, ProcVertexBuffer);
    REFLECT_PROPERTY(Struct, ProcIndexBuffer);
    REFLECT_PROPERTY(Struct, bEnableCollision);
    REFLECT_PROPERTY(Struct, bSectionVisible);
}

IMPLEMENT_CLASS(UProceduralMeshComponent, "/Script/ProceduralMeshComponent")
{
    UProceduralMeshComponent::RegisterReflection(Class);
}

// As a static member this can name ProcMeshSections, which is private.
void UProceduralMeshComponent::RegisterReflection(TClassBuilder<UProceduralMeshComponent>& Class)
{
    REFLECT_PROPERTY(Class, ProcMeshSections);
}

UProceduralMeshComponent::UProceduralMeshComponent() = default;

UProceduralMeshComponent::UProceduralMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
}

namespace
{
// An array is taken whole or not at all: three normals for four vertices give the default to all
// four, not just to the last. Index must be below Expected. The result refers to the entry or to
// Default, so both must outlive its use.
template <class T> const T& EntryOr(const TArray<T>& Entries, int32 Index, int32 Expected, const T& Default)
{
    return Entries.Num() == Expected ? Entries[Index] : Default;
}

// Starts again from an empty box, because adding points can only grow one and moved vertices would
// leave it too large. A section without vertices keeps an invalid box.
void BoxAround(FProcMeshSection& Section)
{
    Section.SectionLocalBox = FBox(ForceInit);
    for (const FProcMeshVertex& Vertex : Section.ProcVertexBuffer)
    {
        Section.SectionLocalBox += Vertex.Position;
    }
}
} // namespace

void UProceduralMeshComponent::CreateMeshSection_LinearColor(
    int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
    const TArray<FVector>& Normals, const TArray<FVector2D>& UV0, const TArray<FVector2D>& UV1,
    const TArray<FVector2D>& UV2, const TArray<FVector2D>& UV3, const TArray<FLinearColor>& VertexColors,
    const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision, bool bSRGBConversion)
{
    if (SectionIndex < 0)
    {
        return;
    }
    if (SectionIndex >= ProcMeshSections.Num())
    {
        // Slots skipped on the way become empty sections: creating section 4 in a list of two also
        // adds empty sections 2 and 3.
        ProcMeshSections.SetNum(SectionIndex + 1);
    }
    // Taken only after the list has grown, since growing may move the sections in memory.
    FProcMeshSection& Section = ProcMeshSections[SectionIndex];
    // Clears what the slot held before, including its visibility, which returns to true.
    Section = FProcMeshSection();
    const int32 NumVertices = Vertices.Num();
    const FProcMeshVertex Default;
    Section.ProcVertexBuffer.Reserve(NumVertices);
    for (int32 Index = 0; Index < NumVertices; ++Index)
    {
        FProcMeshVertex& Vertex = Section.ProcVertexBuffer.AddDefaulted_GetRef();
        Vertex.Position = Vertices[Index];
        Vertex.Normal = EntryOr(Normals, Index, NumVertices, Default.Normal);
        Vertex.Tangent = EntryOr(Tangents, Index, NumVertices, Default.Tangent);
        Vertex.UV0 = EntryOr(UV0, Index, NumVertices, Default.UV0);
        Vertex.UV1 = EntryOr(UV1, Index, NumVertices, Default.UV1);
        Vertex.UV2 = EntryOr(UV2, Index, NumVertices, Default.UV2);
        Vertex.UV3 = EntryOr(UV3, Index, NumVertices, Default.UV3);
        // Colours are converted, so they do not go through EntryOr; on a length mismatch the
        // vertex keeps its default white.
        if (VertexColors.Num() == NumVertices)
        {
            Vertex.Color = VertexColors[Index].ToFColor(bSRGBConversion);
        }
    }
    BoxAround(Section);

    // Leftover indices that make no whole triangle are cut off: eight indices become six.
    const int32 NumTriangleIndices = Triangles.Num() - Triangles.Num() % 3;
    Section.ProcIndexBuffer.Reserve(NumTriangleIndices);
    for (int32 First = 0; First < NumTriangleIndices; First += 3)
    {
        // All three corners are checked before one is added, so the index buffer stays a multiple
        // of three and its triangles stay aligned.
        bool bInside = true;
        for (int32 Corner = 0; Corner < 3; ++Corner)
        {
            const int32 Vertex = Triangles[First + Corner];
            bInside = bInside && Vertex >= 0 && Vertex < NumVertices;
        }
        if (!bInside)
        {
            continue;
        }
        for (int32 Corner = 0; Corner < 3; ++Corner)
        {
            // The check above has ruled out negative values, so the cast to unsigned keeps the
            // number.
            Section.ProcIndexBuffer.Add(static_cast<uint32>(Triangles[First + Corner]));
        }
    }
    Section.bEnableCollision = bCreateCollision;
}

// Works against the vertex count the section already has, because its indices were checked against
// that count. A section that was cleared still exists, so updating it logs nothing and has no
// vertices to change.
void UProceduralMeshComponent::UpdateMeshSection_LinearColor(
    int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals,
    const TArray<FVector2D>& UV0, const TArray<FVector2D>& UV1, const TArray<FVector2D>& UV2,
    const TArray<FVector2D>& UV3, const TArray<FLinearColor>& VertexColors,
    const TArray<FProcMeshTangent>& Tangents, bool bSRGBConversion)
{
    if (SectionIndex < 0 || SectionIndex >= ProcMeshSections.Num())
    {
        UE_LOG(LogProceduralComponent, Warning, TEXT("%s: section %d to update does not exist"), *GetName(),
               SectionIndex);
        return;
    }
    FProcMeshSection& Section = ProcMeshSections[SectionIndex];
    const int32 NumVertices = Section.ProcVertexBuffer.Num();
    for (int32 Index = 0; Index < NumVertices; ++Index)
    {
        FProcMeshVertex& Vertex = Section.ProcVertexBuffer[Index];
        // The vertex's current value is passed as the default, so an array of another length
        // leaves that field as it was.
        Vertex.Position = EntryOr(Vertices, Index, NumVertices, Vertex.Position);
        Vertex.Normal = EntryOr(Normals, Index, NumVertices, Vertex.Normal);
        Vertex.Tangent = EntryOr(Tangents, Index, NumVertices, Vertex.Tangent);
        Vertex.UV0 = EntryOr(UV0, Index, NumVertices, Vertex.UV0);
        Vertex.UV1 = EntryOr(UV1, Index, NumVertices, Vertex.UV1);
        Vertex.UV2 = EntryOr(UV2, Index, NumVertices, Vertex.UV2);
        Vertex.UV3 = EntryOr(UV3, Index, NumVertices, Vertex.UV3);
        if (VertexColors.Num() == NumVertices)
        {
            Vertex.Color = VertexColors[Index].ToFColor(bSRGBConversion);
        }
    }
    // The same length test that EntryOr applies to the positions; when it fails no vertex has
    // moved and the box still holds.
    if (Vertices.Num() == NumVertices)
    {
        BoxAround(Section);
    }
}

// The slot is emptied but not removed, so later sections keep their indices and GetNumSections
// does not change.
void UProceduralMeshComponent::ClearMeshSection(int32 SectionIndex)
{
    if (SectionIndex >= 0 && SectionIndex < ProcMeshSections.Num())
    {
        ProcMeshSections[SectionIndex] = FProcMeshSection();
    }
}

// Unlike ClearMeshSection this removes the slots too, so GetNumSections falls to zero and a later
// update is refused.
void UProceduralMeshComponent::ClearAllMeshSections()
{
    ProcMeshSections.Empty();
}

// The pointer leads into the section list. Creating a section past the end or clearing all
// sections can invalidate it, so it should not be kept across such calls.
const FProcMeshSection* UProceduralMeshComponent::GetProcMeshSection(int32 SectionIndex) const
{
    return SectionIndex >= 0 && SectionIndex < ProcMeshSections.Num() ? &ProcMeshSections[SectionIndex]
                                                                      : nullptr;
}

/*
 * Checks the procedural mesh library and component on small meshes whose indices, normals and
 * vertex values can be worked out by hand. The parameterised cases cover the triangle order of a
 * grid, and FSquare reuses that grid function to supply a flat 2 by 2 mesh to the later tests.
 * Those tests follow the data on into tangents and normals, and then into mesh sections that are
 * created and updated. Much of it concerns mismatched input: missing arrays, arrays of the wrong
 * length, and indices past the vertices.
 */
#include "ProceduralMeshComponent.h"
#include "Engine/World.h"
#include "KismetProceduralMeshLibrary.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
struct FGridCase
{
    // Becomes part of the gtest name through the generator below, so it must be unique and hold
    // only letters, digits and underscores.
    const char* Name;
    int32 NumX;
    int32 NumY;
    bool bWinding;
    TArray<int32> Expected;
};

class FGridTriangles : public ::testing::TestWithParam<FGridCase>
{
};

TEST_P(FGridTriangles, TriangulateTheRowsAndColumnsInOrder)
{
    const FGridCase& Case = GetParam();
    // Starts with a stray value to show that the function replaces the array's contents; the cases
    // with one row or column must come out empty.
    TArray<int32> Triangles = {99};
    // A grid has (NumX - 1) * (NumY - 1) quads of two triangles. For 2 by 3 that is 2 quads and 12
    // indices; the first quad has corners 0, 1, 3 and 4 and gives 0 3 1 and 3 4 1, or 0 1 3 and 1
    // 4 3 against the winding.
    UKismetProceduralMeshLibrary::CreateGridMeshTriangles(Case.NumX, Case.NumY, Case.bWinding, Triangles);
    EXPECT_EQ(Triangles, Case.Expected);
}

// Two rows of three: vertex (x, y) is x * 3 + y.
INSTANTIATE_TEST_SUITE_P(
    ProceduralMesh, FGridTriangles,
    ::testing::Values(FGridCase{"Winding", 2, 3, true, {0, 3, 1, 3, 4, 1, 1, 4, 2, 4, 5, 2}},
                      FGridCase{"AgainstTheWinding", 2, 3, false, {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}},
                      FGridCase{"OneRowGivesNone", 1, 3, true, {}},
                      FGridCase{"OneColumnGivesNone", 3, 1, true, {}}),
    [](const ::testing::TestParamInfo<FGridCase>& Info) { return std::string(Info.param.Name); });

// A flat square of two rows of two vertices in the XY plane, U along X and V along Y.
struct FSquare
{
    // Ordered as the grid function numbers them, x * 2 + y: vertex 2 is row 1, column 0, at (10,
    // 0, 0). The UVs run in the same order.
    TArray<FVector> Vertices = {FVector(0, 0, 0), FVector(0, 10, 0), FVector(10, 0, 0), FVector(10, 10, 0)};
    TArray<FVector2D> UVs = {FVector2D(0, 0), FVector2D(0, 1), FVector2D(1, 0), FVector2D(1, 1)};
    TArray<int32> Triangles;
    FSquare() { UKismetProceduralMeshLibrary::CreateGridMeshTriangles(2, 2, true, Triangles); }
};

TEST(ProceduralMesh, TangentsOfAFlatSquareFollowItsFaceAndItsU)
{
    const FSquare Square;
    TArray<FVector> Normals;
    TArray<FProcMeshTangent> Tangents;
    UKismetProceduralMeshLibrary::CalculateTangentsForMesh(Square.Vertices, Square.Triangles, Square.UVs,
                                                           Normals, Tangents);
    ASSERT_EQ(Normals.Num(), 4);
    ASSERT_EQ(Tangents.Num(), 4);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        // Either side of the face is accepted here, and the next check requires the four vertices
        // to agree on one.
        EXPECT_NEAR(FMath::Abs(Normals[Index].Z), 1.0, 1e-6) << Index;
        EXPECT_NEAR(Normals[Index].Z, Normals[0].Z, 1e-6) << "one face, one side: " << Index;
        EXPECT_NEAR(Tangents[Index].TangentX.X, 1.0, 1e-6) << "U grows along X: " << Index;
    }
}

TEST(ProceduralMesh, VerticesAtOnePositionShareTheirNormal)
{
    // Two triangles folded along the Y axis, the fold's vertices doubled (a seam).
    const TArray<FVector> Vertices = {FVector(0, 0, 0), FVector(0, 10, 0), FVector(-10, 0, -10),
                                      FVector(0, 0, 0), FVector(0, 10, 0), FVector(10, 0, -10)};
    // The last triangle uses index 7 where only six vertices exist. It must be left out and must
    // not disturb the other normals.
    const TArray<int32> Triangles = {0, 1, 2, 3, 5, 4, 0, 7, 1};
    TArray<FVector> Normals;
    TArray<FProcMeshTangent> Tangents;
    UKismetProceduralMeshLibrary::CalculateTangentsForMesh(Vertices, Triangles, {}, Normals, Tangents);
    ASSERT_EQ(Normals.Num(), 6);
    EXPECT_TRUE(Normals[0].Equals(Normals[3], 1e-9));
    EXPECT_TRUE(Normals[1].Equals(Normals[4], 1e-9));
    // The faces' normals lie along (-1, 0, 1) and (1, 0, 1), up to a shared sign. Their sum has no
    // X part, which holds only if the doubled vertices are joined by position and not by index.
    EXPECT_NEAR(Normals[0].X, 0.0, 1e-6) << "the fold's normal halves the two faces'";
    EXPECT_NEAR(Normals[0].Size(), 1.0, 1e-6);
    EXPECT_FALSE(Normals[2].Equals(Normals[5], 1e-3)) << "the wings keep their own faces' normals";
}

class FProceduralMeshSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The component is never registered, so these tests look only at the section data it
        // stores.
        Mesh = NewObject<UProceduralMeshComponent>(Game.World()->SpawnActor<AActor>());
    }

    FEngineTestFixture Game;
    UProceduralMeshComponent* Mesh = nullptr;
    FSquare Square;
};

TEST_F(FProceduralMeshSectionTest, ASectionKeepsItsArraysAndDefaultsForTheMissingOnes)
{
    TArray<int32> Triangles = Square.Triangles;
    // Vertex 4 is one past the last of the four, so this triangle is invalid while the six indices
    // before it are fine.
    Triangles.Append({0, 1, 4});
    // Creating section 1 on an empty mesh also makes section 0, as an empty placeholder, so
    // section indices match array positions.
    Mesh->CreateMeshSection_LinearColor(1, Square.Vertices, Triangles, {}, Square.UVs, {}, {}, {},
                                        {FLinearColor::Red}, {}, false);
    ASSERT_EQ(Mesh->GetNumSections(), 2);
    EXPECT_TRUE(Mesh->GetProcMeshSection(0)->ProcVertexBuffer.IsEmpty());
    const FProcMeshSection& Section = *Mesh->GetProcMeshSection(1);
    ASSERT_EQ(Section.ProcVertexBuffer.Num(), 4);
    EXPECT_EQ(Section.ProcIndexBuffer, (TArray<uint32>{0, 2, 1, 2, 3, 1}))
        << "the triangle past the vertices goes";
    EXPECT_EQ(Section.ProcVertexBuffer[3].Position, FVector(10, 10, 0));
    EXPECT_EQ(Section.ProcVertexBuffer[3].UV0, FVector2D(1, 1));
    // No normals were passed, so the vertices get the default, straight up.
    EXPECT_EQ(Section.ProcVertexBuffer[3].Normal, FVector(0, 0, 1));
    // The single red entry doesn't match the vertex count, so the array is ignored as a whole and
    // even vertex 0 isn't a special case: the default is white.
    EXPECT_EQ(Section.ProcVertexBuffer[3].Color, FColor(255, 255, 255, 255))
        << "one colour for four vertices";
    EXPECT_EQ(Section.SectionLocalBox.Max, FVector(10, 10, 0));
    EXPECT_EQ(Mesh->GetProcMeshSection(2), nullptr);
    EXPECT_EQ(Mesh->GetProcMeshSection(-1), nullptr);
}

TEST_F(FProceduralMeshSectionTest, AnUpdateChangesOnlyArraysOfTheSectionsLength)
{
    Mesh->CreateMeshSection_LinearColor(0, Square.Vertices, Square.Triangles, {}, Square.UVs, {}, {}, {}, {},
                                        {}, false);
    TArray<FVector> Moved = Square.Vertices;
    for (FVector& Vertex : Moved)
    {
        Vertex.Z = 5.0;
    }
    // Positions and colours have four entries and are taken. The single UV is the wrong length and
    // is ignored, and the empty arrays leave their values as they were.
    Mesh->UpdateMeshSection_LinearColor(
        0, Moved, {}, {FVector2D(7, 7)}, {}, {}, {},
        {FLinearColor::Red, FLinearColor::Red, FLinearColor::Red, FLinearColor::Red}, {}, true);
    const FProcMeshSection& Section = *Mesh->GetProcMeshSection(0);
    EXPECT_EQ(Section.ProcVertexBuffer[2].Position, FVector(10, 0, 5));
    EXPECT_EQ(Section.ProcVertexBuffer[2].UV0, FVector2D(1, 0)) << "one coordinate for four vertices";
    EXPECT_EQ(Section.ProcVertexBuffer[2].Color, FColor(255, 0, 0, 255));
    EXPECT_EQ(Section.ProcIndexBuffer.Num(), 6);
    // The bounds must be worked out again from the moved vertices; the old box would still start
    // at Z = 0.
    EXPECT_EQ(Section.SectionLocalBox.Min.Z, 5.0);

    // One position for a section of four vertices: vertex 0 stays at (0, 0, 5) from the update
    // before and doesn't become (1, 1, 1).
    Mesh->UpdateMeshSection_LinearColor(0, {FVector(1, 1, 1)}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(Mesh->GetProcMeshSection(0)->ProcVertexBuffer[0].Position, FVector(0, 0, 5))
        << "another vertex count moves nothing";

    // Unlike creating, updating never adds sections: index 3 is logged and the count stays at 1.
    Mesh->UpdateMeshSection_LinearColor(3, Moved, {}, {}, {}, {}, {}, {}, {});
    EXPECT_TRUE(Game.Log().Contains("section 3 to update does not exist"));
    EXPECT_EQ(Mesh->GetNumSections(), 1);
}
} // namespace

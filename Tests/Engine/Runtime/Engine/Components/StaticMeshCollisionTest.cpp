/*
 * Drops static meshes into a test world, shoots visibility traces at them and compares the hit
 * points with the simple collision shape their bounds should give. The fixture holds the running
 * engine; its helpers build a mesh in memory, put it on a spawned actor and turn a trace into an
 * optional impact point. Later tests reuse these helpers for a mesh swapped on a live component
 * and for meshes loaded from content files, while others check the bounds an actor reports and the
 * engine's own cube. Shapes and bounds are read back after moves, so the tests also cover how both
 * follow the component.
 */
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/HitResult.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// gtest's printer finds this overload by argument-dependent lookup, so testing::PrintToString in
// the messages below shows coordinates instead of the raw bytes of the vector.
inline void PrintTo(const FVector& V, std::ostream* OS)
{
    *OS << "(" << V.X << ", " << V.Y << ", " << V.Z << ")";
}

namespace
{
// gtest constructs a new fixture object for each TEST_F, so tests get their own Game and don't see
// actors spawned by another test.
class FStaticMeshCollisionTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use Game.World()
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // The mesh gets its bounds and collision kind before a component sees it. Tests mark it as
    // garbage themselves when they are done with it.
    static UStaticMesh* MakeMesh(const FBox& Bounds, EStaticMeshSimpleCollision Collision)
    {
        UStaticMesh* Mesh = NewObject<UStaticMesh>();
        Mesh->Bounds = Bounds;
        Mesh->SimpleCollision = Collision;
        return Mesh;
    }

    // Mesh may be null, which gives a registered component without a shape.
    AActor* SpawnMeshActor(UStaticMesh* Mesh, const FTransform& Transform)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UStaticMeshComponent* Component = NewObject<UStaticMeshComponent>(Actor, FName(TEXT("Mesh")));
        Component->SetStaticMesh(Mesh);
        Actor->SetRootComponent(Component);
        Component->RegisterComponent();
        // The transform comes after registration on purpose of coverage: the hits expected around
        // x 1000 show that location, rotation and scale reach a component that is already
        // registered.
        Actor->SetActorTransform(Transform);
        return Actor;
    }

    // An empty result means the trace met nothing, which keeps a miss distinct from a hit at the
    // origin.
    std::optional<FVector> TraceBlock(const FVector& Start, const FVector& End) const
    {
        FHitResult Hit;
        if (!Game.World()->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility))
        {
            return std::nullopt;
        }
        return Hit.ImpactPoint;
    }

    FEngineTestFixture Game;
};
} // namespace

TEST_F(FStaticMeshCollisionTest, TracesMeetTheSimpleCollisionFittedToTheMeshBounds)
{
    struct FCase
    {
        const char* Name;
        EStaticMeshSimpleCollision Collision;
        FBox Bounds;
        FVector Scale;
        FVector Start;
        FVector End;
        // Empty when the trace must miss.
        std::optional<FVector> Impact;
    };
    // Each mesh stands at (1000, 0, 0); its bounds start at the floor, so the shape sits above the
    // component.
    const FBox Tall(FVector(-50, -50, 0), FVector(50, 50, 200));
    // Centred on the mesh origin, so the fitted sphere's centre coincides with the component's
    // location.
    const FBox Cube(FVector(-50, -50, -50), FVector(50, 50, 50));
    const FBox Post(FVector(-30, -40, 0), FVector(30, 40, 180));
    // Box: the side lies at 1000 + 50, or 1000 + 50 * 2 when X is scaled, and the top at 200 lets
    // a trace at 190 hit and one at 210 pass. Sphere: radius 50 * 2 = 100, so 80 off centre the
    // surface is at sqrt(100² - 80²) = 60, where a box would give 100. Capsule: radius 40 is the
    // larger horizontal half size and the upper cap's centre is at 180 - 40 = 140; 35 off centre
    // the surface is at 140 + sqrt(40² - 35²) = 159.3649.
    const FCase Cases[] = {
        {"box side", EStaticMeshSimpleCollision::Box, Tall, FVector(1.0), FVector(1500, 0, 190),
         FVector(500, 0, 190), FVector(1050, 0, 190)},
        {"box above its top", EStaticMeshSimpleCollision::Box, Tall, FVector(1.0), FVector(1500, 0, 210),
         FVector(500, 0, 210), std::nullopt},
        {"box scaled per axis", EStaticMeshSimpleCollision::Box, Tall, FVector(2, 1, 1),
         FVector(1500, 0, 100), FVector(500, 0, 100), FVector(1100, 0, 100)},
        {"sphere side, scaled", EStaticMeshSimpleCollision::Sphere, Cube, FVector(2.0), FVector(1500, 0, 0),
         FVector(500, 0, 0), FVector(1100, 0, 0)},
        {"sphere below a box corner", EStaticMeshSimpleCollision::Sphere, Cube, FVector(2.0),
         FVector(1080, 0, 500), FVector(1080, 0, -500), FVector(1080, 0, 60)},
        {"capsule top", EStaticMeshSimpleCollision::Capsule, Post, FVector(1.0), FVector(1000, 0, 500),
         FVector(1000, 0, -500), FVector(1000, 0, 180)},
        {"capsule cap", EStaticMeshSimpleCollision::Capsule, Post, FVector(1.0), FVector(1035, 0, 500),
         FVector(1035, 0, -500), FVector(1035, 0, 159.3649)},
        {"no simple collision", EStaticMeshSimpleCollision::None, Tall, FVector(1.0), FVector(1500, 0, 100),
         FVector(500, 0, 100), std::nullopt},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UStaticMesh* Mesh = MakeMesh(Case.Bounds, Case.Collision);
        AActor* Actor = SpawnMeshActor(Mesh, FTransform(FQuat::Identity, FVector(1000, 0, 0), Case.Scale));
        const std::optional<FVector> Impact = TraceBlock(Case.Start, Case.End);
        // Fatal because the comparison below dereferences both optionals; past this line they are
        // either both set or both empty.
        ASSERT_EQ(Impact.has_value(), Case.Impact.has_value());
        if (Impact)
        {
            EXPECT_TRUE(Impact->Equals(*Case.Impact, 0.05)) << testing::PrintToString(*Impact);
        }
        // All cases use the same spot, so the actor has to go before the next one is spawned. A
        // shape left behind could stop the next trace, and the last case expects no hit at all.
        Actor->Destroy();
        Mesh->MarkAsGarbage();
        Game.TickFrames(1);
    }
}

TEST_F(FStaticMeshCollisionTest, ASetMeshTakesItsShapeAtOnceAndTurnsWithTheComponent)
{
    // Starts without a mesh, so the shape has to come from the later SetStaticMesh call and not
    // from registration.
    AActor* Actor = SpawnMeshActor(nullptr, FTransform(FRotator(0, 90, 0), FVector(1000, 0, 0)));
    UStaticMeshComponent* Component = Actor->FindComponentByClass<UStaticMeshComponent>();
    EXPECT_FALSE(Component->IsInCollisionScene()) << "no mesh, no shape";
    EXPECT_FALSE(TraceBlock(FVector(1000, 500, 50), FVector(1000, -500, 50)));

    // A long box along the mesh's X, turned to the world's Y by the component.
    UStaticMesh* Mesh =
        MakeMesh(FBox(FVector(0, -10, 0), FVector(300, 10, 100)), EStaticMeshSimpleCollision::Box);
    Component->SetStaticMesh(Mesh);
    EXPECT_TRUE(Component->IsInCollisionScene());
    // Yaw 90 maps mesh (x, y) to world (-y, x): the length 0..300 runs along world Y and the width
    // -10..10 along world X. A trace coming from x 1500 at y 250 therefore meets the face at 1000
    // + 10.
    const std::optional<FVector> Impact = TraceBlock(FVector(1500, 250, 50), FVector(500, 250, 50));
    ASSERT_TRUE(Impact);
    EXPECT_TRUE(Impact->Equals(FVector(1010, 250, 50), 0.05)) << testing::PrintToString(*Impact);
    // At y -50 the trace would hit if the box were turned the other way round.
    EXPECT_FALSE(TraceBlock(FVector(1500, -50, 50), FVector(500, -50, 50))) << "nothing on the other side";
    EXPECT_TRUE(Component->Bounds.GetBox().Equals(FBox(FVector(990, 0, 0), FVector(1010, 300, 100)), 1.0e-6));
    Mesh->MarkAsGarbage();
}

TEST_F(FStaticMeshCollisionTest, ActorBoundsEncloseEveryComponentAndCollidingOnesOnRequest)
{
    AActor* Actor = Game.World()->SpawnActor<AActor>();
    UStaticMesh* Mesh =
        MakeMesh(FBox(FVector(-50, -50, 0), FVector(50, 50, 200)), EStaticMeshSimpleCollision::Box);
    UStaticMeshComponent* MeshComponent = NewObject<UStaticMeshComponent>(Actor, FName(TEXT("Mesh")));
    MeshComponent->SetStaticMesh(Mesh);
    Actor->SetRootComponent(MeshComponent);
    MeshComponent->RegisterComponent();
    UBoxComponent* Box = NewObject<UBoxComponent>(Actor, FName(TEXT("Box")));
    Box->SetBoxExtent(FVector(10, 10, 10));
    Box->SetupAttachment(MeshComponent);
    Box->SetRelativeLocation(FVector(0, 300, 50));
    Box->RegisterComponent();
    USphereComponent* Aura = NewObject<USphereComponent>(Actor, FName(TEXT("Aura")));
    Aura->SetSphereRadius(40.0f);
    // Without collision the sphere should count in the full bounds but not in the colliding ones,
    // which is what separates the two cases below.
    Aura->SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    Aura->SetupAttachment(MeshComponent);
    Aura->SetRelativeLocation(FVector(0, 0, -100));
    Aura->RegisterComponent();
    USceneComponent* Marker = NewObject<USceneComponent>(Actor, FName(TEXT("Marker")));
    Marker->SetupAttachment(MeshComponent);
    // Placed far out so that counting it would visibly stretch the X extent.
    Marker->SetRelativeLocation(FVector(5000, 0, 0));
    Marker->RegisterComponent();
    // Moves the actor after its components are registered, so the expected boxes hold only if
    // cached bounds follow the root.
    Actor->SetActorLocation(FVector(100, 0, 0));

    struct FCase
    {
        bool bOnlyColliding;
        FVector Origin;
        FVector Extent;
    };
    // Mesh x 50..150, y -50..50, z 0..200; box x 90..110, y 290..310, z 40..60; aura z -140..-60.
    // The plain scene component has no bounds of its own to count.
    const FCase Cases[] = {
        {true, FVector(100, 130, 100), FVector(50, 180, 100)},
        {false, FVector(100, 130, 30), FVector(50, 180, 170)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.bOnlyColliding ? "colliding" : "every component");
        FVector Origin;
        FVector Extent;
        Actor->GetActorBounds(Case.bOnlyColliding, Origin, Extent);
        EXPECT_TRUE(Origin.Equals(Case.Origin, 1.0e-6)) << testing::PrintToString(Origin);
        EXPECT_TRUE(Extent.Equals(Case.Extent, 1.0e-6)) << testing::PrintToString(Extent);
        // The flag has the opposite sense here: true includes components without collision, hence
        // the negation.
        const FBox Box3 = Actor->GetComponentsBoundingBox(!Case.bOnlyColliding);
        EXPECT_TRUE(Box3.Equals(FBox(Case.Origin - Case.Extent, Case.Origin + Case.Extent), 1.0e-6));
    }

    // Bounds follow moves and size changes.
    Actor->SetActorRotation(FRotator(0, 90, 0));
    // The turn carries the box's offset (0, 300, 50) to (-300, 0, 50), so it spans x -210..-190 in
    // the world. The taller extent spans z 50 - 80 = -30 to 130. Joined with the mesh this gives
    // (-210, -50, -30) to (150, 50, 200).
    Box->SetBoxExtent(FVector(10, 10, 80));
    FVector Origin;
    FVector Extent;
    Actor->GetActorBounds(true, Origin, Extent);
    EXPECT_TRUE((Origin - Extent).Equals(FVector(-210, -50, -30), 1.0e-6))
        << testing::PrintToString(Origin - Extent);
    EXPECT_TRUE((Origin + Extent).Equals(FVector(150, 50, 200), 1.0e-6))
        << testing::PrintToString(Origin + Extent);

    AActor* Empty = Game.World()->SpawnActor<AActor>();
    // Origin and Extent still hold the previous actor's values, so the zeros below must have been
    // written by this call.
    Empty->GetActorBounds(false, Origin, Extent);
    EXPECT_EQ(Origin, FVector::ZeroVector);
    EXPECT_EQ(Extent, FVector::ZeroVector);
    EXPECT_FALSE(Empty->GetComponentsBoundingBox(true).bIsValid);
    Mesh->MarkAsGarbage();
}

TEST_F(FStaticMeshCollisionTest, MeshesLoadTheirBoundsFromContentAndRefuseInsideOutOnes)
{
    const FString Folder = FPaths::ProjectContentDir() + TEXT("Meshes/");
    ASSERT_TRUE(
        IFileSystem::Get().SaveStringToFile(TEXT(R"({"Class": "/Script/Engine.StaticMesh", "Properties": {
        "Bounds": {"Min": {"X": -20, "Y": -20, "Z": 0}, "Max": {"X": 20, "Y": 20, "Z": 90}},
        "SimpleCollision": "Capsule"}})"),
                                            Folder + TEXT("SM_Post.json")));
    // Min X 20 is greater than Max X -20, while the other axes are in order.
    ASSERT_TRUE(
        IFileSystem::Get().SaveStringToFile(TEXT(R"({"Class": "/Script/Engine.StaticMesh", "Properties": {
        "Bounds": {"Min": {"X": 20, "Y": -20, "Z": 0}, "Max": {"X": -20, "Y": 20, "Z": 90}}}})"),
                                            Folder + TEXT("SM_InsideOut.json")));

    UStaticMesh* Post = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/SM_Post.SM_Post"));
    ASSERT_NE(Post, nullptr);
    EXPECT_EQ(Post->SimpleCollision, EStaticMeshSimpleCollision::Capsule);
    // Extents are half sizes: 40 / 2 across and 90 / 2 in height.
    EXPECT_TRUE(Post->GetBounds().BoxExtent.Equals(FVector(20, 20, 45), 1.0e-6));
    AActor* Actor = SpawnMeshActor(Post, FTransform(FVector(0, 0, 0)));
    const std::optional<FVector> Impact = TraceBlock(FVector(0, 0, 500), FVector(0, 0, -500));
    ASSERT_TRUE(Impact);
    // The capsule's top touches the top of the loaded bounds, so the file's numbers have reached
    // the collision shape.
    EXPECT_NEAR(Impact->Z, 90.0, 0.05);

    FString Error;
    // Loads through the registry to get the reason as text, besides the null result.
    EXPECT_EQ(FAssetRegistry::Get().LoadAsset(FSoftObjectPath(TEXT("/Game/Meshes/SM_InsideOut.SM_InsideOut")),
                                              &Error),
              nullptr);
    EXPECT_TRUE(Error.Contains(TEXT("lies above their Max"))) << *Error;
    Actor->Destroy();
    Post->MarkAsGarbage();
}

TEST_F(FStaticMeshCollisionTest, TheEnginesCubeLoadsWithoutContentAsTheHundredCentimetreBox)
{
    // Asked before the first load in this test, so the path has to be known without a content file
    // being written for it.
    ASSERT_TRUE(FAssetRegistry::Get().DoesAssetExist(FSoftObjectPath(UStaticMesh::BasicCubePath)));
    UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, UStaticMesh::BasicCubePath);
    ASSERT_NE(Cube, nullptr) << "content names the engine's cube by its engine path";
    EXPECT_EQ(Cube->GetPathName(), FString(UStaticMesh::BasicCubePath));
    EXPECT_TRUE(Cube->GetBounds().BoxExtent.Equals(FVector(50, 50, 50), 1.0e-6));
    EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, UStaticMesh::BasicCubePath), Cube) << "made once and kept";
}

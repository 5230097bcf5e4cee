/*
 * Runs one set of cases over the sphere and the capsule rope, checking the colliders, joints and
 * tube mesh that construction builds and then how they move under physics. The rope types differ
 * in the member that holds their colliders, so overloads of one helper turn either into a common
 * array and the test bodies stay the same. Ropes are spawned deferred, which lets a test change
 * settings before construction reads them. Most cases look at the rope as built; the simulation
 * fixture derives from the basic one and switches rigid bodies on before a rope exists.
 */
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "PhysicalRope_CC.h"
#include "PhysicalRope_SC.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// An array of T* does not convert to an array of base pointers, so the elements are copied one by
// one in order; index N still means collider N.
template <class T> TArray<UPrimitiveComponent*> AsPrimitives(const TArray<T*>& Colliders)
{
    TArray<UPrimitiveComponent*> Primitives;
    for (T* Collider : Colliders)
    {
        Primitives.Add(Collider);
    }
    return Primitives;
}

TArray<UPrimitiveComponent*> CollidersOf(const APhysicalRope_SC& Rope)
{
    return AsPrimitives(Rope.SphereColliders);
}

TArray<UPrimitiveComponent*> CollidersOf(const APhysicalRope_CC& Rope)
{
    return AsPrimitives(Rope.CapsuleColliders);
}

// Both ropes, run through the same cases.
template <class T> class FPhysicalRopeTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // Construction reads the settings, so they must be in place before FinishSpawning runs it. The
    // default Configure does nothing and leaves the class defaults.
    T* SpawnRope(
        const FTransform& Transform, TFunctionRef<void(T&)> Configure = [](T&) {})
    {
        T* Rope = Game.World()->template SpawnActorDeferred<T>(T::StaticClass(), Transform);
        Configure(*Rope);
        Rope->FinishSpawning(Transform);
        return Rope;
    }

    FEngineTestFixture Game;
};

using FRopeTypes = ::testing::Types<APhysicalRope_SC, APhysicalRope_CC>;
// Every TYPED_TEST of this suite is compiled and run once for each rope type, so its body may use
// only members that both have.
TYPED_TEST_SUITE(FPhysicalRopeTest, FRopeTypes);

TYPED_TEST(FPhysicalRopeTest, TheDefaultsGiveSixteenCollidersFifteenConstraintsAndATube)
{
    // Inside a typed test the fixture is a base that depends on the type parameter, so its members
    // are reached through this->.
    TypeParam* Rope = this->SpawnRope(FTransform(FVector(0.0, 0.0, 2000.0)));
    const TArray<UPrimitiveComponent*> Colliders = CollidersOf(*Rope);
    ASSERT_EQ(Colliders.Num(), 16);
    for (int32 Index = 0; Index < 16; ++Index)
    {
        const UPrimitiveComponent* Collider = Colliders[Index];
        // The default rope is 1000 cm in 15 segments, so collider N lies 66.67 * N cm along X.
        EXPECT_TRUE(
            Collider->GetComponentLocation().Equals(FVector(1000.0 / 15.0 * Index, 0.0, 2000.0), 1e-3))
            << Index;
        EXPECT_TRUE(Collider->GetUpVector().Equals(FVector(1.0, 0.0, 0.0), 1e-6)) << "Z along the rope";
        EXPECT_TRUE(Collider->IsHiddenInGame());
        // Collider 0 is the default anchor: it is the only one that does not simulate.
        EXPECT_EQ(Collider->IsSimulatingPhysics(), Index != 0) << Index;
        EXPECT_EQ(Collider->GetCollisionProfileName(), FName(TEXT("BlockAll")));
        EXPECT_FLOAT_EQ(Collider->GetMassScale(), 2.0f);
        EXPECT_FLOAT_EQ(Collider->GetLinearDamping(), 1.0f);
        EXPECT_FLOAT_EQ(Collider->GetAngularDamping(), 1.0f);
    }
    ASSERT_EQ(Rope->PhyConstraints.Num(), 15);
    // Constraint N joins colliders N and N + 1 halfway between them. Number 3 lies 3.5 segments
    // out, at 233.3 cm, and is attached to the nearer collider.
    const UPhysicsConstraintComponent* Constraint = Rope->PhyConstraints[3];
    EXPECT_EQ(Constraint->GetConstrainedComponent1(), Colliders[3]);
    EXPECT_EQ(Constraint->GetConstrainedComponent2(), Colliders[4]);
    EXPECT_TRUE(Constraint->GetComponentLocation().Equals(FVector(1000.0 / 15.0 * 3.5, 0.0, 2000.0), 1e-3));
    EXPECT_EQ(Constraint->GetAttachParent(), Colliders[3]);

    // 16 rings of 9 vertices: 8 sides and a repeat of the first vertex, which gives the seam a
    // texture coordinate of its own.
    EXPECT_EQ(Rope->Vertices.Num(), 144);
    EXPECT_EQ(Rope->UVS.Num(), 144);
    // 15 gaps between rings * 8 sides * 2 triangles = 240, with three indices each.
    EXPECT_EQ(Rope->Triangles.Num(), 240 * 3);
    EXPECT_EQ(Rope->Normals.Num(), 144);
    EXPECT_EQ(Rope->Tangents.Num(), 144);
    EXPECT_TRUE(Rope->VertexColor.IsEmpty());
    for (int32 Ring = 0; Ring < 16; ++Ring)
    {
        // A ring starts at U = -1, and V is the ring's number, so the texture repeats once per
        // segment.
        EXPECT_EQ(Rope->UVS[Ring * 9], FVector2D(-1.0, Ring)) << Ring;
        EXPECT_TRUE(Rope->Vertices[Ring * 9 + 8].Equals(Rope->Vertices[Ring * 9], 1e-4))
            << "the seam repeats";
        // Vertices are relative to the actor's location, so the collider's world position has to
        // be brought into the same space.
        const FVector Centre = Colliders[Ring]->GetComponentLocation() - Rope->GetActorLocation();
        EXPECT_NEAR((Rope->Vertices[Ring * 9 + 2] - Centre).Size(), 5.0, 1e-4) << "on the tube's radius";
        EXPECT_NEAR((Rope->Vertices[Ring * 9 + 2] - Centre).X, 0.0, 1e-4) << "across the collider's axis";
    }
    // The first quad lies between ring 0 (vertices 0 and 1) and ring 1 (9 and 10). The order of
    // the indices sets which way its triangles face.
    EXPECT_EQ(TArray<int32>(Rope->Triangles.GetData(), 6), (TArray<int32>{0, 9, 1, 9, 10, 1}));
    const FProcMeshSection* Section = Rope->RopeMesh->GetProcMeshSection(0);
    ASSERT_NE(Section, nullptr);
    EXPECT_EQ(Section->ProcVertexBuffer.Num(), 144);
    // The same 720 indices as in Triangles: the mesh section must hold what the arrays hold.
    EXPECT_EQ(Section->ProcIndexBuffer.Num(), 720);
    EXPECT_FALSE(Section->bEnableCollision);
    EXPECT_FALSE(this->Game.Log().Contains("Warning"));
}

TYPED_TEST(FPhysicalRopeTest, ABuildAgainReplacesWhatTheLastOneMade)
{
    TypeParam* Rope = this->SpawnRope(FTransform::Identity);
    // Pointers to the first build are kept so that the test can see those components destroyed,
    // and not just dropped from the arrays.
    const TArray<UPrimitiveComponent*> Before = CollidersOf(*Rope);
    UPhysicsConstraintComponent* OldConstraint = Rope->PhyConstraints[0];
    Rope->Count = 3;
    // Construction is called by hand on the live rope, with the count cut from 15 to 3. It has to
    // clear the earlier build first, or 16 old colliders would remain beside the 4 new ones.
    Rope->OnConstruction(Rope->GetActorTransform());
    EXPECT_EQ(CollidersOf(*Rope).Num(), 4);
    EXPECT_EQ(Rope->PhyConstraints.Num(), 3);
    EXPECT_FALSE(IsValid(Before[0]));
    EXPECT_FALSE(IsValid(OldConstraint));
    EXPECT_EQ(Rope->RopeMesh->GetProcMeshSection(0)->ProcVertexBuffer.Num(), 4 * 9);
}

TYPED_TEST(FPhysicalRopeTest, OneSegmentGivesTwoRingsAndOneConstraint)
{
    TypeParam* Rope = this->SpawnRope(FTransform::Identity, [](TypeParam& Rope) { Rope.Count = 1; });
    const TArray<UPrimitiveComponent*> Colliders = CollidersOf(*Rope);
    ASSERT_EQ(Colliders.Num(), 2);
    EXPECT_TRUE(Colliders[1]->GetComponentLocation().Equals(FVector(1000.0, 0.0, 0.0), 1e-3));
    ASSERT_EQ(Rope->PhyConstraints.Num(), 1);
    // With one segment the joint lies at the middle of the whole rope, 500 of 1000 cm.
    EXPECT_TRUE(Rope->PhyConstraints[0]->GetComponentLocation().Equals(FVector(500.0, 0.0, 0.0), 1e-3));
    EXPECT_EQ(Rope->Vertices.Num(), 18);
    // A single gap between rings: 8 sides * 2 triangles * 3 indices = 48.
    EXPECT_EQ(Rope->Triangles.Num(), 2 * 8 * 3);
}

TYPED_TEST(FPhysicalRopeTest, NoSegmentsGiveNothing)
{
    TypeParam* Rope = this->SpawnRope(FTransform::Identity, [](TypeParam& Rope) { Rope.Count = 0; });
    EXPECT_TRUE(CollidersOf(*Rope).IsEmpty());
    EXPECT_TRUE(Rope->PhyConstraints.IsEmpty());
    EXPECT_TRUE(Rope->Vertices.IsEmpty());
    EXPECT_TRUE(Rope->Triangles.IsEmpty());
    // The per-frame mesh update must also cope with a rope that has no colliders.
    this->Game.TickFrames(2);
    EXPECT_TRUE(Rope->Vertices.IsEmpty());
}

TYPED_TEST(FPhysicalRopeTest, FewerThanThreeSidesCountAsThreeWithOneWarning)
{
    TypeParam* Rope = this->SpawnRope(FTransform::Identity, [](TypeParam& Rope) { Rope.Sides = 0; });
    this->Game.TickFrames(3);
    // Three sides and the seam give 4 vertices per ring, in 16 rings.
    EXPECT_EQ(Rope->Vertices.Num(), 16 * 4);
    EXPECT_EQ(Rope->Triangles.Num(), 15 * 3 * 6);
    // Construction and three frames have run by now, yet the text may appear only once.
    EXPECT_EQ(this->Game.Log().Count("Sides 0 makes no tube; it counts as 3"), 1);
}

TYPED_TEST(FPhysicalRopeTest, TheCollidersTurnWithTheActorAndTheMeshKeepsAZeroRotation)
{
    TypeParam* Rope = this->SpawnRope(FTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0)),
                                      [](TypeParam& Rope) {
                                          // Assigning replaces the default list. Both ends are now
                                          // anchors, which shows that any collider can be one.
                                          Rope.StaticPoints = {0, 15};
                                      });
    const TArray<UPrimitiveComponent*> Colliders = CollidersOf(*Rope);
    ASSERT_EQ(Colliders.Num(), 16);
    // A yaw of 90 degrees turns the rope's X axis to world Y, so its end lies 1000 cm along Y from
    // the actor at X 100.
    EXPECT_TRUE(Colliders[15]->GetComponentLocation().Equals(FVector(100.0, 1000.0, 0.0), 1e-3));
    EXPECT_FALSE(Colliders[15]->IsSimulatingPhysics());
    EXPECT_TRUE(Rope->RopeMesh->GetComponentRotation().Equals(FRotator::ZeroRotator, 1e-6));
    // The ring's centre is the collider at (100, 1000, 0) less the actor's location. A vertex may
    // be off it by the tube's radius of 5 cm on an axis, hence the tolerance.
    EXPECT_TRUE(Rope->Vertices[15 * 9].Equals(FVector(0.0, 1000.0, 0.0), 5.0 + 1e-3))
        << "ring offsets are along world axes";
}

// In a world of rigid bodies the rope hangs from its anchor, and its tube follows it. Each joint
// holds its point fixed on both of its colliders, so the rope hangs from the first joint, half a
// segment out from the anchor: the last collider comes to rest 1000 - 33.3 cm straight below it.
template <class T> class FPhysicalRopeSimulationTest : public FPhysicalRopeTest<T>
{
protected:
    // The flag is set on the world settings before a test body spawns its rope, so the rope is
    // built in a world that already has rigid bodies.
    void SetUp() override
    {
        FPhysicalRopeTest<T>::SetUp();
        this->Game.World()->GetWorldSettings()->bEnableRigidBodies = true;
    }
};

TYPED_TEST_SUITE(FPhysicalRopeSimulationTest, FRopeTypes);

TYPED_TEST(FPhysicalRopeSimulationTest, TheRopeHangsStraightBelowItsAnchor)
{
    TypeParam* Rope = this->SpawnRope(FTransform(FVector(0.0, 0.0, 3000.0)));
    this->Game.TickFrames(1200);
    const TArray<UPrimitiveComponent*> Colliders = CollidersOf(*Rope);
    const FVector Anchor = Colliders[0]->GetComponentLocation();
    const FVector End = Colliders[15]->GetComponentLocation();
    const double HalfSegment = 1000.0 / 15.0 / 2.0;
    EXPECT_TRUE(Anchor.Equals(FVector(0.0, 0.0, 3000.0), 1e-3));
    // The first joint stays at X 33.3, Z 3000. The other 14.5 segments hang 966.7 cm below it, so
    // the end rests near Z 2033.3 and X 33.3, not straight below collider 0.
    EXPECT_NEAR(End.Z, Anchor.Z - 1000.0 + HalfSegment, 5.0);
    EXPECT_NEAR(End.X, HalfSegment, 5.0);
    EXPECT_NEAR(End.Y, 0.0, 5.0);
    // Vertices 0 and 4 of an eight-sided ring are opposite each other, so their midpoint is the
    // ring's centre.
    const FVector RingCentre = (Rope->Vertices[15 * 9] + Rope->Vertices[15 * 9 + 4]) * 0.5;
    EXPECT_TRUE(RingCentre.Equals(End - Rope->GetActorLocation(), 1e-2))
        << "the last ring follows its collider";
}

TYPED_TEST(FPhysicalRopeSimulationTest, WithoutAnchorsTheRopeFallsToTheFloor)
{
    AActor* Floor = this->Game.World()->template SpawnActor<AActor>();
    UStaticMeshComponent* Block = NewObject<UStaticMeshComponent>(Floor);
    UStaticMesh* Mesh = NewObject<UStaticMesh>();
    // The block is 100 cm thick and its centre is placed at Z -50 below, which puts its top at Z
    // 0.
    Mesh->Bounds = FBox(FVector(-3000.0, -3000.0, -50.0), FVector(3000.0, 3000.0, 50.0));
    Block->SetStaticMesh(Mesh);
    Floor->SetRootComponent(Block);
    Block->RegisterComponent();
    Block->SetWorldLocation(FVector(0.0, 0.0, -50.0));
    // With no static points every collider simulates, the first one included.
    TypeParam* Rope = this->SpawnRope(FTransform(FVector(0.0, 0.0, 300.0)),
                                      [](TypeParam& Rope) { Rope.StaticPoints.Empty(); });
    this->Game.TickFrames(600);
    for (const UPrimitiveComponent* Collider : CollidersOf(*Rope))
    {
        // Centres must end above the floor's top at 0 and well below the starting height of 300;
        // the room up to 40 allows for colliders that lie on one another.
        EXPECT_LT(Collider->GetComponentLocation().Z, 40.0);
        EXPECT_GT(Collider->GetComponentLocation().Z, 0.0);
    }
}
} // namespace

/*
 * Checks where a chain hangs its meshes, what it joins them to, and how they are let go again.
 * SpawnHanging builds a straight chain through the shared test game, so construction and begin
 * play have already run when it returns and the tests read the finished component lists. HungLinks
 * turns the attachments back into link indices, which lets a test state a whole hanging pattern as
 * one list. Most of the tests look at a chain just after spawning, without running a frame. The
 * simulation fixture turns rigid bodies on for the one test that advances time.
 */
#include "PhysicsChain_HangingMeshes.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Math/UnrealMathUtility.h"
#include "PhysicsChainTestSupport.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"

#include <gtest/gtest.h>

namespace
{
const FName Bone(TEXT("ChainLink"));

// Chains of links 30 cm apart that hang weights (10 cm boxes).
class FHangingMeshesTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so the flag is passed through the constructor
    // and reaches the world before a chain is spawned in it.
    explicit FHangingMeshesTest(bool bRigidBodies = false) : Game(bRigidBodies) {}

    // The check sits here because ASSERT macros need a function returning void and so can't be
    // used in a constructor. A failure here also keeps the test body from running on a game that
    // isn't ready.
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // Length is in centimetres. Configure runs on the deferred actor, before its spline is laid
    // out and its spawning finishes, so what it sets is in place for construction and begin play
    // alike.
    APhysicsChain_HangingMeshes* SpawnHanging(double Length,
                                              TFunctionRef<void(APhysicsChain_HangingMeshes&)> Configure)
    {
        return Game.SpawnStraightChain<APhysicsChain_HangingMeshes>(
            Length,
            [&](APhysicsChain_HangingMeshes& Chain)
            {
                // Set before Configure runs, so that a test can still replace the mesh or clear it
                // to null.
                Chain.hangingMesh = FPhysicsChainTestGame::MakeBlockMesh(FVector(5.0, 5.0, 5.0));
                Configure(Chain);
            });
    }

    // Returns link indices in the order of hangingMeshes, not sorted. A mesh whose parent is no
    // link, such as an end mesh attached to the spline, adds no entry, so the result can be
    // shorter than hangingMeshes.
    static TArray<int32> HungLinks(const APhysicsChain_HangingMeshes& Chain)
    {
        TArray<int32> Links;
        for (const UStaticMeshComponent* Mesh : Chain.hangingMeshes)
        {
            for (int32 Index = 0; Index < Chain.allLinks.Num(); ++Index)
            {
                if (Mesh->GetAttachParent() == Chain.GetLink(Index)->GetMesh())
                {
                    Links.Add(Index);
                }
            }
        }
        return Links;
    }

    FPhysicsChainTestGame Game;
};

// The same setup with rigid bodies enabled, for tests that call Game.Run and expect things to
// move.
class FHangingMeshesSimulationTest : public FHangingMeshesTest
{
protected:
    FHangingMeshesSimulationTest() : FHangingMeshesTest(true) {}
};

TEST_F(FHangingMeshesTest, ARepeatChainHangsAMeshEveryStepFromItsOffset)
{
    // 1800 cm at 30 cm a link gives 60 links. With the default step of 25 and offset of 0 the
    // meshes hang at 0, 25 and 50, as 75 would lie past the last index, 59.
    APhysicsChain_HangingMeshes* Chain = SpawnHanging(1800.0, [](APhysicsChain_HangingMeshes&) {});
    ASSERT_EQ(Chain->allLinks.Num(), 60);
    EXPECT_EQ(HungLinks(*Chain), TArray<int32>({0, 25, 50}));
    ASSERT_EQ(Chain->hangingConstraints.Num(), 3);
    EXPECT_EQ(Chain->allPhysicsConstraints.Num(), 59 + 3) << "the hanging constraints join the chain's";
    EXPECT_TRUE(Chain->GetHangingMeshesConnected());
    for (int32 Index = 0; Index < 3; ++Index)
    {
        const int32 Link = 25 * Index;
        UStaticMeshComponent* Mesh = Chain->hangingMeshes[Index];
        EXPECT_EQ(Mesh->GetOwner(), Chain);
        EXPECT_TRUE(Mesh->IsRegistered());
        EXPECT_EQ(Mesh->GetAttachSocketName(), Bone);
        // Link 25 lies at X = 750, and the default vertical offset puts its mesh 30 cm below it.
        EXPECT_TRUE(Mesh->GetComponentLocation().Equals(FVector(30.0 * Link, 0.0, -30.0), 1e-3)) << Index;
        EXPECT_TRUE(Mesh->GetCenterOfMassOffset().Equals(FVector(0.0, 0.0, -20.0)));
        EXPECT_FLOAT_EQ(Mesh->GetMassScale(), 0.01f);
        EXPECT_EQ(Mesh->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
        EXPECT_TRUE(Mesh->IsSimulatingPhysics());
        UPhysicsConstraintComponent* Constraint = Chain->hangingConstraints[Index];
        EXPECT_EQ(Constraint->GetName(), FString::Printf(TEXT("hangingConstraint %d"), Index));
        EXPECT_EQ(Constraint->GetAttachParent(), Mesh);
        EXPECT_TRUE(Constraint->GetComponentLocation().Equals(Mesh->GetComponentLocation(), 1e-6));
        EXPECT_EQ(Constraint->GetConstrainedComponent1(), Mesh);
        // The block is a static mesh without bones, so its side of the constraint names none,
        // while the link's side must name the bone.
        EXPECT_EQ(Constraint->ConstraintInstance.ConstraintBone1, NAME_None);
        EXPECT_EQ(Constraint->GetConstrainedComponent2(), Chain->GetLink(Link)->GetMesh());
        EXPECT_EQ(Constraint->ConstraintInstance.ConstraintBone2, Bone);
        // The 59 constraints between links take indices 0 to 58, so the hanging ones follow from
        // 59 on, in the order of their meshes.
        EXPECT_EQ(Chain->allPhysicsConstraints[59 + Index], Constraint);
    }
}

// The offset is brought into the range of link indices, 0 to 59 here, and the getter then returns
// the cut value. The cases reach this both with a preview mesh and without one.
TEST_F(FHangingMeshesTest, TheStartingOffsetIsCutToTheLastLinkAndWrittenBack)
{
    struct FCase
    {
        const char* Name;
        int32 Offset;
        bool bPreview;
        int32 ExpectedOffset;
        TArray<int32> Links;
    };
    // An offset of 100 becomes 59, which leaves room for a single mesh. An offset of 1 gives 1, 26
    // and 51, since 76 is past the end. An offset of -4 becomes 0 and gives the default pattern.
    const FCase Cases[] = {
        {"past the end, at play", 100, false, 59, {59}},
        {"past the end, by the preview", 100, true, 59, {59}},
        {"one", 1, false, 1, {1, 26, 51}},
        {"negative", -4, true, 0, {0, 25, 50}},
    };
    for (const FCase& Case : Cases)
    {
        APhysicsChain_HangingMeshes* Chain =
            SpawnHanging(1800.0,
                         [&](APhysicsChain_HangingMeshes& Chain)
                         {
                             Chain.startingLinkOffset = Case.Offset;
                             Chain.tempVisualLinkMesh =
                                 Case.bPreview ? FPhysicsChainTestGame::MakePreviewMesh() : nullptr;
                         });
        EXPECT_EQ(Chain->GetStartingLinkOffset(), Case.ExpectedOffset) << Case.Name;
        EXPECT_EQ(HungLinks(*Chain), Case.Links) << Case.Name;
        // Takes the chain out of the world, so the next case doesn't share it with this one.
        Chain->Destroy();
    }
}

TEST_F(FHangingMeshesTest, EachRepeatMeshRollsByADrawInItsRangeAndTurnsByTheOffset)
{
    // Must exist before the chain is spawned, because the rolls are drawn while it is built. The
    // single value is repeated for later draws, so all three meshes expect the same roll.
    FInjectedRandom Random({16384});
    APhysicsChain_HangingMeshes* Chain = SpawnHanging(300.0,
                                                      [](APhysicsChain_HangingMeshes& Chain)
                                                      {
                                                          Chain.numOfLinksBetweenHangingObjects = 4;
                                                          Chain.minRotation = 10.0f;
                                                          Chain.maxRotation = 30.0f;
                                                          Chain.rotationalOffset = 15.0f;
                                                          Chain.verticalOffset = -40.0f;
                                                          Chain.hangingMeshScale = 2.0f;
                                                      });
    ASSERT_EQ(Chain->hangingMeshes.Num(), 3);
    // The draw is scaled from 0..32767 onto the range 10..30: 16384 / 32767 is just over a half,
    // so the roll is about 20.0003 degrees.
    const double Roll = 10.0 + 16384.0 * 20.0 / 32767.0;
    for (int32 Index = 0; Index < 3; ++Index)
    {
        const UStaticMeshComponent* Mesh = Chain->hangingMeshes[Index];
        const FRotator Rotation = Mesh->GetComponentRotation();
        EXPECT_NEAR(Rotation.Roll, Roll, 1e-3) << "the spline's roll plus the draw, not the link's";
        EXPECT_NEAR(Rotation.Yaw, 15.0, 1e-3);
        // Ten links with a step of 4 hang meshes at links 0, 4 and 8, which is X = 0, 120 and 240.
        EXPECT_TRUE(Mesh->GetComponentLocation().Equals(FVector(120.0 * Index, 0.0, -40.0), 1e-3)) << Index;
        EXPECT_TRUE(Mesh->GetComponentScale().Equals(FVector(2.0, 2.0, 2.0), 1e-6));
    }
}

TEST_F(FHangingMeshesTest, AnEndChainHangsOneMeshAtTheSplinesEndFromTheLastLink)
{
    APhysicsChain_HangingMeshes* Chain = SpawnHanging(100.0,
                                                      [](APhysicsChain_HangingMeshes& Chain)
                                                      {
                                                          Chain.hangingStyle = EHangingMeshType::onlyOnTheEnd;
                                                          Chain.attachmentType = EAttachmentTypes::NONE;
                                                          Chain.rotationalOffset = 10.0f;
                                                          Chain.tempVisualLinkMesh =
                                                              FPhysicsChainTestGame::MakePreviewMesh();
                                                      });
    // The links start at 0, 30, 60 and 90 cm. The last one begins 10 cm before the spline's end,
    // so its position can't be mistaken for the end the mesh is placed from.
    ASSERT_EQ(Chain->allLinks.Num(), 4);
    ASSERT_EQ(Chain->hangingMeshes.Num(), 1);
    UStaticMeshComponent* Mesh = Chain->hangingMeshes[0];
    EXPECT_EQ(Mesh->GetAttachParent(), Chain->spline);
    // At the spline's end (100 cm), moved by the vertical offset (-30) along the spline's X.
    EXPECT_TRUE(Mesh->GetRelativeLocation().Equals(FVector(70.0, 0.0, 0.0), 1e-3));
    const FRotator Relative = Mesh->GetRelativeRotation();
    // Unwinding brings the angles into -180..180, so the comparison doesn't depend on which full
    // turn the rotator reports. The rotational offset of 10 shows up as pitch here, not as yaw as
    // it does on a repeat chain.
    EXPECT_NEAR(FMath::UnwindDegrees(Relative.Pitch), 10.0, 1e-3);
    EXPECT_NEAR(FMath::UnwindDegrees(Relative.Yaw), 90.0, 1e-3);
    EXPECT_NEAR(FMath::UnwindDegrees(Relative.Roll), 90.0, 1e-3);
    EXPECT_FLOAT_EQ(Mesh->GetMassScale(), 1.0f) << "an end mesh keeps its mass";
    ASSERT_EQ(Chain->hangingConstraints.Num(), 1);
    // The mesh is attached to the spline but constrained to the last link, so the constraint is
    // what ties it to the chain's motion.
    EXPECT_EQ(Chain->hangingConstraints[0]->GetConstrainedComponent2(), Chain->GetLink(3)->GetMesh());
    // The first link is held even though the chain pins nothing.
    USkeletalMeshComponent* First = Chain->GetLink(0)->GetMesh();
    EXPECT_FALSE(First->IsSimulatingPhysics());
    EXPECT_FALSE(First->IsGravityEnabled());
    EXPECT_EQ(First->GetCollisionResponseToChannel(ECC_PhysicsBody), ECR_Block) << "held links still block";
    EXPECT_TRUE(Chain->GetLink(3)->GetMesh()->IsSimulatingPhysics());
    EXPECT_TRUE(Mesh->IsSimulatingPhysics());

    // The preview showed the same place before play took it away.
    APhysicsChain_HangingMeshes* Preview =
        SpawnHanging(100.0,
                     [](APhysicsChain_HangingMeshes& Chain)
                     {
                         Chain.hangingStyle = EHangingMeshType::onlyOnTheEnd;
                         Chain.rotationalOffset = 10.0f;
                         // With physics off the preview is still there after begin play, so its
                         // instance can be compared with the mesh placed above.
                         Chain.bEnablePhysics = false;
                         Chain.tempVisualLinkMesh = FPhysicsChainTestGame::MakePreviewMesh();
                     });
    ASSERT_EQ(Preview->tempVisualHangingMeshes->GetInstanceCount(), 1);
    FTransform Instance;
    // The false asks for the transform relative to the component, to match the relative location
    // checked on the simulated chain.
    ASSERT_TRUE(Preview->tempVisualHangingMeshes->GetInstanceTransform(0, Instance, false));
    EXPECT_TRUE(Instance.GetLocation().Equals(FVector(70.0, 0.0, 0.0), 1e-3));
    // The first chain had a preview mesh too, but it has physics on, so no instance is left.
    EXPECT_EQ(Chain->tempVisualHangingMeshes->GetInstanceCount(), 0);
}

// A step of 0 would never advance along the chain. It is treated as 1 and logged, and the property
// isn't written back, unlike the starting offset.
TEST_F(FHangingMeshesTest, AStepBelowOneHangsAMeshFromEveryLink)
{
    APhysicsChain_HangingMeshes* Chain = SpawnHanging(100.0, [](APhysicsChain_HangingMeshes& Chain)
                                                      { Chain.numOfLinksBetweenHangingObjects = 0; });
    EXPECT_EQ(HungLinks(*Chain), TArray<int32>({0, 1, 2, 3}));
    EXPECT_TRUE(Game.Fixture().Log().Contains("numOfLinksBetweenHangingObjects 0 is below 1"));
    EXPECT_EQ(Chain->GetNumOfLinksBetweenHangingObjects(), 0) << "the setting itself stays";
}

TEST_F(FHangingMeshesTest, WithoutAHangingMeshNothingHangs)
{
    APhysicsChain_HangingMeshes* Chain =
        SpawnHanging(300.0, [](APhysicsChain_HangingMeshes& Chain) { Chain.hangingMesh = nullptr; });
    EXPECT_EQ(Chain->allLinks.Num(), 10);
    EXPECT_TRUE(Chain->hangingMeshes.IsEmpty());
    EXPECT_TRUE(Chain->hangingConstraints.IsEmpty());
    EXPECT_FALSE(Chain->GetHangingMeshesConnected());
    // Detaching with nothing hung must be harmless, and the log check below covers this call as
    // well.
    Chain->DetachHangingMeshes();
    EXPECT_FALSE(Game.Fixture().Log().Contains("Warning"));
}

TEST_F(FHangingMeshesTest, InitTakesAwayTheLastGenerationsMeshes)
{
    APhysicsChain_HangingMeshes* Chain = SpawnHanging(300.0, [](APhysicsChain_HangingMeshes& Chain)
                                                      { Chain.numOfLinksBetweenHangingObjects = 4; });
    // A copy of the list, because Init empties the chain's own while the old pointers are still
    // needed for the validity checks.
    const TArray<UStaticMeshComponent*> Earlier = Chain->hangingMeshes;
    ASSERT_EQ(Earlier.Num(), 3);
    Chain->Init();
    EXPECT_TRUE(Chain->hangingMeshes.IsEmpty());
    EXPECT_TRUE(Chain->hangingConstraints.IsEmpty());
    EXPECT_FALSE(Chain->GetHangingMeshesConnected());
    // Init only clears, so the meshes come back with this call. The constraint names start at 0
    // again, which shows that the earlier generation doesn't push the numbering on.
    Chain->GenerateLinks();
    ASSERT_EQ(Chain->hangingMeshes.Num(), 3);
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_FALSE(IsValid(Earlier[Index]));
        EXPECT_EQ(Chain->hangingConstraints[Index]->GetName(),
                  FString::Printf(TEXT("hangingConstraint %d"), Index));
    }
}

TEST_F(FHangingMeshesSimulationTest, DetachedMeshesFallOnceAndTheChainHangsOn)
{
    APhysicsChain_HangingMeshes* Chain = SpawnHanging(300.0, [](APhysicsChain_HangingMeshes& Chain)
                                                      { Chain.numOfLinksBetweenHangingObjects = 4; });
    ASSERT_EQ(Chain->hangingMeshes.Num(), 3);
    UStaticMeshComponent* Weight = Chain->hangingMeshes[0];
    // Link 0 is held in place, so its location serves as a fixed point for both halves of the
    // test.
    const FVector Pin = Chain->GetLink(0)->GetActorLocation();
    Game.Run(2.0);
    // The vertical offset of 30 cm is the distance to keep. The 3 cm allow for give in the
    // constraint while it bears the weight.
    EXPECT_NEAR(FVector::Dist(Weight->GetComponentLocation(), Pin), 30.0, 3.0)
        << "the weight hangs at its link";

    Chain->DetachHangingMeshes();
    EXPECT_FALSE(Chain->GetHangingMeshesConnected());
    EXPECT_EQ(Weight->GetAttachParent(), nullptr);
    EXPECT_EQ(Chain->hangingMeshes.Num(), 3) << "the lists keep their entries";
    // The entries stay in the list but their components are destroyed, so code that walks
    // hangingConstraints after a detach has to test them with IsValid.
    for (const UPhysicsConstraintComponent* Constraint : Chain->hangingConstraints)
    {
        EXPECT_FALSE(IsValid(Constraint));
    }
    // Taken after the first detach, so the comparison shows only what the second call changes.
    const TArray<UPhysicsConstraintComponent*> Links = Chain->allPhysicsConstraints;
    Chain->DetachHangingMeshes();
    EXPECT_EQ(Chain->allPhysicsConstraints, Links) << "a second call does nothing";

    Game.Run(2.0);
    // Two seconds of free fall at Unreal's usual 980 cm/s² would cover about 1960 cm, so 500
    // clearly tells a falling weight from one still hanging.
    EXPECT_LT(Weight->GetComponentLocation().Z, Pin.Z - 500.0);
    EXPECT_TRUE(Chain->GetLink(0)->GetActorLocation().Equals(Pin, 1e-6));
    // The links lie 30 cm apart. Staying under 32 shows that the link constraints outlived the
    // detach.
    EXPECT_LT(FVector::Dist(Chain->GetLink(0)->GetActorLocation(), Chain->GetLink(1)->GetActorLocation()),
              32.0);
}
} // namespace

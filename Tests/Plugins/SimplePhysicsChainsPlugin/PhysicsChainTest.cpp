/*
 * Spawns chains along short straight splines and checks how they are laid out, pinned, joined and
 * queried, without simulating any rigid bodies. Properties are mostly set in the callback passed
 * to the spawn helper, because construction and begin play build the chain from them; the tests
 * then read the link and constraint arrays. With physics off the layout exists as preview
 * instances, with physics on as spawned link actors joined by constraints. Tests that involve
 * chance install a scripted random source before spawning, so that the draws are known.
 */
#include "Components/InstancedStaticMeshComponent.h"
#include "Math/UnrealMathUtility.h"
#include "PhysicsChainTestSupport.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "PhysicsEngine/PhysicsScene.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// A chain in a world without rigid bodies: the layout, the constraints' settings and the queries.
class FPhysicsChainTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // GetLink answers null for an index that is not there, so callers check the number of links
    // before using this.
    static FVector LinkLocation(const APhysicsChain& Chain, int32 Index)
    {
        return Chain.GetLink(Index)->GetActorLocation();
    }

    // Unwinding brings the roll into -180 to 180, so 359 degrees comes back as -1.
    static double RollOf(const FQuat& Rotation) { return FMath::UnwindDegrees(Rotation.Rotator().Roll); }

    FPhysicsChainTestGame Game{false};
};

// A link sits at the start and at each full spacing that fits: 100 / 30 gives 3 whole steps, hence
// 4 links at 0, 30, 60 and 90, with 10 cm of spline left over. The same count gives 1 link for a
// length of 20 and 5 for 130.
TEST_F(FPhysicsChainTest, LinksLieOneSpacingApartFromTheStartAndThePreviewShowsThem)
{
    APhysicsChain* Chain = Game.SpawnStraightChain(100.0,
                                                   [](APhysicsChain& Chain)
                                                   {
                                                       Chain.tempVisualLinkMesh =
                                                           FPhysicsChainTestGame::MakePreviewMesh();
                                                       Chain.bEnablePhysics = false;
                                                   });
    ASSERT_NE(Chain, nullptr);
    EXPECT_FLOAT_EQ(Chain->GetLengthOfSpline(), 100.0f);
    EXPECT_FLOAT_EQ(Chain->linkLength, 30.0f);
    ASSERT_EQ(Chain->tempVisualLinks->GetInstanceCount(), 4);
    EXPECT_EQ(Chain->GetTotalNumberOfLinks(), 4);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        FTransform Instance;
        // The last argument asks for world space, so the locations can be compared directly with
        // those of spawned links.
        ASSERT_TRUE(Chain->tempVisualLinks->GetInstanceTransform(Index, Instance, true));
        EXPECT_TRUE(Instance.GetLocation().Equals(FVector(30.0 * Index, 0.0, 0.0), 1e-3)) << Index;
        EXPECT_TRUE(Instance.GetScale3D().Equals(FVector(0.1f, 0.1f, 0.1f), 1e-9));
    }
    // With physics off the preview is all there is at play.
    EXPECT_TRUE(Chain->allLinks.IsEmpty());
    EXPECT_EQ(Chain->GetLink(0), nullptr);

    // The same chain with physics left on. It has a preview mesh too, so the instance count of 0
    // shows that the preview gives way to the spawned links at play and is not merely missing its
    // mesh. Four links need three constraints, one for each neighbouring pair.
    APhysicsChain* Simulated =
        Game.SpawnStraightChain(100.0, [](APhysicsChain& Chain)
                                { Chain.tempVisualLinkMesh = FPhysicsChainTestGame::MakePreviewMesh(); });
    ASSERT_EQ(Simulated->allLinks.Num(), 4);
    EXPECT_EQ(Simulated->tempVisualLinks->GetInstanceCount(), 0);
    EXPECT_EQ(Simulated->GetTotalNumberOfLinks(), 4);
    EXPECT_EQ(Simulated->allPhysicsConstraints.Num(), 3);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        EXPECT_TRUE(LinkLocation(*Simulated, Index).Equals(FVector(30.0 * Index, 0.0, 0.0), 1e-3)) << Index;
        EXPECT_EQ(Simulated->GetLink(Index)->GetMesh()->GetSkeletalMeshAsset(), Simulated->linkMesh);
        EXPECT_TRUE(
            Simulated->GetLink(Index)->GetMesh()->GetComponentScale().Equals(Simulated->linkScale, 1e-9));
    }
}

// The offset is held between -0.75 times the size of the previous spacing and 1000, then added to
// the mesh's 30 cm. With a previous spacing of 30 the lower bound is -22.5, so an offset of -40
// becomes -22.5 and the spacing 7.5. With no previous spacing the bound is 0, which turns any
// negative offset into 0.
TEST_F(FPhysicsChainTest, TheSpacingClampsItsOffsetAndWritesItBack)
{
    struct FCase
    {
        const TCHAR* Name;
        float PreviousLength;
        float Offset;
        float ExpectedOffset;
        float ExpectedLength;
    };
    const FCase Cases[] = {
        {TEXT("first computation: a negative offset becomes 0"), 0.0f, -10.0f, 0.0f, 30.0f},
        {TEXT("below -0.75 x the previous spacing"), 30.0f, -40.0f, -22.5f, 7.5f},
        {TEXT("a negative previous spacing counts by its size"), -30.0f, -40.0f, -22.5f, 7.5f},
        {TEXT("within the range it stays"), 30.0f, -20.0f, -20.0f, 10.0f},
        {TEXT("above 1000"), 30.0f, 1500.0f, 1000.0f, 1030.0f},
    };
    APhysicsChain* Chain =
        Game.SpawnStraightChain(100.0, [](APhysicsChain& Chain) { Chain.bEnablePhysics = false; });
    for (const FCase& Case : Cases)
    {
        // The previous spacing is an input to the clamp and the call below replaces it, so each
        // case has to set it afresh.
        Chain->linkLength = Case.PreviousLength;
        Chain->additionalLinkOffset = Case.Offset;
        // The clamped offset is stored in the chain as a side effect of this call, so the getter
        // has to be read after it.
        EXPECT_FLOAT_EQ(Chain->GetLengthOfLink(nullptr), Case.ExpectedLength) << Case.Name;
        EXPECT_FLOAT_EQ(Chain->GetAdditionalLinkOffset(), Case.ExpectedOffset) << Case.Name;
        // For the case that starts at -30 this holds only if the call stored the new spacing.
        EXPECT_GE(Chain->linkLength, 0.0f) << Case.Name;
    }
    // Without a link mesh nothing is computed and nothing changes.
    Chain->linkMesh = nullptr;
    Chain->additionalLinkOffset = -500.0f;
    // A result of 0 stands for no spacing, and the offset set just above comes through untouched.
    EXPECT_EQ(Chain->GetLengthOfLink(nullptr), 0.0f);
    EXPECT_EQ(Chain->GetAdditionalLinkOffset(), -500.0f);
}

// IDENTICAL gives each link the additional roll, CHAINLIKE adds 90 degrees on even indices, and
// ADDITIVE adds the added roll once per index, so link 3 gets 15 + 3 * 20 = 75. RANDOM takes its
// roll from the draw alone and leaves the additional 15 out, which is why a draw of 0 expects 0.
TEST_F(FPhysicsChainTest, EachRotationTypeRollsTheLinksByItsRule)
{
    struct FCase
    {
        ERotationTypes Type;
        double Expected[4];
    };
    // Additional 15, added 20; RANDOM draws 0, 32767 and 16384 of 0..32767 over 0..359 degrees.
    const FCase Cases[] = {
        {ERotationTypes::IDENTICAL, {15.0, 15.0, 15.0, 15.0}},
        {ERotationTypes::CHAINLIKE, {105.0, 15.0, 105.0, 15.0}},
        {ERotationTypes::ADDITIVE, {15.0, 35.0, 55.0, 75.0}},
        {ERotationTypes::RANDOM, {0.0, -1.0, 359.0 * 16384.0 / 32767.0, 359.0 * 16384.0 / 32767.0}},
    };
    for (const FCase& Case : Cases)
    {
        // Preview instances and spawned links must agree, so both are held to the same expected
        // rolls.
        for (const bool bPhysics : {false, true})
        {
            // Made anew for each chain so that its draws begin at the first value again. The
            // second value has bits set above the lowest 15; it must count as 32767, that is 359
            // degrees, or -1 once unwound. There are three values for four links, and the last
            // link expects the third value again.
            FInjectedRandom Random({0, 0x7FFF | 0x18000, 16384});
            // Spawned links are laid out at begin play; without a preview mesh the construction step
            // draws nothing before them.
            APhysicsChain* Chain =
                Game.SpawnStraightChain(100.0,
                                        [&](APhysicsChain& Chain)
                                        {
                                            Chain.tempVisualLinkMesh =
                                                bPhysics ? nullptr : FPhysicsChainTestGame::MakePreviewMesh();
                                            Chain.rotationType = Case.Type;
                                            Chain.additionalLinkRotation = 15.0f;
                                            Chain.addedLinkRotation = 20.0f;
                                            Chain.bEnablePhysics = bPhysics;
                                            // Choosing random snapping points would also draw
                                            // numbers. A chain that may not snap makes no such
                                            // draws, so the scripted values all go to the rolls.
                                            Chain.bAllowChainToSnap = false;
                                        });
            for (int32 Index = 0; Index < 4; ++Index)
            {
                FTransform Instance;
                if (bPhysics)
                {
                    Instance = Chain->GetLink(Index)->GetActorTransform();
                }
                else
                {
                    ASSERT_TRUE(Chain->tempVisualLinks->GetInstanceTransform(Index, Instance, true));
                }
                // The difference is unwound as well, so that two equal angles written a full turn
                // apart compare as 0. The random roll of about 179.5 lies close to the point where
                // the sign flips.
                EXPECT_NEAR(FMath::UnwindDegrees(RollOf(Instance.GetRotation()) - Case.Expected[Index]), 0.0,
                            1e-3)
                    << "type " << int32(Case.Type) << " link " << Index
                    << (bPhysics ? " spawned" : " preview");
            }
            // Removes the chain so that the next case does not share the world with it.
            Chain->Destroy();
        }
    }
}

// A 20 cm spline is shorter than one 30 cm spacing, which leaves a single link that is both the
// first and the last. Attaching either end therefore pins it, and NONE alone leaves it free.
TEST_F(FPhysicsChainTest, AChainOfOneLinkHasNoConstraintAndPinsItByTheEndsRule)
{
    struct FCase
    {
        EAttachmentTypes Attachment;
        bool bPinned;
    };
    const FCase Cases[] = {{EAttachmentTypes::BOTH, true},
                           {EAttachmentTypes::START, true},
                           {EAttachmentTypes::END, true},
                           {EAttachmentTypes::NONE, false}};
    for (const FCase& Case : Cases)
    {
        APhysicsChain* Chain = Game.SpawnStraightChain(20.0, [&](APhysicsChain& Chain)
                                                       { Chain.attachmentType = Case.Attachment; });
        ASSERT_EQ(Chain->allLinks.Num(), 1);
        // Having no constraints at all must not be taken for a snapped chain.
        EXPECT_TRUE(Chain->allPhysicsConstraints.IsEmpty());
        EXPECT_FALSE(Chain->GetChainSnapped());
        USkeletalMeshComponent* Mesh = Chain->GetLink(0)->GetMesh();
        // Pinned means that the body does not simulate. It also ignores other physics bodies,
        // while a free link blocks them.
        EXPECT_EQ(Mesh->IsSimulatingPhysics(), !Case.bPinned) << int32(Case.Attachment);
        EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_PhysicsBody),
                  Case.bPinned ? ECR_Ignore : ECR_Block);
        // A bare link actor ignores pawns, as the last test shows, so the chain has to change this
        // response when it lays out its links.
        EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block);
        EXPECT_EQ(Mesh->GetCollisionObjectType(), ECC_PhysicsBody);
        EXPECT_EQ(Mesh->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
        Chain->Destroy();
    }
}

// Four links keep the ends apart from the middle: links 1 and 2 must simulate under each
// attachment type, and only links 0 and 3 vary.
TEST_F(FPhysicsChainTest, OnlyTheEndsTheAttachmentNamesArePinned)
{
    struct FCase
    {
        EAttachmentTypes Attachment;
        bool bFirstPinned;
        bool bLastPinned;
    };
    const FCase Cases[] = {{EAttachmentTypes::BOTH, true, true},
                           {EAttachmentTypes::START, true, false},
                           {EAttachmentTypes::END, false, true},
                           {EAttachmentTypes::NONE, false, false}};
    for (const FCase& Case : Cases)
    {
        APhysicsChain* Chain = Game.SpawnStraightChain(100.0, [&](APhysicsChain& Chain)
                                                       { Chain.attachmentType = Case.Attachment; });
        ASSERT_EQ(Chain->allLinks.Num(), 4);
        EXPECT_EQ(Chain->GetLink(0)->GetMesh()->IsSimulatingPhysics(), !Case.bFirstPinned);
        EXPECT_TRUE(Chain->GetLink(1)->GetMesh()->IsSimulatingPhysics());
        EXPECT_TRUE(Chain->GetLink(2)->GetMesh()->IsSimulatingPhysics());
        EXPECT_EQ(Chain->GetLink(3)->GetMesh()->IsSimulatingPhysics(), !Case.bLastPinned);
        Chain->Destroy();
    }
}

TEST_F(FPhysicsChainTest, MissingMeshesOrNoSpacingLayOutNothingSilently)
{
    APhysicsChain* NoLinkMesh = Game.SpawnStraightChain(100.0,
                                                        [](APhysicsChain& Chain)
                                                        {
                                                            // The preview mesh is present, so its count of 0
                                                            // comes from the missing link mesh: the spacing is
                                                            // derived from that mesh, and without it the preview
                                                            // cannot be laid out either.
                                                            Chain.linkMesh = nullptr;
                                                            Chain.tempVisualLinkMesh =
                                                                FPhysicsChainTestGame::MakePreviewMesh();
                                                        });
    EXPECT_TRUE(NoLinkMesh->allLinks.IsEmpty());
    EXPECT_TRUE(NoLinkMesh->allPhysicsConstraints.IsEmpty());
    EXPECT_EQ(NoLinkMesh->tempVisualLinks->GetInstanceCount(), 0);

    APhysicsChain* NoPreviewMesh =
        Game.SpawnStraightChain(100.0, [](APhysicsChain& Chain) { Chain.bEnablePhysics = false; });
    EXPECT_EQ(NoPreviewMesh->tempVisualLinks->GetInstanceCount(), 0);
    // With physics off the total follows the preview instances, so no preview mesh means 0 even
    // though the spline has room for four links.
    EXPECT_EQ(NoPreviewMesh->GetTotalNumberOfLinks(), 0);

    APhysicsChain* NoSpacing =
        Game.SpawnStraightChain(100.0,
                                [](APhysicsChain& Chain)
                                {
                                    // A link mesh of length 0 leaves no spacing to divide the
                                    // spline by; the chain must stay empty instead of deriving a
                                    // link count from it.
                                    Chain.linkMesh = FPhysicsChainTestGame::MakeLinkMesh(0.0);
                                    Chain.tempVisualLinkMesh = FPhysicsChainTestGame::MakePreviewMesh();
                                });
    EXPECT_TRUE(NoSpacing->allLinks.IsEmpty());
    EXPECT_EQ(NoSpacing->GetTotalNumberOfLinks(), 0);
    // Searched after all three spawns. These setups count as valid input, so any text with either
    // word in the log fails the test.
    EXPECT_FALSE(Game.Fixture().Log().Contains("Warning"));
    EXPECT_FALSE(Game.Fixture().Log().Contains("Error"));
}

// Constraint i joins link i to link i + 1, so constraint 2 ties links 2 and 3. It belongs to the
// chain actor but is attached to the mesh of the first link of its pair and sits at that link's
// location. Names, parents and constrained components all follow the same index.
TEST_F(FPhysicsChainTest, ConstraintsAreNamedInOrderAndHeldOnTheirLinks)
{
    APhysicsChain* Chain = Game.SpawnStraightChain(100.0, [](APhysicsChain&) {});
    ASSERT_EQ(Chain->allPhysicsConstraints.Num(), 3);
    for (int32 Index = 0; Index < 3; ++Index)
    {
        UPhysicsConstraintComponent* Constraint = Chain->GetConstraint(Index);
        ASSERT_NE(Constraint, nullptr);
        EXPECT_EQ(Constraint->GetName(), FString::Printf(TEXT("constraint %d"), Index));
        EXPECT_EQ(Constraint->GetOwner(), Chain);
        EXPECT_TRUE(Constraint->IsRegistered());
        EXPECT_EQ(Constraint->GetAttachParent(), Chain->GetLink(Index)->GetMesh());
        EXPECT_TRUE(Constraint->GetComponentLocation().Equals(LinkLocation(*Chain, Index), 1e-6));
        EXPECT_EQ(Constraint->GetConstrainedComponent1(), Chain->GetLink(Index)->GetMesh());
        EXPECT_EQ(Constraint->GetConstrainedComponent2(), Chain->GetLink(Index + 1)->GetMesh());
        EXPECT_EQ(Constraint->ConstraintInstance.ConstraintBone1, FName(TEXT("ChainLink")));
        EXPECT_EQ(Constraint->ConstraintInstance.ConstraintBone2, FName(TEXT("ChainLink")));
    }
}

TEST_F(FPhysicsChainTest, TheConstraintsCarryTheChainsProfile)
{
    APhysicsChain* Chain = Game.SpawnStraightChain(100.0,
                                                   [](APhysicsChain& Chain)
                                                   {
                                                       // X and Y get limits that differ from Z's so that
                                                       // the size in use can be told apart. The constraint
                                                       // has one linear limit size, and the table expects
                                                       // Z's 1: the 3 and the 2 leave X and Y limited but
                                                       // do not set the size.
                                                       Chain.linearXLimit = 3.0f;
                                                       Chain.linearYLimit = 2.0f;
                                                   });
    const FConstraintInstance& Profile = Chain->GetConstraint(0)->ConstraintInstance;
    // Comes from a static function, so no chain is needed. Against the chain's profile it locks
    // the linear axes, drives X alone, allows 40 degrees on both swings and scales its linear
    // limits.
    const FConstraintInstance Fixed = APhysicsChain::MakeFixedLinkProfile();
    // Holds the actual and the expected value for both profiles. Flags and enums are converted to
    // double so that one table and one comparison serve every kind of setting, and the name tells
    // which row failed.
    struct FRow
    {
        const TCHAR* Name;
        double Chain;
        double ExpectedChain;
        double Fixed;
        double ExpectedFixed;
    };
    const FRow Rows[] = {
        {TEXT("linear X motion"), double(Profile.LinearXMotion), double(ELinearConstraintMotion::LCM_Limited),
         double(Fixed.LinearXMotion), double(ELinearConstraintMotion::LCM_Locked)},
        {TEXT("linear Y motion"), double(Profile.LinearYMotion), double(ELinearConstraintMotion::LCM_Limited),
         double(Fixed.LinearYMotion), double(ELinearConstraintMotion::LCM_Locked)},
        {TEXT("linear Z motion"), double(Profile.LinearZMotion), double(ELinearConstraintMotion::LCM_Limited),
         double(Fixed.LinearZMotion), double(ELinearConstraintMotion::LCM_Locked)},
        {TEXT("linear limit (Z's)"), Profile.LinearLimitSize, 1.0, Fixed.LinearLimitSize, 1.0},
        {TEXT("drive stiffness"), Profile.LinearDriveStiffness, 1000000.0, Fixed.LinearDriveStiffness,
         1000000.0},
        {TEXT("drive damping"), Profile.LinearDriveDamping, 1000000.0, Fixed.LinearDriveDamping, 1000000.0},
        {TEXT("drive force limit"), Profile.LinearDriveMaxForce, 1000000.0, Fixed.LinearDriveMaxForce,
         1000000.0},
        {TEXT("drive X"), double(Profile.bLinearPositionDriveX), 1.0, double(Fixed.bLinearPositionDriveX),
         1.0},
        {TEXT("drive Y"), double(Profile.bLinearPositionDriveY), 1.0, double(Fixed.bLinearPositionDriveY),
         0.0},
        {TEXT("drive Z"), double(Profile.bLinearPositionDriveZ), 1.0, double(Fixed.bLinearPositionDriveZ),
         0.0},
        {TEXT("swing 1 motion"), double(Profile.Swing1Motion), double(EAngularConstraintMotion::ACM_Limited),
         double(Fixed.Swing1Motion), double(EAngularConstraintMotion::ACM_Limited)},
        {TEXT("swing 1 limit"), Profile.Swing1LimitDegrees, 45.0, Fixed.Swing1LimitDegrees, 40.0},
        {TEXT("swing 2 motion"), double(Profile.Swing2Motion), double(EAngularConstraintMotion::ACM_Limited),
         double(Fixed.Swing2Motion), double(EAngularConstraintMotion::ACM_Limited)},
        {TEXT("swing 2 limit"), Profile.Swing2LimitDegrees, 0.0, Fixed.Swing2LimitDegrees, 40.0},
        {TEXT("twist motion"), double(Profile.TwistMotion), double(EAngularConstraintMotion::ACM_Locked),
         double(Fixed.TwistMotion), double(EAngularConstraintMotion::ACM_Locked)},
        {TEXT("drive mode"), double(Profile.AngularDriveMode), double(EAngularDriveMode::TwistAndSwing),
         double(Fixed.AngularDriveMode), double(EAngularDriveMode::TwistAndSwing)},
        {TEXT("collision disabled"), double(Profile.bDisableCollision), 1.0, double(Fixed.bDisableCollision),
         1.0},
        {TEXT("projection"), double(Profile.bEnableProjection), 1.0, double(Fixed.bEnableProjection), 1.0},
        {TEXT("scale linear limits"), double(Profile.bScaleLinearLimits), 0.0,
         double(Fixed.bScaleLinearLimits), 1.0},
    };
    for (const FRow& Row : Rows)
    {
        EXPECT_DOUBLE_EQ(Row.Chain, Row.ExpectedChain) << Row.Name;
        EXPECT_DOUBLE_EQ(Row.Fixed, Row.ExpectedFixed) << Row.Name;
    }

    // Constraint collision on and projection off reach the constraints too.
    APhysicsChain* Colliding = Game.SpawnStraightChain(100.0,
                                                       [](APhysicsChain& Chain)
                                                       {
                                                           Chain.bEnableConstraintCollision = true;
                                                           Chain.bEnableConstraintProjection = false;
                                                           Chain.bScaleLinearLimits = true;
                                                       });
    const FConstraintInstance& Other = Colliding->GetConstraint(0)->ConstraintInstance;
    // The two flags have opposite senses: collision enabled on the chain must arrive as
    // bDisableCollision being false.
    EXPECT_FALSE(Other.bDisableCollision);
    EXPECT_TRUE(Other.bEnableProjection);
    EXPECT_TRUE(Other.bScaleLinearLimits);
}

// Without random points the middle constraint is chosen, 4 / 2 = 2. With them, each draw from
// 0..32767 is mapped to an index: 0 gives the first constraint, 32767 the last, index 3, and both
// 16384 and 20000 give 2.
TEST_F(FPhysicsChainTest, TheMiddleOrTheDrawnConstraintsBecomeBreakable)
{
    struct FCase
    {
        const TCHAR* Name;
        bool bAllowSnap;
        bool bRandom;
        int32 Points;
        TArray<int32> Draws;
        TArray<bool> Breakable;
        // A repeated choice is not drawn again: two draws that land on the same constraint still
        // count as two and leave just one breakable.
        int32 ExpectedDraws;
    };
    // Five links: four constraints, the middle one index 2.
    const FCase Cases[] = {
        {TEXT("middle"), true, false, 1, {0}, {false, false, true, false}, 0},
        {TEXT("not allowed to snap"), false, true, 1, {0}, {false, false, false, false}, 0},
        {TEXT("no random points"), true, true, 0, {0}, {false, false, false, false}, 0},
        {TEXT("drawn ends"), true, true, 2, {0, 32767}, {true, false, false, true}, 2},
        {TEXT("the same one twice"), true, true, 2, {16384, 20000}, {false, false, true, false}, 2},
    };
    for (const FCase& Case : Cases)
    {
        FInjectedRandom Random(Case.Draws);
        // 130 / 30 gives 4 whole steps, hence the five links and four constraints that the table
        // is written for.
        APhysicsChain* Chain = Game.SpawnStraightChain(130.0,
                                                       [&](APhysicsChain& Chain)
                                                       {
                                                           Chain.bAllowChainToSnap = Case.bAllowSnap;
                                                           Chain.bRandomSnappingPoint = Case.bRandom;
                                                           Chain.numOfRandomSnappingPoints = Case.Points;
                                                           Chain.linkBreakingThreshold = 1234.0f;
                                                       });
        ASSERT_EQ(Chain->allPhysicsConstraints.Num(), 4) << Case.Name;
        // Choosing the middle, or not being allowed to snap, must not consume random numbers.
        EXPECT_EQ(Random.Calls, Case.ExpectedDraws) << Case.Name;
        for (int32 Index = 0; Index < 4; ++Index)
        {
            const FConstraintInstance& Instance = Chain->GetConstraint(Index)->ConstraintInstance;
            EXPECT_EQ(Instance.bLinearBreakable, Case.Breakable[Index]) << Case.Name << " " << Index;
            EXPECT_EQ(Instance.bAngularBreakable, Case.Breakable[Index]) << Case.Name << " " << Index;
            // The single breaking threshold of the chain is written to both the linear and the
            // angular one. It is compared only where a constraint can break.
            if (Case.Breakable[Index])
            {
                EXPECT_EQ(Instance.LinearBreakThreshold, 1234.0f);
                EXPECT_EQ(Instance.AngularBreakThreshold, 1234.0f);
            }
        }
        Chain->Destroy();
    }
}

// Indices are used by their absolute value, and an index outside the array answers null, or false
// when breaking. The order of the steps matters, since breaking a constraint, destroying a link
// and switching physics off each change what later queries return.
TEST_F(FPhysicsChainTest, QueriesTakeTheIndexBySizeAndRefuseWhatIsNotThere)
{
    APhysicsChain* Chain = Game.SpawnStraightChain(100.0, [](APhysicsChain&) {});
    ASSERT_EQ(Chain->allLinks.Num(), 4);
    EXPECT_EQ(Chain->GetLink(-2), Chain->GetLink(2));
    EXPECT_NE(Chain->GetLink(2), nullptr);
    // The smallest int32 has no positive counterpart, so its absolute value does not fit the type.
    // It must be refused and not reach the array as a negative index.
    EXPECT_EQ(Chain->GetLink(std::numeric_limits<int32>::min()), nullptr);
    EXPECT_EQ(Chain->GetLink(4), nullptr);
    EXPECT_EQ(Chain->GetConstraint(-1), Chain->GetConstraint(1));
    EXPECT_EQ(Chain->GetConstraint(std::numeric_limits<int32>::min()), nullptr);
    EXPECT_EQ(Chain->GetConstraint(3), nullptr);

    // A break that finds no constraint must not mark the chain as snapped.
    EXPECT_FALSE(Chain->BreakConstraint(3));
    EXPECT_FALSE(Chain->GetChainSnapped());
    // Index -1 stands for 1 here too, which the IsBroken check on constraint 1 confirms. A
    // constraint breaks once, so a second attempt on it reports false.
    EXPECT_TRUE(Chain->BreakConstraint(-1));
    EXPECT_TRUE(Chain->GetChainSnapped());
    EXPECT_TRUE(Chain->GetConstraint(1)->IsBroken());
    EXPECT_FALSE(Chain->BreakConstraint(1));

    // A destroyed link is none.
    Chain->GetLink(3)->Destroy();
    // Index 3 was in range at the start of the test, so the query has to look at whether the actor
    // is still valid and not just at the bounds.
    EXPECT_EQ(Chain->GetLink(3), nullptr);

    // With physics off every query answers none.
    Chain->bEnablePhysics = false;
    // The links themselves still exist at this point; the queries test the flag first. This step
    // stays last because the checks above need physics on.
    EXPECT_EQ(Chain->GetLink(0), nullptr);
    EXPECT_EQ(Chain->GetConstraint(0), nullptr);
    EXPECT_FALSE(Chain->BreakConstraint(0));
}

TEST_F(FPhysicsChainTest, GravityAndShadowSwitchesActOnTheLinksOnlyWithPhysicsOn)
{
    APhysicsChain* Chain =
        Game.SpawnStraightChain(100.0, [](APhysicsChain& Chain)
                                { Chain.tempVisualLinkMesh = FPhysicsChainTestGame::MakePreviewMesh(); });
    Chain->SetGravityEnabled(false);
    Chain->SetShadowsEnabled(false);
    for (AChainLink* Link : Chain->allLinks)
    {
        EXPECT_FALSE(Link->GetMesh()->IsGravityEnabled());
        EXPECT_FALSE(Link->GetMesh()->CastShadow);
    }
    // With physics on the links alone are switched, so the preview keeps its shadow. The getters
    // also still answer true: the setters act on components and leave the values the getters
    // report as they were.
    EXPECT_TRUE(Chain->tempVisualLinks->CastShadow);
    EXPECT_TRUE(Chain->GetShadowsEnabled());
    EXPECT_TRUE(Chain->GetGravityEnabled());

    // Changing the flag on a live chain leaves its links in place, which lets the test see that
    // they are now passed over: gravity stays off from the earlier call although true is
    // requested, and the shadow switch goes to the preview instead.
    Chain->bEnablePhysics = false;
    Chain->SetGravityEnabled(true);
    Chain->SetShadowsEnabled(false);
    for (AChainLink* Link : Chain->allLinks)
    {
        EXPECT_FALSE(Link->GetMesh()->IsGravityEnabled());
    }
    EXPECT_FALSE(Chain->tempVisualLinks->CastShadow);

    Chain->SetCanChainSnap(false);
    EXPECT_FALSE(Chain->GetCanChainSnap());
}

TEST_F(FPhysicsChainTest, InitOnALiveChainRemovesTheEarlierConstraints)
{
    APhysicsChain* Chain = Game.SpawnStraightChain(100.0, [](APhysicsChain&) {});
    // These are copies of the arrays. Init empties the chain's own ones, so the earlier objects
    // could not be examined afterwards without them.
    const TArray<UPhysicsConstraintComponent*> Earlier = Chain->allPhysicsConstraints;
    const TArray<AChainLink*> EarlierLinks = Chain->allLinks;
    ASSERT_EQ(Earlier.Num(), 3);
    // Init only tears down, and both arrays are empty until GenerateLinks builds the chain again,
    // so a rebuild needs the two calls in this order.
    Chain->Init();
    EXPECT_TRUE(Chain->allPhysicsConstraints.IsEmpty());
    EXPECT_TRUE(Chain->allLinks.IsEmpty());
    Chain->GenerateLinks();
    ASSERT_EQ(Chain->allPhysicsConstraints.Num(), 3);
    for (int32 Index = 0; Index < 3; ++Index)
    {
        // The pointers are kept from before, but IsValid answers false for objects that have been
        // destroyed. Emptying the arrays alone would leave the old constraints and links alive in
        // the world.
        EXPECT_FALSE(IsValid(Earlier[Index]));
        EXPECT_FALSE(Earlier[Index]->IsRegistered());
        EXPECT_FALSE(IsValid(EarlierLinks[Index]));
        // The new constraints start at index 0 again and take the same names as the removed ones,
        // which must not get in their way.
        EXPECT_EQ(Chain->GetConstraint(Index)->GetName(), FString::Printf(TEXT("constraint %d"), Index));
        EXPECT_EQ(Chain->GetConstraint(Index)->GetConstrainedComponent1(), Chain->GetLink(Index)->GetMesh());
    }
    // Lets the world tick so that anything still pending after the rebuild would show up as a
    // changed number of links.
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(Chain->allLinks.Num(), 4);
}

// Spawns a link without a chain to fix its starting state: collision is set up as for a physics
// body, but it neither simulates nor has gravity and it ignores pawns. The chain tests above rely
// on the chain changing this afterwards, for instance by simulating the links that are not pinned.
TEST_F(FPhysicsChainTest, TheLinkActorStartsAsAStillPhysicsBody)
{
    AChainLink* Link = Game.World()->SpawnActor<AChainLink>();
    USkeletalMeshComponent* Mesh = Link->GetMesh();
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Link->GetRootComponent(), Mesh);
    EXPECT_EQ(Mesh->GetName(), TEXT("link"));
    EXPECT_EQ(Mesh->GetMobility(), EComponentMobility::Movable);
    EXPECT_EQ(Mesh->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
    EXPECT_EQ(Mesh->GetCollisionObjectType(), ECC_PhysicsBody);
    EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Block);
    EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_WorldDynamic), ECR_Block);
    EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_PhysicsBody), ECR_Block);
    EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_Pawn), ECR_Ignore);
    EXPECT_FALSE(Mesh->IsGravityEnabled());
    EXPECT_FALSE(Mesh->IsSimulatingPhysics());
    EXPECT_TRUE(Mesh->CastShadow);
    EXPECT_TRUE(Mesh->bCastDynamicShadow);
    // The link actor has no tick of its own, so nothing per frame can be added to it without
    // enabling this first.
    EXPECT_FALSE(Link->PrimaryActorTick.bCanEverTick);
}
} // namespace

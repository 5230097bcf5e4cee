/*
 * Checks chains that take their link meshes from a list: the order in which links pick entries,
 * the spacing, the constraint profile and the preview components. SpawnMulti fills the list with
 * the fixture's three meshes before construction, and MeshOrder maps the links back to positions
 * in it. Nothing is simulated or ticked, so the tests read the state that spawning leaves, or that
 * calling Init and then GenerateLinks rebuilds.
 */
#include "PhysicsChain_MultiLink.h"
#include "Components/StaticMeshComponent.h"
#include "Math/UnrealMathUtility.h"
#include "PhysicsChainTestSupport.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"

#include <gtest/gtest.h>

namespace
{
// Multi-link chains in a world without rigid bodies: three link meshes (and three preview
// meshes) 30 cm apart at the default scale.
class FMultiLinkChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops before the meshes are made, and keeps the test body from running, if the game
        // didn't start.
        ASSERT_TRUE(Game.IsReady());
        for (int32 Index = 0; Index < 3; ++Index)
        {
            // Three separate objects with equal bounds: the spacing is the same whichever comes
            // first, while the pointers still tell them apart.
            LinkMeshes.Add(FPhysicsChainTestGame::MakeLinkMesh());
            PreviewMeshes.Add(FPhysicsChainTestGame::MakePreviewMesh());
        }
    }

    APhysicsChain_MultiLink* SpawnMulti(double Length, TFunctionRef<void(APhysicsChain_MultiLink&)> Configure)
    {
        return Game.SpawnStraightChain<APhysicsChain_MultiLink>(Length,
                                                                [&](APhysicsChain_MultiLink& Chain)
                                                                {
                                                                    // Assigned before Configure, so that a test can
                                                                    // replace or empty the list.
                                                                    Chain.linkMesh_Multi = LinkMeshes;
                                                                    Configure(Chain);
                                                                });
    }

    // Which of LinkMeshes each link carries (-1 for none).
    TArray<int32> MeshOrder(const APhysicsChain_MultiLink& Chain) const
    {
        TArray<int32> Order;
        for (const AChainLink* Link : Chain.allLinks)
        {
            // Find returns INDEX_NONE, which is -1, for a mesh not in the list. LinkMeshes holds
            // no null, so a link without a mesh gives -1 too.
            Order.Add(LinkMeshes.Find(Link->GetMesh()->GetSkeletalMeshAsset()));
        }
        return Order;
    }

    FPhysicsChainTestGame Game{false};
    TArray<USkeletalMesh*> LinkMeshes;
    TArray<UStaticMesh*> PreviewMeshes;
};

TEST_F(FMultiLinkChainTest, LinksTakeTheMeshesInTurn)
{
    APhysicsChain_MultiLink* Chain = SpawnMulti(200.0, [](APhysicsChain_MultiLink&) {});
    ASSERT_EQ(Chain->allLinks.Num(), 7);
    // 200 cm at 30 cm a link gives 7 links, and the list starts over after its third entry, so
    // link 6 carries mesh 0 again.
    EXPECT_EQ(MeshOrder(*Chain), TArray<int32>({0, 1, 2, 0, 1, 2, 0}));
    EXPECT_FALSE(Chain->GetUsesSingleMeshType());
    EXPECT_EQ(Chain->allPhysicsConstraints.Num(), 6);
    // Seven links need six constraints, numbered from 0, so the last is number 5.
    EXPECT_EQ(Chain->GetConstraint(5)->GetName(), TEXT("constraint 5"));
    EXPECT_EQ(Chain->GetTotalNumberOfLinks(), 7);
    // The pinned ends of the base chain.
    EXPECT_FALSE(Chain->GetLink(0)->GetMesh()->IsSimulatingPhysics());
    EXPECT_TRUE(Chain->GetLink(3)->GetMesh()->IsSimulatingPhysics());
}

TEST_F(FMultiLinkChainTest, RandomMeshesStartAtADrawnEntryAndDrawEachNext)
{
    // RandRange(0, 2) for the first, then min(trunc(r / 32767 x 3), 2) after each link.
    FInjectedRandom Random({0x7FFF, 0, 16384, 10922, 10923, 0x7FFF | 0x18000});
    APhysicsChain_MultiLink* Chain =
        SpawnMulti(130.0, [](APhysicsChain_MultiLink& Chain) { Chain.bRandomizeLinkMeshes = true; });
    ASSERT_EQ(Chain->allLinks.Num(), 5);
    // The first draw, 0x7FFF, picks the top entry, 2. The next four give 0 for 0, 1 for 16384
    // (1.50), 0 for 10922 (0.9999) and 1 for 10923 (1.0001), so the last two sit on either side of
    // the border between entries 0 and 1.
    EXPECT_EQ(MeshOrder(*Chain), TArray<int32>({2, 0, 1, 0, 1}));
    // The sixth draw follows the fifth and last link, so no link shows its result and only the
    // call count reveals it.
    EXPECT_EQ(Random.Calls, 6) << "one draw for the start, one after each link";
}

// The limits, drives and collision flag set on the chain must not reach the constraints of a
// multi-link chain. They are compared with the profile from MakeFixedLinkProfile instead, field by
// field.
TEST_F(FMultiLinkChainTest, TheConstraintsCarryTheFixedProfileWhateverTheChainsSettings)
{
    APhysicsChain_MultiLink* Chain = SpawnMulti(100.0,
                                                [](APhysicsChain_MultiLink& Chain)
                                                {
                                                    Chain.linearXLimit = 7.0f;
                                                    Chain.linearZLimit = 9.0f;
                                                    Chain.linearDrive = FVector(1.0, 2.0, 3.0);
                                                    Chain.swingLimit1 = 12.0f;
                                                    Chain.swingLimit2 = 13.0f;
                                                    Chain.angularTwistLimit = 14.0f;
                                                    Chain.angularDriveMode = EAngularDriveMode::SLERP;
                                                    Chain.bEnableConstraintCollision = true;
                                                    // This setting would concern the constraints' scale,
                                                    // which is why the component scale is checked at the
                                                    // end of the loop.
                                                    Chain.bScaleLinearLimits = true;
                                                });
    const FConstraintInstance Fixed = APhysicsChain::MakeFixedLinkProfile();
    ASSERT_EQ(Chain->allPhysicsConstraints.Num(), 3);
    for (const UPhysicsConstraintComponent* Constraint : Chain->allPhysicsConstraints)
    {
        const FConstraintInstance& Instance = Constraint->ConstraintInstance;
        EXPECT_EQ(Instance.LinearXMotion, Fixed.LinearXMotion);
        EXPECT_EQ(Instance.LinearZMotion, Fixed.LinearZMotion);
        EXPECT_EQ(Instance.LinearLimitSize, Fixed.LinearLimitSize);
        EXPECT_EQ(Instance.LinearDriveStiffness, Fixed.LinearDriveStiffness);
        EXPECT_EQ(Instance.LinearDriveDamping, Fixed.LinearDriveDamping);
        EXPECT_EQ(Instance.bLinearPositionDriveY, Fixed.bLinearPositionDriveY);
        EXPECT_EQ(Instance.Swing1LimitDegrees, Fixed.Swing1LimitDegrees);
        EXPECT_EQ(Instance.Swing2LimitDegrees, Fixed.Swing2LimitDegrees);
        EXPECT_EQ(Instance.TwistMotion, Fixed.TwistMotion);
        EXPECT_EQ(Instance.AngularDriveMode, Fixed.AngularDriveMode);
        EXPECT_EQ(Instance.bDisableCollision, Fixed.bDisableCollision);
        EXPECT_TRUE(Constraint->GetComponentScale().Equals(FVector::OneVector, 1e-9))
            << "it keeps its own scale";
    }
}

TEST_F(FMultiLinkChainTest, TheSpacingTakesTheOffsetAsItIs)
{
    // A negative offset would be cut to 0 at a single-mesh chain's first computation.
    APhysicsChain_MultiLink* Chain =
        SpawnMulti(100.0, [](APhysicsChain_MultiLink& Chain) { Chain.additionalLinkOffset = -10.0f; });
    // 30 - 10 = 20 cm, so 100 cm holds 5 links and the last lies at 4 x 20 = 80.
    EXPECT_FLOAT_EQ(Chain->linkLength, 20.0f);
    ASSERT_EQ(Chain->allLinks.Num(), 5);
    EXPECT_TRUE(Chain->GetLink(4)->GetActorLocation().Equals(FVector(80.0, 0.0, 0.0), 1e-3));
    EXPECT_FLOAT_EQ(Chain->GetAdditionalLinkOffset(), -10.0f);
}

TEST_F(FMultiLinkChainTest, ThePreviewIsAComponentPerLinkThatARerunReplaces)
{
    APhysicsChain_MultiLink* Chain = SpawnMulti(100.0,
                                                [this](APhysicsChain_MultiLink& Chain)
                                                {
                                                    // Keeps the preview through begin play, so that its
                                                    // components can be examined.
                                                    Chain.bEnablePhysics = false;
                                                    Chain.tempVisualLinkMesh_Multi = PreviewMeshes;
                                                    Chain.rotationType = ERotationTypes::ADDITIVE;
                                                    Chain.addedLinkRotation = 10.0f;
                                                });
    // Copied, because the rerun further down replaces the chain's list and the old components must
    // still be found.
    const TArray<UStaticMeshComponent*> First = Chain->tempVisualLinks_Multi;
    ASSERT_EQ(First.Num(), 4);
    EXPECT_EQ(Chain->GetTotalNumberOfLinks(), 4);
    const int32 Order[] = {0, 1, 2, 0};
    for (int32 Index = 0; Index < 4; ++Index)
    {
        UStaticMeshComponent* Preview = First[Index];
        EXPECT_EQ(Preview->GetOwner(), Chain);
        EXPECT_TRUE(Preview->IsRegistered());
        // Unreal destroys components marked this way when construction scripts are run again, so
        // the mark matters for the replacement checked below.
        EXPECT_EQ(Preview->CreationMethod, EComponentCreationMethod::UserConstructionScript);
        EXPECT_EQ(Preview->GetMobility(), EComponentMobility::Static);
        EXPECT_EQ(Preview->GetStaticMesh(), PreviewMeshes[Order[Index]]) << Index;
        EXPECT_TRUE(Preview->GetComponentLocation().Equals(FVector(30.0 * Index, 0.0, 0.0), 1e-3)) << Index;
        // Additive rotation adds 10 degrees with each link, so preview 3 is rolled by 30.
        EXPECT_NEAR(Preview->GetComponentRotation().Roll, 10.0 * Index, 1e-3) << "the chain's roll rule";
        // The float literal is needed: 0.1f differs from the double 0.1 by about 1.5e-9, which is
        // more than the tolerance.
        EXPECT_TRUE(Preview->GetComponentScale().Equals(FVector(0.1f, 0.1f, 0.1f), 1e-9));
    }

    Chain->RerunConstructionScripts();
    ASSERT_EQ(Chain->tempVisualLinks_Multi.Num(), 4);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        // The old components must be both destroyed and gone from the actor's own set, or repeated
        // reruns would pile up previews.
        EXPECT_FALSE(IsValid(First[Index])) << Index;
        EXPECT_FALSE(Chain->GetComponents().Contains(First[Index]));
        EXPECT_TRUE(IsValid(Chain->tempVisualLinks_Multi[Index]));
    }

    // With physics on, play takes the preview away and lays the links.
    APhysicsChain_MultiLink* Simulated = SpawnMulti(100.0, [this](APhysicsChain_MultiLink& Chain)
                                                    { Chain.tempVisualLinkMesh_Multi = PreviewMeshes; });
    EXPECT_TRUE(Simulated->tempVisualLinks_Multi.IsEmpty());
    EXPECT_EQ(Simulated->allLinks.Num(), 4);
}

// Without a mesh in the first entry there is no spacing, so the chain builds nothing, even if a
// later entry has one. A null further on only leaves that link or preview bare.
TEST_F(FMultiLinkChainTest, MissingMeshesShowAndSpawnNothingSilently)
{
    struct FCase
    {
        const char* Name;
        bool bEmpty;
        int32 Links;
        int32 Previews;
    };
    const FCase Cases[] = {{"empty lists", true, 0, 0}, {"first entries of none", false, 0, 0}};
    for (const FCase& Case : Cases)
    {
        APhysicsChain_MultiLink* Chain =
            SpawnMulti(100.0,
                       [&](APhysicsChain_MultiLink& Chain)
                       {
                           // SpawnMulti has already filled the link list, so it has to be emptied
                           // here for the case of empty lists.
                           Chain.linkMesh_Multi.Reset();
                           Chain.tempVisualLinkMesh_Multi.Reset();
                           if (!Case.bEmpty)
                           {
                               Chain.linkMesh_Multi = {nullptr, LinkMeshes[0]};
                               Chain.tempVisualLinkMesh_Multi = {nullptr, PreviewMeshes[0]};
                           }
                           // Begin play then leaves the preview side alone, so it can be counted
                           // before the links are tried.
                           Chain.bEnablePhysics = false;
                       });
        EXPECT_EQ(Chain->tempVisualLinks_Multi.Num(), Case.Previews) << Case.Name;
        // Begin play has already passed with physics off, so the links are requested by hand:
        // first Init to reset the chain, then GenerateLinks.
        Chain->bEnablePhysics = true;
        Chain->Init();
        Chain->GenerateLinks();
        EXPECT_EQ(Chain->allLinks.Num(), Case.Links) << Case.Name;
        // The length stays at exactly 0, so code that divides by it has to rule this case out
        // first.
        EXPECT_EQ(Chain->linkLength, 0.0f) << Case.Name;
    }

    // An entry of none further on: a link, and a preview, without a mesh.
    APhysicsChain_MultiLink* Gaps =
        SpawnMulti(100.0,
                   [this](APhysicsChain_MultiLink& Chain)
                   {
                       // The valid first entry supplies the 30 cm spacing, which gives 4 places
                       // over 100 cm. The list of two then alternates between a mesh and none.
                       Chain.linkMesh_Multi = {LinkMeshes[0], nullptr};
                       Chain.tempVisualLinkMesh_Multi = {PreviewMeshes[0], nullptr};
                       Chain.bEnablePhysics = false;
                   });
    ASSERT_EQ(Gaps->tempVisualLinks_Multi.Num(), 4);
    // The component exists and keeps its place in the list, so preview indices still match link
    // indices.
    EXPECT_EQ(Gaps->tempVisualLinks_Multi[1]->GetStaticMesh(), nullptr);
    Gaps->bEnablePhysics = true;
    Gaps->Init();
    Gaps->GenerateLinks();
    EXPECT_EQ(MeshOrder(*Gaps), TArray<int32>({0, -1, 0, -1}));
    // The log belongs to the game that all the chains of this test share, so these two checks
    // cover the earlier cases as well.
    EXPECT_FALSE(Game.Fixture().Log().Contains("Warning"));
    EXPECT_FALSE(Game.Fixture().Log().Contains("Error"));
}
} // namespace

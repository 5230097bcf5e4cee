/*
 * Checks how a socketed chain lays itself out, holds its ends and connects to other components.
 * The layout tests read positions, flags and constraint fields straight after spawning or
 * connecting; the simulation tests let time pass and look at where the links end up. SpawnTied
 * builds the chains, and it stores the posts as properties without connecting them. A connection
 * is made later by the SetAttachment calls, which create the end constraints, and undone by the
 * Detach calls.
 */
#include "PhysicsChain_Socketed.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "PhysicsChainTestSupport.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "PhysicsEngine/PhysicsScene.h"

#include <gtest/gtest.h>

namespace
{
const FName Top(TEXT("Top"));
// The bone name expected on the link's side of an end constraint.
const FName Bone(TEXT("ChainLink"));

// Two posts 300.5 cm apart, each with a socket "Top" 60 cm above its foot, and socketed chains
// tied to them: drawn as a 100 cm spline at the origin, moved onto the sockets by construction.
// Eleven links then lie 30 cm apart from the first socket, the last half a centimetre short of
// the second.
class FSocketedChainTest : public ::testing::Test
{
protected:
    // The flag decides whether the world has rigid bodies, so each derived fixture fixes it for
    // its whole suite.
    explicit FSocketedChainTest(bool bRigidBodies) : Game(bRigidBodies) {}

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with null
        // posts.
        ASSERT_TRUE(Game.IsReady());
        Post1 = Game.SpawnBlock(FVector(0.0, 0.0, 0.0), FVector(5.0, 5.0, 50.0),
                                {{Top, FVector(0.0, 0.0, 60.0)}});
        Post2 = Game.SpawnBlock(FVector(300.5, 0.0, 0.0), FVector(5.0, 5.0, 50.0),
                                {{Top, FVector(0.0, 0.0, 60.0)}});
    }

    // Without posts, mesh1 and mesh2 keep their defaults and the spline keeps its drawn length.
    // That changes the link count: 100 / 30 leaves three whole gaps and so 4 links, while 300.5 /
    // 30 leaves ten and so 11.
    APhysicsChain_Socketed* SpawnTied(EAttachmentTypes Attachment, bool bWithPosts = true,
                                      TFunction<void(APhysicsChain_Socketed&)> Configure = nullptr)
    {
        // The lambda captures the arguments by reference, so it must run before this call returns.
        return Game.SpawnStraightChain<APhysicsChain_Socketed>(100.0,
                                                               [&](APhysicsChain_Socketed& Chain)
                                                               {
                                                                   Chain.attachmentType = Attachment;
                                                                   if (bWithPosts)
                                                                   {
                                                                       Chain.mesh1 = Post1;
                                                                       Chain.socket1 = Top;
                                                                       Chain.mesh2 = Post2;
                                                                       Chain.socket2 = Top;
                                                                   }
                                                                   // Configure runs last, so a test can override the
                                                                   // attachment and post settings made above.
                                                                   if (Configure)
                                                                   {
                                                                       Configure(Chain);
                                                                   }
                                                               });
    }

    // GetLink's result is used without a check here and in LinkAt, so Index must name an existing
    // link.
    static USkeletalMeshComponent* LinkMesh(const APhysicsChain& Chain, int32 Index)
    {
        return Chain.GetLink(Index)->GetMesh();
    }
    static FVector LinkAt(const APhysicsChain& Chain, int32 Index)
    {
        return Chain.GetLink(Index)->GetActorLocation();
    }
    FVector Socket1() const { return Post1->GetSocketLocation(Top); }
    FVector Socket2() const { return Post2->GetSocketLocation(Top); }

    // gtest makes a new fixture for each test, so the world and the posts in it are not shared
    // between tests. The post pointers are plain views of components that live in that world.
    FPhysicsChainTestGame Game;
    UStaticMeshComponent* Post1 = nullptr;
    UStaticMeshComponent* Post2 = nullptr;
};

// Layout, flags and connections, in a world without rigid bodies.
class FSocketedChainLayoutTest : public FSocketedChainTest
{
protected:
    FSocketedChainLayoutTest() : FSocketedChainTest(false) {}
};

// Used where links must really fall and joints must really hold, since Game.Run would show neither
// without bodies.
class FSocketedChainSimulationTest : public FSocketedChainTest
{
protected:
    FSocketedChainSimulationTest() : FSocketedChainTest(true) {}
};

// The order inside construction matters here: the length is taken from the drawn spline, then its
// points move. The ends are therefore 300.5 cm apart while the stored length is still 100 cm.
TEST_F(FSocketedChainLayoutTest, ThePreviewMovesTheEndsOntoTheSocketsAfterMeasuringTheSpline)
{
    APhysicsChain_Socketed* Chain = SpawnTied(EAttachmentTypes::BOTH, true,
                                              [](APhysicsChain_Socketed& Chain)
                                              {
                                                  Chain.bEnablePhysics = false;
                                                  Chain.rotationType = ERotationTypes::ADDITIVE;
                                                  Chain.addedLinkRotation = 20.0f;
                                                  Chain.tempVisualLinkMesh =
                                                      FPhysicsChainTestGame::MakePreviewMesh();
                                              });
    ASSERT_NE(Chain, nullptr);
    USplineComponent* Spline = Chain->spline;
    EXPECT_TRUE(Spline->GetLocationAtSplinePoint(0, ESplineCoordinateSpace::World).Equals(Socket1(), 1e-3));
    EXPECT_TRUE(Spline->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::World).Equals(Socket2(), 1e-3));
    // The 100 cm measured before the move lay out four instances along the moved spline.
    EXPECT_FLOAT_EQ(Chain->GetLengthOfSpline(), 100.0f);
    // Four instances at 0, 30, 60 and 90 cm come from the stored 100 cm. Measuring after the move
    // would give eleven.
    ASSERT_EQ(Chain->tempVisualLinks->GetInstanceCount(), 4);
    EXPECT_EQ(Chain->GetTotalNumberOfLinks(), 0) << "the socketed preview does not count";
    for (int32 Index = 0; Index < 4; ++Index)
    {
        FTransform Instance;
        // The last argument asks for world space, so that the position can be compared with the
        // socket's.
        ASSERT_TRUE(Chain->tempVisualLinks->GetInstanceTransform(Index, Instance, true));
        EXPECT_TRUE(Instance.GetLocation().Equals(Socket1() + FVector(30.0 * Index, 0.0, 0.0), 1e-3))
            << Index;
        // The rolls alternate between 90 and 0 although the chain is set to ADDITIVE with 20
        // degrees, so neither setting shows in a socketed chain. UnwindDegrees makes equal angles
        // such as 0 and 360 compare as equal.
        EXPECT_NEAR(FMath::UnwindDegrees(Instance.Rotator().Roll), Index % 2 == 0 ? 90.0 : 0.0, 1e-3)
            << Index;
    }

    // Without a valid component an end stays where it was drawn.
    APhysicsChain_Socketed* Loose = SpawnTied(
        EAttachmentTypes::BOTH, false, [](APhysicsChain_Socketed& Chain) { Chain.bEnablePhysics = false; });
    EXPECT_TRUE(Loose->spline->GetLocationAtSplinePoint(0, ESplineCoordinateSpace::World).IsNearlyZero());
}

TEST_F(FSocketedChainLayoutTest, LinksRollOnEvenPlacesAndConstraintsKeepTheirOwnScale)
{
    APhysicsChain_Socketed* Chain = SpawnTied(EAttachmentTypes::BOTH, true,
                                              [](APhysicsChain_Socketed& Chain)
                                              {
                                                  Chain.rotationType = ERotationTypes::ADDITIVE;
                                                  Chain.addedLinkRotation = 20.0f;
                                                  Chain.additionalLinkRotation = 5.0f;
                                              });
    // The distance of 300.5 cm holds ten whole gaps of 30 cm, which gives eleven links and one
    // constraint between each pair of neighbours.
    ASSERT_EQ(Chain->allLinks.Num(), 11);
    ASSERT_EQ(Chain->allPhysicsConstraints.Num(), 10);
    EXPECT_TRUE(LinkAt(*Chain, 0).Equals(Socket1(), 1e-3));
    // Link 10 lies at 10 * 30 = 300 cm, half a centimetre before the socket at 300.5. The
    // remainder is not spread over the links.
    EXPECT_TRUE(LinkAt(*Chain, 10).Equals(Socket2() - FVector(0.5, 0.0, 0.0), 1e-3));
    for (int32 Index = 0; Index < 11; ++Index)
    {
        // The extra 5 degrees set above do not show either; place alone decides the roll.
        EXPECT_NEAR(FMath::UnwindDegrees(Chain->GetLink(Index)->GetActorRotation().Roll),
                    Index % 2 == 0 ? 90.0 : 0.0, 1e-3)
            << Index;
    }
    // A constraint shares the index of the link it hangs on: number 3 is a child of link 3's mesh
    // and sits at that link's position.
    UPhysicsConstraintComponent* Constraint = Chain->GetConstraint(3);
    EXPECT_EQ(Constraint->GetName(), TEXT("constraint 3"));
    EXPECT_EQ(Constraint->GetAttachParent(), LinkMesh(*Chain, 3));
    EXPECT_TRUE(Constraint->GetComponentLocation().Equals(LinkAt(*Chain, 3), 1e-6));
    EXPECT_TRUE(Constraint->GetComponentScale().Equals(FVector::OneVector, 1e-9))
        << "the links are a tenth the size; the constraint is not";
}

TEST_F(FSocketedChainLayoutTest, EachAttachmentTypeHoldsTheEndsWhoseComponentsAreSet)
{
    // Gravity and simulation are separate switches, and the table below uses all four pairings. A
    // link that does not simulate stays put whatever its gravity flag says.
    struct FEnd
    {
        bool bGravity;
        bool bSimulates;
    };
    struct FCase
    {
        const char* Name;
        EAttachmentTypes Attachment;
        // Also decides the chain's length, and with it the link count checked in the loop.
        bool bWithPosts;
        FEnd First;
        FEnd Last;
    };
    // With posts, START and END stop their link from simulating, while BOTH keeps both end links
    // simulating with gravity off, so that a joint can carry them. Without posts, BOTH falls back
    // to links that do not simulate but keep their gravity flag. NONE leaves both ends free even
    // though the posts are set.
    const FCase Cases[] = {
        {"START with its post: held still", EAttachmentTypes::START, true, {false, false}, {true, true}},
        {"END with its post: held still", EAttachmentTypes::END, true, {true, true}, {false, false}},
        {"BOTH with posts: free for the end constraints",
         EAttachmentTypes::BOTH,
         true,
         {false, true},
         {false, true}},
        {"BOTH without posts: pinned as any chain",
         EAttachmentTypes::BOTH,
         false,
         {true, false},
         {true, false}},
        {"NONE", EAttachmentTypes::NONE, true, {true, true}, {true, true}},
    };
    for (const FCase& Case : Cases)
    {
        APhysicsChain_Socketed* Chain = SpawnTied(Case.Attachment, Case.bWithPosts);
        ASSERT_EQ(Chain->allLinks.Num(), Case.bWithPosts ? 11 : 4) << Case.Name;
        // Taken from the actual count, because the last link is number 10 with posts and number 3
        // without.
        const int32 Last = Chain->allLinks.Num() - 1;
        EXPECT_EQ(LinkMesh(*Chain, 0)->IsGravityEnabled(), Case.First.bGravity) << Case.Name;
        EXPECT_EQ(LinkMesh(*Chain, 0)->IsSimulatingPhysics(), Case.First.bSimulates) << Case.Name;
        EXPECT_EQ(LinkMesh(*Chain, Last)->IsGravityEnabled(), Case.Last.bGravity) << Case.Name;
        EXPECT_EQ(LinkMesh(*Chain, Last)->IsSimulatingPhysics(), Case.Last.bSimulates) << Case.Name;
        // Link 1 is an inner link in both the 4-link and the 11-link chain, and the attachment
        // type must not hold it.
        EXPECT_TRUE(LinkMesh(*Chain, 1)->IsSimulatingPhysics()) << Case.Name;
        // Setting mesh1 and socket1 as properties is not a connection, so this holds for the cases
        // with posts too.
        EXPECT_FALSE(Chain->GetIsStartConnected()) << "a chain starts unconnected";
        EXPECT_FALSE(Chain->GetIsEndConnected());
        // The cases share one world, so each chain is removed before the next is spawned.
        Chain->Destroy();
    }
}

// The steps build on one another: each starts from the connections left by the one before, so they
// cannot be reordered freely.
TEST_F(FSocketedChainLayoutTest, ConnectingStoresTheEndFirstAndMakesOneConstraintPerEnd)
{
    APhysicsChain_Socketed* Chain = SpawnTied(EAttachmentTypes::BOTH, false);
    ASSERT_EQ(Chain->allLinks.Num(), 4);
    // Neither post has a socket of this name. It shows that the name is stored as given.
    const FName Side(TEXT("Side"));

    Chain->SetAttachmentOnStartPoint(Post1, Top);
    ASSERT_TRUE(Chain->GetIsStartConnected());
    UPhysicsConstraintComponent* Start = Chain->startConstraint;
    ASSERT_NE(Start, nullptr);
    EXPECT_EQ(Start->GetName(), TEXT("startConstraint"));
    EXPECT_EQ(Start->GetOwner(), Chain);
    // The start constraint belongs to the chain but hangs on the post at its socket. The post is
    // its first component and link 0 its second; the end constraint further down has these the
    // other way round.
    EXPECT_EQ(Start->GetAttachParent(), Post1);
    EXPECT_EQ(Start->GetAttachSocketName(), Top);
    EXPECT_TRUE(Start->GetComponentLocation().Equals(Socket1(), 1e-6));
    EXPECT_EQ(Start->GetConstrainedComponent1(), Post1);
    EXPECT_EQ(Start->ConstraintInstance.ConstraintBone1, Top);
    EXPECT_EQ(Start->GetConstrainedComponent2(), LinkMesh(*Chain, 0));
    EXPECT_EQ(Start->ConstraintInstance.ConstraintBone2, Bone);

    // A second connection of the start only replaces the stored component and socket.
    Chain->SetAttachmentOnStartPoint(Post2, Side);
    EXPECT_EQ(Chain->mesh1, Post2);
    EXPECT_EQ(Chain->socket1, Side);
    EXPECT_EQ(Chain->startConstraint, Start);
    // From here the field and the constraint differ: mesh1 names Post2, while the constraint still
    // hangs on Post1. Moving the start to another post takes a detach first.
    EXPECT_EQ(Start->GetAttachParent(), Post1);
    EXPECT_TRUE(IsValid(Start));

    // No component: stored, nothing connected.
    Chain->SetAttachmentOnEndPoint(nullptr, Side);
    EXPECT_EQ(Chain->socket2, Side);
    EXPECT_FALSE(Chain->GetIsEndConnected());
    EXPECT_EQ(Chain->endConstraint, nullptr);

    // The both-ends form hangs the end constraint on the link and binds the whole component; the
    // start, connected already, is left as it is.
    Chain->SetAttachmentPointsOnBothEnds(Post1, Top, Post2, Top);
    EXPECT_EQ(Chain->startConstraint, Start);
    ASSERT_TRUE(Chain->GetIsEndConnected());
    UPhysicsConstraintComponent* End = Chain->endConstraint;
    ASSERT_NE(End, nullptr);
    EXPECT_EQ(End->GetName(), TEXT("endConstraint"));
    // The outer is the post's component, so the owner is the post's actor and not the chain,
    // unlike the start constraint.
    EXPECT_EQ(End->GetOuter(), Post2);
    EXPECT_EQ(End->GetOwner(), Post2->GetOwner());
    EXPECT_EQ(End->GetAttachParent(), LinkMesh(*Chain, 3));
    // It sits at the last link, not at the socket, because the link is its parent.
    EXPECT_TRUE(End->GetComponentLocation().Equals(LinkAt(*Chain, 3), 1e-6));
    EXPECT_TRUE(End->GetComponentScale().Equals(FVector::OneVector, 1e-9));
    EXPECT_EQ(End->GetConstrainedComponent1(), LinkMesh(*Chain, 3));
    EXPECT_EQ(End->ConstraintInstance.ConstraintBone1, Bone);
    EXPECT_EQ(End->GetConstrainedComponent2(), Post2);
    // The socket name passed in does not become the bone here, whereas on the start
    // ConstraintBone1 was Top.
    EXPECT_EQ(End->ConstraintInstance.ConstraintBone2, NAME_None);
    EXPECT_TRUE(
        Chain->spline->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::World).Equals(Socket2(), 1e-3));

    // Releasing the start forgets it and lets its link fall; releasing it again does nothing.
    Chain->DetachFromStartPoint();
    EXPECT_FALSE(Chain->GetIsStartConnected());
    EXPECT_EQ(Chain->mesh1, nullptr);
    EXPECT_EQ(Chain->socket1, NAME_None);
    EXPECT_EQ(Chain->startConstraint, nullptr);
    // The local pointer is not cleared as the field is, so IsValid is what tells that the
    // constraint has been destroyed.
    EXPECT_FALSE(IsValid(Start));
    // This link did not simulate when the chain was spawned, so the release has to switch
    // simulation on for it to fall.
    EXPECT_TRUE(LinkMesh(*Chain, 0)->IsGravityEnabled());
    EXPECT_TRUE(LinkMesh(*Chain, 0)->IsSimulatingPhysics());
    Chain->DetachFromStartPoint();
    // Releasing one end must leave the other connected.
    EXPECT_TRUE(Chain->GetIsEndConnected());

    // The start can be tied again, under the same name.
    Chain->SetAttachmentOnStartPoint(Post1, Top);
    // Because the release cleared the stored constraint, this call makes a new one instead of
    // merely replacing the stored component.
    ASSERT_NE(Chain->startConstraint, nullptr);
    EXPECT_EQ(Chain->startConstraint->GetName(), TEXT("startConstraint"));

    // A chain without links stores the ends and connects nothing.
    APhysicsChain_Socketed* Empty = SpawnTied(
        EAttachmentTypes::BOTH, false, [](APhysicsChain_Socketed& Chain) { Chain.linkMesh = nullptr; });
    Empty->SetAttachmentPointsOnBothEnds(Post1, Top, Post2, Side);
    Empty->SetAttachmentOnStartPoint(Post2, Side);
    // The later call wins: mesh1 goes from Post1 to Post2, even though neither call connected
    // anything.
    EXPECT_EQ(Empty->mesh1, Post2);
    EXPECT_EQ(Empty->socket2, Side);
    EXPECT_FALSE(Empty->GetIsStartConnected());
    EXPECT_FALSE(Empty->GetIsEndConnected());
    // The null component, the repeated release and the chain without links must all pass without
    // an error in the log.
    EXPECT_FALSE(Game.Fixture().Log().Contains("Error"));
}

TEST_F(FSocketedChainSimulationTest, ABothEndsChainHangsFromItsSocketsOnceTied)
{
    APhysicsChain_Socketed* Tied = SpawnTied(EAttachmentTypes::BOTH);
    // The control: same settings and same starting place, but never connected, so any difference
    // after the run comes from the end constraints.
    APhysicsChain_Socketed* Loose = SpawnTied(EAttachmentTypes::BOTH);
    ASSERT_EQ(Tied->allLinks.Num(), 11);
    Tied->SetAttachmentPointsOnBothEnds(Post1, Top, Post2, Top);
    ASSERT_TRUE(Tied->GetIsStartConnected() && Tied->GetIsEndConnected());
    FPhysicsScene* Scene = Game.World()->GetPhysicsScene();
    EXPECT_EQ(Scene->GetBodyType(LinkMesh(*Tied, 0)), EPhysicsBodyType::Dynamic) << "the constraint holds it";
    EXPECT_TRUE(Tied->startConstraint->HasJoint());
    EXPECT_TRUE(Tied->endConstraint->HasJoint());

    Game.Run(5.0);
    // The 2 cm leave room for joint give, and for the last link the half centimetre by which it
    // starts short of its socket.
    EXPECT_LT(FVector::Dist(LinkAt(*Tied, 0), Socket1()), 2.0);
    EXPECT_LT(FVector::Dist(LinkAt(*Tied, 10), Socket2()), 2.0);
    EXPECT_LT(LinkAt(*Tied, 5).Z, Socket1().Z) << "the middle hangs below the sockets";
    // Untied, the free end links go down with the chain.
    EXPECT_LT(LinkAt(*Loose, 0).Z, Socket1().Z - 50.0);
    // The end links have gravity off themselves, so it is their falling neighbours that drag them
    // down.
    EXPECT_LT(LinkAt(*Loose, 10).Z, Socket2().Z - 50.0);
}

// Here the two ends are held in different ways: the start link does not simulate, while the end
// link hangs on a constraint. DetachFromBothEnds must undo the constraint and leave the start
// alone.
TEST_F(FSocketedChainSimulationTest, DetachingBothEndsOfAChainTiedAtItsEndLetsTheEndLinkFall)
{
    APhysicsChain_Socketed* Chain = SpawnTied(EAttachmentTypes::START);
    Chain->SetAttachmentOnEndPoint(Post2, Top);
    ASSERT_TRUE(Chain->GetIsEndConnected());
    Game.Run(3.0);
    EXPECT_LT(FVector::Dist(LinkAt(*Chain, 10), Socket2()), 2.0) << "the end hangs from its socket";
    // Taken after the chain has settled and before the release, to show below that the release did
    // not move the start.
    const FVector Start = LinkAt(*Chain, 0);

    Chain->DetachFromBothEnds();
    EXPECT_FALSE(Chain->GetIsEndConnected());
    EXPECT_EQ(Chain->mesh2, nullptr);
    EXPECT_EQ(Chain->endConstraint, nullptr);
    EXPECT_EQ(Chain->mesh1, Post1) << "the start, never connected, keeps its component";
    EXPECT_EQ(Chain->socket1, Top);
    Game.Run(2.0);
    // The chain still hangs from its start, so with ten gaps of 30 cm its end can drop about 300
    // cm. A drop of 100 cm is well within reach and far more than joint give.
    EXPECT_LT(LinkAt(*Chain, 10).Z, Socket2().Z - 100.0);
    EXPECT_TRUE(LinkAt(*Chain, 0).Equals(Start, 1e-6)) << "the pinned start stays";
}
} // namespace

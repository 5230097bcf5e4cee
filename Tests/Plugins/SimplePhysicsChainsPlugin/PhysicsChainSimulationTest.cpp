#include "PhysicsChainTestSupport.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "PhysicsEngine/PhysicsScene.h"

#include <gtest/gtest.h>

namespace
{
// The depth (lowest Z) of a hanging chain of Segments rigid segments of Length between two pins,
// equal weights at the inner joints: the horizontal pull H is the same along the chain and the
// vertical pull grows by one weight at each joint, so segment k climbs at tan = (k - V) / H (V and
// H in weights). For a pull H, bisection finds the V that ends at the second pin's height; then
// bisection on H finds the span.
double DiscreteCatenaryLowestZ(const FVector& Start, const FVector& End, int32 Segments, double Length)
{
    const double Span = FVector(End.X - Start.X, End.Y - Start.Y, 0.0).Size();
    const double Rise = End.Z - Start.Z;
    struct FShape
    {
        double Span = 0.0;
        double Rise = 0.0;
        double Lowest = 0.0;
    };
    const auto Shape = [&](double H, double V)
    {
        FShape Result;
        for (int32 Segment = 0; Segment < Segments; ++Segment)
        {
            const double Slope = (Segment - V) / H;
            const double Cosine = 1.0 / FMath::Sqrt(1.0 + Slope * Slope);
            Result.Span += Length * Cosine;
            Result.Rise += Length * Slope * Cosine;
            Result.Lowest = FMath::Min(Result.Lowest, Result.Rise);
        }
        return Result;
    };
    const auto VerticalFor = [&](double H)
    {
        double Low = -1.0e4;
        double High = 1.0e4;
        for (int32 Step = 0; Step < 200; ++Step)
        {
            const double Middle = 0.5 * (Low + High);
            (Shape(H, Middle).Rise < Rise ? High : Low) = Middle;
        }
        return 0.5 * (Low + High);
    };
    double Low = 1.0e-6;
    double High = 1.0e6;
    for (int32 Step = 0; Step < 200; ++Step)
    {
        const double Middle = 0.5 * (Low + High);
        (Shape(Middle, VerticalFor(Middle)).Span > Span ? High : Low) = Middle;
    }
    const double H = 0.5 * (Low + High);
    return Start.Z + Shape(H, VerticalFor(H)).Lowest;
}

constexpr float LinkDamping = 2.0f;

// Twelve links 30 cm apart on two straight legs, both ends pinned, rolled a quarter turn so that
// swing 1 bends in the vertical plane, in a world that simulates rigid bodies.
class FPhysicsChainSimulationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Chain =
            Game.SpawnChain({FVector(0.0, 0.0, 0.0), FVector(150.0, 0.0, -80.0), FVector(300.0, 0.0, 0.0)},
                            [](APhysicsChain& Chain)
                            {
                                Chain.rotationType = ERotationTypes::IDENTICAL;
                                Chain.additionalLinkRotation = 90.0f;
                                Chain.attachmentType = EAttachmentTypes::BOTH;
                            });
        ASSERT_NE(Chain, nullptr);
        ASSERT_EQ(Chain->allLinks.Num(), 12);
        ASSERT_EQ(Chain->allPhysicsConstraints.Num(), 11);
        for (int32 Index = 0; Index < 12; ++Index)
        {
            Spawned.Add(Link(Index));
            // Nothing in the solver damps a swinging chain: its links lose what a link mesh's
            // body is given to lose, here their whole velocity in about half a second.
            Chain->GetLink(Index)->GetMesh()->SetLinearDamping(LinkDamping);
            Chain->GetLink(Index)->GetMesh()->SetAngularDamping(LinkDamping);
        }
    }

    FVector Link(int32 Index) const { return Chain->GetLink(Index)->GetActorLocation(); }
    double Speed(int32 Index) const
    {
        return Chain->GetLink(Index)->GetMesh()->GetPhysicsLinearVelocity().Size();
    }

    FPhysicsChainTestGame Game{true};
    APhysicsChain* Chain = nullptr;
    TArray<FVector> Spawned;
};

TEST_F(FPhysicsChainSimulationTest, TheChainIsMadeOfBodiesAndJoints)
{
    FPhysicsScene* Scene = Game.World()->GetPhysicsScene();
    ASSERT_NE(Scene, nullptr);
    EXPECT_EQ(Scene->GetBodyType(Chain->GetLink(0)->GetMesh()), EPhysicsBodyType::Kinematic);
    EXPECT_EQ(Scene->GetBodyType(Chain->GetLink(5)->GetMesh()), EPhysicsBodyType::Dynamic);
    EXPECT_EQ(Scene->GetBodyType(Chain->GetLink(11)->GetMesh()), EPhysicsBodyType::Kinematic);
    // The profile's motions as the joint holds them: linear limited to 1 cm, twist (X) locked,
    // swing 2 (Y) limited to 0, swing 1 (Z) limited to 45 degrees; the drives' springs.
    FPhysicsJointLimits Limits;
    ASSERT_TRUE(Scene->GetJointLimits(Chain->GetConstraint(0), Limits));
    EXPECT_TRUE(Limits.LinearLower.Equals(FVector(-0.01, -0.01, -0.01), 1e-9));
    EXPECT_TRUE(Limits.LinearUpper.Equals(FVector(0.01, 0.01, 0.01), 1e-9));
    EXPECT_NEAR(Limits.AngularLower.X, 0.0, 1e-9);
    EXPECT_NEAR(Limits.AngularUpper.X, 0.0, 1e-9);
    EXPECT_NEAR(Limits.AngularLower.Y, 0.0, 1e-9);
    EXPECT_NEAR(Limits.AngularUpper.Y, 0.0, 1e-9);
    EXPECT_NEAR(Limits.AngularLower.Z, -FMath::DegreesToRadians(45.0), 1e-6);
    EXPECT_NEAR(Limits.AngularUpper.Z, FMath::DegreesToRadians(45.0), 1e-6);
    EXPECT_EQ(Limits.DriveStiffness, FVector(1000000.0, 1000000.0, 1000000.0));
    EXPECT_EQ(Limits.DriveDamping, FVector(1000000.0, 1000000.0, 1000000.0));
    EXPECT_TRUE(Limits.bCollisionDisabled);
}

TEST_F(FPhysicsChainSimulationTest, AChainPinnedAtBothEndsSettlesIntoTheCatenary)
{
    Game.Run(10.0);
    double Lowest = 0.0;
    for (int32 Index = 0; Index < 12; ++Index)
    {
        EXPECT_LT(Speed(Index), 1.0) << "link " << Index;
        Lowest = FMath::Min(Lowest, Link(Index).Z);
    }
    EXPECT_TRUE(Link(0).Equals(Spawned[0], 1e-6));
    EXPECT_TRUE(Link(11).Equals(Spawned[11], 1e-6));
    // Neighbours keep the distance they were spawned at: 30 cm along a leg, the chord of 30 cm of
    // spline (some 26.9 cm) for links 5 and 6 on either side of the corner.
    for (int32 Index = 0; Index + 1 < 12; ++Index)
    {
        const double Apart = FVector::Dist(Link(Index), Link(Index + 1));
        EXPECT_NEAR(Apart, FVector::Dist(Spawned[Index], Spawned[Index + 1]), 1.5)
            << "links " << Index << ", " << Index + 1;
        if (Index != 5)
        {
            EXPECT_NEAR(Apart, 30.0, 1.5) << "links " << Index << ", " << Index + 1;
        }
    }
    // The chain stays in its vertical plane.
    for (int32 Index = 0; Index < 12; ++Index)
    {
        EXPECT_NEAR(Link(Index).Y, 0.0, 0.5) << "link " << Index;
    }
    EXPECT_NEAR(Lowest, DiscreteCatenaryLowestZ(Spawned[0], Spawned[11], 11, 30.0), 3.0);
}

TEST_F(FPhysicsChainSimulationTest, ABrokenConstraintSnapsTheChainInTwo)
{
    Game.Run(10.0);
    EXPECT_FALSE(Chain->GetChainSnapped());
    EXPECT_TRUE(Chain->BreakConstraint(5));
    EXPECT_TRUE(Chain->GetChainSnapped());
    EXPECT_FALSE(Chain->BreakConstraint(5));
    Game.Run(3.0);
    EXPECT_GT(FVector::Dist(Link(5), Link(6)), 60.0);
    // The halves still hang from their pins.
    EXPECT_NEAR(FVector::Dist(Link(0), Link(1)), 30.0, 1.5);
    EXPECT_NEAR(FVector::Dist(Link(10), Link(11)), 30.0, 1.5);
}
} // namespace

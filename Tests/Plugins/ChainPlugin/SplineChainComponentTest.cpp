/*
 * Checks how a chain lays its points along a spline attached to it, and how the follow-weight
 * curve decides which of them may move. The fixture attaches the spline and applies a test's
 * settings inside the spawn callback, before the chain registers, so the chain begins play with
 * both in place. Tests then either read the points at once or run a few steps of gravity and look
 * at which points have dropped. The last test leaves the spline out and compares the result with a
 * plain chain stepped in the same world.
 */
#include "SplineChainComponent.h"
#include "ChainTestSupport.h"
#include "Components/SplineComponent.h"

#include <gtest/gtest.h>

namespace
{
class FSplineChainTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // A spline chain at the origin whose actor has the default spline (100 cm along X) attached to
    // it, set up by Configure.
    USplineChainComponent* SpawnOnSpline(TFunctionRef<void(USplineChainComponent&)> Configure)
    {
        // SpawnChain registers the chain as soon as this callback returns, so the spline has to be
        // created and attached inside it.
        return Game.SpawnChain<USplineChainComponent>(FVector::ZeroVector,
                                                      [&](USplineChainComponent& Chain)
                                                      {
                                                          USplineComponent* Spline =
                                                              NewObject<USplineComponent>(Chain.GetOwner());
                                                          Spline->SetupAttachment(&Chain);
                                                          // Configure comes after the attachment, so a test
                                                          // may also change the spline.
                                                          Configure(Chain);
                                                      });
    }

    FChainTestGame Game;
};

TEST_F(FSplineChainTest, PointsLieAlongTheSplineAndTheLastThirdAtItsEnd)
{
    USplineChainComponent* Chain = SpawnOnSpline([](USplineChainComponent&) {});
    ASSERT_NE(Chain->GetSplineComponent(), nullptr);
    EXPECT_TRUE(Chain->endPoint.Equals(FVector(100.0, 0.0, 0.0), 1e-4));
    const TArray<ChainPoint> Points = Chain->GetChainPoints();
    ASSERT_EQ(Points.Num(), 10);
    for (int32 Index = 0; Index < 10; ++Index)
    {
        // Points are 15 cm apart: index 6 lies at 90 cm, while index 7 would lie at 105 and is
        // held at the end, 100. Points 7, 8 and 9 therefore coincide.
        const double Along = FMath::Min(15.0 * Index, 100.0);
        EXPECT_TRUE(Points[Index].position.Equals(FVector(Along, 0.0, 0.0), 1e-2)) << Index;
        EXPECT_EQ(Points[Index].index, 0);
    }
    // The 1 cm radius round the spline's end reaches just the three coinciding points. Each
    // reports its index field, which is 0 here, hence three zeros and not 7, 8, 9.
    EXPECT_EQ(Chain->ApplyForce(FVector(100.0, 0.0, 0.0), 1.0f, FVector::ZeroVector),
              (TArray<int32>{0, 0, 0}));
}

TEST_F(FSplineChainTest, TheDefaultCurveFreesEveryPoint)
{
    USplineChainComponent* Chain = SpawnOnSpline([](USplineChainComponent&) {});
    Game.Steps(10);
    for (const ChainPoint& Point : Chain->GetChainPoints())
    {
        EXPECT_TRUE(Point.free);
        EXPECT_LT(Point.position.Z, -1.0);
    }
}

TEST_F(FSplineChainTest, PointsBelowHalfWeightStayWhereTheyAre)
{
    USplineChainComponent* Chain = SpawnOnSpline(
        [](USplineChainComponent& Chain)
        {
            FRichCurve& Weight = Chain.SplineFollowWeight.EditorCurveData;
            // The default curve frees every point, so its keys are cleared before the new ones go
            // in.
            Weight.Reset();
            Weight.AddKey(0.0f, 0.0f);
            // The weight is 0 up to 0.45 and reaches 1 at 0.55. Points 1 to 4 lie on the flat part
            // and point 6 beyond the ramp; point 5, close to it, is not checked.
            Weight.AddKey(0.45f, 0.0f);
            Weight.AddKey(0.55f, 1.0f);
        });
    Game.Steps(10);
    const TArray<ChainPoint> Points = Chain->GetChainPoints();
    EXPECT_TRUE(Points[0].free) << "the step frees the first point while attachStart is off";
    for (int32 Index = 1; Index <= 4; ++Index)
    {
        EXPECT_FALSE(Points[Index].free) << Index;
        EXPECT_TRUE(Points[Index].position.Equals(FVector(15.0 * Index, 0.0, 0.0), 1e-2)) << Index;
    }
    EXPECT_LT(Points[6].position.Z, -1.0);
}

TEST_F(FSplineChainTest, WithoutASplineItIsAPlainChain)
{
    // Taking the base class lets one lambda set up both kinds of chain. Both ends are loose, so
    // the whole chain falls.
    const auto Configure = [](UChainComponent& Chain)
    {
        Chain.attachStart = false;
        Chain.attachEnd = false;
    };
    USplineChainComponent* Spline = Game.SpawnChain<USplineChainComponent>(FVector::ZeroVector, Configure);
    UChainComponent* Plain = Game.SpawnChain(FVector::ZeroVector, Configure);
    EXPECT_EQ(Spline->GetSplineComponent(), nullptr);
    Game.Steps(20);
    const TArray<ChainPoint> Points = Spline->GetChainPoints();
    const TArray<ChainPoint> Expected = Plain->GetChainPoints();
    ASSERT_EQ(Points.Num(), Expected.Num());
    for (int32 Index = 0; Index < Points.Num(); ++Index)
    {
        // The tolerance is tight enough that both chains must go through the same simulation, not
        // merely a similar one.
        EXPECT_TRUE(Points[Index].position.Equals(Expected[Index].position, 1e-9)) << Index;
        // Without a spline each point carries its own index, unlike the zeros along a spline.
        EXPECT_EQ(Points[Index].index, Index);
    }
}
} // namespace

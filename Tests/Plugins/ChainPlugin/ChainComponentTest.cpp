#include "ChainTestSupport.h"
#include "Components/InstancedStaticMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
class FChainComponentTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // The default chain (10 points, both ends pinned 100 cm apart) at Location.
    UChainComponent* SpawnDefault(
        const FVector& Location = FVector(0.0, 0.0, 500.0),
        TFunctionRef<void(UChainComponent&)> Configure = [](UChainComponent&) {})
    {
        return Game.SpawnChain(Location, Configure);
    }

    FChainTestGame Game;
};

TEST_F(FChainComponentTest, TheDefaultChainLiesFromItsLocationTowardsItsEnd)
{
    const UChainComponent* Chain = SpawnDefault();
    const TArray<ChainPoint> Points = Chain->GetChainPoints();
    ASSERT_EQ(Points.Num(), 10);
    for (int32 Index = 0; Index < 10; ++Index)
    {
        EXPECT_TRUE(Points[Index].position.Equals(FVector(10.0 * Index, 0.0, 500.0), 1e-4)) << Index;
        EXPECT_EQ(Points[Index].oldPosition, Points[Index].position);
        EXPECT_EQ(Points[Index].index, Index);
        EXPECT_FLOAT_EQ(Points[Index].time, Index * 0.1f);
        EXPECT_TRUE(Points[Index].free);
    }
    EXPECT_EQ(Chain->instanceComponent->GetInstanceCount(), 10);
    EXPECT_FALSE(Chain->instanceComponent->IsCollisionEnabled());
    EXPECT_FALSE(Game.Fixture().Log().Contains("Warning"));
}

// Three points 30 cm apart (rest length 30), the start pinned, the end free, one round of
// corrections and a fall of 12 cm a step. Integration drops both free points to Z -12; the last
// segment is at rest; the first, 32.31 long, moves only its free end: point 1 to (27.854, -11.142);
// the second, 32.157 long, moves both its ends by half the correction each.
TEST_F(FChainComponentTest, TheFirstStepIntegratesThenCorrectsInOrderAndByHalves)
{
    UChainComponent* Chain = SpawnDefault(FVector::ZeroVector,
                                          [](UChainComponent& Chain)
                                          {
                                              Chain.segments = 3;
                                              Chain.endPoint = FVector(90.0, 0.0, 0.0);
                                              Chain.chainLength = 1.0f;
                                              Chain.attachEnd = false;
                                              Chain.stiffness = 1;
                                              Chain.gravity = 12.0f;
                                          });
    Game.Steps(1);
    const TArray<ChainPoint> Points = Chain->GetChainPoints();
    ASSERT_EQ(Points.Num(), 3);
    EXPECT_TRUE(Points[0].position.Equals(FVector::ZeroVector, 1e-6));
    EXPECT_TRUE(Points[1].position.Equals(FVector(28.93249, 0.0, -11.17051), 1e-3));
    EXPECT_TRUE(Points[2].position.Equals(FVector(58.92181, 0.0, -11.97121), 1e-3));
    EXPECT_TRUE(Points[2].velocity.Equals(FVector(0.0, 0.0, -12.0), 1e-4));
    EXPECT_TRUE(Points[2].oldPosition.Equals(FVector(60.0, 0.0, 0.0), 1e-4));
    EXPECT_FALSE(Points[0].free);
    // The last point looks along its link, pitched a half turn in all, and rolled twice 45 degrees.
    EXPECT_TRUE(Points[2].direction.Equals(FVector(1.0, 0.0, 0.0), 1e-6));
    EXPECT_NEAR(Points[2].rotation.Pitch, 180.0, 1e-4);
    EXPECT_NEAR(Points[2].rotation.Roll, 90.0, 1e-4);
    // Every other point looks back along the chain, from where its successor was when their
    // segment was corrected: point 1 after the first correction.
    EXPECT_TRUE(Points[0].direction.Equals(FVector(-27.85431, 0.0, 11.14172) / 30.0, 1e-4));
    FTransform Instance;
    ASSERT_TRUE(Chain->instanceComponent->GetInstanceTransform(1, Instance, true));
    EXPECT_TRUE(Instance.GetLocation().Equals(Points[1].position, 1e-3));
}

TEST_F(FChainComponentTest, TheDefaultChainSagsBetweenItsPins)
{
    const FVector Start(0.0, 0.0, 500.0);
    const UChainComponent* Chain = SpawnDefault(Start);
    Game.Steps(600);
    const TArray<ChainPoint> Points = Chain->GetChainPoints();
    ASSERT_EQ(Points.Num(), 10);
    EXPECT_EQ(Points[0].position, Start);
    EXPECT_EQ(Points[9].position, Start + FVector(100.0, 0.0, 0.0));
    int32 Lowest = 0;
    for (int32 Index = 1; Index < 9; ++Index)
    {
        EXPECT_LT(Points[Index].position.Z, Start.Z - 1.0) << Index;
        Lowest = Points[Index].position.Z < Points[Lowest].position.Z ? Index : Lowest;
    }
    EXPECT_GE(Lowest, 4);
    EXPECT_LE(Lowest, 6);
}

struct FSkipCase
{
    const char* Name;
    int32 Skip;
    int32 Ticks;
    bool bMoved;
};

class FChainSkipTest : public FChainComponentTest, public ::testing::WithParamInterface<FSkipCase>
{
};

TEST_P(FChainSkipTest, AStepRunsEverySkipPlusOneTicks)
{
    const FSkipCase& Case = GetParam();
    UChainComponent* Chain =
        SpawnDefault(FVector(0.0, 0.0, 500.0), [&](UChainComponent& Chain) { Chain.skip = Case.Skip; });
    Game.Steps(Case.Ticks);
    EXPECT_EQ(Chain->getChainPoint(5).Z < 500.0, Case.bMoved);
    if (!Case.bMoved)
    {
        FTransform Instance;
        ASSERT_TRUE(Chain->instanceComponent->GetInstanceTransform(5, Instance, false));
        EXPECT_EQ(Instance.GetLocation(), FVector::ZeroVector) << "instances stay where the rebuild put them";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ChainComponent, FChainSkipTest,
    ::testing::Values(FSkipCase{"EveryTick", 0, 1, true}, FSkipCase{"SkipOneFirstTick", 1, 1, false},
                      FSkipCase{"SkipOneSecondTick", 1, 2, true}, FSkipCase{"NegativeNever", -1, 30, false}),
    [](const ::testing::TestParamInfo<FSkipCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FChainComponentTest, AChainPointOutOfRangeIsZero)
{
    const UChainComponent* Chain = SpawnDefault();
    EXPECT_EQ(Chain->getChainPoint(-1), FVector::ZeroVector);
    EXPECT_EQ(Chain->getChainPoint(10), FVector::ZeroVector);
    EXPECT_TRUE(Chain->getChainPoint(9).Equals(FVector(90.0, 0.0, 500.0), 1e-4));
}

TEST_F(FChainComponentTest, NoSegmentsMakeNoPointsAndNoSteps)
{
    UChainComponent* Chain =
        SpawnDefault(FVector::ZeroVector, [](UChainComponent& Chain) { Chain.segments = 0; });
    Game.Steps(3);
    EXPECT_TRUE(Chain->GetChainPoints().IsEmpty());
    EXPECT_EQ(Chain->instanceComponent->GetInstanceCount(), 0);
}

// ApplyForce stores minus the force; the next pass moves every free point in reach along it, the
// one before the pinned end included, while a pinned point keeps its stored force.
TEST_F(FChainComponentTest, AnAppliedForceMovesEveryFreePointInReachAlongIt)
{
    UChainComponent* Chain = SpawnDefault(FVector(0.0, 0.0, 500.0));
    Game.Steps(600);
    EXPECT_EQ(Chain->ApplyForce(FVector(50.0, 0.0, 450.0), 200.0f, FVector(0.0, 5.0, 0.0)),
              (TArray<int32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Chain->ApplyForce(FVector(0.0, 0.0, 500.0), 0.0f, FVector(0.0, 5.0, 0.0)), (TArray<int32>{0}))
        << "a radius of 0 reaches the point exactly there";
    Game.Steps(1);
    const TArray<ChainPoint> Points = Chain->GetChainPoints();
    for (int32 Index = 1; Index < 9; ++Index)
    {
        EXPECT_GT(Points[Index].position.Y, 0.5) << Index;
        EXPECT_EQ(Points[Index].force, FVector::ZeroVector) << Index;
    }
    EXPECT_EQ(Points[0].position.Y, 0.0);
    EXPECT_EQ(Points[0].force, FVector(0.0, -10.0, 0.0)) << "a pinned point keeps its force";
}

// With no rounds of corrections only the last point's direction is refreshed; the others keep
// theirs, and their rotations are the same at every step.
TEST_F(FChainComponentTest, NoStiffnessKeepsTheRotationsSteady)
{
    UChainComponent* Chain =
        SpawnDefault(FVector(0.0, 0.0, 500.0), [](UChainComponent& Chain) { Chain.stiffness = 0; });
    Game.Steps(1);
    const FRotator First = Chain->GetChainPoints()[3].rotation;
    Game.Steps(4);
    const FRotator Later = Chain->GetChainPoints()[3].rotation;
    EXPECT_TRUE(Later.Equals(First, 1e-4));
    EXPECT_NEAR(Later.Pitch, 180.0, 1e-4);
    EXPECT_NEAR(Later.Roll, 135.0, 1e-4);
}

TEST_F(FChainComponentTest, TheEndFollowsAComponentItIsPinnedTo)
{
    UStaticMeshComponent* Post = Game.SpawnBlock(FVector(200.0, 0.0, 400.0), FVector(5.0, 5.0, 5.0));
    Post->GetStaticMesh()->Sockets.Add(FName(TEXT("Hook")), FTransform(FVector(0.0, 0.0, 20.0)));
    UChainComponent* Chain = SpawnDefault(FVector(0.0, 0.0, 500.0));
    FComponentReference Reference;
    Reference.OtherActor = Post->GetOwner();
    Chain->AttachEndToActor(Reference, FName(TEXT("Hook")));
    Game.Steps(1);
    EXPECT_TRUE(Chain->GetChainPoints().Last().position.Equals(FVector(200.0, 0.0, 420.0), 1e-4));

    Chain->attachEndToSocket = NAME_None;
    Chain->endPoint = FVector(0.0, 10.0, 0.0);
    Game.Steps(1);
    EXPECT_TRUE(Chain->GetChainPoints().Last().position.Equals(FVector(200.0, 10.0, 400.0), 1e-4))
        << "a local end point is in the component's frame";

    Reference.ComponentProperty = FName(TEXT("NoSuchComponent"));
    Chain->AttachEndToActor(Reference, NAME_None);
    Game.Steps(1);
    EXPECT_TRUE(Chain->GetChainPoints().Last().position.Equals(FVector(200.0, 10.0, 400.0), 1e-4))
        << "a reference that names nothing leaves the pin where it was";
}
} // namespace

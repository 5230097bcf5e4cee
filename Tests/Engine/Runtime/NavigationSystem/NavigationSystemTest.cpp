#include "NavigationSystem.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Math/UnrealMathUtility.h"
#include "NavModifierComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A 2000 x 2000 floor with a wall across the middle that leaves a gap at one end, and a tall
// pillar whose top is out of reach.
class FNavigationSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        World = Game->World();
        AddBox(FVector(0, 0, -10), FVector(1000, 1000, 10));    // floor, top at 0
        AddBox(FVector(0, -200, 100), FVector(50, 800, 100));   // wall from y -1000 to 600
        AddBox(FVector(700, 700, 250), FVector(100, 100, 250)); // pillar
        NavSys = UNavigationSystemV1::GetCurrent(World);
        ASSERT_NE(NavSys, nullptr);
        ASSERT_TRUE(NavSys->Build());
    }
    void TearDown() override
    {
        FMath::SetRandomGenerator({});
        Game.Reset();
    }

    AActor* AddBox(const FVector& Location, const FVector& Extent)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        auto* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        return Actor;
    }

    TUniquePtr<FEngineTestFixture> Game;
    UWorld* World = nullptr;
    UNavigationSystemV1* NavSys = nullptr;
};

TEST_F(FNavigationSystemTest, PathGoesAroundTheWallThroughTheGap)
{
    TArray<FVector> Points;
    bool bPartial = true;
    ASSERT_TRUE(NavSys->FindPathSync(FVector(-500, -500, 0), FVector(500, -500, 0), Points, bPartial));
    EXPECT_FALSE(bPartial);
    ASSERT_GE(Points.Num(), 3);
    EXPECT_NEAR(Points[0].X, -500.0, 20.0);
    EXPECT_NEAR(Points.Last().X, 500.0, 20.0);
    double MaxY = -1e9;
    for (const FVector& Point : Points)
    {
        MaxY = FMath::Max(MaxY, Point.Y);
    }
    EXPECT_GT(MaxY, 600.0) << "the path passes the end of the wall";
    float Length = 0.0f;
    ASSERT_TRUE(NavSys->FindPathLength(FVector(-500, -500, 0), FVector(500, -500, 0), Length));
    EXPECT_GT(Length, 2000.0f);
}

TEST_F(FNavigationSystemTest, GoalOutOfReachGivesAPartialPathOrNone)
{
    TArray<FVector> Points;
    bool bPartial = false;
    const bool bFound =
        NavSys->FindPathSync(FVector(-500, -500, 0), FVector(700, 700, 500), Points, bPartial);
    EXPECT_TRUE(!bFound || bPartial);
    float Length = 0.0f;
    EXPECT_FALSE(NavSys->FindPathLength(FVector(-500, -500, 0), FVector(700, 700, 500), Length));
}

TEST_F(FNavigationSystemTest, ProjectionFindsTheFloorWithinTheExtentOnly)
{
    FNavLocation Location;
    ASSERT_TRUE(NavSys->ProjectPointToNavigation(FVector(-500, 300, 100), Location, FVector(50, 50, 200)));
    EXPECT_NEAR(Location.Location.Z, 0.0, 15.0);
    EXPECT_FALSE(NavSys->ProjectPointToNavigation(FVector(-500, 300, 1000), Location, FVector(50, 50, 200)));
    EXPECT_FALSE(NavSys->ProjectPointToNavigation(FVector(5000, 0, 0), Location));
}

TEST_F(FNavigationSystemTest, RandomReachablePointStaysOnTheStartingSideAndNearTheOrigin)
{
    FMath::SetRandomGenerator([] { return 12345; });
    FNavLocation First;
    ASSERT_TRUE(NavSys->GetRandomReachablePointInRadius(FVector(-500, -500, 0), 300.0f, First));
    FNavLocation Second;
    ASSERT_TRUE(NavSys->GetRandomReachablePointInRadius(FVector(-500, -500, 0), 300.0f, Second));
    EXPECT_EQ(First.Location, Second.Location) << "the same draws give the same point";
    EXPECT_LT(FVector::Dist2D(First.Location, FVector(-500, -500, 0)), 450.0);
}

TEST_F(FNavigationSystemTest, NullAreaModifierCutsAHoleAndTheSameWorldBuildsTheSameMesh)
{
    FNavLocation Before;
    ASSERT_TRUE(NavSys->ProjectPointToNavigation(FVector(-500, -500, 0), Before, FVector(10, 10, 50)));
    ASSERT_TRUE(NavSys->Build());
    FNavLocation Again;
    ASSERT_TRUE(NavSys->ProjectPointToNavigation(FVector(-500, -500, 0), Again, FVector(10, 10, 50)));
    EXPECT_EQ(Before.Location, Again.Location);

    AActor* Hole = World->SpawnActor<AActor>();
    auto* Modifier = NewObject<UNavModifierComponent>(Hole);
    Modifier->RegisterComponent();
    Modifier->FailsafeExtent = FVector(150, 150, 100);
    auto* Root = NewObject<USceneComponent>(Hole);
    Hole->SetRootComponent(Root);
    Root->RegisterComponent();
    Root->SetWorldLocation(FVector(-500, -500, 0));
    ASSERT_TRUE(NavSys->Build());
    FNavLocation InHole;
    EXPECT_FALSE(NavSys->ProjectPointToNavigation(FVector(-500, -500, 0), InHole, FVector(10, 10, 50)));
}
} // namespace

/*
 * Builds navigation meshes over worlds made of a few boxes and compares paths, projections,
 * raycasts, random points and build statistics with positions worked out from those boxes. A base
 * fixture starts an engine world with no geometry in it, and the fixtures on top of it add floors
 * and obstacles. Queries answer from the last mesh built, so the tests call Build() after changing
 * the world or a setting and before they query. The last test does without the fixture, because
 * its configuration has to be loaded before the world is created.
 */
#include "NavigationSystem.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/ConfigCacheIni.h"
#include "NavModifierComponent.h"
#include "RecastNavMesh.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// A world with a navigation system and nothing in it yet.
class FNavigationWorldTest : public ::testing::Test
{
protected:
    // A failed assertion here also keeps the test body from running, so the tests may use NavSys
    // without checking it for null.
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        World = Game->World();
        NavSys = UNavigationSystemV1::GetCurrent(World);
        ASSERT_NE(NavSys, nullptr);
    }
    void TearDown() override
    {
        // One test replaces the global random generator. An empty function takes that replacement
        // out again, whether or not the test passed.
        FMath::SetRandomGenerator({});
        Game.Reset();
    }

    // Extent is half the size on each axis before scaling, and Location is the centre. A box at z
    // -10 with a half height of 10 thus has its top at 0. The extent and the collision profile are
    // set before the component is registered.
    AActor* AddBox(const FVector& Location, const FVector& Extent, const FVector& Scale = FVector::OneVector)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        auto* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        Box->SetWorldScale3D(Scale);
        return Actor;
    }

    TUniquePtr<FEngineTestFixture> Game;
    // World and NavSys are borrowed from Game and must not be used once it has been reset.
    UWorld* World = nullptr;
    UNavigationSystemV1* NavSys = nullptr;
};

// A 2000 x 2000 floor with a wall across the middle that leaves a gap at one end, and a tall
// pillar whose top is out of reach. Tiles meet along x = 0 and y = 0 (the grid starts at the
// world origin), so the wall stands on a tile border and most queries cross one.
class FNavigationSystemTest : public FNavigationWorldTest
{
protected:
    // The floor reaches from -1000 to 1000 on both axes. The wall fills x from -50 to 50 and the
    // pillar x and y from 600 to 800, up to a height of 500. What is left to pass the wall is y
    // from 600 to 1000, less the agent's radius on either side.
    void SetUp() override
    {
        FNavigationWorldTest::SetUp();
        AddBox(FVector(0, 0, -10), FVector(1000, 1000, 10));    // floor, top at 0
        AddBox(FVector(0, -200, 100), FVector(50, 800, 100));   // wall from y -1000 to 600
        AddBox(FVector(700, 700, 250), FVector(100, 100, 250)); // pillar
        ASSERT_TRUE(NavSys->Build());
    }
};

TEST_F(FNavigationSystemTest, PathGoesAroundTheWallThroughTheGap)
{
    TArray<FVector> Points;
    // Starts as the opposite of the expected value, so the check below passes only if the call
    // writes it.
    bool bPartial = true;
    ASSERT_TRUE(NavSys->FindPathSync(FVector(-500, -500, 0), FVector(500, -500, 0), Points, bPartial));
    EXPECT_FALSE(bPartial);
    // Start, goal and at least one corner, since the direct line is blocked by the wall.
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
    // The direct distance is 1000. Going round the wall's end at y = 600 means 1100 up and 1100
    // back over 500 across on each side, so at least 2 x 1208 = 2416.
    EXPECT_GT(Length, 2000.0f);
}

// The goal is on top of the pillar at z = 500. Finding no path and finding a partial one are both
// accepted, but a length must not be reported in either case, since it would describe a way that
// does not arrive.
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

// The extent is a half size around the point. From z = 100 a reach of 200 covers -100 to 300 and
// includes the floor at 0; from z = 1000 it covers 800 to 1200 and does not. The last point lies
// 4000 beyond the floor's edge.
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
    // With a generator that returns a constant, two calls with the same arguments must choose the
    // same point exactly.
    FMath::SetRandomGenerator([] { return 12345; });
    FNavLocation First;
    ASSERT_TRUE(NavSys->GetRandomReachablePointInRadius(FVector(-500, -500, 0), 300.0f, First));
    FNavLocation Second;
    ASSERT_TRUE(NavSys->GetRandomReachablePointInRadius(FVector(-500, -500, 0), 300.0f, Second));
    EXPECT_EQ(First.Location, Second.Location) << "the same draws give the same point";
    // The limit is wider than the radius of 300 asked for, so a point somewhat outside the circle
    // passes. It still proves the side: the wall's face is at x = -50, which is 450 away from the
    // start at x = -500.
    EXPECT_LT(FVector::Dist2D(First.Location, FVector(-500, -500, 0)), 450.0);
}

TEST_F(FNavigationSystemTest, NullAreaModifierCutsAHoleAndTheSameWorldBuildsTheSameMesh)
{
    FNavLocation Before;
    // The narrow horizontal extent of 10 matters for the last check: a wide one could find mesh
    // beside the hole and report success.
    ASSERT_TRUE(NavSys->ProjectPointToNavigation(FVector(-500, -500, 0), Before, FVector(10, 10, 50)));
    ASSERT_TRUE(NavSys->Build());
    FNavLocation Again;
    ASSERT_TRUE(NavSys->ProjectPointToNavigation(FVector(-500, -500, 0), Again, FVector(10, 10, 50)));
    // The comparison is exact, so a second build of an unchanged world must not move the result at
    // all.
    EXPECT_EQ(Before.Location, Again.Location);

    AActor* Hole = World->SpawnActor<AActor>();
    auto* Modifier = NewObject<UNavModifierComponent>(Hole);
    Modifier->RegisterComponent();
    // The actor has no collision of its own to take a size from, so this extent decides the hole:
    // 150 to each side of (-500, -500), or x and y from -650 to -350.
    Modifier->FailsafeExtent = FVector(150, 150, 100);
    auto* Root = NewObject<USceneComponent>(Hole);
    Hole->SetRootComponent(Root);
    Root->RegisterComponent();
    Root->SetWorldLocation(FVector(-500, -500, 0));
    // The mesh from the earlier build knows nothing of the modifier, so it has to be built again.
    ASSERT_TRUE(NavSys->Build());
    FNavLocation InHole;
    EXPECT_FALSE(NavSys->ProjectPointToNavigation(FVector(-500, -500, 0), InHole, FVector(10, 10, 50)));
}
TEST_F(FNavigationSystemTest, QueriesCrossTileBorders)
{
    const FNavMeshBuildStats& Stats = NavSys->GetLastBuildStats();
    ASSERT_GT(Stats.TilesBuilt, 1) << "the floor is more than one tile";

    // Points on the borders inside the floor, and just either side of one.
    const FVector OnBorders[] = {FVector(0, 800, 50), FVector(-500, 0, 50), FVector(500, 0, 50),
                                 FVector(-500, -1, 50), FVector(-500, 1, 50)};
    for (const FVector& Point : OnBorders)
    {
        FNavLocation Location;
        EXPECT_TRUE(NavSys->ProjectPointToNavigation(Point, Location, FVector(10, 10, 100)))
            << Point.X << ", " << Point.Y;
        EXPECT_NEAR(Location.Location.Z, 0.0, 15.0) << Point.X << ", " << Point.Y;
        // The points are 50 above the floor and should drop straight down onto it. A mesh that
        // stopped short of a tile border would push them sideways by more than 1.
        EXPECT_NEAR(FVector::Dist2D(Location.Location, Point), 0.0, 1.0) << Point.X << ", " << Point.Y;
    }

    struct FRayCase
    {
        FVector Start;
        FVector End;
        bool bHit;
        double HitX; // where a hit is, along x
    };
    // Hits are expected where the agent's centre stops, not at the wall's face: with a radius of
    // 34 that is x = -84 from the left and 84 from the right. The second ray ends at -100, just
    // before that. HitX is not read for rays that should pass.
    const FRayCase Rays[] = {
        {FVector(-900, 900, 0), FVector(900, 900, 0), false, 0.0}, // through the gap, over x = 0
        {FVector(-900, 0, 0), FVector(-100, 0, 0), false, 0.0},    // along y = 0
        {FVector(-900, 300, 0), FVector(900, 300, 0), true, -50.0 - NavSys->AgentRadius}, // into the wall
        {FVector(900, -300, 0), FVector(-900, -300, 0), true, 50.0 + NavSys->AgentRadius},
    };
    for (const FRayCase& Ray : Rays)
    {
        FVector Hit;
        EXPECT_EQ(NavSys->Raycast(Ray.Start, Ray.End, Hit), Ray.bHit) << Ray.Start.X << ", " << Ray.Start.Y;
        if (Ray.bHit)
        {
            // The mesh edge follows whole cells, so the hit may be off by one and a half of them,
            // which is 28.5 for a cell size of 19.
            EXPECT_NEAR(Hit.X, Ray.HitX, NavSys->CellSize * 1.5) << Ray.Start.X << ", " << Ray.Start.Y;
        }
    }

    // A straight walk over a border is one straight segment.
    TArray<FVector> Points;
    bool bPartial = true;
    ASSERT_TRUE(NavSys->FindPathSync(FVector(-500, 800, 0), FVector(500, 800, 0), Points, bPartial));
    EXPECT_FALSE(bPartial);
    // Start and goal only. The line runs through the gap at y = 800 and crosses the border at x =
    // 0, which must not add a corner.
    EXPECT_EQ(Points.Num(), 2);
}

// What a floor of a given size builds.
class FNavigationBuildTest : public FNavigationWorldTest
{
protected:
    // A floor of Side x Side centred on the origin, top at 0.
    AActor* AddFloor(double Side) { return AddBox(FVector(0, 0, -10), FVector(Side * 0.5, Side * 0.5, 10)); }
};

// Compares a floor of 3000 with one of 10000: tiles grow in number with the area, while peak
// working memory must stay about the same.
TEST_F(FNavigationBuildTest, AHundredMetreFloorIsBuiltTileByTileAndCrossedByOnePath)
{
    // The working memory of a floor whose middle tile is whole is what any larger floor needs.
    AActor* Small = AddFloor(3000.0);
    ASSERT_TRUE(NavSys->Build());
    // This is a copy, because the next build replaces the statistics that the reference returned
    // by the call points to.
    const FNavMeshBuildStats SmallStats = NavSys->GetLastBuildStats();
    Small->Destroy();

    AddFloor(10000.0);
    ASSERT_TRUE(NavSys->Build());
    const FNavMeshBuildStats& Stats = NavSys->GetLastBuildStats();
    EXPECT_DOUBLE_EQ(Stats.BoundsSize.X, 10000.0);
    EXPECT_DOUBLE_EQ(Stats.BoundsSize.Y, 10000.0);
    EXPECT_GE(Stats.TilesX * Stats.TilesY, 100);
    EXPECT_GE(Stats.TilesBuilt, 100);
    EXPECT_GT(SmallStats.PeakWorkingBytes, 0);
    // Allows a quarter more than the small floor needed. Holding the whole floor at once would
    // take far more, as its area is about eleven times as large.
    EXPECT_LE(Stats.PeakWorkingBytes, SmallStats.PeakWorkingBytes * 5 / 4)
        << "the build holds one tile's heightfields at a time, whatever the floor's size";

    const FVector From(-4800, -4800, 0);
    const FVector To(4800, 4800, 0);
    TArray<FVector> Points;
    bool bPartial = true;
    ASSERT_TRUE(NavSys->FindPathSync(From, To, Points, bPartial));
    EXPECT_FALSE(bPartial);
    ASSERT_GE(Points.Num(), 2);
    EXPECT_NEAR(FVector::Dist2D(Points.Last(), To), 0.0, 1.0);
    float Length = 0.0f;
    ASSERT_TRUE(NavSys->FindPathLength(From, To, Length));
    // The straight line is 9600 times the square root of 2, about 13576. A path that bent at tile
    // corners would be longer than the tolerance of 10 allows.
    EXPECT_NEAR(Length, FVector::Dist2D(From, To), 10.0) << "the open floor is crossed in a straight line";
}

// The half size is 100 x 8 = 800, so the floor ends at x = 800 and its top is at -10 + 100 x 0.1 =
// 0. The point at 700 is on it, and the one at 1000 is 200 past the edge.
TEST_F(FNavigationBuildTest, ABoxIsAsLargeAsItsScaleMakesIt)
{
    // A floor of extent 100 scaled by 8 (a blocking volume's form) is 1600 across, no more.
    AddBox(FVector(0, 0, -10), FVector(100, 100, 100), FVector(8, 8, 0.1));
    ASSERT_TRUE(NavSys->Build());
    EXPECT_DOUBLE_EQ(NavSys->GetLastBuildStats().BoundsSize.X, 1600.0);
    FNavLocation Location;
    EXPECT_TRUE(NavSys->ProjectPointToNavigation(FVector(700, -700, 0), Location));
    EXPECT_FALSE(NavSys->ProjectPointToNavigation(FVector(1000, 0, 0), Location));
}

// Each case spoils one setting, expects Build() to fail with a message that names the value, and
// puts the setting back before the next case.
TEST_F(FNavigationBuildTest, SettingsThatCannotBuildAreRefusedWithTheirReason)
{
    struct FCase
    {
        const TCHAR* Name;
        // A pointer to a member lets one loop change a different setting in each case.
        float UNavigationSystemV1::*Setting;
        float Value;
        const TCHAR* Expected;
    };
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // In the first case a tile of 100 holds only 5 whole cells of 19, so it is really 95 wide. A
    // floor of 10000 then needs 106 tiles each way, or 11236 in all, above the limit of 4096. NaN
    // has its own case because every ordering comparison with it is false, so a test for "zero or
    // less" would let it through.
    const FCase Cases[] = {
        {TEXT("too many tiles"), &UNavigationSystemV1::TileSizeUU, 100.0f,
         TEXT("the navigable area is 100 m x 100 m, 106 x 106 tiles of 0.95 m; a mesh holds at most 4096 "
              "tiles")},
        {TEXT("no cell"), &UNavigationSystemV1::CellSize, 0.0f,
         TEXT("CellSize 0 and CellHeight 10 must be positive")},
        {TEXT("no number"), &UNavigationSystemV1::CellHeight, NaN,
         TEXT("CellSize 19 and CellHeight nan must be positive")},
        {TEXT("tile below a cell"), &UNavigationSystemV1::TileSizeUU, 10.0f,
         TEXT("TileSizeUU 10 must hold 1 to")},
        {TEXT("tile too fine"), &UNavigationSystemV1::TileSizeUU, 100000.0f,
         TEXT("TileSizeUU 100000 must hold 1 to")},
        {TEXT("flat agent"), &UNavigationSystemV1::AgentHeight, 0.0f,
         TEXT("the agent (AgentRadius 34, AgentHeight 0,")},
        {TEXT("giant"), &UNavigationSystemV1::AgentHeight, 1e30f,
         TEXT("the agent (AgentRadius 34, AgentHeight 1e+30,")},
        {TEXT("wall for a slope"), &UNavigationSystemV1::AgentMaxSlope, 90.0f,
         TEXT("the agent (AgentRadius 34, AgentHeight 144, AgentMaxStepHeight 35, AgentMaxSlope 90)")},
    };
    AddFloor(10000.0);
    for (const FCase& Case : Cases)
    {
        // A good build comes first in each round, so that the missing mesh below shows the failed
        // build dropping it.
        ASSERT_TRUE(NavSys->Build()) << Case.Name;
        const float Kept = NavSys->*Case.Setting;
        NavSys->*Case.Setting = Case.Value;
        EXPECT_FALSE(NavSys->Build()) << Case.Name;
        EXPECT_FALSE(NavSys->HasNavigationData())
            << Case.Name << ": the old mesh is gone, none is left half-built";
        EXPECT_EQ(NavSys->GetLastBuildStats().TilesBuilt, 0) << Case.Name;
        // The log keeps growing over the cases, so each expected text carries its own values and
        // cannot be matched by an earlier case's message.
        EXPECT_TRUE(Game->Log().Contains(FString(TEXT("LogNavigation: Error: Navigation: ")) + Case.Expected))
            << Case.Name;
        NavSys->*Case.Setting = Kept;
    }
}

// The settings of the navigation mesh's default object, put back when the test ends.
class FRecastNavMeshDefaults
{
public:
    // Defaults must be declared before Saved: members are initialised in the order of their
    // declaration, and Read() already uses the pointer.
    FRecastNavMeshDefaults() : Defaults(GetMutableDefault<ARecastNavMesh>()), Saved(Read()) {}
    ~FRecastNavMeshDefaults()
    {
        // The indexes follow the order in which Read() lists the values. A setting added to one
        // has to be added at the same place in the other.
        Defaults->CellSize = Saved[0];
        Defaults->CellHeight = Saved[1];
        Defaults->TileSizeUU = Saved[2];
        Defaults->AgentRadius = Saved[3];
        Defaults->AgentHeight = Saved[4];
        Defaults->AgentMaxStepHeight = Saved[5];
        Defaults->AgentMaxSlope = Saved[6];
    }

private:
    TArray<float> Read() const
    {
        return {Defaults->CellSize,     Defaults->CellHeight,  Defaults->TileSizeUU,
                Defaults->AgentRadius,  Defaults->AgentHeight, Defaults->AgentMaxStepHeight,
                Defaults->AgentMaxSlope};
    }
    ARecastNavMesh* Defaults;
    TArray<float> Saved;
};

TEST(NavigationSettings, TheEngineConfigurationSetsTheCellsTilesAndAgentOfTheBuild)
{
    // Declared first, so it saves the values before the configuration changes them and restores
    // them after Game has been destroyed.
    FRecastNavMeshDefaults Restore;
    GConfig->LoadConfigFromString(GEngineIni, TEXT("[/Script/NavigationSystem.RecastNavMesh]\n"
                                                   "CellSize=25\n"
                                                   "CellHeight=5\n"
                                                   "TileSizeUU=500\n"
                                                   "AgentRadius=150\n"
                                                   "AgentMaxStepHeight=20\n"));
    // The configuration goes into the class's default object, and this must happen before the
    // engine fixture below creates the world whose navigation system is expected to have these
    // values.
    GetMutableDefault<ARecastNavMesh>()->LoadConfig();

    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(Game.World());
    ASSERT_NE(NavSys, nullptr);
    EXPECT_EQ(NavSys->CellSize, 25.0f);
    EXPECT_EQ(NavSys->CellHeight, 5.0f);
    EXPECT_EQ(NavSys->TileSizeUU, 500.0f);
    EXPECT_EQ(NavSys->AgentRadius, 150.0f);
    EXPECT_EQ(NavSys->AgentMaxStepHeight, 20.0f);
    EXPECT_EQ(NavSys->AgentHeight, 144.0f) << "what the configuration leaves out keeps its default";

    AActor* Floor = Game.World()->SpawnActor<AActor>();
    auto* Box = NewObject<UBoxComponent>(Floor);
    Floor->SetRootComponent(Box);
    // The actor is not moved, so the floor is centred on the origin, from -1000 to 1000, with its
    // top at 10.
    Box->SetBoxExtent(FVector(1000, 1000, 10));
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    ASSERT_TRUE(NavSys->Build());
    // A tile of 500 is exactly 20 cells of 25, so nothing is lost to rounding and 2000 / 500 gives
    // 4.
    EXPECT_EQ(NavSys->GetLastBuildStats().TilesX, 4) << "2000 across in tiles of 500";
    FNavLocation Location;
    // With a radius of 150 the mesh ends at 1000 - 150 = 850. The point at 800 is inside; the one
    // at 950 reaches back only to 945 with its extent of 5, although solid floor lies under it.
    EXPECT_TRUE(NavSys->ProjectPointToNavigation(FVector(800, 0, 0), Location, FVector(5, 5, 50)));
    EXPECT_FALSE(NavSys->ProjectPointToNavigation(FVector(950, 0, 0), Location, FVector(5, 5, 50)))
        << "the edge is kept clear by the configured radius";
}
} // namespace

/*
 * Runs environment queries in a small live world and checks the items, scores and order they
 * answer with. SetUp starts the engine fixture, spawns one character at the origin as the querier
 * and fetches the world's query manager. A test then nests option, generator and test objects into
 * a query and passes it to the manager in a request. RunInstantQuery hands its result straight
 * back, while a request sent with Execute needs a tick before its delegate runs. The random number
 * generator is shared beyond a single test, so TearDown clears whatever a test installed.
 */
#include "EnvironmentQuery/EnvQuery.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "EnvironmentQuery/EnvQueryContext.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "EnvironmentQuery/Generators/EnvQueryGenerator_ActorsOfClass.h"
#include "EnvironmentQuery/Generators/EnvQueryGenerator_OnCircle.h"
#include "EnvironmentQuery/Generators/EnvQueryGenerator_SimpleGrid.h"
#include "EnvironmentQuery/Tests/EnvQueryTest_Distance.h"
#include "EnvironmentQuery/Tests/EnvQueryTest_Trace.h"
#include "GameFramework/Character.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A context at a fixed point ahead of the querier.
class UTestEnvContext_Goal : public UEnvQueryContext
{
    DECLARE_CLASS(UTestEnvContext_Goal, UEnvQueryContext)
public:
    void ProvideContext(FEnvQueryInstance&, FEnvQueryContextData& ContextData) const override
    {
        // This is a world position that ignores the query instance. It lies ahead of the querier
        // only because SetUp leaves that character at the origin facing +X.
        SetContextHelper(ContextData, FVector(500, 0, 0));
    }
};
IMPLEMENT_CLASS(UTestEnvContext_Goal, "/Script/AIModuleTests") {}

namespace
{
class FEnvQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // World or Manager. TearDown still runs.
        ASSERT_TRUE(Game->IsReady());
        World = Game->World();
        Querier = World->SpawnActor<ACharacter>();
        Manager = UEnvQueryManager::GetCurrent(World);
        ASSERT_NE(Manager, nullptr);
    }
    void TearDown() override
    {
        // Clears the fixed draw installed by the random pick test, which would otherwise stay in
        // force for tests that run later in the same process.
        FMath::SetRandomGenerator({});
        Game.Reset();
    }

    // A grid of 5 x 5 points 100 apart around the querier, scored by nearness to the goal and
    // filtered to points the querier can see.
    UEnvQuery* GridQuery()
    {
        auto* Query = NewObject<UEnvQuery>();
        auto* Option = NewObject<UEnvQueryOption>(Query);
        auto* Grid = NewObject<UEnvQueryGenerator_SimpleGrid>(Option);
        // The size counts from the centre to each side: -200 to 200 in steps of 100 gives 5 points
        // per axis, 25 in all.
        Grid->GridSize = FAIDataProviderFloatValue(200.0f);
        // Nothing here builds navigation data, and the tests compare exact locations, so the
        // points must stay where the generator puts them.
        Grid->ProjectionData.bProjectToNavigation = false;
        Option->Generator = Grid;
        auto* Distance = NewObject<UEnvQueryTest_Distance>(Option);
        Distance->DistanceTo = UTestEnvContext_Goal::StaticClass();
        // Shorter distances score higher. The point (200, 0, 0) is 300 from the goal and scores
        // 1.0; the far corners (-200, ±200, 0) are about 728 away and come last.
        Distance->ScoringEquation = EEnvTestScoreEquation::InverseLinear;
        Option->Tests.Add(Distance);
        auto* Trace = NewObject<UEnvQueryTest_Trace>(Option);
        Trace->Context = UEnvQueryContext_Querier::StaticClass();
        Option->Tests.Add(Trace);
        Query->Options.Add(Option);
        return Query;
    }

    void AddWall(const FVector& Location, const FVector& Extent)
    {
        AActor* Wall = World->SpawnActor<AActor>();
        auto* Box = NewObject<UBoxComponent>(Wall);
        // The box becomes the root, so moving it moves the whole actor. Shape and collision
        // profile are set before registration, so the box enters the world already blocking
        // traces.
        Wall->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
    }

    TUniquePtr<FEngineTestFixture> Game;
    UWorld* World = nullptr;
    ACharacter* Querier = nullptr;
    UEnvQueryManager* Manager = nullptr;
};

TEST_F(FEnvQueryTest, GridQueryAnswersTheBestVisibleItem)
{
    UEnvQuery* Query = GridQuery();
    TSharedPtr<FEnvQueryResult> Open =
        Manager->RunInstantQuery(FEnvQueryRequest(Query, Querier), EEnvQueryRunMode::SingleResult);
    ASSERT_TRUE(Open->IsSuccessful());
    // With nothing in the way the trace filters no point out, so distance alone decides.
    EXPECT_EQ(Open->GetItemAsLocation(0), FVector(200, 0, 0));
    EXPECT_FLOAT_EQ(Open->GetItemScore(0), 1.0f);

    AddWall(FVector(150, 0, 0), FVector(10, 40, 200)); // hides the points straight ahead
    TSharedPtr<FEnvQueryResult> Walled =
        Manager->RunInstantQuery(FEnvQueryRequest(Query, Querier), EEnvQueryRunMode::SingleResult);
    ASSERT_TRUE(Walled->IsSuccessful());
    // The wall spans x 140 to 160 and y -40 to 40. The line to (200, 0, 0) runs through it, while
    // the lines to (200, ±100, 0) pass at about y ±75. Those two are both about 316 from the goal,
    // so they tie, and -100 was generated first. The point (100, 0, 0) stands in front of the wall
    // but is 400 away.
    EXPECT_EQ(Walled->GetItemAsLocation(0), FVector(200, -100, 0))
        << "equal scores keep the generation order";
}

TEST_F(FEnvQueryTest, RandomBestQuarterPicksAmongItemsScoringAtLeastThreeQuartersOfTheBest)
{
    UEnvQuery* Query = GridQuery();
    TSharedPtr<FEnvQueryResult> All =
        Manager->RunInstantQuery(FEnvQueryRequest(Query, Querier), EEnvQueryRunMode::AllMatching);
    // No wall stands in this test, so the whole grid survives the trace and can be scored.
    ASSERT_EQ(All->Items.Num(), 25);
    TArray<FVector> Top;
    for (const FEnvQueryItem& Item : All->Items)
    {
        // The fixed 0.75 equals three quarters of the best score only because the best item of
        // this grid scores exactly 1.0. Top keeps the order of All->Items, which the pick below
        // relies on.
        if (Item.Score >= 0.75f)
        {
            Top.Add(Item.Location);
        }
    }
    // With a single candidate the first and the last pick would be the same item, and the two
    // draws would prove nothing.
    ASSERT_GT(Top.Num(), 1);
    for (const int32 Draw : {0, 0x7FFF})
    {
        // Draw is captured by value, because the generator stays installed after this pass of the
        // loop has ended.
        FMath::SetRandomGenerator([Draw] { return Draw; });
        TSharedPtr<FEnvQueryResult> Picked =
            Manager->RunInstantQuery(FEnvQueryRequest(Query, Querier), EEnvQueryRunMode::RandomBest25Pct);
        ASSERT_TRUE(Picked->IsSuccessful());
        EXPECT_TRUE(Top.Contains(Picked->GetItemAsLocation(0)));
        // The draw of 0 must land on the first candidate and the draw of 0x7FFF on the last, so
        // both ends of the range stay inside the list.
        EXPECT_EQ(Picked->GetItemAsLocation(0), Draw == 0 ? Top[0] : Top.Last());
    }
}

TEST_F(FEnvQueryTest, NamedParametersFeedDataProviders)
{
    auto* Query = NewObject<UEnvQuery>();
    auto* Option = NewObject<UEnvQueryOption>(Query);
    auto* Circle = NewObject<UEnvQueryGenerator_OnCircle>(Option);
    // Only the parameter's name is set. The number comes from the request, or from the generator's
    // own default when the request does not carry that name.
    Circle->CircleRadius.ParamName = FName(TEXT("Radius"));
    Circle->NumberOfPoints = FAIDataProviderIntValue(4);
    Circle->ProjectionData.bProjectToNavigation = false;
    Option->Generator = Circle;
    Query->Options.Add(Option);
    FEnvQueryRequest Request(Query, Querier);
    // The value belongs to this request and not to the query, so the second run, which uses a
    // fresh request on the same query, does not see the 300.
    Request.SetFloatParam(FName(TEXT("Radius")), 300.0f);
    TSharedPtr<FEnvQueryResult> Result = Manager->RunInstantQuery(Request, EEnvQueryRunMode::AllMatching);
    ASSERT_EQ(Result->Items.Num(), 4);
    EXPECT_NEAR(Result->GetItemAsLocation(0).X, 300.0, 1e-3);
    TSharedPtr<FEnvQueryResult> Default =
        Manager->RunInstantQuery(FEnvQueryRequest(Query, Querier), EEnvQueryRunMode::AllMatching);
    EXPECT_NEAR(Default->GetItemAsLocation(0).X, 1000.0, 1e-3) << "unset parameter: the default";
}

TEST_F(FEnvQueryTest, QueuedQueryAnswersOnTheNextTickAndAnEmptyQueryFails)
{
    auto* Query = NewObject<UEnvQuery>();
    auto* Option = NewObject<UEnvQueryOption>(Query);
    auto* Actors = NewObject<UEnvQueryGenerator_ActorsOfClass>(Option);
    Actors->SearchedActorClass = ACharacter::StaticClass();
    // SetUp's querier is the only character spawned here and stands at the centre of the search,
    // so it is the one item expected.
    Actors->SearchRadius = FAIDataProviderFloatValue(50.0f);
    Option->Generator = Actors;
    Query->Options.Add(Option);
    TSharedPtr<FEnvQueryResult> Received;
    // The request is a temporary that is gone after this statement, so the queued query cannot
    // lean on it. The lambda writes to Received by reference, which therefore has to outlive the
    // tick below.
    FEnvQueryRequest(Query, Querier)
        .Execute(EEnvQueryRunMode::AllMatching,
                 FQueryFinishedSignature::CreateLambda([&Received](TSharedPtr<FEnvQueryResult> Result)
                                                       { Received = Result; }));
    // Execute must only queue the query. A delegate that ran inside the call would already have
    // filled Received.
    EXPECT_FALSE(Received);
    Game->TickFrames(1);
    ASSERT_TRUE(Received);
    ASSERT_TRUE(Received->IsSuccessful());
    EXPECT_EQ(Received->GetItemAsActor(0), Querier);

    // A query without options has nothing to generate items from. It still returns a result
    // object, and that object reports failure.
    auto* Empty = NewObject<UEnvQuery>();
    EXPECT_FALSE(Manager->RunInstantQuery(FEnvQueryRequest(Empty, Querier), EEnvQueryRunMode::SingleResult)
                     ->IsSuccessful());
}
} // namespace

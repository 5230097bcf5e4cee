/*
 * Runs the command queries against small spheres placed around a querier at the origin. One query
 * collects actors by overlap within a radius, the other sorts and trims a list by distance. Both
 * work in place on the caller's array: the first appends to what is there, the second leaves only
 * what it keeps. The returned bool tells whether anything was found or kept.
 */
#include "Feature/EnemyAI/Command/CommandQuery.h"

#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A querier at the origin and actors around it with a small collision of one object type.
class CommandQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Querier = Game.World()->SpawnActor<APawn>(FVector::ZeroVector, FRotator::ZeroRotator);
    }

    AActor* Place(const FVector& Location, ECollisionChannel ObjectType = ECC_Pawn)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        auto* Body = NewObject<USphereComponent>(Actor);
        // A bare actor has no root component and therefore no location, so the sphere becomes its
        // root and moving the sphere places the actor.
        Actor->SetRootComponent(Body);
        Body->SetSphereRadius(10.0f);
        Body->SetCollisionObjectType(ObjectType);
        Body->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
        Body->RegisterComponent();
        Body->SetWorldLocation(Location);
        return Actor;
    }

    template <class T> T* Query() { return NewObject<T>(Game.World()); }

    FEngineTestFixture Game;
    APawn* Querier = nullptr;
};
} // namespace

TEST_F(CommandQueryTest, RadiusAddsEachOverlappingActorOnceAndIgnoresTheQuerier)
{
    auto* Radius = Query<UCommandQueryRadius>();
    Radius->Radius = 500.0f;
    // The pawn channel is listed twice on purpose: the same neighbour may be hit once per entry
    // and must still be added once.
    Radius->ObjectType = {ECC_Pawn, ECC_Pawn, ECC_WorldDynamic};
    TArray<AActor*> Actors;
    EXPECT_FALSE(Radius->RunQuery(Game.World(), nullptr, Querier, Actors)) << "no neighbours";
    EXPECT_TRUE(Actors.IsEmpty());

    AActor* Near = Place(FVector(200.0, 0.0, 0.0));
    AActor* Dynamic = Place(FVector(0.0, -300.0, 0.0), ECC_WorldDynamic);
    Place(FVector(900.0, 0.0, 0.0));                  // out of reach
    Place(FVector(0.0, 100.0, 0.0), ECC_WorldStatic); // a channel not listed
    // Near is in the list before the query runs, so only Dynamic, 300 away and within the 500
    // radius, may be appended behind it.
    Actors = {Near};
    ASSERT_TRUE(Radius->RunQuery(Game.World(), nullptr, Querier, Actors));
    EXPECT_EQ(Actors, TArray<AActor*>({Near, Dynamic})) << "Near not added twice, the querier never";

    TArray<AActor*> Listed = {Near, Dynamic};
    // The result reports overlaps found, not entries added, so a list that already holds both
    // neighbours still gives true and keeps its two entries.
    EXPECT_TRUE(Radius->RunQuery(Game.World(), nullptr, Querier, Listed)) << "found, if nothing new";
    EXPECT_EQ(Listed.Num(), 2);
    EXPECT_FALSE(Radius->RunQuery(nullptr, nullptr, Querier, Listed)) << "no world";
    EXPECT_EQ(Radius->GetSummary(), TEXT("Query Radius: 500.0"));
    // A fresh query shows the default radius, untouched by the 500 set above.
    EXPECT_EQ(Query<UCommandQueryRadius>()->GetSummary(), TEXT("Query Radius: 1500.0"));
}

// The "nearest" query keeps the farthest actors, farthest first: content is built on that order.
TEST_F(CommandQueryTest, FilterNearestKeepsTheFarthestFirst)
{
    // The distances lie on different axes, some negative and one vertical, so a filter that
    // measured only along the ground would rank At200 wrongly.
    AActor* At100 = Place(FVector(100.0, 0.0, 0.0));
    AActor* At300 = Place(FVector(0.0, 300.0, 0.0));
    AActor* At200 = Place(FVector(0.0, 0.0, -200.0));
    AActor* Also300 = Place(FVector(-300.0, 0.0, 0.0));
    struct FCase
    {
        int32 Count;
        TArray<AActor*> Input;
        TArray<AActor*> Expected;
        bool bResult;
    };
    const FCase Cases[] = {
        {1, {At100, At300, At200}, {At300}, true},
        {2, {At100, At300, At200}, {At300, At200}, true},
        {5, {At100, At300, At200}, {At300, At200, At100}, true},
        {2, {Also300, At100, At300}, {Also300, At300}, true}, // equal distances keep their order
        {0, {At100}, {}, false},
        {-3, {At100}, {}, false}, // a negative count counts as 0
        {1, {}, {}, false},
        {1, {nullptr, At100}, {At100}, true}, // an entry that is gone is dropped
    };
    auto* Nearest = Query<UCommandQueryFilterNearest>();
    for (const FCase& Case : Cases)
    {
        Nearest->Count = Case.Count;
        // The query rewrites the array it is given, so each case works on a copy of its constant
        // input.
        TArray<AActor*> Actors = Case.Input;
        EXPECT_EQ(Nearest->RunQuery(Game.World(), nullptr, Querier, Actors), Case.bResult) << Case.Count;
        EXPECT_EQ(Actors, Case.Expected) << Case.Count;
    }
    // The count is still the one written by the last case of the loop.
    EXPECT_EQ(Nearest->GetSummary(), TEXT("Filter Nearest Count: 1"));
    // The qualified call bypasses the radius query's override and reaches the base text, which is
    // the class name without its prefix.
    EXPECT_EQ(Query<UCommandQueryRadius>()->UCommandQueryBase::GetSummary(), TEXT("CommandQueryRadius"));
}

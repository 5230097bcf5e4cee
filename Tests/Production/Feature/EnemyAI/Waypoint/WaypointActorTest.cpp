/*
 * Places named waypoints around the origin and checks which of them a ranged search returns. Each
 * placed actor gets its own small query-only sphere, because the search goes by collision and
 * object type and not by actor positions alone. The results are reduced to sorted names, so the
 * checks don't depend on the order in which the search reports its hits.
 */
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"

#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class WaypointActorTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // A waypoint as content places it: with a small collision of the waypoint object type (or
    // another one).
    AWaypointActor* Place(const TCHAR* Name, const FVector& Location,
                          ECollisionChannel ObjectType = AWaypointActor::WaypointObjectChannel)
    {
        AWaypointActor* Waypoint = Game.World()->SpawnActor<AWaypointActor>(Location, FRotator::ZeroRotator);
        Waypoint->WaypointName = FName(Name);
        // The sphere is attached and given its object type and collision setting before
        // RegisterComponent, so it enters the world fully set up.
        auto* Marker = NewObject<USphereComponent>(Waypoint, FName(TEXT("Marker")));
        Marker->SetupAttachment(Waypoint->GetRootComponent());
        Marker->SetSphereRadius(10.0f);
        Marker->SetCollisionObjectType(ObjectType);
        Marker->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
        Marker->RegisterComponent();
        return Waypoint;
    }
    TArray<FName> NamesOf(const TArray<AWaypointActor*>& Waypoints) const
    {
        TArray<FName> Names;
        for (const AWaypointActor* Waypoint : Waypoints)
        {
            Names.Add(Waypoint->GetWaypointName());
        }
        // Sorts by text, so the expected lists must be written in alphabetical order.
        Names.Sort([](const FName& A, const FName& B) { return A.ToString() < B.ToString(); });
        return Names;
    }

    FEngineTestFixture Game;
};
} // namespace

TEST_F(WaypointActorTest, FindsWaypointsBeyondTheMinimumWithinTheSphereByName)
{
    Place(TEXT("Near"), FVector(50.0, 0.0, 0.0));
    Place(TEXT("OnTheMinimum"), FVector(100.0, 0.0, 0.0));
    Place(TEXT("Mid"), FVector(0.0, 300.0, 0.0));
    // The centre is 505 away and the marker's radius is 10, so its near side lies at 495, inside
    // the 500 sphere.
    Place(TEXT("Edge"), FVector(0.0, -505.0, 0.0)); // outside, but its collision reaches in
    Place(TEXT("Far"), FVector(900.0, 0.0, 0.0));
    Place(TEXT("OtherType"), FVector(0.0, 0.0, 300.0), ECC_WorldDynamic);
    const FVector Origin = FVector::ZeroVector;

    struct FCase
    {
        const char* Name;
        // An empty filter accepts every name.
        TArray<FName> Filter;
        TArray<FName> Expected;
    };
    const FCase Cases[] = {
        {"every name", {}, {FName(TEXT("Edge")), FName(TEXT("Mid"))}},
        {"one name", {FName(TEXT("Mid"))}, {FName(TEXT("Mid"))}},
        {"names not in range", {FName(TEXT("Far")), FName(TEXT("Near"))}, {}},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(NamesOf(FindWaypointsInRange(Game.World(), Case.Filter, Origin, 100.0f, 500.0f)),
                  Case.Expected)
            << Case.Name << ": strictly beyond 100, only the waypoint object type";
    }
    // With a minimum of 0 and a radius of 120, the waypoints at 50 and 100 both count; the one at
    // 100 was left out above because its distance equalled the minimum.
    EXPECT_EQ(NamesOf(FindWaypointsInRange(Game.World(), {}, Origin, 0.0f, 120.0f)),
              TArray<FName>({FName(TEXT("Near")), FName(TEXT("OnTheMinimum"))}));
    EXPECT_TRUE(FindWaypointsInRange(nullptr, {}, Origin, 0.0f, 1000.0f).IsEmpty()) << "no world";
}

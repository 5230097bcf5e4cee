// Ropes placed by a map's content, with their settings.
#include "Components/SphereComponent.h"
#include "Engine/Level.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "PhysicalRope_CC.h"
#include "PhysicalRope_SC.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The two ropes cover opposite cases: Spheres overrides its count, length and anchors, while
// Capsules changes only its sides and keeps the other defaults.
TEST(PhysicalRopePlacement, AMapPlacesBothRopesWithTheirSettingsWithoutAWarning)
{
    FMapDescription Map;
    FString Error;
    ASSERT_TRUE(FMapDescriptionLoader::LoadFromString(TEXT(R"({
            "WorldSettings": { "bEnableRigidBodies": true },
            "Actors": [
                { "Class": "/Script/PhysicalRope.PhysicalRope_SC", "Name": "Spheres", "Location": [0, 0, 1000],
                  "Properties": { "Count": 4, "RopeSize": 200, "StaticPoints": [4] } },
                { "Class": "/Script/PhysicalRope.PhysicalRope_CC", "Name": "Capsules", "Location": [0, 500, 1000],
                  "Properties": { "Sides": 6 } }
            ]
        })"),
                                                      TEXT("/Game/Maps/RopePlacement"), Map, Error))
        << *Error;
    // Registered before the fixture looks the map up by path, and unregistered after the inner
    // block has ended the game.
    ASSERT_TRUE(FMapRegistry::Get().Register(Map));
    {
        FEngineTestOptions Options;
        Options.Map = TEXT("/Game/Maps/RopePlacement");
        FEngineTestFixture Game(Options);
        ASSERT_TRUE(Game.IsReady());
        const ULevel* Level = Game.World()->PersistentLevel;
        const APhysicalRope_SC* Spheres = FindObjectFast<APhysicalRope_SC>(Level, FName(TEXT("Spheres")));
        const APhysicalRope_CC* Capsules = FindObjectFast<APhysicalRope_CC>(Level, FName(TEXT("Capsules")));
        ASSERT_TRUE(Spheres && Capsules);
        // Four segments need five colliders, one at each end of every segment.
        ASSERT_EQ(Spheres->SphereColliders.Num(), 5);
        EXPECT_EQ(Capsules->CapsuleColliders.Num(), 16);
        // Each of the 16 rings has 6 + 1 vertices, as the first is repeated to close the seam.
        EXPECT_EQ(Capsules->Vertices.Num(), 16 * 7);
        Game.TickFrames(120);
        // StaticPoints [4] replaces the default anchor at collider 0, so the rope's start is now
        // the loose end and drops from Z 1000.
        EXPECT_LT(Spheres->SphereColliders[0]->GetComponentLocation().Z, 900.0)
            << "it swings down from its anchor";
        // Collider 4 is the anchor. It stays where construction put it, 200 cm (RopeSize) along X
        // from the actor.
        EXPECT_TRUE(
            Spheres->SphereColliders[4]->GetComponentLocation().Equals(FVector(200.0, 0.0, 1000.0), 1e-3));
        EXPECT_EQ(Game.Log().CountAtOrAbove(ELogVerbosity::Warning), 0) << *Game.Log().Text();
    }
    FMapRegistry::Get().Unregister(TEXT("/Game/Maps/RopePlacement"));
}
} // namespace

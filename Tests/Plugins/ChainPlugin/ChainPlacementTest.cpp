// Chains placed by a map's content: a component added to a placed actor, its pin named by the
// other actor's name in the map.
#include "ChainComponent.h"
#include "Engine/Level.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "SplineChainComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Loads a three-actor map from JSON, plays it and inspects the chains that come out. Cable's chain
// names Post as its other end; Vine's chain sets no properties and so shows the class defaults.
TEST(ChainPlacement, AMapPlacesChainsThatHangFromTheActorsTheyNameWithoutAWarning)
{
    FMapDescription Map;
    FString Error;
    ASSERT_TRUE(FMapDescriptionLoader::LoadFromString(TEXT(R"({
            "Actors": [
                { "Class": "/Script/Engine.Actor", "Name": "Cable", "Location": [0, 0, 300],
                  "Components": [ { "Class": "/Script/ChainPlugin.ChainComponent", "Name": "Chain",
                                    "Properties": { "segments": 6, "bIsLocal": false,
                                                    "attachEndTo": { "OtherActor": "Post" } } } ] },
                { "Class": "/Script/Engine.Actor", "Name": "Post", "Location": [120, 0, 300],
                  "Components": [ { "Class": "/Script/Engine.SceneComponent", "Name": "Top" } ] },
                { "Class": "/Script/Engine.Actor", "Name": "Vine", "Location": [0, 300, 300],
                  "Components": [ { "Class": "/Script/ChainPlugin.SplineChainComponent", "Name": "Chain" } ] }
            ]
        })"),
                                                      TEXT("/Game/Maps/ChainPlacement"), Map, Error))
        << *Error;
    // The map must be registered before the fixture starts, because the fixture is given only its
    // path.
    ASSERT_TRUE(FMapRegistry::Get().Register(Map));
    {
        // The inner block ends the game before the map it runs on is unregistered.
        FEngineTestOptions Options;
        Options.Map = TEXT("/Game/Maps/ChainPlacement");
        FEngineTestFixture Game(Options);
        ASSERT_TRUE(Game.IsReady());
        const ULevel* Level = Game.World()->PersistentLevel;
        const AActor* Cable = FindObjectFast<AActor>(Level, FName(TEXT("Cable")));
        ASSERT_NE(Cable, nullptr);
        const UChainComponent* Chain = Cable->FindComponentByClass<UChainComponent>();
        ASSERT_NE(Chain, nullptr);
        // The JSON value 6 for "segments" is a number of points, so the valid indices are 0 to 5.
        EXPECT_EQ(Chain->GetChainPoints().Num(), 6);
        Game.TickFrames(120);
        // Post stands at (120, 0, 300), so the last point there shows that the actor's name was
        // resolved.
        EXPECT_TRUE(Chain->GetChainPoints().Last().position.Equals(FVector(120.0, 0.0, 300.0), 1e-4));
        // Both ends are at Z 300, and point 3 is an inner one, free to drop.
        EXPECT_LT(Chain->getChainPoint(3).Z, 290.0) << "it sags between the actors";
        const AActor* Vine = FindObjectFast<AActor>(Level, FName(TEXT("Vine")));
        ASSERT_NE(Vine, nullptr);
        EXPECT_EQ(Vine->FindComponentByClass<USplineChainComponent>()->GetChainPoints().Num(), 10);
        // Read last, so that warnings from loading and from all 120 frames count.
        EXPECT_EQ(Game.Log().CountAtOrAbove(ELogVerbosity::Warning), 0) << *Game.Log().Text();
    }
    FMapRegistry::Get().Unregister(TEXT("/Game/Maps/ChainPlacement"));
}
} // namespace

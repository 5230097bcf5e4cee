// Actor references in a map's property values: names resolve against the level being placed, in
// any order of the file; the level script gets its values once the level's actors exist.
#include "../EngineTestTypes.h"

#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
// Holds the three forms of reference a map can fill, a plain pointer, a weak one and an array, and
// notes whether the plain one was there when play began.
class AMapReferringActor : public AActor
{
    DECLARE_CLASS(AMapReferringActor, AActor)
public:
    AActor* Other = nullptr;
    TWeakObjectPtr<AActor> Weak;
    TArray<AActor*> Many;
    bool bSawOtherAtBeginPlay = false;

    void BeginPlay() override
    {
        Super::BeginPlay();
        bSawOtherAtBeginPlay = Other != nullptr;
    }
};

// Looks at its target at two moments, construction and begin play, to show how early a level
// script has its values.
class AMapReferringLevelScript : public ALevelScriptActor
{
    DECLARE_CLASS(AMapReferringLevelScript, ALevelScriptActor)
public:
    TWeakObjectPtr<AActor> Target;
    TArray<AActor*> Many;
    bool bSawTargetAtConstruction = false;
    bool bSawTargetAtBeginPlay = false;

    void OnConstruction(const FTransform& Transform) override
    {
        Super::OnConstruction(Transform);
        // Kept as a flag because the moment cannot be observed later: by the time the test runs
        // its checks, Target is set either way.
        bSawTargetAtConstruction = Target.IsValid();
    }
    void BeginPlay() override
    {
        Super::BeginPlay();
        bSawTargetAtBeginPlay = Target.IsValid();
    }
};

// A parse error is reported as a test failure with its text, but the function still returns, so
// the test goes on with whatever part of the map was read.
FMapDescription ReadMap(const TCHAR* PackageName, const TCHAR* Json)
{
    FMapDescription Map;
    FString Error;
    EXPECT_TRUE(FMapDescriptionLoader::LoadFromString(FString(Json), PackageName, Map, Error)) << *Error;
    return Map;
}

// Searches among the objects of the given level alone, so the same name in two levels gives two
// different actors. Returns null when the level has no such actor.
AMapReferringActor* FindPlaced(const ULevel* Level, const TCHAR* Name)
{
    return FindObjectFast<AMapReferringActor>(Level, FName(Name));
}
} // namespace

IMPLEMENT_CLASS(AMapReferringActor, "/Script/EngineTests")
{
    // These names are the keys a map's "Properties" object uses. The bSaw flag is left
    // unregistered, as the actor sets it itself.
    REFLECT_PROPERTY(Class, Other);
    REFLECT_PROPERTY(Class, Weak);
    REFLECT_PROPERTY(Class, Many);
}

IMPLEMENT_CLASS(AMapReferringLevelScript, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, Target);
    REFLECT_PROPERTY(Class, Many);
}

// Early points forward to an actor that comes later in the file, Later points back by object path.
// "Nobody" and "Tagret" are deliberate mistakes: each must be logged without stopping the rest of
// the map from loading.
TEST(MapActorReferences, NamesResolveInAnyOrderAndTheLevelScriptGetsItsValuesAfterTheActors)
{
    FScopedTestMap Refs(ReadMap(TEXT("/Game/Maps/Refs"), TEXT(R"({
            "LevelScriptClass": "/Script/EngineTests.MapReferringLevelScript",
            "LevelScript": { "Target": "Later", "Many": ["Early", "Later", "LevelScriptActor"], "Tagret": "Early" },
            "Actors": [
                { "Class": "/Script/EngineTests.MapReferringActor", "Name": "Early",
                  "Properties": { "Other": "Later", "Weak": "Later" } },
                { "Class": "/Script/EngineTests.MapReferringActor", "Name": "Later",
                  "Properties": { "Other": "/Game/Maps/Refs.Refs:PersistentLevel.Early",
                                  "Many": ["Early", "Nobody"] } }
            ]
        })")));
    FEngineTestOptions Options;
    Options.Map = Refs.GetPackageName();
    FEngineTestFixture Game(Options);
    ASSERT_TRUE(Game.IsReady());
    const ULevel* Level = Game.World()->PersistentLevel;
    AMapReferringActor* Early = FindPlaced(Level, TEXT("Early"));
    AMapReferringActor* Later = FindPlaced(Level, TEXT("Later"));
    ASSERT_TRUE(Early && Later);

    EXPECT_EQ(Early->Other, Later) << "a name of an actor placed later in the file";
    EXPECT_EQ(Early->Weak.Get(), Later);
    EXPECT_TRUE(Early->bSawOtherAtBeginPlay) << "given before begin play";
    EXPECT_EQ(Later->Other, Early) << "the object path form still works";
    // A name that does not resolve keeps its place as null, so the array has two elements and the
    // indices still match those in the file.
    ASSERT_EQ(Later->Many.Num(), 2);
    EXPECT_EQ(Later->Many[0], Early);
    EXPECT_EQ(Later->Many[1], nullptr);
    EXPECT_TRUE(Game.Log().Contains(
        "Map Refs: the actor Later: Many.[1] names the actor \"Nobody\", which this level does not have"))
        << *Game.Log().Text();

    auto* Script = Cast<AMapReferringLevelScript>(Game.World()->GetLevelScriptActor());
    ASSERT_NE(Script, nullptr);
    EXPECT_EQ(Script->Target.Get(), Later);
    EXPECT_TRUE(Script->bSawTargetAtConstruction) << "its values come before its construction";
    EXPECT_TRUE(Script->bSawTargetAtBeginPlay);
    // The array keeps the order of the file, and the name "LevelScriptActor" resolves to the
    // script actor itself.
    EXPECT_EQ(Script->Many, TArray<AActor*>({Early, Later, Script}));
    EXPECT_TRUE(Game.Log().Contains(
        "Map Refs: the level script: MapReferringLevelScript has no property \"Tagret\"; the value is not read"))
        << "a misspelt key is named, not passed over in silence";
}

// Both maps place a "Gate", and "HostOnly" exists in the host alone. The first shows which level
// wins when a name is in both, the second that there is no falling back to the persistent level.
TEST(MapActorReferences, ASubLevelsNamesAreItsOwnActors)
{
    FScopedTestMap Host(ReadMap(TEXT("/Game/Maps/RefsHost"), TEXT(R"({
            "Actors": [ { "Class": "/Script/EngineTests.MapReferringActor", "Name": "Gate" },
                        { "Class": "/Script/EngineTests.MapReferringActor", "Name": "HostOnly" } ],
            "StreamingLevels": [ { "Package": "/Game/Maps/RefsSub" } ]
        })")));
    FScopedTestMap Sub(ReadMap(TEXT("/Game/Maps/RefsSub"), TEXT(R"({
            "LevelScriptClass": "/Script/EngineTests.MapReferringLevelScript",
            "LevelScript": { "Target": "Keeper" },
            "Actors": [
                { "Class": "/Script/EngineTests.MapReferringActor", "Name": "Keeper",
                  "Properties": { "Other": "Gate", "Weak": "HostOnly" } },
                { "Class": "/Script/EngineTests.MapReferringActor", "Name": "Gate" }
            ]
        })")));
    FEngineTestOptions Options;
    Options.Map = Host.GetPackageName();
    FEngineTestFixture Game(Options);
    ASSERT_TRUE(Game.IsReady());
    ULevelStreaming* Streaming = UGameplayStatics::GetStreamingLevel(Game.World(), FName(TEXT("RefsSub")));
    ASSERT_NE(Streaming, nullptr);
    // The sub level is not loaded with the host, so it is requested here and given three frames,
    // enough to load and begin play.
    Streaming->SetShouldBeLoaded(true);
    Streaming->SetShouldBeVisible(true);
    Game.TickFrames(3);
    ULevel* SubLevel = Streaming->GetLoadedLevel();
    ASSERT_NE(SubLevel, nullptr);

    // The lookup goes through SubLevel; the same name searched in the persistent level would give
    // null.
    AMapReferringActor* Keeper = FindPlaced(SubLevel, TEXT("Keeper"));
    ASSERT_NE(Keeper, nullptr);
    EXPECT_EQ(Keeper->Other, FindPlaced(SubLevel, TEXT("Gate"))) << "not the persistent level's Gate";
    EXPECT_NE(Keeper->Other, FindPlaced(Game.World()->PersistentLevel, TEXT("Gate")));
    // HostOnly is alive in the persistent level at this moment, so the empty pointer comes from
    // the scope of the name and not from a missing actor.
    EXPECT_FALSE(Keeper->Weak.IsValid()) << "another level's actor is not this level's name";
    EXPECT_TRUE(Game.Log().Contains("Map RefsSub: the actor Keeper: Weak names the actor \"HostOnly\""))
        << *Game.Log().Text();
    auto* Script = Cast<AMapReferringLevelScript>(SubLevel->LevelScriptActor);
    ASSERT_NE(Script, nullptr);
    // The level script of a streamed level follows the same rule and gets the Keeper of its own
    // level.
    EXPECT_EQ(Script->Target.Get(), Keeper);
    EXPECT_TRUE(Script->bSawTargetAtBeginPlay);
}

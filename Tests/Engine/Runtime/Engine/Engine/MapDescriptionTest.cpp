/*
 * Checks how map descriptions are read from JSON and how the registry finds them by name.
 * LoadFromString turns text and a package name into an FMapDescription, or returns false and fills
 * an error text. FMapRegistry::Find returns a registered description or reads a content file, and
 * passes the reader's error on with the file name in front. Class names in the JSON have to
 * resolve to reflected classes of the right base, so the cases use classes of the engine and of
 * the test module.
 */
#include "../EngineTestTypes.h"

#include "Engine/MapDescription.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

TEST(MapDescriptionLoader, ReadsEveryPartOfAMap)
{
    FMapDescription Map;
    FString Error;
    ASSERT_TRUE(FMapDescriptionLoader::LoadFromString(TEXT(R"({
            "WorldSettingsClass": "/Script/EngineTests.EngineTestWorldSettings",
            "WorldSettings": { "bRecordFrame": true },
            "LevelScriptClass": "/Script/Engine.LevelScriptActor",
            "LevelScript": { "Tags": ["Script"] },
            "GameModeClass": "/Script/EngineTests.EngineTestGameMode",
            "Actors": [ { "Class": "/Script/EngineTests.RecordingActor", "Name": "A",
                          "Location": [1, 2, 3], "Rotation": [10, 20, 30], "Scale": [2, 2, 2],
                          "Properties": { "Label": "X" } } ],
            "StreamingLevels": [ { "Package": "/Game/Maps/Sub", "InitiallyLoaded": true, "AlwaysLoaded": false } ]
        })"),
                                                      TEXT("/Game/Maps/Full"), Map, Error))
        << *Error;
    // The map name is the last part of the package name: /Game/Maps/Full gives Full.
    EXPECT_EQ(Map.GetMapName(), FString(TEXT("Full")));
    EXPECT_EQ(Map.WorldSettingsClass, AEngineTestWorldSettings::StaticClass());
    EXPECT_EQ(Map.GameModeClass, AEngineTestGameMode::StaticClass());
    // Property values are kept as JSON text at this stage, so the check looks for a piece of that
    // text and not for a value on an actor.
    EXPECT_TRUE(Map.LevelScriptPropertiesJson.Contains("Script"));
    ASSERT_EQ(Map.Actors.Num(), 1);
    EXPECT_EQ(Map.Actors[0].Name, FName(TEXT("A")));
    EXPECT_TRUE(Map.Actors[0].Transform.GetLocation().Equals(FVector(1.0, 2.0, 3.0)));
    // The three numbers are pitch, yaw and roll, in FRotator's order. A transform stores its
    // rotation as a quaternion, so the angles come back with rounding and need a tolerance.
    EXPECT_TRUE(Map.Actors[0].Transform.Rotator().Equals(FRotator(10.0, 20.0, 30.0), 1e-6));
    EXPECT_TRUE(Map.Actors[0].PropertiesJson.Contains("Label"));
    ASSERT_EQ(Map.StreamingLevels.Num(), 1);
    EXPECT_EQ(Map.StreamingLevels[0].PackageName, FString(TEXT("/Game/Maps/Sub")));
    EXPECT_TRUE(Map.StreamingLevels[0].bInitiallyLoaded);
    // The JSON leaves out the visible flag; asking for a level to be loaded does not make it
    // visible.
    EXPECT_FALSE(Map.StreamingLevels[0].bInitiallyVisible);
}

TEST(MapDescriptionLoader, RejectsBadInputWithAClearMessage)
{
    // Pairs one malformed input with a part of the message it must produce; a part is enough, so
    // the rest of the wording may change.
    struct FBadCase
    {
        const char* Json;
        const char* Message;
    };
    // Each row holds one mistake, so the message can be traced to it. Errors inside arrays carry
    // the path to the element: the second of two components named "A" is reported as
    // Actors[0].Components[1].
    const FBadCase Cases[] = {
        {"not json", "not JSON"},
        {"[]", "must be a JSON object"},
        {R"({"Bogus": 1})", "unknown field \"Bogus\""},
        {R"({"WorldSettingsClass": 5})", "must be a class path string"},
        {R"({"WorldSettingsClass": "/Script/Nowhere.Nothing"})", "no class /Script/Nowhere.Nothing"},
        {R"({"WorldSettingsClass": "/Script/Engine.Actor"})", "is not a WorldSettings"},
        {R"({"GameModeClass": "/Script/EngineTests.RecordingActor"})", "is not a GameModeBase"},
        {R"({"Actors": {}})", "map.Actors must be an array"},
        {R"({"Actors": [5]})", "Actors[0] must be an object"},
        {R"({"Actors": [{}]})", "Actors[0] needs a Class"},
        {R"({"Actors": [{"Class": "/Script/EngineTests.EngineTestAbstractActor"}]})", "is abstract"},
        {R"({"Actors": [{"Class": "/Script/EngineTests.RecordingActor", "Location": [1, 2]}]})",
         "Actors[0].Location must be an array of three finite numbers"},
        {R"({"Actors": [{"Class": "/Script/EngineTests.RecordingActor", "Scale": ["a", 1, 1]}]})",
         "Actors[0].Scale must be an array"},
        {R"({"Actors": [{"Class": "/Script/EngineTests.RecordingActor", "Name": "bad name!"}]})",
         "Actors[0].Name must be a name"},
        {R"({"Actors": [{"Class": "/Script/EngineTests.RecordingActor", "Properties": []}]})",
         "Actors[0].Properties must be an object"},
        {R"({"Actors": [{"Class": "/Script/EngineTests.RecordingActor", "Components": {}}]})",
         "Actors[0].Components must be an array"},
        {R"({"Actors": [{"Class": "/Script/EngineTests.RecordingActor", "Components": [{"Name": "A"}]}]})",
         "Actors[0].Components[0] needs a Class and a Name"},
        {R"({"Actors": [{"Class": "/Script/EngineTests.RecordingActor",
                         "Components": [{"Class": "/Script/EngineTests.RecordingActor", "Name": "A"}]}]})",
         "is not a ActorComponent"},
        {R"({"Actors": [{"Class": "/Script/EngineTests.RecordingActor",
                         "Components": [{"Class": "/Script/Engine.SphereComponent", "Name": "A"},
                                        {"Class": "/Script/Engine.SphereComponent", "Name": "A"}]}]})",
         "Actors[0].Components[1].Name \"A\" is used twice"},
        {R"({"StreamingLevels": [{"Package": "NoSlash"}]})", "is not a package name"},
        {R"({"StreamingLevels": [{"Package": "/Game/Maps/Sub", "InitiallyLoaded": "yes"}]})",
         "InitiallyLoaded must be true or false"},
        {R"({"WorldSettings": 3})", "WorldSettings must be an object"},
        {R"({"LevelScript": ["Runner"]})", "map.LevelScript must be an object of property values"},
    };
    for (const FBadCase& Case : Cases)
    {
        // A fresh map and error text for each case, so a message left by the case before cannot
        // satisfy the check.
        FMapDescription Map;
        FString Error;
        EXPECT_FALSE(
            FMapDescriptionLoader::LoadFromString(FString(Case.Json), TEXT("/Game/Maps/Bad"), Map, Error))
            << Case.Json;
        EXPECT_TRUE(Error.Contains(Case.Message)) << Case.Json << " gave: " << *Error;
    }
    FMapDescription Map;
    FString Error;
    // The JSON is an empty object, so what is tested is the package name, which lacks its leading
    // slash.
    EXPECT_FALSE(FMapDescriptionLoader::LoadFromString(TEXT("{}"), TEXT("Game/NoRoot"), Map, Error));
}

// The map lives under /Game/Levels, so finding it by its short name cannot be the result of just
// putting /Game/Maps/ in front.
TEST(MapRegistry, FindsMapsByPackageObjectPathOrShortName)
{
    FMapDescription Description;
    Description.PackageName = TEXT("/Game/Levels/Registered");
    FScopedTestMap Registered(Description);
    FMapRegistry& Registry = FMapRegistry::Get();
    // Four ways to name the same map: package, object path, short name, and the short name in
    // another case. All must lead to the package name as it was registered.
    for (const TCHAR* Name : {TEXT("/Game/Levels/Registered"), TEXT("/Game/Levels/Registered.Registered"),
                              TEXT("Registered"), TEXT("registered")})
    {
        const FMapDescription* Found = Registry.Find(Name);
        ASSERT_NE(Found, nullptr) << *FString(Name);
        EXPECT_EQ(Found->PackageName, FString(TEXT("/Game/Levels/Registered")));
    }
    // A short name that no registered map has is taken to be in /Game/Maps.
    EXPECT_EQ(Registry.ResolvePackageName(TEXT("Elsewhere")), FString(TEXT("/Game/Maps/Elsewhere")));
}

TEST(MapRegistry, ReadsContentFilesAndExplainsWhatIsWrongWithThem)
{
    FMemoryFileSystem FileSystem;
    // Puts the in-memory files in place of the current file system until the end of the test.
    // FileSystem is declared first, so it is destroyed after the object that refers to it.
    FScopedFileSystem UseFileSystem(FileSystem);
    FMapRegistry& Registry = FMapRegistry::Get();
    // Files in this folder of the content directory are the packages under /Game/Maps/.
    const FString Folder = FPaths::ProjectContentDir() + TEXT("Maps/");
    ASSERT_TRUE(
        IFileSystem::Get().SaveStringToFile(TEXT(R"({"Actors": []})"), Folder + TEXT("GoodFile.json")));
    // The text is valid JSON with a value of the wrong type, so the file is found and the
    // complaint has to come from the map reader.
    ASSERT_TRUE(IFileSystem::Get().SaveStringToFile(TEXT(R"({"Actors": 7})"), Folder + TEXT("BadFile.json")));

    EXPECT_NE(Registry.Find(TEXT("GoodFile")), nullptr);
    FString Error;
    EXPECT_EQ(Registry.Find(TEXT("/Game/Maps/BadFile"), &Error), nullptr);
    EXPECT_TRUE(Error.Contains("BadFile.json: map.Actors must be an array")) << *Error;
    // Error still holds the text about BadFile here, so the next check also shows that a missing
    // file writes a message of its own.
    EXPECT_EQ(Registry.Find(TEXT("/Game/Maps/NoFile"), &Error), nullptr);
    EXPECT_TRUE(Error.Contains("no map file")) << *Error;
    // The registry outlives this test, so the map read from the in-memory file is taken out again
    // before those files go away.
    Registry.Unregister(TEXT("/Game/Maps/GoodFile"));
}

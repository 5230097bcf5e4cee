// Maps: a map is a description (what the engine would load from a map package): its package name,
// world settings class and values, level script class, game mode override, the actors to place
// and the streaming sub-levels. Descriptions are registered by code (FMapRegistry) or read from
// Content/<Path>.json for the package "/Game/<Path>".
//
// The JSON form:
//   {
//     "WorldSettingsClass": "/Script/Engine.WorldSettings",       (optional)
//     "WorldSettings": { "TimeDilation": 1.0 },                    (optional property values)
//     "LevelScriptClass": "/Script/Engine.LevelScriptActor",      (optional)
//     "LevelScript": { "Runner": "Runner" },                       (optional property values)
//     "GameModeClass": "/Script/Engine.GameModeBase",             (optional)
//     "Actors": [ { "Class": "/Script/Engine.PlayerStart", "Name": "Start",
//                   "Location": [0, 0, 100], "Rotation": [0, 90, 0], "Scale": [1, 1, 1],
//                   "Properties": { "Tags": ["A"] },
//                   "Components": [ { "Class": "/Script/Engine.SphereComponent", "Name": "Aura",
//                                     "Properties": { "SphereRadius": 200 } } ] } ],
//     "StreamingLevels": [ { "Package": "/Game/Maps/Foo_Sub", "InitiallyLoaded": true,
//                            "InitiallyVisible": true, "AlwaysLoaded": false } ]
//   }
// Rules a caller must know:
// - The loader rejects bad input (not JSON, wrong types, unknown or wrong-kind classes, bad
//   vectors, more than MaxActors actors) with a message naming the place; nothing is half-read.
// - Property values are read with the object model's JSON property serialization when an actor
//   is placed; a failure there is logged and the actor keeps its defaults, and so is a key the
//   object has no property for (that value is not read). Added components are
//   made with the actor, before its construction: a scene component is attached to the root.
// - A reference to an actor is its name in the map ("Runner"), resolved against the level being
//   loaded, in any order of the file: a name of an actor placed later is given once every actor of
//   the level is placed (before begin play; that actor's construction saw it empty). A name that
//   no actor of the level has is logged with the entry and leaves the reference empty. The object
//   path form ("/Game/Maps/Foo.Foo:PersistentLevel.Runner") still works for actors placed before.
// - The level script is spawned first (so actors may name it, "LevelScriptActor") but finished
//   last: its LevelScript values are given after every actor of the level is placed, then its
//   construction runs. A level that is not persistent gets a level script when it names a class
//   or gives values.
// - A map placed as a sub-level (streamed, or a level instance) may also name its own actors by
//   the path its persistent level would give them ("/Game/Maps/Foo.Foo:PersistentLevel.Box");
//   such paths are read as the actors of the level it was placed in.
// - Lookups accept a package name ("/Game/Maps/Foo"), an object path ("/Game/Maps/Foo.Foo") or a
//   short map name ("Foo", searched among registered maps, then Content/Maps/Foo.json).
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Templates/Function.h"

class AActor;
class AWorldSettings;
class UClass;

// A component added to one placed actor (beside those its class makes).
struct ENGINE_API FMapComponentDescription
{
    FName Name;
    UClass* Class = nullptr;
    FString PropertiesJson;
};

struct ENGINE_API FMapActorDescription
{
    FName Name;
    UClass* Class = nullptr;
    FTransform Transform;
    // The object model's JSON form of property values ("{...}"), applied before construction.
    FString PropertiesJson;
    // Made, given their values, attached to the root (scene components) and registered with the
    // actor, before its construction.
    TArray<FMapComponentDescription> Components;
    // Code that sets the actor up, after the property values.
    TFunction<void(AActor*)> Setup;
};

struct ENGINE_API FMapStreamingLevelDescription
{
    FString PackageName;
    bool bInitiallyLoaded = false;
    bool bInitiallyVisible = false;
    bool bAlwaysLoaded = false;
    FTransform LevelTransform;
};

struct ENGINE_API FMapDescription
{
    // "/Game/Maps/Foo".
    FString PackageName;
    UClass* WorldSettingsClass = nullptr;
    FString WorldSettingsPropertiesJson;
    // Code that sets the world settings up, after the property values (before the world's
    // subsystems are made).
    TFunction<void(AWorldSettings*)> WorldSettingsSetup;
    UClass* LevelScriptClass = nullptr;
    // The level script's property values ("{...}"), given after the level's actors are placed.
    FString LevelScriptPropertiesJson;
    UClass* GameModeClass = nullptr;
    TArray<FMapActorDescription> Actors;
    TArray<FMapStreamingLevelDescription> StreamingLevels;

    // "Foo" of "/Game/Maps/Foo".
    FString GetMapName() const;
};

class ENGINE_API FMapDescriptionLoader
{
public:
    static constexpr int32 MaxActors = 100000;
    static constexpr int32 MaxComponentsPerActor = 64;
    static constexpr int32 MaxStreamingLevels = 1000;

    // Reads the JSON form for the map PackageName. False with OutError on bad input.
    static bool LoadFromString(const FString& JsonText, const FString& PackageName,
                               FMapDescription& OutDescription, FString& OutError);
    // Reads Content/<Path>.json of "/Game/<Path>" through the file system. False when the file is
    // missing or bad (OutError says which).
    static bool LoadFromContent(const FString& PackageName, FMapDescription& OutDescription,
                                FString& OutError);
    // "/Game/Maps/Foo" -> "<ProjectContentDir>Maps/Foo.json"; empty for other roots.
    static FString GetContentFilePath(const FString& PackageName);
};

class ENGINE_API FMapRegistry
{
public:
    static FMapRegistry& Get();

    // Adds or replaces the map of Description.PackageName (which must start with '/').
    bool Register(FMapDescription Description);
    bool Unregister(const FString& PackageName);
    void Reset();
    // A registered map, then a content file; null when neither has the name. Content files are
    // read once and kept.
    const FMapDescription* Find(const FString& NameOrPath, FString* OutError = nullptr);
    bool IsKnown(const FString& NameOrPath) { return Find(NameOrPath) != nullptr; }
    // Why a map Find did not give is not there, from the error Find gave: "no map NAME" when no
    // file has the name, else that its file could not be read, with the reader's error (a
    // damaged map is not reported as a missing one). Outside text in it is escaped and cut.
    static FString DescribeMissingMap(const FString& NameOrPath, const FString& FindError);
    // "/Game/Maps/Foo" for "Foo", "/Game/Maps/Foo" and "/Game/Maps/Foo.Foo" (the registered or
    // content name when one exists; else the input's package form).
    FString ResolvePackageName(const FString& NameOrPath);

    // The package name of the built-in empty map.
    static constexpr const TCHAR* UntitledMapPackage = TEXT("/Temp/Untitled");

private:
    FMapRegistry();
    const FMapDescription* FindRegistered(const FString& PackageName) const;

    TMap<FString, FMapDescription> Registered;
    TMap<FString, FMapDescription> LoadedFromContent;
};

// Cuts an object path to its package ("/Game/Maps/Foo.Foo" -> "/Game/Maps/Foo").
ENGINE_API FString MapPackageNameFromPath(const FString& NameOrPath);

// The asset registry: maps asset paths to objects, to factories that make them, or to content
// files, and loads them.
//
// Rules a caller must know:
// - RegisterAsset(Path, Object): the path answers that object (also for FSoftObjectPath::
//   ResolveObject). RegisterFactory(Path, Factory): the first load calls the factory and keeps
//   its result.
// - Content files: the asset "/Game/Foo/Bar.Bar" is the file <ContentDir>/Foo/Bar.json holding
//   {"Class": "/Script/Production.MyDataAsset", "Properties": {...}} (property serialization of
//   Serialization/PropertyJson.h). The object is made as "Bar" in the package "/Game/Foo/Bar",
//   read, and given PostLoad. The content folder is FPaths::ProjectContentDir() unless set.
// - Generated classes: "/Game/Foo/Bar.Bar_C", when nothing is registered under it, is the class
//   that loading the asset "/Game/Foo/Bar.Bar" makes under that path (as a blueprint asset makes
//   its class); loading the one loads the other.
// - A file that is missing, too large, not JSON, names no known concrete class or holds values
//   of the wrong types loads nothing; LoadAsset answers null with the reason in OutError (also
//   logged in LogStreaming).
// - Game thread only.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

class UObject;
class UClass;

class COREUOBJECT_API FAssetRegistry
{
public:
    using FAssetFactory = TFunction<UObject*(const FSoftObjectPath& Path)>;

    static FAssetRegistry& Get();

    void RegisterAsset(const FSoftObjectPath& Path, UObject* Object);
    void RegisterFactory(const FSoftObjectPath& Path, FAssetFactory Factory);
    void Unregister(const FSoftObjectPath& Path);
    // Forgets every registration and the content folder (tests).
    void Reset();

    // A registered object that is still valid, without loading.
    UObject* FindRegisteredObject(const FSoftObjectPath& Path) const;
    // Registered, made by a factory, or present as a content file.
    bool DoesAssetExist(const FSoftObjectPath& Path) const;
    // The paths registered by code (objects and factories), in registration order.
    TArray<FSoftObjectPath> GetRegisteredPaths() const;

    void SetContentDir(const FString& Directory) { ContentDir = Directory; }
    FString GetContentDir() const;
    // "/Game/Foo/Bar.Bar" -> "<ContentDir>/Foo/Bar.json"; a root mounted with
    // FPackageName::RegisterMountPoint maps to its folder; empty for any other root.
    FString GetContentFilePath(const FSoftObjectPath& Path) const;

    // Finds or loads the asset (and, for "Asset:Sub" paths, the sub-object inside it).
    UObject* LoadAsset(const FSoftObjectPath& Path, FString* OutError = nullptr);

    // Largest content file read.
    static constexpr int64 MaxContentFileBytes = 64ll * 1024 * 1024;

private:
    // bOutIsMap: the file is a map description (opened by travel, never loaded as an asset).
    UObject* LoadContentFile(const FSoftObjectPath& Path, FString& OutError, bool& bOutIsMap);

    struct FEntry
    {
        FWeakObjectPtr Object;
        FAssetFactory Factory;
    };
    TMap<FString, FEntry> Entries; // keyed by the asset path (case-insensitive)
    TArray<FSoftObjectPath> Order;
    FString ContentDir;
};

// FSoftObjectPath: a reference to an object by path, which may not be loaded.
//
// Rules a caller must know:
// - The path is "/Game/Foo/Bar.Bar" (package "/Game/Foo/Bar", asset "Bar"), optionally with a
//   sub-object "/Game/Foo/Bar.Bar:Sub"; classes are "/Script/Production.ConfigGame". The
//   engine's wrapped form "Class'/Script/X.Y'" is accepted and unwrapped.
// - The package name is the path cut at the first "."; the asset name runs from there to ":".
// - Comparison and hashing ignore case, like the engine's names.
// - ResolveObject finds a loaded object and never loads; TryLoad loads through the asset
//   registry (UObject/AssetRegistry.h).
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

class UObject;

struct COREUOBJECT_API FSoftObjectPath
{
    FSoftObjectPath() = default;
    FSoftObjectPath(const FString& InPath) { SetPath(InPath); }
    FSoftObjectPath(const TCHAR* InPath) { SetPath(FString(InPath)); }
    FSoftObjectPath(const UObject* Object);

    void SetPath(const FString& InPath);
    void Reset() { Path.Empty(); }

    bool IsNull() const { return Path.IsEmpty(); }
    bool IsValid() const { return !Path.IsEmpty(); }

    FString ToString() const { return Path; }
    const FString& GetAssetPathString() const { return Path; }
    // "/Game/Foo/Bar"
    FString GetLongPackageName() const;
    // "Bar"
    FString GetAssetName() const;
    // "Sub" of "/Game/Foo/Bar.Bar:Sub"; empty when there is none.
    FString GetSubPathString() const;

    UObject* ResolveObject() const;
    UObject* TryLoad(FString* OutError = nullptr) const;

    bool operator==(const FSoftObjectPath& Other) const { return Path == Other.Path; }
    bool operator!=(const FSoftObjectPath& Other) const { return !(Path == Other.Path); }
    friend uint32 GetTypeHash(const FSoftObjectPath& P) { return GetTypeHash(P.Path); }

private:
    FString Path;
};

// The same, naming a class.
struct COREUOBJECT_API FSoftClassPath : public FSoftObjectPath
{
    using FSoftObjectPath::FSoftObjectPath;
    FSoftClassPath() = default;
    FSoftClassPath(const FSoftObjectPath& Other) : FSoftObjectPath(Other) {}
};

// FTopLevelAssetPath: a package and an asset name, without sub-object.
struct COREUOBJECT_API FTopLevelAssetPath : public FSoftObjectPath
{
    using FSoftObjectPath::FSoftObjectPath;
    FTopLevelAssetPath() = default;
};

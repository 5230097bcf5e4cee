/*
 * Turns text paths into live objects, first by looking in memory and then by loading. Paths have
 * the shape package.asset:subobject, and the getters cut them at the first dot and the first
 * colon. FSoftObjectPtr puts a cache in front of the same two steps: Get resolves without loading,
 * and LoadSynchronous goes on to load when Get finds nothing.
 */
#include "UObject/SoftObjectPath.h"

#include "UObject/AssetRegistry.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"

namespace
{
FString NormalizePath(const FString& InPath)
{
    FString Path = InPath.TrimStartAndEnd();
    int32 Quote = INDEX_NONE;
    // The first quote must not be the closing one. For Texture2D'/Game/A.B' the first quote is at
    // 9 and the length is 20, so Mid(10, 9) leaves /Game/A.B.
    if (Path.EndsWith(TEXT("'")) && Path.FindChar('\'', Quote) && Quote < Path.Len() - 1)
    {
        Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2);
    }
    Path = Path.TrimQuotes();
    if (Path == TEXT("None"))
    {
        Path.Empty();
    }
    return Path;
}
} // namespace

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
    if (Object)
    {
        Path = Object->GetPathName();
    }
}

void FSoftObjectPath::SetPath(const FString& InPath)
{
    Path = NormalizePath(InPath);
}

FString FSoftObjectPath::GetLongPackageName() const
{
    int32 Dot = INDEX_NONE;
    // /Game/A.B:C gives /Game/A; a path without a dot is already a package name.
    return Path.FindChar('.', Dot) ? Path.Left(Dot) : Path;
}

FString FSoftObjectPath::GetAssetName() const
{
    int32 Dot = INDEX_NONE;
    if (!Path.FindChar('.', Dot))
    {
        return FString();
    }
    FString Rest = Path.RightChop(Dot + 1);
    int32 Colon = INDEX_NONE;
    return Rest.FindChar(':', Colon) ? Rest.Left(Colon) : Rest;
}

FString FSoftObjectPath::GetSubPathString() const
{
    int32 Colon = INDEX_NONE;
    return Path.FindChar(':', Colon) ? Path.RightChop(Colon + 1) : FString();
}

UObject* FSoftObjectPath::ResolveObject() const
{
    if (IsNull())
    {
        return nullptr;
    }
    if (UObject* Found = StaticFindObject(nullptr, nullptr, *Path))
    {
        return Found;
    }
    return FAssetRegistry::Get().FindRegisteredObject(*this);
}

UObject* FSoftObjectPath::TryLoad(FString* OutError) const
{
    if (IsNull())
    {
        // OutError is left untouched here.
        return nullptr;
    }
    if (UObject* Loaded = ResolveObject())
    {
        return Loaded;
    }
    return StaticLoadObject(UObject::StaticClass(), nullptr, *Path, OutError);
}

UObject* FSoftObjectPtr::Get() const
{
    if (UObject* Cached = Cache.Get())
    {
        return Cached;
    }
    UObject* Resolved = Path.ResolveObject();
    // An object that fails IsValid is neither cached nor returned, so a later call resolves the
    // path again.
    if (IsValid(Resolved))
    {
        Cache = Resolved;
        return Resolved;
    }
    return nullptr;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
    if (UObject* Loaded = Get())
    {
        return Loaded;
    }
    UObject* Loaded = Path.TryLoad();
    if (IsValid(Loaded))
    {
        Cache = Loaded;
        return Loaded;
    }
    return nullptr;
}

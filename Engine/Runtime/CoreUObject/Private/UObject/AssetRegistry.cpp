/*
 * Finds assets by path and loads them on demand. Lookups reduce a path to one key,
 * "Package.Asset", under which an entry holds an object, a factory or both once the factory has
 * run; a separate list keeps the order of first registration. Loading tries what is registered or
 * already in memory, then the factory, then the asset that makes a generated class, and last a
 * JSON file below the project's content folder or a mounted one. The file route can call the
 * loader again for its class. StaticLoadObject and StaticLoadClass put a search of existing
 * objects in front and a type check behind.
 */
#include "UObject/AssetRegistry.h"

#include "Logging/LogSafeText.h"
#include "Misc/FileSystem.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Misc/StringConv.h"
#include "ObjectSystem.h"
#include "Serialization/PropertyJson.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <nlohmann/json.hpp>

namespace
{
// "/Game/Foo/Bar" -> "/Game/Foo/Bar.Bar"; sub-object paths lose their sub-object part.
FString AssetKey(const FSoftObjectPath& Path)
{
    const FString Package = Path.GetLongPackageName();
    FString Asset = Path.GetAssetName();
    // A path without an asset name means the asset named like the last part of its package, so the
    // short and the full form share one entry. A package name without a slash is used whole.
    if (Asset.IsEmpty())
    {
        int32 Slash = INDEX_NONE;
        Asset = Package.FindLastChar('/', Slash) ? Package.RightChop(Slash + 1) : Package;
    }
    return Package + TEXT(".") + Asset;
}

// "/Game/Foo/Bar.Bar_C" names the class made by the asset "/Game/Foo/Bar.Bar" when the content
// folder has no file of its own for it.
bool IsGeneratedClassPath(const FSoftObjectPath& Path, FString& OutOwner)
{
    const FString Asset = Path.GetAssetName();
    // Two characters or fewer would leave no owner name once "_C" is cut off.
    if (!Asset.EndsWith(TEXT("_C"), ESearchCase::CaseSensitive) || Asset.Len() <= 2)
    {
        return false;
    }
    const FString Package = Path.GetLongPackageName();
    const FString Owner = Asset.LeftChop(2);
    // The class name must match the package's last part: "/Game/Foo/Bar.Bar_C" gives the owner
    // "Bar" and passes, "/Game/Foo/Bar.Baz_C" does not. OutOwner is written only on success.
    if (!Package.EndsWith((TEXT("/") + Owner).ToStdString(), ESearchCase::CaseSensitive))
    {
        return false;
    }
    OutOwner = Package + TEXT(".") + Owner;
    return true;
}

bool SetError(FString& OutError, const FString& Message)
{
    OutError = Message;
    return false;
}

// Marks what a failed load made as garbage and moves it out of the way of the next load: the
// object (renamed inside its package) and the package, when the load made it (renamed at the top).
void DiscardFailedLoad(UObject* Object, UPackage* MadePackage)
{
    if (Object)
    {
        // Garbage keeps its name until it is collected, so marking alone would let the next load
        // of this path run into it. The unique name based on "_Failed" keeps repeated failures
        // from clashing with each other.
        Object->MarkAsGarbage();
        Object->Rename(*MakeUniqueObjectName(Object->GetOuter(), Object->GetClass(),
                                             FName(*(Object->GetName() + TEXT("_Failed"))))
                            .ToString());
    }
    if (MadePackage)
    {
        MadePackage->MarkAsGarbage();
        MadePackage->Rename(*MakeUniqueObjectName(nullptr, UPackage::StaticClass(),
                                                  FName(*(MadePackage->GetName() + TEXT("_Failed"))))
                                 .ToString());
    }
}

// Raises the depth of running PostLoad calls for the length of a scope. It is a count and not a
// flag because a PostLoad may load another asset, whose own PostLoad then runs at depth 2.
struct FRoutingPostLoad
{
    FRoutingPostLoad() { GetObjectSystem().RoutingPostLoadDepth.fetch_add(1); }
    ~FRoutingPostLoad() { GetObjectSystem().RoutingPostLoadDepth.fetch_sub(1); }
};
} // namespace

FAssetRegistry& FAssetRegistry::Get()
{
    static FAssetRegistry* Registry = new FAssetRegistry();
    return *Registry;
}

// Replaces whatever the key held before; an entry registered again keeps its first place in Order.
// The factory is cleared so that a later load cannot make a second object in place of this one.
void FAssetRegistry::RegisterAsset(const FSoftObjectPath& Path, UObject* Object)
{
    const FString Key = AssetKey(Path);
    if (!Entries.Contains(Key))
    {
        Order.Add(FSoftObjectPath(Key));
    }
    FEntry& Entry = Entries.FindOrAdd(Key);
    Entry.Object = Object;
    Entry.Factory = nullptr;
}

// The factory does not run here but on the first LoadAsset that finds no object. An object
// registered or made earlier under the key is dropped from the entry, so that load calls the new
// factory.
void FAssetRegistry::RegisterFactory(const FSoftObjectPath& Path, FAssetFactory Factory)
{
    const FString Key = AssetKey(Path);
    if (!Entries.Contains(Key))
    {
        Order.Add(FSoftObjectPath(Key));
    }
    FEntry& Entry = Entries.FindOrAdd(Key);
    Entry.Object.Reset();
    Entry.Factory = std::move(Factory);
}

void FAssetRegistry::Unregister(const FSoftObjectPath& Path)
{
    // Entries and Order must change together, or GetRegisteredPaths would still list a path that
    // has no entry.
    const FString Key = AssetKey(Path);
    Entries.Remove(Key);
    Order.RemoveAll([&Key](const FSoftObjectPath& Item) { return Item.ToString() == Key; });
}

void FAssetRegistry::Reset()
{
    // The content folder override goes as well, so GetContentDir answers with the project's folder
    // again.
    Entries.Empty();
    Order.Empty();
    ContentDir.Empty();
}

// Looks only at entries: it runs no factory and reads no file. A path with a sub-object part gives
// that sub-object, searched for inside the registered asset, or null when the asset has none of
// that name.
UObject* FAssetRegistry::FindRegisteredObject(const FSoftObjectPath& Path) const
{
    const FEntry* Entry = Path.IsNull() ? nullptr : Entries.Find(AssetKey(Path));
    UObject* Object = Entry ? Entry->Object.Get() : nullptr;
    if (!Object || Path.GetSubPathString().IsEmpty())
    {
        return Object;
    }
    return StaticFindObject(nullptr, Object, *Path.GetSubPathString());
}

// True for a registered object, a factory that has not run yet, or a content file. The file is not
// opened, so true does not promise that loading succeeds, and the sub-object part plays no role.
bool FAssetRegistry::DoesAssetExist(const FSoftObjectPath& Path) const
{
    if (Path.IsNull())
    {
        return false;
    }
    if (const FEntry* Entry = Entries.Find(AssetKey(Path)); Entry && (Entry->Object.Get() || Entry->Factory))
    {
        return true;
    }
    const FString File = GetContentFilePath(Path);
    return !File.IsEmpty() && IFileSystem::Get().FileExists(File);
}

TArray<FSoftObjectPath> FAssetRegistry::GetRegisteredPaths() const
{
    return Order;
}

FString FAssetRegistry::GetContentDir() const
{
    return ContentDir.IsEmpty() ? FPaths::ProjectContentDir() : ContentDir;
}

namespace
{
// Keys are stored and looked up in lower case, which makes roots independent of case.
TMap<FString, FString>& MountPoints() // root (lower case) -> content folder
{
    static TMap<FString, FString> Mounted;
    return Mounted;
}
} // namespace

void FPackageName::RegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
    // A root is one name between two slashes: "/Mod/" passes, while "/Mod/Sub/" fails for its
    // inner slash and "//" for its length. /Game/ is refused because GetContentFilePath handles it
    // before it asks the mounts.
    const bool bWellFormed =
        RootPath.Len() > 2 && RootPath.StartsWith(TEXT("/")) && RootPath.EndsWith(TEXT("/")) &&
        !RootPath.Mid(1, RootPath.Len() - 2).Contains(TEXT("/")) && !RootPath.Contains(TEXT("..")) &&
        !RootPath.Equals(TEXT("/Game/"), ESearchCase::IgnoreCase);
    if (!bWellFormed || ContentPath.IsEmpty())
    {
        UE_LOG(LogStreaming, Warning,
               TEXT("Cannot mount \"%s\" at \"%s\": a root is \"/Name/\" other than /Game/"), *RootPath,
               *ContentPath);
        return;
    }
    // Mounting a root again replaces its folder.
    MountPoints().Add(RootPath.ToLower(), ContentPath);
}

void FPackageName::UnRegisterMountPoint(const FString& RootPath)
{
    MountPoints().Remove(RootPath.ToLower());
}

FString FPackageName::FindMountedFolder(const FString& PackageName, FString& OutRest)
{
    int32 Slash = INDEX_NONE;
    if (PackageName.Len() < 2 || !PackageName.StartsWith(TEXT("/")) ||
        !PackageName.Mid(1).FindChar('/', Slash))
    {
        return FString();
    }
    // Slash was counted without the leading slash, hence the 2. For "/Mod/Foo/Bar" it is 3, so
    // Root is the first five characters, "/Mod/", and OutRest becomes "Foo/Bar".
    const FString Root = PackageName.Left(Slash + 2);
    const FString* Mounted = MountPoints().Find(Root.ToLower());
    if (!Mounted)
    {
        return FString();
    }
    OutRest = PackageName.RightChop(Root.Len());
    // A relative mount folder is taken from the project's folder, not from the working directory.
    return FPaths::IsRelative(*Mounted) ? FPaths::Combine(FPaths::ProjectDir(), *Mounted) : *Mounted;
}

// Only the package part counts: "/Game/Foo/Bar.Bar" becomes "Foo/Bar.json" below the content
// folder. An empty result means that the path can have no file, and callers test for it before
// they touch the file system.
FString FAssetRegistry::GetContentFilePath(const FSoftObjectPath& Path) const
{
    FString Package = Path.GetLongPackageName();
    FString Folder;
    if (Package.RemoveFromStart(TEXT("/Game/"), ESearchCase::IgnoreCase))
    {
        Folder = GetContentDir();
    }
    else
    {
        FString Rest;
        Folder = FPackageName::FindMountedFolder(Package, Rest);
        if (Folder.IsEmpty())
        {
            return FString();
        }
        Package = Rest;
    }
    if (Package.IsEmpty())
    {
        return FString();
    }
    // Refuse paths that would leave the content folder.
    if (Package.Contains(TEXT("..")) || Package.Contains(TEXT("\\")) || Package.StartsWith(TEXT("/")))
    {
        return FString();
    }
    return FPaths::Combine(Folder, Package + TEXT(".json"));
}

// The sources are tried in a fixed order, and the first one that applies decides: a factory that
// makes nothing is an error, not a reason to try the file. Failures meet at the end, where they
// are logged and copied to OutError; on success OutError is left alone.
UObject* FAssetRegistry::LoadAsset(const FSoftObjectPath& Path, FString* OutError)
{
    FString Error;
    UObject* Result = nullptr;
    bool bIsMap = false;
    if (Path.IsNull())
    {
        Error = TEXT("no path given");
    }
    else if ((Result = FindRegisteredObject(Path)) != nullptr || (Result = Path.ResolveObject()) != nullptr)
    {
        return Result;
    }
    else if (FEntry* Entry = Entries.Find(AssetKey(Path)); Entry && Entry->Factory)
    {
        // The factory gets the plain asset path, as it makes the whole asset; a sub-object is
        // looked up further down. Keeping the result in the entry lets later loads find it without
        // another call.
        Result = Entry->Factory(FSoftObjectPath(AssetKey(Path)));
        if (Result)
        {
            Entry->Object = Result;
        }
        else
        {
            Error = FString::Printf(TEXT("the factory of %s made nothing"), *Path.ToString());
        }
    }
    else if (FString Owner; IsGeneratedClassPath(Path, Owner))
    {
        // "Pkg.Name_C" is the class that loading the asset "Pkg.Name" makes.
        if (LoadAsset(FSoftObjectPath(Owner), &Error) && (Result = Path.ResolveObject()) == nullptr)
        {
            Error = FString::Printf(TEXT("%s made no class %s"), *Owner, *Path.GetAssetName());
        }
    }
    else
    {
        Result = LoadContentFile(Path, Error, bIsMap);
    }
    if (Result && !Path.GetSubPathString().IsEmpty())
    {
        Result = StaticFindObject(nullptr, Result, *Path.GetSubPathString());
        if (!Result)
        {
            Error =
                FString::Printf(TEXT("%s has no sub-object %s"), *AssetKey(Path), *Path.GetSubPathString());
        }
    }
    if (!Result)
    {
        // Asking for a map that is not open is no fault (a chapter list resolving its levels does):
        // the map stays unloaded until travel opens it.
        if (bIsMap)
        {
            UE_LOG(LogStreaming, Verbose, TEXT("%s is a map that is not open: %s"), *Path.ToString(), *Error);
        }
        else
        {
            // The path may be typed (a console argument): escaped and cut, as the error quoting it.
            UE_LOG(LogStreaming, Warning, TEXT("Failed to load %s: %s"),
                   *LogSafeText::Escape(Path.ToString().View()), *LogSafeText::Escape(Error.View(), 400));
        }
        if (OutError)
        {
            *OutError = Error;
        }
    }
    return Result;
}

// Reads and checks the whole document before it makes anything, so the early returns have nothing
// to undo. bOutIsMap is set only for a map document, which LoadAsset logs more quietly.
UObject* FAssetRegistry::LoadContentFile(const FSoftObjectPath& Path, FString& OutError, bool& bOutIsMap)
{
    bOutIsMap = false;
    const FString File = GetContentFilePath(Path);
    if (File.IsEmpty())
    {
        SetError(OutError, FString::Printf(TEXT("%s is not a content path"), *Path.ToString()));
        return nullptr;
    }
    IFileSystem& FileSystem = IFileSystem::Get();
    if (!FileSystem.FileExists(File))
    {
        SetError(OutError, FString::Printf(TEXT("no asset %s (no file %s)"), *Path.ToString(), *File));
        return nullptr;
    }
    TArray<uint8> Bytes;
    if (!FileSystem.LoadFileToArray(Bytes, File) || Bytes.Num() > MaxContentFileBytes)
    {
        SetError(OutError, FString::Printf(TEXT("cannot read %s or it is too large"), *File));
        return nullptr;
    }
    // The bytes read for the size check are the text: the file is read once.
    const FString Text = StringConv::BytesToText(Bytes.GetData(), Bytes.Num());
    nlohmann::json Document;
    FString ParseError;
    if (!FPropertyJson::ParseJson(Text, Document, &ParseError))
    {
        SetError(OutError, FString::Printf(TEXT("%s: %s"), *File, *ParseError));
        return nullptr;
    }
    if (Document.is_object() && !Document.contains("Class") && Document.contains("Actors"))
    {
        bOutIsMap = true;
        SetError(OutError, FString::Printf(TEXT("%s describes a map; travel opens it"), *File));
        return nullptr;
    }
    // The order of the tests matters: operator[] on a non-const JSON object adds a missing key, so
    // contains() has to come first.
    if (!Document.is_object() || !Document.contains("Class") || !Document["Class"].is_string())
    {
        SetError(OutError, FString::Printf(TEXT("%s: expected an object with a \"Class\" string"), *File));
        return nullptr;
    }
    const FString ClassPath(Document["Class"].get<std::string>());
    UClass* Class = UClass::FindByPath(ClassPath);
    if (!Class)
    {
        // The class may itself come from content, such as "/Game/Foo/Bar.Bar_C", so it is loaded
        // through the registry when no existing class has the path.
        Class = Cast<UClass>(LoadAsset(FSoftObjectPath(ClassPath), nullptr));
    }
    if (!Class || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        SetError(OutError, FString::Printf(TEXT("%s: no concrete class %s"), *File, *ClassPath));
        return nullptr;
    }
    if (Document.contains("Properties") && !Document["Properties"].is_object())
    {
        SetError(OutError, FString::Printf(TEXT("%s: \"Properties\" must be an object"), *File));
        return nullptr;
    }
    const FString Key = AssetKey(Path);
    const FString PackageName = FSoftObjectPath(Key).GetLongPackageName();
    // Remembers whether the package was there before, since a failed load may discard only a
    // package it made itself; an existing one can hold other objects.
    UPackage* const Existing = FindPackage(*PackageName);
    UPackage* Package = Existing ? Existing : CreatePackage(*PackageName);
    const FName AssetName(FSoftObjectPath(Key).GetAssetName());
    UObject* Object = NewObject<UObject>(Package, Class, AssetName, RF_Public | RF_Standalone | RF_WasLoaded);
    FString ReadError;
    // A static object gives the reference below something lasting to bind to when the document has
    // no "Properties".
    static const nlohmann::json EmptyProperties = nlohmann::json::object();
    const nlohmann::json& Properties =
        Document.contains("Properties") ? Document["Properties"] : EmptyProperties;
    // Validation runs only after the properties were read in full, and both steps report through
    // ReadError.
    if (!Object ||
        !FPropertyJson::JsonToObject(Properties, Object, &ReadError, FJsonSerializeOptions::ForContent()) ||
        !Object->IsLoadedDataValid(ReadError))
    {
        // Nothing of a failed load stays findable: neither the object nor a package made for it.
        DiscardFailedLoad(Object, Existing ? nullptr : Package);
        SetError(OutError, Object ? FString::Printf(TEXT("%s: %s"), *File, *ReadError)
                                  : FString::Printf(TEXT("%s: could not make the object"), *File));
        return nullptr;
    }
    {
        // PostLoad runs last, on an object that is filled and validated; the scope ends the count
        // before the object is returned.
        FRoutingPostLoad Routing;
        Object->PostLoad();
    }
    return Object;
}

// ---- Loading by path ------------------------------------------------------------------------------------

UObject* StaticLoadObject(const UClass* Class, UObject* Outer, const TCHAR* NameOrPath, FString* OutError)
{
    UObject* Object = StaticFindObject(nullptr, Outer, NameOrPath);
    // Only a name without an Outer is a full path that the registry can load; a name inside an
    // Outer is just searched for.
    if (!Object && !Outer)
    {
        Object = FAssetRegistry::Get().LoadAsset(FSoftObjectPath(NameOrPath), OutError);
    }
    if (!Object)
    {
        return nullptr;
    }
    // A null Class accepts any object. One of the wrong type is not returned, but it stays loaded.
    if (Class && !Object->IsA(Class))
    {
        UE_LOG(LogStreaming, Warning, TEXT("%s is a %s, not a %s"), NameOrPath,
               *Object->GetClass()->GetName(), *Class->GetName());
        if (OutError)
        {
            *OutError = FString::Printf(TEXT("%s is not a %s"), NameOrPath, *Class->GetName());
        }
        return nullptr;
    }
    return Object;
}

// Checks twice: the object must be a class, and it must derive from BaseClass unless that is null.
UClass* StaticLoadClass(const UClass* BaseClass, UObject* Outer, const TCHAR* NameOrPath, FString* OutError)
{
    UClass* Class = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), Outer, NameOrPath, OutError));
    if (Class && BaseClass && !Class->IsChildOf(BaseClass))
    {
        if (OutError)
        {
            *OutError =
                FString::Printf(TEXT("%s does not derive from %s"), NameOrPath, *BaseClass->GetName());
        }
        return nullptr;
    }
    return Class;
}

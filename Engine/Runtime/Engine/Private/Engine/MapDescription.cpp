/*
 * Turns JSON map files into FMapDescription values and finds them by name. The loader checks the
 * text strictly: unknown fields, wrong types, unsuitable classes and oversized lists fail with a
 * message that names the place, such as "Actors[3].Class". The reading helpers share one
 * convention: an absent optional field succeeds and leaves the output at its default. FMapRegistry
 * resolves a name to a package, then looks among the registered maps, then among those already
 * read, and last on disk. The pointers it returns refer to its own storage, so callers that go on
 * to change the registry need a copy.
 */
#include "Engine/MapDescription.h"

#include "Components/ActorComponent.h"
#include "Engine/LevelScriptActor.h"
#include "EngineLogs.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "Logging/LogSafeText.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "Serialization/PropertyJson.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

#include <nlohmann/json.hpp>

namespace
{
using FJson = nlohmann::json;

constexpr const TCHAR* GamePackageRoot = TEXT("/Game/");
constexpr const TCHAR* DefaultMapFolder = TEXT("/Game/Maps/");

// Keys are lower case, so maps are found whatever the case of the name; the description keeps the
// original spelling.
FString MapKey(const FString& PackageName)
{
    return PackageName.ToLower();
}

FString ShortMapName(const FString& PackageName)
{
    int32 Slash = INDEX_NONE;
    return PackageName.FindLastChar('/', Slash) ? PackageName.Mid(Slash + 1) : PackageName;
}

// Accepts names like "/Game/Maps/Foo": a leading slash, no trailing slash, no empty segment as in
// "/Game//Foo", and only letters, digits, '_' and '-' between. Since dots are refused, an object
// path has to be cut down first, and no ".." can get into a file path built from the name.
bool IsValidPackageName(const FString& PackageName)
{
    if (PackageName.Len() < 2 || PackageName[0] != '/' || PackageName.EndsWith("/"))
    {
        return false;
    }
    for (int32 Index = 0; Index < PackageName.Len(); ++Index)
    {
        const TCHAR Char = PackageName[Index];
        const bool bAllowed = FChar::IsAlnum(Char) || Char == '/' || Char == '_' || Char == '-';
        if (!bAllowed || (Char == '/' && Index + 1 < PackageName.Len() && PackageName[Index + 1] == '/'))
        {
            return false;
        }
    }
    return true;
}

// The name must have 1 to 1024 characters. Slashes, dots and spaces are refused.
bool IsValidActorName(const FString& Name)
{
    if (Name.IsEmpty() || Name.Len() > 1024)
    {
        return false;
    }
    for (const TCHAR Char : Name)
    {
        if (!FChar::IsAlnum(Char) && Char != '_' && Char != '-')
        {
            return false;
        }
    }
    return true;
}

// Reads an array of three numbers.
bool ReadVector(const FJson& Value, FVector& OutVector)
{
    if (!Value.is_array() || Value.size() != 3)
    {
        return false;
    }
    double Parts[3] = {};
    for (size_t Index = 0; Index < 3; ++Index)
    {
        if (!Value[Index].is_number())
        {
            return false;
        }
        Parts[Index] = Value[Index].get<double>();
        if (!FMath::IsFinite(Parts[Index]))
        {
            return false;
        }
    }
    // Written only after all three parts have passed, so a failed read leaves the caller's default
    // alone.
    OutVector = FVector(Parts[0], Parts[1], Parts[2]);
    return true;
}

// Reads a class path and checks that it names a concrete class derived from Base. An absent key
// succeeds and leaves OutClass alone, so a caller that needs the class has to test for the key
// itself.
bool ReadClass(const FJson& Object, const char* Key, UClass* Base, UClass*& OutClass, const FString& Where,
               FString& OutError)
{
    // Needed before the lookup below: operator[] on a const JSON object must not be given a key
    // that is missing.
    if (!Object.contains(Key))
    {
        return true;
    }
    const FJson& Value = Object[Key];
    if (!Value.is_string())
    {
        OutError = FString::Printf(TEXT("%s.%s must be a class path string"), *Where, Key);
        return false;
    }
    const FString Path(Value.get<std::string>());
    UClass* Class = UClass::FindByPath(Path);
    // Only paths under /Game/ are worth a load, since native classes are already known by path.
    // The test is repeated below because the load may fail too.
    if (!Class && Path.StartsWith(TEXT("/Game/")))
    {
        // A class defined in content: its asset makes it.
        Class = StaticLoadClass(UObject::StaticClass(), nullptr, *Path);
    }
    if (!Class)
    {
        OutError = FString::Printf(TEXT("%s.%s: no class %s"), *Where, Key, *Path);
        return false;
    }
    if (!Class->IsChildOf(Base))
    {
        OutError = FString::Printf(TEXT("%s.%s: %s is not a %s"), *Where, Key, *Path, *Base->GetName());
        return false;
    }
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        OutError = FString::Printf(TEXT("%s.%s: %s is abstract"), *Where, Key, *Path);
        return false;
    }
    OutClass = Class;
    return true;
}

bool ReadProperties(const FJson& Object, const FString& Where, FString& OutText, FString& OutError)
{
    if (!Object.contains("Properties"))
    {
        return true;
    }
    const FJson& Value = Object["Properties"];
    if (!Value.is_object())
    {
        OutError = FString::Printf(TEXT("%s.Properties must be an object"), *Where);
        return false;
    }
    // Kept as text and not matched against the class here, so a wrong property name does not show
    // up while the map is being read.
    OutText = FPropertyJson::WriteJson(Value);
    return true;
}

// Refusing unknown fields turns a typo such as "Locaton" into an error where it would otherwise
// leave the actor at the origin. Names are compared with their case, so "location" is refused too.
// Object must really be a JSON object, because key() is not available for arrays.
bool CheckKeys(const FJson& Object, std::initializer_list<const char*> Allowed, const FString& Where,
               FString& OutError)
{
    for (auto It = Object.begin(); It != Object.end(); ++It)
    {
        bool bKnown = false;
        for (const char* Key : Allowed)
        {
            bKnown |= It.key() == Key;
        }
        if (!bKnown)
        {
            OutError = FString::Printf(TEXT("%s: unknown field \"%s\""), *Where, It.key().c_str());
            return false;
        }
    }
    return true;
}

bool ReadBool(const FJson& Object, const char* Key, bool& OutValue, const FString& Where, FString& OutError)
{
    if (!Object.contains(Key))
    {
        return true;
    }
    // Numbers and strings are not converted: 1 and "true" are both errors.
    if (!Object[Key].is_boolean())
    {
        OutError = FString::Printf(TEXT("%s.%s must be true or false"), *Where, Key);
        return false;
    }
    OutValue = Object[Key].get<bool>();
    return true;
}

bool ReadComponents(const FJson& Actor, const FString& ActorWhere, TArray<FMapComponentDescription>& OutComponents,
                    FString& OutError)
{
    if (!Actor.contains("Components"))
    {
        return true;
    }
    const FJson& List = Actor["Components"];
    // The type is tested before the size, because size() also works on values that are not arrays.
    // The limit also bounds the pairwise comparison of names below.
    if (!List.is_array() || List.size() > static_cast<size_t>(FMapDescriptionLoader::MaxComponentsPerActor))
    {
        OutError = FString::Printf(TEXT("%s.Components must be an array of at most %d components"), *ActorWhere,
                                   FMapDescriptionLoader::MaxComponentsPerActor);
        return false;
    }
    for (size_t Index = 0; Index < List.size(); ++Index)
    {
        const FJson& Value = List[Index];
        const FString Where = FString::Printf(TEXT("%s.Components[%d]"), *ActorWhere, static_cast<int32>(Index));
        FMapComponentDescription Component;
        if (!Value.is_object())
        {
            OutError = FString::Printf(TEXT("%s must be an object"), *Where);
            return false;
        }
        if (!CheckKeys(Value, {"Class", "Name", "Properties"}, Where, OutError))
        {
            return false;
        }
        // ReadClass accepts an absent key, so the two required fields are tested here.
        if (!Value.contains("Class") || !Value.contains("Name"))
        {
            OutError = FString::Printf(TEXT("%s needs a Class and a Name"), *Where);
            return false;
        }
        if (!ReadClass(Value, "Class", UActorComponent::StaticClass(), Component.Class, Where, OutError))
        {
            return false;
        }
        if (!Value["Name"].is_string() || !IsValidActorName(FString(Value["Name"].get<std::string>())))
        {
            OutError = FString::Printf(TEXT("%s.Name must be a name of letters, digits, '_' and '-'"), *Where);
            return false;
        }
        Component.Name = FName(*FString(Value["Name"].get<std::string>()));
        // Names have to be unique within one actor only; two actors may each have a component of
        // the same name.
        for (const FMapComponentDescription& Other : OutComponents)
        {
            if (Other.Name == Component.Name)
            {
                OutError = FString::Printf(TEXT("%s.Name \"%s\" is used twice"), *Where, *Component.Name.ToString());
                return false;
            }
        }
        if (!ReadProperties(Value, Where, Component.PropertiesJson, OutError))
        {
            return false;
        }
        // Added only once complete. If a later component fails, the earlier ones stay in the
        // array, and LoadFromString then throws the whole description away.
        OutComponents.Add(MoveTemp(Component));
    }
    return true;
}

bool ReadActor(const FJson& Value, int32 Index, FMapActorDescription& OutActor, FString& OutError)
{
    const FString Where = FString::Printf(TEXT("Actors[%d]"), Index);
    if (!Value.is_object())
    {
        OutError = FString::Printf(TEXT("%s must be an object"), *Where);
        return false;
    }
    if (!CheckKeys(Value, {"Class", "Name", "Location", "Rotation", "Scale", "Properties", "Components"}, Where,
                   OutError))
    {
        return false;
    }
    if (!Value.contains("Class"))
    {
        OutError = FString::Printf(TEXT("%s needs a Class"), *Where);
        return false;
    }
    if (!ReadClass(Value, "Class", AActor::StaticClass(), OutActor.Class, Where, OutError))
    {
        return false;
    }
    // The name is optional here, unlike for components. An actor without one keeps the default
    // name of the description.
    if (Value.contains("Name"))
    {
        if (!Value["Name"].is_string() || !IsValidActorName(FString(Value["Name"].get<std::string>())))
        {
            OutError =
                FString::Printf(TEXT("%s.Name must be a name of letters, digits, '_' and '-'"), *Where);
            return false;
        }
        OutActor.Name = FName(*FString(Value["Name"].get<std::string>()));
    }
    FVector Location = FVector::ZeroVector;
    FVector RotationParts = FVector::ZeroVector;
    // These defaults stand for absent fields: the origin, no rotation and a scale of one, as a
    // zero scale would make the actor vanish.
    FVector Scale = FVector::OneVector;
    const struct
    {
        const char* Key;
        FVector* Out;
    } Vectors[] = {{"Location", &Location}, {"Rotation", &RotationParts}, {"Scale", &Scale}};
    // Each entry pairs a field with the variable it fills, so the three fields share one check and
    // one message.
    for (const auto& Entry : Vectors)
    {
        if (Value.contains(Entry.Key) && !ReadVector(Value[Entry.Key], *Entry.Out))
        {
            OutError =
                FString::Printf(TEXT("%s.%s must be an array of three finite numbers"), *Where, Entry.Key);
            return false;
        }
    }
    // The three numbers are passed as pitch, yaw and roll in that order, so "Rotation": [0, 90, 0]
    // turns the actor by 90 degrees of yaw.
    OutActor.Transform =
        FTransform(FRotator(RotationParts.X, RotationParts.Y, RotationParts.Z), Location, Scale);
    // Components are read only if the properties were accepted, so OutError holds the first
    // problem found.
    return ReadProperties(Value, Where, OutActor.PropertiesJson, OutError) &&
           ReadComponents(Value, Where, OutActor.Components, OutError);
}

bool ReadStreamingLevel(const FJson& Value, int32 Index, FMapStreamingLevelDescription& OutLevel,
                        FString& OutError)
{
    const FString Where = FString::Printf(TEXT("StreamingLevels[%d]"), Index);
    if (!Value.is_object())
    {
        OutError = FString::Printf(TEXT("%s must be an object"), *Where);
        return false;
    }
    // Scale is not among the fields, so a streaming level that gives one is refused.
    if (!CheckKeys(Value,
                   {"Package", "InitiallyLoaded", "InitiallyVisible", "AlwaysLoaded", "Location", "Rotation"},
                   Where, OutError))
    {
        return false;
    }
    if (!Value.contains("Package") || !Value["Package"].is_string())
    {
        OutError = FString::Printf(TEXT("%s needs a Package string"), *Where);
        return false;
    }
    OutLevel.PackageName = FString(Value["Package"].get<std::string>());
    // The name is taken as written, without cutting an object path: "/Game/Maps/Foo.Foo" fails
    // here because of its dot.
    if (!IsValidPackageName(OutLevel.PackageName))
    {
        OutError = FString::Printf(TEXT("%s.Package \"%s\" is not a package name like /Game/Maps/Foo"),
                                   *Where, *OutLevel.PackageName);
        return false;
    }
    // Absent flags keep the defaults of FMapStreamingLevelDescription. The chain stops at the
    // first bad flag, so its message is the one reported.
    if (!ReadBool(Value, "InitiallyLoaded", OutLevel.bInitiallyLoaded, Where, OutError) ||
        !ReadBool(Value, "InitiallyVisible", OutLevel.bInitiallyVisible, Where, OutError) ||
        !ReadBool(Value, "AlwaysLoaded", OutLevel.bAlwaysLoaded, Where, OutError))
    {
        return false;
    }
    FVector Location = FVector::ZeroVector;
    FVector RotationParts = FVector::ZeroVector;
    if ((Value.contains("Location") && !ReadVector(Value["Location"], Location)) ||
        (Value.contains("Rotation") && !ReadVector(Value["Rotation"], RotationParts)))
    {
        OutError =
            FString::Printf(TEXT("%s: Location and Rotation are arrays of three finite numbers"), *Where);
        return false;
    }
    OutLevel.LevelTransform =
        FTransform(FRotator(RotationParts.X, RotationParts.Y, RotationParts.Z), Location);
    return true;
}

const FMapDescription& UntitledMap()
{
    // Built on first use and kept until the program ends, so Find can hand out its address like
    // that of any other map.
    static const FMapDescription Map = []
    {
        FMapDescription Description;
        Description.PackageName = FMapRegistry::UntitledMapPackage;
        return Description;
    }();
    return Map;
}
} // namespace

FString MapPackageNameFromPath(const FString& NameOrPath)
{
    FString Result = NameOrPath.TrimStartAndEnd();
    int32 Dot = INDEX_NONE;
    // Cuts at the first dot, which turns the object path "/Game/Maps/Foo.Foo" into
    // "/Game/Maps/Foo". A short name such as "Foo" passes through without its surrounding spaces.
    if (Result.FindChar('.', Dot))
    {
        Result = Result.Left(Dot);
    }
    return Result;
}

FString FMapDescription::GetMapName() const
{
    return ShortMapName(PackageName);
}

// ---- Loader -----------------------------------------------------------------------------------------

bool FMapDescriptionLoader::LoadFromString(const FString& JsonText, const FString& PackageName,
                                           FMapDescription& OutDescription, FString& OutError)
{
    if (!IsValidPackageName(PackageName))
    {
        OutError = FString::Printf(TEXT("\"%s\" is not a package name like /Game/Maps/Foo"), *PackageName);
        return false;
    }
    FJson Root;
    FString ParseError;
    if (!FPropertyJson::ParseJson(JsonText, Root, &ParseError))
    {
        OutError = FString::Printf(TEXT("not JSON: %s"), *ParseError);
        return false;
    }
    if (!Root.is_object())
    {
        OutError = TEXT("the map must be a JSON object");
        return false;
    }
    const FString Where = TEXT("map");
    if (!CheckKeys(Root,
                   {"WorldSettingsClass", "WorldSettings", "LevelScriptClass", "LevelScript", "GameModeClass",
                    "Actors", "StreamingLevels"},
                   Where, OutError))
    {
        return false;
    }
    // Filled as a local and moved out at the very end, so OutDescription is untouched when any
    // part of the map is refused.
    FMapDescription Description;
    Description.PackageName = PackageName;
    if (!ReadClass(Root, "WorldSettingsClass", AWorldSettings::StaticClass(), Description.WorldSettingsClass,
                   Where, OutError) ||
        !ReadClass(Root, "LevelScriptClass", ALevelScriptActor::StaticClass(), Description.LevelScriptClass,
                   Where, OutError) ||
        !ReadClass(Root, "GameModeClass", AGameModeBase::StaticClass(), Description.GameModeClass, Where,
                   OutError))
    {
        return false;
    }
    const struct
    {
        const char* Key;
        FString* Out;
    } ValueObjects[] = {{"WorldSettings", &Description.WorldSettingsPropertiesJson},
                        {"LevelScript", &Description.LevelScriptPropertiesJson}};
    // Like the properties of an actor, these are checked to be objects and stored as text for
    // later use.
    for (const auto& Entry : ValueObjects)
    {
        if (!Root.contains(Entry.Key))
        {
            continue;
        }
        if (!Root[Entry.Key].is_object())
        {
            OutError = FString::Printf(TEXT("map.%s must be an object of property values"), Entry.Key);
            return false;
        }
        *Entry.Out = FPropertyJson::WriteJson(Root[Entry.Key]);
    }
    if (Root.contains("Actors"))
    {
        const FJson& Actors = Root["Actors"];
        if (!Actors.is_array())
        {
            OutError = TEXT("map.Actors must be an array");
            return false;
        }
        // Tested before the loop, so an oversized list is refused without reading a single actor.
        if (Actors.size() > static_cast<size_t>(MaxActors))
        {
            OutError = FString::Printf(TEXT("map.Actors has more than %d actors"), MaxActors);
            return false;
        }
        for (size_t Index = 0; Index < Actors.size(); ++Index)
        {
            FMapActorDescription Actor;
            // The index is passed along only for messages, where the fifth actor appears as
            // "Actors[4]".
            if (!ReadActor(Actors[Index], static_cast<int32>(Index), Actor, OutError))
            {
                return false;
            }
            Description.Actors.Add(static_cast<FMapActorDescription&&>(Actor));
        }
    }
    if (Root.contains("StreamingLevels"))
    {
        const FJson& Levels = Root["StreamingLevels"];
        if (!Levels.is_array() || Levels.size() > static_cast<size_t>(MaxStreamingLevels))
        {
            OutError = FString::Printf(TEXT("map.StreamingLevels must be an array of at most %d levels"),
                                       MaxStreamingLevels);
            return false;
        }
        for (size_t Index = 0; Index < Levels.size(); ++Index)
        {
            FMapStreamingLevelDescription Level;
            if (!ReadStreamingLevel(Levels[Index], static_cast<int32>(Index), Level, OutError))
            {
                return false;
            }
            Description.StreamingLevels.Add(Level);
        }
    }
    OutDescription = static_cast<FMapDescription&&>(Description);
    return true;
}

FString FMapDescriptionLoader::GetContentFilePath(const FString& PackageName)
{
    // Packages outside /Game/ have no map file, and an empty result tells the caller so. The
    // prefix is matched without regard to case.
    if (!PackageName.StartsWith(GamePackageRoot, ESearchCase::IgnoreCase) || !IsValidPackageName(PackageName))
    {
        return FString();
    }
    // The six characters of "/Game/" give way to the content directory: "/Game/Maps/Foo" becomes
    // "Maps/Foo.json" below it.
    return FPaths::ProjectContentDir() + PackageName.Mid(FString(GamePackageRoot).Len()) + TEXT(".json");
}

bool FMapDescriptionLoader::LoadFromContent(const FString& PackageName, FMapDescription& OutDescription,
                                            FString& OutError)
{
    const FString Path = GetContentFilePath(PackageName);
    if (Path.IsEmpty())
    {
        OutError = FString::Printf(TEXT("%s is not a /Game/ package"), *PackageName);
        return false;
    }
    FString Text;
    if (!IFileSystem::Get().LoadFileToString(Text, Path))
    {
        OutError = FString::Printf(TEXT("no map file %s"), *Path);
        return false;
    }
    if (!LoadFromString(Text, PackageName, OutDescription, OutError))
    {
        // The parser knows only the place within the map, so the path is put in front to tell
        // which file is meant.
        OutError = FString::Printf(TEXT("%s: %s"), *Path, *OutError);
        return false;
    }
    return true;
}

// ---- Registry -----------------------------------------------------------------------------------------

FMapRegistry::FMapRegistry() = default;

FMapRegistry& FMapRegistry::Get()
{
    // One registry for the whole process, created on the first call.
    static FMapRegistry Registry;
    return Registry;
}

// Adds a map from code, replacing one registered under the same name in any case. Object paths are
// accepted, as the name is cut down before it is checked.
bool FMapRegistry::Register(FMapDescription Description)
{
    Description.PackageName = MapPackageNameFromPath(Description.PackageName);
    if (!IsValidPackageName(Description.PackageName))
    {
        UE_LOG(LogLoad, Warning, TEXT("FMapRegistry: \"%s\" is not a package name like /Game/Maps/Foo"),
               *Description.PackageName);
        return false;
    }
    const FString Key = MapKey(Description.PackageName);
    // A copy read earlier from a file is dropped, so it cannot reappear with old content when this
    // map is unregistered.
    LoadedFromContent.Remove(Key);
    // Key was made beforehand, because the move empties the package name it is built from.
    Registered.Add(Key, static_cast<FMapDescription&&>(Description));
    return true;
}

bool FMapRegistry::Unregister(const FString& PackageName)
{
    const FString Key = MapKey(MapPackageNameFromPath(PackageName));
    const bool bRemoved = Registered.Remove(Key) > 0;
    // The cached copy is removed on the left of the ||, so this happens even when a registered map
    // was already found. For a map that has a file, the next Find reads it again.
    return LoadedFromContent.Remove(Key) > 0 || bRemoved;
}

void FMapRegistry::Reset()
{
    Registered.Reset();
    LoadedFromContent.Reset();
}

// Looks only among the maps added by Register and expects a full package name: short names and
// object paths are not resolved here.
const FMapDescription* FMapRegistry::FindRegistered(const FString& PackageName) const
{
    return Registered.Find(MapKey(PackageName));
}

// Turns what a user may type into a package name, without checking that such a map exists.
FString FMapRegistry::ResolvePackageName(const FString& NameOrPath)
{
    const FString Name = MapPackageNameFromPath(NameOrPath);
    if (Name.StartsWith("/"))
    {
        return Name;
    }
    // Only registered maps can be found by short name. A file in another folder than the default
    // one needs its full package name, even if it has been read before.
    for (const auto& Pair : Registered)
    {
        if (ShortMapName(Pair.Value.PackageName).Equals(Name, ESearchCase::IgnoreCase))
        {
            return Pair.Value.PackageName;
        }
    }
    // With no match, "Foo" becomes "/Game/Maps/Foo" and "Sub/Foo" becomes "/Game/Maps/Sub/Foo".
    return FString(DefaultMapFolder) + Name;
}

FString FMapRegistry::DescribeMissingMap(const FString& NameOrPath, const FString& FindError)
{
    // Meant for use after Find has failed. If the file does exist, the failure lies in its content
    // and FindError is worth showing; otherwise the map is simply reported as missing.
    const FString File = FMapDescriptionLoader::GetContentFilePath(Get().ResolvePackageName(NameOrPath));
    if (!File.IsEmpty() && IFileSystem::Get().GetPathKind(File) != EPathKind::None)
    {
        return FString::Printf(TEXT("the file of the map \"%s\" could not be read: %s"),
                               *LogSafeText::Escape(NameOrPath.View()),
                               *LogSafeText::Escape(FindError.View(), 400));
    }
    return FString::Printf(TEXT("no map %s"), *LogSafeText::Escape(NameOrPath.View()));
}

// Returns the map for a short name, a package name or an object path, or null with the reason in
// OutError, which may itself be null. Treat the pointer as good only until the registry next
// changes, since adding a map may move the stored ones.
const FMapDescription* FMapRegistry::Find(const FString& NameOrPath, FString* OutError)
{
    const FString PackageName = ResolvePackageName(NameOrPath);
    // Tested first, so the built-in empty map wins even over a map registered under this name.
    if (PackageName.Equals(UntitledMapPackage, ESearchCase::IgnoreCase))
    {
        return &UntitledMap();
    }
    // Registered maps come before files, so code can stand in for a map on disk.
    if (const FMapDescription* Found = FindRegistered(PackageName))
    {
        return Found;
    }
    const FString Key = MapKey(PackageName);
    if (const FMapDescription* Cached = LoadedFromContent.Find(Key))
    {
        return Cached;
    }
    FMapDescription Loaded;
    FString Error;
    // A failure is not remembered. The file is tried again on the next call, so a map that is
    // added or corrected meanwhile will be found.
    if (!FMapDescriptionLoader::LoadFromContent(PackageName, Loaded, Error))
    {
        if (OutError)
        {
            *OutError = Error;
        }
        return nullptr;
    }
    // Kept under the lower-case key, so later calls get the same description without reading the
    // file; changes on disk go unnoticed until Unregister or Reset drops it.
    return &LoadedFromContent.Add(Key, static_cast<FMapDescription&&>(Loaded));
}

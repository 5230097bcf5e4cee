#include "Engine/MapSpawning.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Actor.h"
#include "Serialization/PropertyJson.h"
#include "Serialization/PropertyJsonNames.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <nlohmann/json.hpp>

bool ApplyMapPropertiesJson(UObject* Object, const FString& PropertiesJson, FString& OutError)
{
    if (!Object || PropertiesJson.TrimStartAndEnd().IsEmpty())
    {
        return true;
    }
    return FPropertyJson::JsonStringToObject(PropertiesJson, Object, &OutError,
                                             FJsonSerializeOptions::ForContent());
}

namespace
{
// A map placed as a sub-level (streamed in, or as a level instance under a name of its own) names
// its own actors as the map's persistent level does ("/Game/Maps/Foo.Foo:PersistentLevel.Box"):
// those references point at the actors of the level it was placed in.
FString RemapOwnActorPaths(const FString& PropertiesJson, const ULevel& Level, const FMapDescription& Map)
{
    if (Level.IsPersistentLevel() || PropertiesJson.IsEmpty())
    {
        return PropertiesJson;
    }
    const FString Own =
        FString::Printf(TEXT("\"%s.%s:PersistentLevel."), *Map.PackageName, *Map.GetMapName());
    if (!PropertiesJson.Contains(*Own, ESearchCase::CaseSensitive))
    {
        return PropertiesJson;
    }
    return PropertiesJson.Replace(*Own, *(TEXT("\"") + Level.GetPathName() + TEXT(".")),
                                  ESearchCase::CaseSensitive);
}

// Values of one object that named actors not placed yet: the top-level properties to read again
// once the whole level is placed.
struct FDeferredReferences
{
    TWeakObjectPtr<UObject> Target;
    FString Entry;
    nlohmann::json Values;
    TArray<FString> Keys;
};

// Resolves actor names of the map's property values against the level being placed. While an
// entry is read, a name of an actor the map places later is noted for that entry; once the level
// is placed, the noted values are read again and any name still unknown is logged.
class FMapActorNames
{
public:
    FMapActorNames(ULevel& InLevel, const FMapDescription& Map) : Level(InLevel), MapName(Map.GetMapName())
    {
        for (const FMapActorDescription& Actor : Map.Actors)
        {
            if (!Actor.Name.IsNone())
            {
                Placed.Add(Actor.Name);
            }
        }
    }

    const FString& GetMapName() const { return MapName; }

    // Reads PropertiesJson into Object, the entry Entry of the map (for log lines). The text is
    // parsed once: the unknown-key check and the read share the document.
    void Apply(UObject* Object, const FString& Entry, const FString& PropertiesJson)
    {
        if (!Object || PropertiesJson.TrimStartAndEnd().IsEmpty())
        {
            return;
        }
        nlohmann::json Values;
        FString Error;
        if (!FPropertyJson::ParseJson(PropertiesJson, Values, &Error,
                                      FJsonSerializeOptions::ForContent().MaxDepth))
        {
            LogNotRead(*Object, Error);
            return;
        }
        Apply(*Object, Entry, MoveTemp(Values));
    }

    // Every actor is placed: the values that named later actors are read again (those properties
    // alone), and names no actor of the level has are logged.
    void ResolveDeferred()
    {
        bLevelPlaced = true;
        const TArray<FDeferredReferences> Pending = MoveTemp(Deferred);
        Deferred.Reset();
        for (const FDeferredReferences& Entry : Pending)
        {
            UObject* Target = Entry.Target.Get();
            if (!Target || !Entry.Values.is_object())
            {
                continue;
            }
            nlohmann::json Again = nlohmann::json::object();
            for (const FString& Key : Entry.Keys)
            {
                const std::string& KeyText = Key.ToStdString();
                if (Entry.Values.contains(KeyText))
                {
                    Again[KeyText] = Entry.Values[KeyText];
                }
            }
            Apply(*Target, Entry.Entry, MoveTemp(Again));
        }
    }

private:
    void Apply(UObject& Object, const FString& Entry, nlohmann::json Values)
    {
        LogUnknownKeys(Object, Entry, Values);
        FDeferredReferences Noted{&Object, Entry, {}, {}};
        Reading = &Noted;
        {
            FScopedJsonObjectNameResolver Scope([this](const FString& Name, const UClass* PropertyClass,
                                                       const FString& Where, UObject*& OutObject)
                                                { return Resolve(Name, PropertyClass, Where, OutObject); });
            FString Error;
            if (!FPropertyJson::JsonToObject(Values, &Object, &Error, FJsonSerializeOptions::ForContent()))
            {
                LogNotRead(Object, Error);
            }
        }
        Reading = nullptr;
        if (!Noted.Keys.IsEmpty())
        {
            Noted.Values = MoveTemp(Values);
            Deferred.Add(MoveTemp(Noted));
        }
    }

    void LogNotRead(const UObject& Object, const FString& Error) const
    {
        UE_LOG(LogLoad, Warning, TEXT("Map %s: the property values of %s were not read: %s"), *MapName,
               *Object.GetName(), *Error);
    }

    // The reader passes over values the object has no property for; a map names them, since a
    // misspelt key would otherwise leave its value unread without a word.
    void LogUnknownKeys(const UObject& Object, const FString& Entry, const nlohmann::json& Values) const
    {
        if (!Values.is_object())
        {
            return; // the read itself says what is wrong
        }
        for (auto It = Values.begin(); It != Values.end(); ++It)
        {
            const FString Key(It.key());
            if (!Object.GetClass()->FindPropertyByName(FName(*Key)))
            {
                UE_LOG(LogLoad, Warning, TEXT("Map %s: %s: %s has no property \"%s\"; the value is not read"),
                       *MapName, *Entry, *Object.GetClass()->GetName(), *Key);
            }
        }
    }

    bool Resolve(const FString& Name, const UClass* PropertyClass, const FString& Where, UObject*& OutObject)
    {
        if (!PropertyClass || !PropertyClass->IsChildOf(AActor::StaticClass()))
        {
            return false;
        }
        const FName ActorName(*Name);
        AActor* Found = FindObjectFast<AActor>(&Level, ActorName);
        if (IsValid(Found))
        {
            OutObject = Found;
            return true;
        }
        OutObject = nullptr;
        if (!bLevelPlaced && Reading && Placed.Contains(ActorName))
        {
            int32 Dot = INDEX_NONE;
            Reading->Keys.AddUnique(Where.FindChar('.', Dot) ? Where.Left(Dot) : Where);
            return true;
        }
        UE_LOG(LogLoad, Warning,
               TEXT("Map %s: %s: %s names the actor \"%s\", which this level does not have; the reference stays "
                    "empty"),
               *MapName, Reading ? *Reading->Entry : TEXT("?"), *Where, *Name);
        return true;
    }

    ULevel& Level;
    FString MapName;
    TSet<FName> Placed;
    TArray<FDeferredReferences> Deferred;
    FDeferredReferences* Reading = nullptr;
    bool bLevelPlaced = false;
};

FString DescribeEntry(const FMapActorDescription& Description, int32 Index)
{
    return Description.Name.IsNone() ? FString::Printf(TEXT("Actors[%d]"), Index)
                                     : FString::Printf(TEXT("the actor %s"), *Description.Name.ToString());
}

// The components a map adds to one placed actor, made before the actor's construction so its
// registration and begin play take them along.
void AddMapComponents(AActor* Actor, const FMapActorDescription& Description, FMapActorNames& Names)
{
    for (const FMapComponentDescription& Added : Description.Components)
    {
        if (!Added.Class || FindObjectFast<UObject>(Actor, Added.Name))
        {
            UE_LOG(LogLoad, Warning,
                   TEXT("Map %s: the component %s of %s was not added (no class, or the name is taken)"),
                   *Names.GetMapName(), *Added.Name.ToString(), *Actor->GetName());
            continue;
        }
        UActorComponent* Component = NewObject<UActorComponent>(Actor, Added.Class, Added.Name);
        Names.Apply(Component,
                    FString::Printf(TEXT("the component %s of %s"), *Added.Name.ToString(), *Actor->GetName()),
                    Added.PropertiesJson);
        // A collision preset named by the map takes effect as the preset's settings, as a
        // constructor's call would (reading the name alone would leave the settings as they are).
        UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (Primitive &&
            Primitive->GetCollisionProfileName() != UCollisionProfile::CustomCollisionProfileName)
        {
            Primitive->SetCollisionProfileName(Primitive->GetCollisionProfileName(), false);
        }
        USceneComponent* Scene = Cast<USceneComponent>(Component);
        USceneComponent* Root = Actor->GetRootComponent();
        if (Scene && Root && Scene != Root)
        {
            Scene->SetupAttachment(Root);
        }
        else if (Scene && !Root)
        {
            Actor->SetRootComponent(Scene);
        }
    }
}

// The level's script, spawned before the actors (they may name it) and finished after them.
ALevelScriptActor* BeginLevelScript(UWorld& World, ULevel& Level, const FMapDescription& Map)
{
    if (!Level.IsPersistentLevel() && !Map.LevelScriptClass && Map.LevelScriptPropertiesJson.IsEmpty())
    {
        return nullptr;
    }
    UClass* ScriptClass = Map.LevelScriptClass ? Map.LevelScriptClass : ALevelScriptActor::StaticClass();
    FActorSpawnParameters Params;
    Params.OverrideLevel = &Level;
    Params.Name = FName(TEXT("LevelScriptActor"));
    Params.NameMode = ESpawnActorNameMode::Requested;
    Params.bDeferConstruction = true;
    Params.CustomPreSpawnInitalization = [](AActor* Actor) { Actor->bNetStartup = true; };
    const FTransform LevelTransform = Level.LevelTransform;
    Level.LevelScriptActor = Cast<ALevelScriptActor>(World.SpawnActor(ScriptClass, &LevelTransform, Params));
    return Level.LevelScriptActor;
}
} // namespace

void SpawnMapLevelActors(UWorld* World, ULevel* Level, const FMapDescription& Map)
{
    if (!World || !Level)
    {
        return;
    }
    FMapActorNames Names(*Level, Map);
    ALevelScriptActor* LevelScript = BeginLevelScript(*World, *Level, Map);
    for (int32 Index = 0; Index < Map.Actors.Num(); ++Index)
    {
        const FMapActorDescription& Description = Map.Actors[Index];
        if (!Description.Class)
        {
            continue;
        }
        FActorSpawnParameters Params;
        Params.OverrideLevel = Level;
        Params.Name = Description.Name;
        Params.NameMode = ESpawnActorNameMode::Requested;
        const FString Entry = DescribeEntry(Description, Index);
        const FString PropertiesJson = RemapOwnActorPaths(Description.PropertiesJson, *Level, Map);
        Params.CustomPreSpawnInitalization = [&Description, &Names, &Entry, &PropertiesJson](AActor* Actor)
        {
            Actor->bNetStartup = true;
            Names.Apply(Actor, Entry, PropertiesJson);
            AddMapComponents(Actor, Description, Names);
            if (Description.Setup)
            {
                Description.Setup(Actor);
            }
        };
        const FTransform Placed = Description.Transform * Level->LevelTransform;
        if (!World->SpawnActor(Description.Class, &Placed, Params))
        {
            UE_LOG(LogLoad, Warning, TEXT("Map %s: the actor %s of class %s was not placed"),
                   *Map.GetMapName(), *Description.Name.ToString(), *Description.Class->GetName());
        }
    }
    Names.ResolveDeferred();
    if (IsValid(LevelScript))
    {
        Names.Apply(LevelScript, TEXT("the level script"), Map.LevelScriptPropertiesJson);
        LevelScript->FinishSpawning(Level->LevelTransform);
    }
}

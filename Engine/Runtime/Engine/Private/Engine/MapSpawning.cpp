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
#include "UObject/UObjectGlobals.h"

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

void ApplyOrLog(UObject* Object, const FString& PropertiesJson, const FString& MapName)
{
    FString Error;
    if (!ApplyMapPropertiesJson(Object, PropertiesJson, Error))
    {
        UE_LOG(LogLoad, Warning, TEXT("Map %s: the property values of %s were not read: %s"), *MapName,
               *Object->GetName(), *Error);
    }
}
// The components a map adds to one placed actor, made before the actor's construction so its
// registration and begin play take them along.
void AddMapComponents(AActor* Actor, const FMapActorDescription& Description, const FString& MapName)
{
    for (const FMapComponentDescription& Added : Description.Components)
    {
        if (!Added.Class || FindObjectFast<UObject>(Actor, Added.Name))
        {
            UE_LOG(LogLoad, Warning,
                   TEXT("Map %s: the component %s of %s was not added (no class, or the name is taken)"),
                   *MapName, *Added.Name.ToString(), *Actor->GetName());
            continue;
        }
        UActorComponent* Component = NewObject<UActorComponent>(Actor, Added.Class, Added.Name);
        ApplyOrLog(Component, Added.PropertiesJson, MapName);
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
} // namespace

void SpawnMapLevelActors(UWorld* World, ULevel* Level, const FMapDescription& Map)
{
    if (!World || !Level)
    {
        return;
    }
    if (Level->IsPersistentLevel() || Map.LevelScriptClass)
    {
        UClass* ScriptClass = Map.LevelScriptClass ? Map.LevelScriptClass : ALevelScriptActor::StaticClass();
        FActorSpawnParameters Params;
        Params.OverrideLevel = Level;
        Params.Name = FName(TEXT("LevelScriptActor"));
        Params.NameMode = ESpawnActorNameMode::Requested;
        Params.CustomPreSpawnInitalization = [](AActor* Actor) { Actor->bNetStartup = true; };
        const FTransform LevelTransform = Level->LevelTransform;
        Level->LevelScriptActor =
            Cast<ALevelScriptActor>(World->SpawnActor(ScriptClass, &LevelTransform, Params));
    }
    for (const FMapActorDescription& Description : Map.Actors)
    {
        if (!Description.Class)
        {
            continue;
        }
        FActorSpawnParameters Params;
        Params.OverrideLevel = Level;
        Params.Name = Description.Name;
        Params.NameMode = ESpawnActorNameMode::Requested;
        const FString MapName = Map.GetMapName();
        const FString PropertiesJson = RemapOwnActorPaths(Description.PropertiesJson, *Level, Map);
        Params.CustomPreSpawnInitalization = [&Description, &PropertiesJson, MapName](AActor* Actor)
        {
            Actor->bNetStartup = true;
            ApplyOrLog(Actor, PropertiesJson, MapName);
            AddMapComponents(Actor, Description, MapName);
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
}

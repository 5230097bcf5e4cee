/*
 * Turns a JSON description of an actor's defaults into stored entries, then stamps them onto a
 * live actor. On import, ImportDefaults checks the JSON, using ReadComponent for each component,
 * and keeps the property values as JSON text, because the target objects don't exist yet. Later
 * ApplyTo finds or makes each component, parses its stored text into it, and sets the actor's own
 * values last. Both stages stop at the first problem, return false and describe it in OutError.
 */
#include "Feature/GameCore/ActorDefaultsDataAsset.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/CollisionProfile.h"
#include "GameFramework/Actor.h"
#include "Serialization/PropertyJson.h"
#include "UObject/Reflection.h"

#include <nlohmann/json.hpp>

namespace
{
// Fills Out step by step, so after a false return it may be half written; ImportDefaults drops the
// entry in that case. "Class" and "Name" are required, while "AttachTo" and "Properties" may be
// absent.
bool ReadComponent(const nlohmann::json& Entry, UActorDefaultsDataAsset::FComponentEntry& Out,
                   FString& OutError)
{
    if (!Entry.is_object() || !Entry.contains("Class") || !Entry["Class"].is_string() ||
        !Entry.contains("Name") || !Entry["Name"].is_string())
    {
        OutError = TEXT("a component needs a \"Class\" and a \"Name\" string");
        return false;
    }
    const FString ClassPath(Entry["Class"].get<std::string>());
    Out.Class = UClass::FindByPath(ClassPath);
    // Abstract classes are refused here because ApplyTo passes this class to NewObject, and an
    // abstract class can't be instantiated.
    if (!Out.Class || !Out.Class->IsChildOf(UActorComponent::StaticClass()) ||
        Out.Class->HasAnyClassFlags(CLASS_Abstract))
    {
        OutError = FString::Printf(TEXT("%s is not a concrete component class"), *ClassPath);
        return false;
    }
    // Set before the remaining checks, since their error messages name the component.
    Out.Name = FName(FString(Entry["Name"].get<std::string>()));
    if (Entry.contains("AttachTo"))
    {
        if (!Entry["AttachTo"].is_string())
        {
            OutError = TEXT("\"AttachTo\" must be a component name");
            return false;
        }
        // Only the JSON type is checked here. Whether a component of this name exists is settled
        // in ApplyTo, which falls back to the actor's root.
        Out.AttachTo = FName(FString(Entry["AttachTo"].get<std::string>()));
    }
    if (Entry.contains("Properties") && !Entry["Properties"].is_object())
    {
        OutError = FString::Printf(TEXT("the properties of %s must be an object"), *Out.Name.ToString());
        return false;
    }
    // Missing properties become an empty object, so ApplyTo can parse the text without a special
    // case. {"Class": ..., "Name": "Body"} is stored with "{}" and sets no values.
    Out.PropertiesJson = Entry.contains("Properties") ? Entry["Properties"].dump() : std::string("{}");
    // The preset name is also kept apart from the text, as ApplyTo needs it again after the
    // properties have been read.
    if (Entry.contains("Properties") && Entry["Properties"].contains("CollisionProfileName"))
    {
        const nlohmann::json& Profile = Entry["Properties"]["CollisionProfileName"];
        if (!Profile.is_string())
        {
            OutError = FString::Printf(TEXT("the collision preset of %s must be a name"),
                                       *Out.Name.ToString());
            return false;
        }
        Out.CollisionProfileName = FName(FString(Profile.get<std::string>()));
    }
    return true;
}

// Reads "ActorProperties" and "Components" beside the asset's reflected properties.
bool ImportDefaults(UObject* Object, const nlohmann::json& Properties, FString& OutError)
{
    UActorDefaultsDataAsset* Asset = Cast<UActorDefaultsDataAsset>(Object);
    // An object of another class is left alone and counts as success, so it doesn't fail the
    // import.
    if (!Asset)
    {
        return true;
    }
    if (Properties.contains("ActorProperties"))
    {
        if (!Properties["ActorProperties"].is_object())
        {
            OutError = TEXT("\"ActorProperties\" must be an object");
            return false;
        }
        Asset->ActorPropertiesJson = Properties["ActorProperties"].dump();
    }
    // A missing "Components" key leaves the asset's current list as it is, whereas an empty array
    // replaces it with an empty list.
    if (!Properties.contains("Components"))
    {
        return true;
    }
    if (!Properties["Components"].is_array())
    {
        OutError = TEXT("\"Components\" must be an array");
        return false;
    }
    // Entries gather in a local list and move to the asset only once all have passed, so one bad
    // entry can't leave a partial component list behind.
    TArray<UActorDefaultsDataAsset::FComponentEntry> Components;
    for (const nlohmann::json& Entry : Properties["Components"])
    {
        UActorDefaultsDataAsset::FComponentEntry Component;
        if (!ReadComponent(Entry, Component, OutError))
        {
            return false;
        }
        // Names must be unique because ApplyTo looks components up by name. With two entries
        // called "Body", the second would find the component made for the first and either
        // overwrite its values or fail the class check.
        if (Components.ContainsByPredicate([&Component](const auto& Other)
                                           { return Other.Name == Component.Name; }))
        {
            OutError = FString::Printf(TEXT("two components are called %s"), *Component.Name.ToString());
            return false;
        }
        Components.Add(MoveTemp(Component));
    }
    Asset->Components = MoveTemp(Components);
    return true;
}
} // namespace

IMPLEMENT_CLASS(UActorDefaultsDataAsset, "/Script/Production")
{
    // Without this registration ImportDefaults would not be called: the two JSON text members
    // aren't reflected here, so this hook is what fills them.
    FPropertyJson::RegisterClassHooks(UActorDefaultsDataAsset::StaticClass(), nullptr, &ImportDefaults);
}

// Works through the entries in array order, and a failure doesn't undo what earlier entries
// already changed on the actor. A new parent must be listed before its children: if "Lamp"
// attaches to "Arm" but "Arm" comes later and isn't on the actor yet, "Lamp" goes to the root
// instead.
bool UActorDefaultsDataAsset::ApplyTo(AActor& Actor, FString& OutError) const
{
    for (const FComponentEntry& Entry : Components)
    {
        UActorComponent* Component = Actor.FindComponentByName(Entry.Name);
        // IsA also accepts subclasses, so an actor may already hold a more derived component than
        // the entry names.
        if (Component && !Component->IsA(Entry.Class))
        {
            OutError =
                FString::Printf(TEXT("the actor's component %s is a %s, not a %s"), *Entry.Name.ToString(),
                                *Component->GetClass()->GetName(), *Entry.Class->GetName());
            return false;
        }
        const bool bMade = !Component;
        Component = bMade ? NewObject<UActorComponent>(&Actor, Entry.Class, Entry.Name) : Component;
        if (!Component)
        {
            OutError = FString::Printf(TEXT("could not make the component %s"), *Entry.Name.ToString());
            return false;
        }
        // Only components made here are attached; one the actor already had keeps its place in the
        // hierarchy. Components that aren't scene components have no attachment and skip this.
        if (USceneComponent* Scene = bMade ? Cast<USceneComponent>(Component) : nullptr)
        {
            USceneComponent* Parent = Entry.AttachTo.IsNone()
                                          ? nullptr
                                          : Actor.FindComponentByName<USceneComponent>(Entry.AttachTo);
            Scene->SetupAttachment(Parent ? Parent : Actor.GetRootComponent());
        }
        FString Error;
        if (!FPropertyJson::JsonTextToObject(Entry.PropertiesJson, Component, &Error,
                                             FJsonSerializeOptions::ForContent()))
        {
            OutError = FString::Printf(TEXT("component %s: %s"), *Entry.Name.ToString(), *Error);
            return false;
        }
        // Reading the name alone leaves the settings as the class made them; the preset's own
        // settings are what content means. Overlaps are updated when the component registers.
        UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        // Runs after the properties are read, so the preset has the last word over collision
        // settings. The custom profile name stands for individually chosen settings rather than a
        // preset, so those stay as read.
        if (Primitive && !Entry.CollisionProfileName.IsNone() &&
            Entry.CollisionProfileName != UCollisionProfile::CustomCollisionProfileName)
        {
            Primitive->SetCollisionProfileName(Entry.CollisionProfileName, false);
        }
    }
    FString Error;
    if (!FPropertyJson::JsonTextToObject(ActorPropertiesJson, &Actor, &Error,
                                         FJsonSerializeOptions::ForContent()))
    {
        OutError = FString::Printf(TEXT("actor values: %s"), *Error);
        return false;
    }
    return true;
}

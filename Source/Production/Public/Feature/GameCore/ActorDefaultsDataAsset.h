// UActorDefaultsDataAsset: content's defaults for an actor the game spawns from a native class
// (the player the game mode spawns): property values laid over the class's own, and components
// added to it, in the object model's JSON form, as a content subclass would carry them:
//   {"Class": "/Script/Production.ActorDefaultsDataAsset", "Properties": {
//      "ActorProperties": {"CharacterConfigID": "Player", "AnimationChooserComponent": {...}},
//      "Components": [{"Class": "/Script/Engine.SphereComponent", "Name": "Blade",
//                      "AttachTo": "CapsuleComponent", "Properties": {"SphereRadius": 40}}]}}
//
// Rules a caller must know:
// - ApplyTo runs before the actor's components register (a spawn's pre-initialisation): it makes
//   the components first (scene components attach to the named component, else to the root; an
//   entry named like a component the actor has already edits that one), then reads the actor's
//   values. A collision preset an entry names takes effect as the preset's settings (object type,
//   responses, collision enabled), as a constructor's call would; an unknown preset is logged by
//   the component and its settings stay.
// - The load refuses an entry without a concrete component class or with a repeated name; values
//   that do not fit their properties (a number that is not finite among them) fail ApplyTo with
//   the reason and the field, and what was made stays.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class AActor;

class PRODUCTION_API UActorDefaultsDataAsset : public UDataAsset
{
    DECLARE_CLASS(UActorDefaultsDataAsset, UDataAsset)
public:
    struct FComponentEntry
    {
        NOT_OWNED UClass* Class = nullptr;
        FName Name;
        FName AttachTo;
        // The JSON text of the component's property values ("{}" when none).
        std::string PropertiesJson;
        // The collision preset the values name ("CollisionProfileName"), none when they name none.
        FName CollisionProfileName;
    };

    // The JSON text of the actor's property values ("{}" when none).
    std::string ActorPropertiesJson = "{}";
    TArray<FComponentEntry> Components;

    // False with OutError when a value does not fit (logged by the caller with the asset's name).
    bool ApplyTo(AActor& Actor, FString& OutError) const;
};

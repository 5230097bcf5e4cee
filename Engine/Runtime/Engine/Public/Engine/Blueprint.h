// UBlueprint: a class defined in content: a parent class and default values laid over the
// parent's (its properties, and the properties of its default components, as maps write an
// actor's values). Loading the asset "/Game/Foo/BP_Minion.BP_Minion" makes the class
// "/Game/Foo/BP_Minion.BP_Minion_C" (FGeneratedClassBuilder), which SpawnActor, pools, spawners,
// class properties and maps take like any class; asking for the class path loads the asset.
//
//   {"Class": "/Script/Engine.Blueprint", "Properties": {
//      "ParentClass": "/Script/Production.CharacterAIBase",
//      "Defaults": {
//        "ConfigType": "AIMinion",
//        "Mesh": {"Class": "/Script/Engine.SkeletalMeshComponent", "Name": "CharacterMesh0",
//                 "Properties": {"AnimClass": "/Script/Production.AnimInstanceAIBase"}},
//        "CharacterMovement": {"Properties": {"MaxWalkSpeed": 300}}}}}
//
// Rules a caller must know:
// - "ParentClass" is required and may itself be a content class ("/Game/....BP_Base_C"); types
//   (classes, structs) and packages are refused. A file without a usable parent, or whose
//   "Defaults" is not an object, loads nothing (the reason is the load's).
// - Each default is applied on its own to the class default object: a value that names no property
//   of the class, is transient, or does not fit, is logged in LogBlueprint with the asset and the
//   property ("Mesh.AnimClass") and skipped; the others are applied. A value for a component the
//   parent makes (a default subobject, whether its property is instanced or a plain reference) is
//   applied property by property inside that component; a value naming another class or name
//   makes the component the JSON form describes. SkippedDefaults lists what the last build skipped.
// - New objects of the class (spawned actors and their default components) copy these values from
//   the class default object, as they copy a native class's defaults.
// - Building again (BuildClass) makes a new class under the same path; the old one is retired
//   (CLASS_NewerVersionExists) and its objects keep working.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

#include <string>

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogBlueprint, Log, All);

class ENGINE_API UBlueprint : public UObject
{
    DECLARE_CLASS(UBlueprint, UObject)
public:
    TSubclassOf<UObject> ParentClass;
    // The class the last build made (null before a build or after a failed one).
    UClass* GeneratedClass = nullptr;
    // The JSON text of the default values ("{}" when none).
    std::string DefaultsJson = "{}";
    // "<property>: <why>" for each default the last build skipped.
    TArray<FString> SkippedDefaults;

    // Makes GeneratedClass from ParentClass and the defaults under "<this asset's path>_C". Null
    // (logged) without a parent class or when the parent makes no objects.
    UClass* BuildClass();

    bool IsLoadedDataValid(FString& OutReason) const override;
    void PostLoad() override;

    // The default values' JSON is at most this long.
    static constexpr int64 MaxDefaultsBytes = 4 * 1024 * 1024;
};

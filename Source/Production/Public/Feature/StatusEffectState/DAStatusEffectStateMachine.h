// UDAStatusEffectStateMachine: a status-effect machine described as data: the effect types it
// runs, each with its config struct and active-state class. Its machine class (built once, on
// first use) gives every type the same small cycle, all types side by side:
//
//   Start --IsInitialized(type, config)--> Idle --activated--> Active --deactivated--> Cooldown
//   Cooldown --activated--> Active;  Cooldown --cooldown end or reset--> Idle;  Active --reset--> Idle
//
// A type may have several entries with different config structs (the enemy's and the player's
// states of one effect): a character enters the one its profile's config fits.
// Content names the machine class by the asset's path with "_C" appended to its object name
// ("/Game/StatusEffect/DA_StatusEffectMachine.DA_StatusEffectMachine_C"); loading the asset
// makes the class under that path. Entries without a valid type tag, config struct or active
// state class are logged by name and left out.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "GameplayTagContainer.h"

class UClass;
class UScriptStruct;

struct PRODUCTION_API StatusEffectStateMachineTypeEntry
{
    DECLARE_STRUCT(StatusEffectStateMachineTypeEntry)

    FGameplayTag TypeTag;
    // The config struct the type's profiles carry (the entry transition tests it).
    UScriptStruct* ConfigStruct = nullptr;
    // A class derived from UFSMStatusEffectStateNodeActiveBase.
    UClass* ActiveStateClass = nullptr;
    // Burn states: play the burn montage.
    bool bPlayAnimationOnStart = false;
    // Status-attack states: the type the character's hits carry.
    FGameplayTag TypeTagToApply;
};

class PRODUCTION_API UDAStatusEffectStateMachine : public UDataAsset
{
    DECLARE_CLASS(UDAStatusEffectStateMachine, UDataAsset)
public:
    TArray<StatusEffectStateMachineTypeEntry> Types;

    // The machine class; built on first use, named ClassPath (a transient name when empty).
    UClass* GetStateMachineClass(const FString& ClassPath = FString());

    // Builds the class at load, under the asset's path with "_C".
    void PostLoad() override;

private:
    // Built classes stay in the root set.
    NOT_OWNED UClass* StateMachineClass = nullptr;
};

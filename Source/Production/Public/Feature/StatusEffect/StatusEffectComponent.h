// UStatusEffectComponent: the status effects (build-up and active effects) of a character. The
// character hands it the status-effect part of its data row at configuration, restarts its state
// machine and clears its effects when the character is reset.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/StatusEffect/StatusEffectTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ScriptDelegates.h"

// One status-effect profile a character uses.
struct StatusEffectCharacterDataItem
{
    DECLARE_STRUCT(StatusEffectCharacterDataItem)
    FGameplayTag ProfileTag;
};

// The status-effect part of a character data row.
struct StatusEffectCharacterData
{
    DECLARE_STRUCT(StatusEffectCharacterData)
    TArray<StatusEffectCharacterDataItem> Items;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStatusEffectApplied, FGameplayTag, TypeTag);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnStatusEffectApplicationReceived, const StatusEffectApplicationData&);

class UStatusEffectComponent : public UActorComponent
{
    DECLARE_CLASS(UStatusEffectComponent, UActorComponent)
public:
    // Broadcast when an effect of the type becomes active.
    FOnStatusEffectApplied OnStatusEffectApplied;

    void SetCharacterData(const StatusEffectCharacterData& InCharacterData)
    {
        CharacterData = InCharacterData;
    }
    const StatusEffectCharacterData& GetCharacterData() const { return CharacterData; }

    // Starts the component's state machine when it is not running.
    void StartStateMachine() { bStateMachineRunning = true; }
    bool IsStateMachineRunning() const { return bStateMachineRunning; }
    // Clears every build-up and active effect.
    void ResetStatusEffects() { ActiveStatusEffects.Reset(); }
    bool IsStatusEffectActive(const FGameplayTag& StatusTag) const
    {
        return ActiveStatusEffects.HasTagExact(StatusTag);
    }
    // Makes an effect of the type active and announces it.
    void ApplyStatusEffect(const FGameplayTag& TypeTag);
    // An application from a hit, a notify or a cheat: announced unchanged to the effect states.
    // Until the states exist that build up and activate, it also makes the effect of its type
    // active at once.
    void ApplyStatusEffect(const StatusEffectApplicationData& ApplicationData);
    FOnStatusEffectApplicationReceived OnStatusEffectApplicationReceived;

    // The character's profile for an effect type, or null.
    const StatusEffectProfileData* FindStatusEffectProfile(const FGameplayTag& TypeTag) const
    {
        return DefaultProfiles.Find(TypeTag);
    }
    // The character's profiles by effect type.
    TMap<FGameplayTag, StatusEffectProfileData> DefaultProfiles;

private:
    StatusEffectCharacterData CharacterData;
    FGameplayTagContainer ActiveStatusEffects;
    bool bStateMachineRunning = false;
};

// UStatusEffectComponent: the status effects (build-up and active effects) of a character. The
// character hands it the status-effect part of its data row at configuration, restarts its state
// machine and clears its effects when the character is reset.
//
// Tags: a status-effect type tag is a second-level tag under "StatusEffect" (StatusEffect.Burn),
// a profile tag a third-level one whose direct parent is its type (StatusEffect.Burn.Weak).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StatusEffectTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ScriptDelegates.h"

struct StatusEffectDamageData;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStatusEffectApplied, FGameplayTag, TypeTag);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnResetBuildUps);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnStatusEffectApplicationReceived, const StatusEffectApplicationData&);

class PRODUCTION_API UStatusEffectComponent : public UActorComponent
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
    void ResetStatusEffects()
    {
        ActiveStatusEffects.Reset();
        BuildUps.Reset();
    }
    // Clears the build-ups (the active effects stay) and broadcasts OnResetBuildUps.
    void ResetBuildUps()
    {
        BuildUps.Reset();
        OnResetBuildUps.Broadcast();
    }
    FOnResetBuildUps OnResetBuildUps;
    bool IsStatusEffectActive(const FGameplayTag& StatusTag) const
    {
        return ActiveStatusEffects.HasTagExact(StatusTag);
    }
    // Makes an effect of the type active and announces it.
    void ApplyStatusEffect(const FGameplayTag& TypeTag);
    // Adds the build-ups of a hit, entry by entry.
    void TakeStatusEffectDamage(const StatusEffectDamageData& Damage);
    // The build-up gathered for an effect type since the last reset.
    float GetBuildUp(const FGameplayTag& TypeTag) const
    {
        const float* Found = BuildUps.Find(TypeTag);
        return Found ? *Found : 0.0f;
    }
    // An application from a hit, a notify or a cheat: announced unchanged to the effect states.
    // Until the states exist that build up and activate, it also makes the effect of its type
    // active at once.
    void ApplyStatusEffect(const StatusEffectApplicationData& ApplicationData);
    FOnStatusEffectApplicationReceived OnStatusEffectApplicationReceived;

    // The character's profiles by effect type.
    TMap<FGameplayTag, StatusEffectProfileData> DefaultProfiles;

    static bool IsValidStatusEffectTypeTag(const FGameplayTag& TypeTag);
    static bool IsValidStatusEffectProfileTag(const FGameplayTag& ProfileTag);
    // The direct parent of the profile tag (empty when it has none).
    static FGameplayTag GetStatusEffectTypeTagFromProfileTag(const FGameplayTag& ProfileTag);

    // Copies every row of the profile table into the profile list (appended; nothing without the
    // game's character data), then gives each type named by the items the first row of the list
    // that carries the item's profile tag. The first item of a type wins; an item whose profile is
    // not in the table is ignored.
    void InitializeStatusEffectProfiles(const TArray<StatusEffectCharacterDataItem>& ProfileTags);
    // The character's profile of the type; null for an invalid type or one without a profile.
    const StatusEffectProfileData* FindStatusEffectProfile(const FGameplayTag& TypeTag) const;
    const TArray<StatusEffectProfileData>& GetProfileRows() const { return ProfileRows; }

private:
    TArray<StatusEffectProfileData> ProfileRows;
    TMap<FGameplayTag, FGameplayTag> ProfileTagsByType;
    StatusEffectCharacterData CharacterData;
    FGameplayTagContainer ActiveStatusEffects;
    TMap<FGameplayTag, float> BuildUps;
    bool bStateMachineRunning = false;
};

// UStatusEffectComponent: the status effects (build-up and active effects) of a character. The
// character hands it the status-effect part of its data row at configuration, restarts its state
// machine and clears its effects when the character is reset.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/ScriptDelegates.h"

struct StatusEffectDamageData;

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
    void ResetStatusEffects()
    {
        ActiveStatusEffects.Reset();
        BuildUps.Reset();
    }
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

private:
    StatusEffectCharacterData CharacterData;
    FGameplayTagContainer ActiveStatusEffects;
    TMap<FGameplayTag, float> BuildUps;
    bool bStateMachineRunning = false;
};

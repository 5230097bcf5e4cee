// A listener of every event of a status-effect component that writes what it hears, in order,
// as short lines ("Applied StatusEffect.Burn 25", "Activated StatusEffect.Burn", ...).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Object.h"

class UStatusEffectEventLog : public UObject
{
    DECLARE_CLASS(UStatusEffectEventLog, UObject)
public:
    // A new log bound to the component (with bBuildUps also its build-up reports, and with
    // bTicks its ticks).
    static UStatusEffectEventLog* Listen(UStatusEffectComponent* Component, bool bBuildUps = false,
                                         bool bTicks = false);
    // Also writes the character's forced montages and freeze events.
    void ListenToCharacter(ACharacterBase* Character);
    void StopListening();

    TArray<FString> Lines;
    TArray<StatusEffectApplicationData> Applications;
    TArray<StatusEffectActivationData> Activations;
    // The last build-up progress reported per type.
    TMap<FGameplayTag, float> BuildUps;
    // Lines since the last Take.
    TArray<FString> Take();

    void HandleBegin(FGameplayTag TypeTag);
    void HandleEnd(FGameplayTag TypeTag);
    void HandleApplied(const StatusEffectApplicationData& ApplicationData);
    void HandleActivated(const StatusEffectActivationData& ActivationData);
    void HandleDeactivated(FGameplayTag TypeTag);
    void HandleCooldownEnd(FGameplayTag TypeTag);
    void HandleReset();
    void HandleBuildUp(FGameplayTag TypeTag, float Progress);
    void HandleTick(FGameplayTag TypeTag, float RemainTime);
    void HandleForcedMontage(const ForcePlayAnimMontageParams& Params);
    void HandleStartFreeze();
    void HandleEndFreeze(bool bHit);

private:
    TWeakObjectPtr<UStatusEffectComponent> Component;
    TWeakObjectPtr<ACharacterBase> Character;
};

// The transitions of the status-effect machine.
// - UFSMStatusEffectTransitionBase: the base, with the machine's accessors.
// - UFSMStatusEffectTransitionIsInitialized: the entry into a type's states; open only when the
//   character has a profile of the type whose config is (or derives from) ConfigStruct.
// - UFSMStatusEffectTransitionOnEvent: follows one of the component's events for its type and
//   switches at once when it arrives (Activated: as soon as the type is activated), so that an
//   effect restarted by a new activation goes through its cooldown state into the active state
//   again within the one call. Bound while its from-state runs.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StatusEffectTypes.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateMachineBase.h"
#include "GameplayTagContainer.h"
#include "Instance/SMTransitionInstance.h"

class UScriptStruct;

class PRODUCTION_API UFSMStatusEffectTransitionBase : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMStatusEffectTransitionBase, USMTransitionInstance)
public:
    STATUS_EFFECT_CONTEXT_ACCESSORS()
};

class PRODUCTION_API UFSMStatusEffectTransitionIsInitialized : public UFSMStatusEffectTransitionBase
{
    DECLARE_CLASS(UFSMStatusEffectTransitionIsInitialized, UFSMStatusEffectTransitionBase)
public:
    FGameplayTag TypeTag;
    UScriptStruct* ConfigStruct = nullptr;

protected:
    bool CanEnterTransition_Implementation() const override;
};

// The component events a transition can follow.
enum class EStatusEffectTransitionEvent : uint8
{
    Activated = 0,
    Deactivated = 1,
    CooldownEnd = 2,
    Reset = 3,
};
DECLARE_ENUM(EStatusEffectTransitionEvent)

class PRODUCTION_API UFSMStatusEffectTransitionOnEvent : public UFSMStatusEffectTransitionBase
{
    DECLARE_CLASS(UFSMStatusEffectTransitionOnEvent, UFSMStatusEffectTransitionBase)
public:
    FGameplayTag TypeTag;
    EStatusEffectTransitionEvent Event = EStatusEffectTransitionEvent::Activated;
    // Also switch on a reset of the effects.
    bool bOrOnReset = false;

    // Handlers of the component's events, bound by name.
    void HandleStatusEffectTypeEvent(FGameplayTag InTypeTag);
    void HandleStatusEffectActivated(const StatusEffectActivationData& ActivationData);
    void HandleResetStatusEffects();

protected:
    bool CanEnterTransition_Implementation() const override;
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;

private:
    void Arrived();
    void Bind(EStatusEffectTransitionEvent Which, bool bBind);

    bool bArrived = false;
};

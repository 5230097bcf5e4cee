/*
 * Decides when the status effect graph may move from one state to another. One transition checks
 * that the component holds a profile with the expected kind of config, the other waits for an
 * event of the component. The event transition binds its handlers on initialization and removes
 * them on shutdown; in between, a matching event sets bArrived and asks for an evaluation at once,
 * unless a switch is already running. GSwitchDepth is shared by all event transitions, so this
 * holds across them and not just within one.
 */
#include "Feature/StatusEffectState/FSMStatusEffectTransitionBase.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

namespace
{
// Switches in progress: an event raised while one runs (a state's end deactivating its effect
// again) only marks its transitions, so that no switch starts inside another.
int32 GSwitchDepth = 0;
} // namespace

IMPLEMENT_CLASS(UFSMStatusEffectTransitionBase, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, GetStatusEffectComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacter, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterAI, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, Pure);
}

IMPLEMENT_CLASS(UFSMStatusEffectTransitionIsInitialized, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TypeTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ConfigStruct, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_ENUM(EStatusEffectTransitionEvent, "/Script/Production")
{
    Enum.Value(EStatusEffectTransitionEvent::Activated, "Activated");
    Enum.Value(EStatusEffectTransitionEvent::Deactivated, "Deactivated");
    Enum.Value(EStatusEffectTransitionEvent::CooldownEnd, "CooldownEnd");
    Enum.Value(EStatusEffectTransitionEvent::Reset, "Reset");
}

IMPLEMENT_CLASS(UFSMStatusEffectTransitionOnEvent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TypeTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Event, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bOrOnReset, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, HandleStatusEffectTypeEvent, {"InTypeTag"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleStatusEffectActivated, {"ActivationData"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleResetStatusEffects, {}, FUNC_None);
}

bool UFSMStatusEffectTransitionIsInitialized::CanEnterTransition_Implementation() const
{
    const UStatusEffectComponent* Component = GetStatusEffectComponent();
    // ConfigStruct has to be set: an unset one blocks the transition instead of accepting whatever
    // config is held.
    if (!Component || !ConfigStruct || !UStatusEffectComponent::IsValidStatusEffectTypeTag(TypeTag) ||
        !Component->HasProfileTagForType(TypeTag))
    {
        return false;
    }
    const StatusEffectProfileData* Profile = Component->FindStatusEffectProfile(TypeTag);
    const UScriptStruct* Held = Profile ? Profile->Config.GetScriptStruct() : nullptr;
    // IsChildOf accepts the struct itself and structs derived from it, so a profile may hold an
    // extended config. An empty config has no struct and fails.
    return Held && Held->IsChildOf(ConfigStruct);
}

// ---- On event ---------------------------------------------------------------------------------------

bool UFSMStatusEffectTransitionOnEvent::CanEnterTransition_Implementation() const
{
    // Activation is read from the component instead of from bArrived. An effect that was activated
    // before this transition was bound still lets it pass, and one that has been deactivated since
    // does not.
    if (Event == EStatusEffectTransitionEvent::Activated)
    {
        const UStatusEffectComponent* Component = GetStatusEffectComponent();
        return Component && Component->IsStatusEffectActivated(TypeTag);
    }
    return bArrived;
}

void UFSMStatusEffectTransitionOnEvent::OnTransitionInitialized_Implementation()
{
    // Cleared before binding, so an event from an earlier run of the source state cannot open the
    // transition now.
    bArrived = false;
    Bind(Event, true);
    // When Event is Reset itself, the call above has already bound it.
    if (bOrOnReset && Event != EStatusEffectTransitionEvent::Reset)
    {
        Bind(EStatusEffectTransitionEvent::Reset, true);
    }
}

void UFSMStatusEffectTransitionOnEvent::OnTransitionShutdown_Implementation()
{
    Bind(Event, false);
    // Removed whatever bOrOnReset says, since removing a binding that was never made does nothing.
    // This way a flag changed in the meantime cannot leave one behind.
    Bind(EStatusEffectTransitionEvent::Reset, false);
    bArrived = false;
}

// Adds or removes the handler for one event, so both directions name the same function and cannot
// drift apart. Deactivated and CooldownEnd both carry a type tag and share a handler; Activated
// carries activation data and Reset carries nothing, so they need their own. Without a component
// nothing is bound, and no event can arrive.
void UFSMStatusEffectTransitionOnEvent::Bind(EStatusEffectTransitionEvent Which, bool bBind)
{
    UStatusEffectComponent* Component = GetStatusEffectComponent();
    if (!Component)
    {
        return;
    }
    switch (Which)
    {
    case EStatusEffectTransitionEvent::Activated:
        bBind ? Component->OnStatusEffectActivated.AddUniqueDynamic(
                    this, &UFSMStatusEffectTransitionOnEvent::HandleStatusEffectActivated)
              : Component->OnStatusEffectActivated.RemoveDynamic(
                    this, &UFSMStatusEffectTransitionOnEvent::HandleStatusEffectActivated);
        break;
    case EStatusEffectTransitionEvent::Deactivated:
        bBind ? Component->OnStatusEffectDeactivated.AddUniqueDynamic(
                    this, &UFSMStatusEffectTransitionOnEvent::HandleStatusEffectTypeEvent)
              : Component->OnStatusEffectDeactivated.RemoveDynamic(
                    this, &UFSMStatusEffectTransitionOnEvent::HandleStatusEffectTypeEvent);
        break;
    case EStatusEffectTransitionEvent::CooldownEnd:
        bBind ? Component->OnStatusEffectCooldownEnd.AddUniqueDynamic(
                    this, &UFSMStatusEffectTransitionOnEvent::HandleStatusEffectTypeEvent)
              : Component->OnStatusEffectCooldownEnd.RemoveDynamic(
                    this, &UFSMStatusEffectTransitionOnEvent::HandleStatusEffectTypeEvent);
        break;
    case EStatusEffectTransitionEvent::Reset:
        bBind ? Component->OnResetStatusEffects.AddUniqueDynamic(
                    this, &UFSMStatusEffectTransitionOnEvent::HandleResetStatusEffects)
              : Component->OnResetStatusEffects.RemoveDynamic(
                    this, &UFSMStatusEffectTransitionOnEvent::HandleResetStatusEffects);
        break;
    }
}

void UFSMStatusEffectTransitionOnEvent::HandleStatusEffectTypeEvent(FGameplayTag InTypeTag)
{
    // The component raises these events for all its effect types, so those of other types are
    // filtered out here.
    if (InTypeTag == TypeTag)
    {
        Arrived();
    }
}

void UFSMStatusEffectTransitionOnEvent::HandleStatusEffectActivated(
    const StatusEffectActivationData& ActivationData)
{
    HandleStatusEffectTypeEvent(ActivationData.TypeTag);
}

void UFSMStatusEffectTransitionOnEvent::HandleResetStatusEffects()
{
    // A reset names no type and therefore counts for this transition whatever its TypeTag is.
    Arrived();
}

void UFSMStatusEffectTransitionOnEvent::Arrived()
{
    // Set before the evaluation, because CanEnterTransition reads it during that call.
    bArrived = true;
    // If a switch ends a state and that deactivates its effect, the Deactivated event arrives here
    // with the depth at 1. It leaves bArrived set and returns, and the next evaluation of this
    // transition finds the mark.
    if (GSwitchDepth > 0)
    {
        return;
    }
    // Raised around the evaluation, because the switch, with its state end and begin, can run
    // inside this call and raise further events.
    ++GSwitchDepth;
    EvaluateFromManuallyBoundEvent();
    --GSwitchDepth;
}

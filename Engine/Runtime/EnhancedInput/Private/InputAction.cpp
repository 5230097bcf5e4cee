/*
 * Describes an input action and the per-action instance to reflection, gives a new instance a zero
 * value of its action's type, and looks up the action's mapping name in its optional key settings.
 */
#include "InputAction.h"

#include "InputModifier.h"
#include "PlayerMappableKeySettings.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputAction, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, ActionDescription);
    REFLECT_PROPERTY(Class, ValueType);
    REFLECT_PROPERTY(Class, bConsumeInput);
    REFLECT_PROPERTY(Class, bTriggerWhenPaused);
    REFLECT_PROPERTY(Class, Triggers, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Modifiers, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, PlayerMappableKeySettings, CPF_InstancedReference);
}

IMPLEMENT_STRUCT(FInputActionInstance, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Struct, TriggerEvent);
    REFLECT_PROPERTY(Struct, Value);
    REFLECT_PROPERTY(Struct, ElapsedProcessedTime);
    REFLECT_PROPERTY(Struct, ElapsedTriggeredTime);
}

// A null action is accepted: Value then keeps its default instead of taking the action's type.
FInputActionInstance::FInputActionInstance(const UInputAction* InAction)
    : SourceAction(const_cast<UInputAction*>(InAction))
{
    if (InAction)
    {
        Value = FInputActionValue(InAction->ValueType, FVector::ZeroVector);
    }
}

// Without settings the name is NAME_None, so callers need no null check.
FName UInputAction::GetMappingName() const
{
    return PlayerMappableKeySettings ? PlayerMappableKeySettings->Name : NAME_None;
}

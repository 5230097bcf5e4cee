/*
 * Stores the event and value bindings of an input component and finds them again by handle, object
 * or action. The bind calls append to EventBindings or ValueBindings; the player input later
 * writes fresh values into the value bindings and looks up a firing event binding by its handle
 * before it calls Execute. RemoveBindingByHandle searches both lists and then the base component's
 * action bindings, so a caller need not know which kind a handle belongs to.
 */
#include "EnhancedInputComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnhancedInputComponent, "/Script/EnhancedInput") {}

// Does nothing without a handler, or when the object the binding was made for is gone.
// bHasBoundObject tells that case from a lambda bound to no object, whose BoundObject is null as
// well but which must still run.
void FEnhancedInputActionEventBinding::Execute(const FInputActionInstance& Instance) const
{
    if (!Handler || (bHasBoundObject && !BoundObject.Get()))
    {
        return;
    }
    Handler(Instance);
}

FEnhancedInputActionEventBinding&
UEnhancedInputComponent::AddEventBinding(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                         UObject* Object, FEnhancedInputActionEventBinding::FHandler Handler)
{
    FEnhancedInputActionEventBinding Binding;
    Binding.Action = const_cast<UInputAction*>(Action);
    Binding.TriggerEvent = TriggerEvent;
    Binding.Handle = MakeBindingHandle();
    Binding.BoundObject = Object;
    Binding.bHasBoundObject = Object != nullptr;
    Binding.Handler = std::move(Handler);
    const int32 Index = EventBindings.Add(std::move(Binding));
    // The reference points into the array, so a later bind or removal can leave it dangling; keep
    // the handle to find the binding again.
    return EventBindings[Index];
}

FEnhancedInputActionEventBinding&
UEnhancedInputComponent::BindActionValueLambda(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                               TFunction<void(const FInputActionValue&)> Lambda)
{
    return AddEventBinding(Action, TriggerEvent, nullptr,
                           [Lambda = std::move(Lambda)](const FInputActionInstance& Instance)
                           {
                               if (Lambda)
                               {
                                   Lambda(Instance.GetValue());
                               }
                           });
}

// An action has one value binding however often it is bound: a second call returns the first
// binding, so its callers share a handle and removing it ends the value for all of them.
FEnhancedInputActionValueBinding& UEnhancedInputComponent::BindActionValue(const UInputAction* Action)
{
    for (FEnhancedInputActionValueBinding& Existing : ValueBindings)
    {
        if (Existing.Action.Get() == Action)
        {
            return Existing;
        }
    }
    FEnhancedInputActionValueBinding Binding;
    Binding.Action = const_cast<UInputAction*>(Action);
    Binding.Handle = MakeBindingHandle();
    if (Action)
    {
        // Until the player input writes a value, the binding reads as zero in the action's own
        // value type.
        Binding.Value = FInputActionValue(Action->ValueType, FVector::ZeroVector);
    }
    const int32 Index = ValueBindings.Add(Binding);
    return ValueBindings[Index];
}

FInputActionValue UEnhancedInputComponent::GetBoundActionValue(const UInputAction* Action) const
{
    for (const FEnhancedInputActionValueBinding& Binding : ValueBindings)
    {
        if (Binding.Action.Get() == Action)
        {
            return Binding.Value;
        }
    }
    return FInputActionValue();
}

bool UEnhancedInputComponent::RemoveBindingByHandle(uint32 Handle)
{
    for (int32 Index = 0; Index < EventBindings.Num(); ++Index)
    {
        if (EventBindings[Index].Handle == Handle)
        {
            EventBindings.RemoveAt(Index);
            return true;
        }
    }
    for (int32 Index = 0; Index < ValueBindings.Num(); ++Index)
    {
        if (ValueBindings[Index].Handle == Handle)
        {
            ValueBindings.RemoveAt(Index);
            return true;
        }
    }
    return RemoveActionBindingForHandle(Handle);
}

bool UEnhancedInputComponent::RemoveActionEventBinding(int32 BindingIndex)
{
    if (!EventBindings.IsValidIndex(BindingIndex))
    {
        return false;
    }
    EventBindings.RemoveAt(BindingIndex);
    return true;
}

int32 UEnhancedInputComponent::ClearBindingsForObject(const UObject* Object)
{
    if (!Object)
    {
        return 0;
    }
    int32 Removed = 0;
    // Runs backwards because RemoveAt shifts the later entries down; a forward loop would skip the
    // entry after each removal. Value bindings are left alone.
    for (int32 Index = EventBindings.Num() - 1; Index >= 0; --Index)
    {
        if (EventBindings[Index].IsBoundToObject(Object))
        {
            EventBindings.RemoveAt(Index);
            ++Removed;
        }
    }
    return Removed;
}

const FEnhancedInputActionEventBinding* UEnhancedInputComponent::FindEventBinding(uint32 Handle) const
{
    for (const FEnhancedInputActionEventBinding& Binding : EventBindings)
    {
        if (Binding.Handle == Handle)
        {
            return &Binding;
        }
    }
    return nullptr;
}

bool UEnhancedInputComponent::HasBindings() const
{
    return Super::HasBindings() || EventBindings.Num() > 0 || ValueBindings.Num() > 0;
}

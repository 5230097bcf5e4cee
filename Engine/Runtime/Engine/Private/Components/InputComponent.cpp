/*
 * Stores action and axis bindings for input and gives each added binding a handle by which it can
 * be identified. It also picks the input component class to use by default, through a getter
 * function that can be installed at run time.
 */
#include "Components/InputComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Priority);
    REFLECT_PROPERTY(Class, bBlockInput);
}

UInputComponent::UInputComponent()
{
    bAutoRegister = false;
}

UInputComponent::UInputComponent(const FObjectInitializer& ObjectInitializer)
    : UActorComponent(ObjectInitializer)
{
    bAutoRegister = false;
}

namespace
{
UClass* (*GDefaultInputComponentClassGetter)() = nullptr;
}

FInputActionBinding& UInputComponent::AddActionBinding(FInputActionBinding Binding)
{
    // Replaces whatever handle the caller put in the binding.
    Binding.Handle = MakeBindingHandle();
    const int32 Index = ActionBindings.Add(std::move(Binding));
    // The reference points into the array, so adding or removing bindings can invalidate it. Keep
    // the handle instead.
    return ActionBindings[Index];
}

void UInputComponent::RemoveActionBinding(int32 Index)
{
    if (ActionBindings.IsValidIndex(Index))
    {
        // Later bindings move down one place, so saved indices go stale while handles stay valid.
        ActionBindings.RemoveAt(Index);
    }
}

bool UInputComponent::RemoveActionBindingForHandle(uint32 Handle)
{
    for (int32 Index = 0; Index < ActionBindings.Num(); ++Index)
    {
        if (ActionBindings[Index].Handle == Handle)
        {
            ActionBindings.RemoveAt(Index);
            return true;
        }
    }
    return false;
}

FInputAxisBinding& UInputComponent::AddAxisBinding(FInputAxisBinding Binding)
{
    Binding.Handle = MakeBindingHandle();
    const int32 Index = AxisBindings.Add(std::move(Binding));
    return AxisBindings[Index];
}

float UInputComponent::GetAxisValue(FName AxisName) const
{
    for (const FInputAxisBinding& Binding : AxisBindings)
    {
        if (Binding.AxisName == AxisName)
        {
            return Binding.AxisValue;
        }
    }
    return 0.0f;
}

uint32 UInputComponent::MakeBindingHandle()
{
    // One counter serves action and axis bindings of all input components. The first handle is 1,
    // leaving 0 unused until the counter wraps.
    static uint32 LastHandle = 0;
    return ++LastHandle;
}

UClass* UInputComponent::GetDefaultInputComponentClass()
{
    UClass* Class = GDefaultInputComponentClassGetter ? GDefaultInputComponentClassGetter() : nullptr;
    // Falls back to this class when no getter is set, or when it returns null or an unrelated
    // class.
    return Class && Class->IsChildOf(StaticClass()) ? Class : StaticClass();
}

void UInputComponent::SetDefaultInputComponentClassGetter(UClass* (*Getter)())
{
    GDefaultInputComponentClassGetter = Getter;
}

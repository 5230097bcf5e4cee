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

/*
 * Drives an interaction prompt through the user widget that this component hosts. Show, Hide and
 * Reset look the widget up afresh, forward the event to it if there is one, and record the new
 * state in bShown either way.
 */
#include "Feature/Enemy/WidgetInteractComponent.h"

#include "Feature/Enemy/WidgetInteractable.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetInteractComponent, "/Script/Production") {}

UWidgetInteractable* UWidgetInteractComponent::GetInteractableWidget() const
{
    // The cast gives null for a widget of another class, and IsValid also rejects one marked for
    // destruction, so callers need only a null test.
    UWidgetInteractable* Prompt = Cast<UWidgetInteractable>(GetUserWidgetObject());
    return IsValid(Prompt) ? Prompt : nullptr;
}

void UWidgetInteractComponent::Show(FName ActionText)
{
    if (UWidgetInteractable* Prompt = GetInteractableWidget())
    {
        Prompt->InteractText = FText::FromName(ActionText);
        Prompt->OnShow();
    }
    // Set even without a prompt widget, so bShown tells what was last asked for, not that
    // something was displayed.
    bShown = true;
}

void UWidgetInteractComponent::Hide(bool bSuccess)
{
    if (UWidgetInteractable* Prompt = GetInteractableWidget())
    {
        Prompt->OnHide(bSuccess);
    }
    bShown = false;
}

void UWidgetInteractComponent::Reset()
{
    if (UWidgetInteractable* Prompt = GetInteractableWidget())
    {
        Prompt->OnReset();
    }
    bShown = false;
}

#include "Feature/Interactable/WidgetInteractComponent.h"

#include "Feature/Interactable/WidgetInteractable.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetInteractComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SetVisible, {"bIsVisible"}, FUNC_BlueprintCallable);
}

void UWidgetInteractComponent::SetVisible(bool bIsVisible)
{
    SetVisibility(bIsVisible, true);
}

UWidgetInteractable* UWidgetInteractComponent::GetInteractableWidget() const
{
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

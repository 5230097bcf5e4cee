/*
 * Creates a prompt widget for the component and passes show, hide and reset on to it, while bShown
 * records the last request.
 */
#include "Feature/Interactable/WidgetInteractComponent.h"

#include "Engine/World.h"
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

// Null when there is no widget, when it is of another class or when it is being destroyed; callers
// then skip the widget.
UWidgetInteractable* UWidgetInteractComponent::GetInteractableWidget() const
{
    UWidgetInteractable* Prompt = Cast<UWidgetInteractable>(GetUserWidgetObject());
    return IsValid(Prompt) ? Prompt : nullptr;
}

UWidgetInteractable* UWidgetInteractComponent::CreatePromptWidget(TSubclassOf<UUserWidget> Template)
{
    UWorld* World = GetWorld();
    UClass* Class = Template.Get();
    // Turns away a template of another widget class before anything is created.
    if (!World || !Class || !Class->IsChildOf(UWidgetInteractable::StaticClass()))
    {
        return nullptr;
    }
    UWidgetInteractable* Prompt = Cast<UWidgetInteractable>(CreateWidget<UUserWidget>(World, Template));
    if (Prompt)
    {
        SetWidget(Prompt);
    }
    return Prompt;
}

void UWidgetInteractComponent::Show(FName ActionText)
{
    if (UWidgetInteractable* Prompt = GetInteractableWidget())
    {
        // Set before OnShow so that its handler already reads the new text.
        Prompt->InteractText = FText::FromName(ActionText);
        Prompt->OnShow();
    }
    // Set even without a prompt widget, so it tells what was asked for, not what is on screen.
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

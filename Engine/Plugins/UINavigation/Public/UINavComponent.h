// UUINavComponent: one navigable element of a menu (a button with its own layout). The menu
// that holds it moves the focus between its components; the component hears when it is
// navigated to and from, and when it is selected; OnClicked tells anyone bound that the menu
// selected it (after OnSelected, before its button's click).
#pragma once

#include "Blueprint/UserWidget.h"
#include "Delegates/DelegateMacros.h"

class UButton;
class UUINavWidget;

DECLARE_MULTICAST_DELEGATE(FOnUINavComponentClicked);
class UUINavComponent;
DECLARE_MULTICAST_DELEGATE_OneParam(FOnComponentNavigatedEvent, UUINavComponent* /*Component*/);

class UINAVIGATION_API UUINavComponent : public UUserWidget
{
    DECLARE_CLASS(UUINavComponent, UUserWidget)
public:
    UButton* NavButton = nullptr;
    // A horizontal component (an option list, a slider) takes left and right for its value.
    bool bIsHorizontal = false;
    // Broadcast each time the menu selects this component.
    FOnUINavComponentClicked OnClicked;
    // Raised each time the component is navigated to, after its OnNavigatedTo.
    FOnComponentNavigatedEvent OnNavigatedToEvent;

    // The menu whose tree holds this component.
    UUINavWidget* GetOwningNavWidget() const;
    bool IsBeingNavigated() const { return bNavigatedTo; }

    void OnNavigatedTo();
    void OnNavigatedFrom();
    void OnSelected();
    virtual void OnNavigatedTo_Implementation() {}
    virtual void OnNavigatedFrom_Implementation() {}
    virtual void OnSelected_Implementation() {}

    FString DescribeForDump() const override;

private:
    friend class UUINavWidget;
    bool bNavigatedTo = false;
};

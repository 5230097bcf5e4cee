// UWidgetInteractComponent: the widget component that carries an enemy's interaction prompt
// (a UWidgetInteractable) and remembers whether the prompt is shown.
//
// Rules a caller must know:
// - Show, Hide and Reset reach the widget only while it is alive; the shown flag follows
//   every call all the same.
#pragma once

#include "Components/WidgetComponent.h"
#include "CoreMinimal.h"
#include "UObject/NameTypes.h"

class UWidgetInteractable;

class PRODUCTION_API UWidgetInteractComponent : public UWidgetComponent
{
    DECLARE_CLASS(UWidgetInteractComponent, UWidgetComponent)
public:
    void Show(FName ActionText);
    // bSuccess: the prompt was acted on (its activated form).
    void Hide(bool bSuccess);
    void Reset();
    bool IsShown() const { return bShown; }
    // The component's widget when it is a prompt.
    UWidgetInteractable* GetInteractableWidget() const;

private:
    bool bShown = false;
};

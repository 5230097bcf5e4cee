// UWidgetInteractComponent: the widget component that carries an interactable's prompt above it in
// the world: an NPC's name, an enemy's qi-drain prompt (a UWidgetInteractable).
//
// Rules a caller must know:
// - SetVisible shows or hides the prompt together with the components attached to it.
// - Show, Hide and Reset reach a UWidgetInteractable only while it is alive; the shown flag
//   follows every call all the same.
#pragma once

#include "Components/WidgetComponent.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/NameTypes.h"

class UUserWidget;
class UWidgetInteractable;

class PRODUCTION_API UWidgetInteractComponent : public UWidgetComponent
{
    DECLARE_CLASS(UWidgetInteractComponent, UWidgetComponent)
public:
    void SetVisible(bool bIsVisible);
    void Show(FName ActionText);
    // bSuccess: the prompt was acted on (its activated form).
    void Hide(bool bSuccess);
    void Reset();
    bool IsShown() const { return bShown; }
    // The component's widget when it is a prompt.
    UWidgetInteractable* GetInteractableWidget() const;
    // Makes the prompt from Template for the component's world and puts it in the component; null
    // (nothing made) without a world or for a template that is not a UWidgetInteractable class.
    UWidgetInteractable* CreatePromptWidget(TSubclassOf<UUserWidget> Template);

private:
    bool bShown = false;
};

// UWidgetInteractComponent: the widget component that carries an interactable's prompt (an NPC's
// name, an item's action) above it in the world.
//
// Rules a caller must know:
// - SetVisible shows or hides the prompt together with the components attached to it.
#pragma once

#include "Components/WidgetComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetInteractComponent : public UWidgetComponent
{
    DECLARE_CLASS(UWidgetInteractComponent, UWidgetComponent)
public:
    void SetVisible(bool bIsVisible);
};

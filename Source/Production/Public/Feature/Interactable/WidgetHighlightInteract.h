// UWidgetHighlightInteract: the highlight mark shown over an interactable the player sees. Content
// presents it from its OnShow and OnHide events; bInstant hides it without its animation.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetHighlightInteract : public UUserWidget
{
    DECLARE_CLASS(UWidgetHighlightInteract, UUserWidget)
public:
    void OnShow();
    void OnHide(bool bInstant);
};

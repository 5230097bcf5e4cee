// UWidgetInteractable: an interaction prompt shown above an actor (an enemy's "Qi drain" and the like).
// Content presents it from its OnShow, OnHide and OnReset events.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"

class PRODUCTION_API UWidgetInteractable : public UUserWidget
{
    DECLARE_CLASS(UWidgetInteractable, UUserWidget)
public:
    // The prompt's text.
    FText InteractText;

    void OnShow();
    void OnHide(bool bSuccess);
    void OnReset();
    virtual void OnReset_Implementation() {}
};

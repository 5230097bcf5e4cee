// UAnimatedButtonWidget: a button with an animation of its own, for the menus' small buttons
// (tabs, action-bar entries). A click of Button raises OnEvenButtonClicked, where the layout plays
// ButtonWidgetAnim or reacts otherwise; bIsFocusing is the layout's own flag.
//
// Rules a caller must know:
// - The click is bound each time the widget is shown (once per showing, never twice).
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UButton;
class UWidgetAnimation;

class PRODUCTION_API UAnimatedButtonWidget : public UUserWidget
{
    DECLARE_CLASS(UAnimatedButtonWidget, UUserWidget)
public:
    UButton* Button = nullptr;
    UWidgetAnimation* ButtonWidgetAnim = nullptr;
    bool bIsFocusing = false;

    // Raises OnEvenButtonClicked.
    void OnButtonClicked();
    // The layout's reaction to a click; nothing natively.
    void OnEvenButtonClicked();

protected:
    void NativeConstruct() override;
    virtual void OnEvenButtonClicked_Implementation() {}
};

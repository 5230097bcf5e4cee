// UConfirmWidget: the older text-keyed confirmation panel (a recheck question with confirm and
// cancel buttons). Its three labels carry their interface text identifiers as design-time text;
// OnOpenConfirmWidget shows them in the current language. The layout reacts to the buttons
// through the Blueprint events, whose native bodies are empty.
//
// Rules a caller must know:
// - Without a game instance the construction binds nothing.
// - An identifier the interface text table lacks shows "NotFound".
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UButton;
class UTextBlock;

class PRODUCTION_API UConfirmWidget : public UUserWidget
{
    DECLARE_CLASS(UConfirmWidget, UUserWidget)
public:
    UButton* ConfirmButton = nullptr;
    UButton* CancelButton = nullptr;
    UTextBlock* RecheckText = nullptr;
    UTextBlock* ConfirmText = nullptr;
    UTextBlock* CancelText = nullptr;
    FName RecheckTextID;
    FName ConfirmTextID;
    FName CancelTextID;
    TArray<UButton*> AllButtons;
    TWeakObjectPtr<UUserWidget> NewGameWidgetParent;

    // Shows the three texts in the current language, then raises OnEventOpenConfirmWidget.
    void OnOpenConfirmWidget();
    void SetNewGameWidgetParent(UUserWidget* Widget) { NewGameWidgetParent = Widget; }
    // CancelButton's click: raises OnEvenCancelButtonClicked.
    void OnCancelButtonClicked();

    void OnEventOpenConfirmWidget();
    void OnEvenConfirmButtonClicked();
    void OnEvenCancelButtonClicked();

protected:
    void NativeConstruct() override;
    virtual void OnEventOpenConfirmWidget_Implementation() {}
    virtual void OnEvenConfirmButtonClicked_Implementation() {}
    virtual void OnEvenCancelButtonClicked_Implementation() {}
};

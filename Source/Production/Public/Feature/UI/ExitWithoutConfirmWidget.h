// UExitWithoutConfirmWidget: the option hub's question whether to leave without confirming the
// changes (a message with cancel and exit buttons). Its three labels carry their interface text
// identifiers as design-time text. The option hub creates it, passes itself (SetOptionWidget),
// shows it and calls OnOpenConfirmExit; the layout reacts to the buttons through the Blueprint
// events, whose native bodies are empty, and reaches the hub through GetOptionWidget.
//
// Rules a caller must know:
// - Construction binds the buttons, takes the identifiers and runs OnOpenConfirmExit before the
//   base construction.
// - OnOpenConfirmExit does nothing without a game instance and its localisation object; otherwise
//   it shows the texts and gives CancelButton the focus.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UButton;
class UOptionWidget;
class UTextBlock;

class PRODUCTION_API UExitWithoutConfirmWidget : public UUserWidget
{
    DECLARE_CLASS(UExitWithoutConfirmWidget, UUserWidget)
public:
    TWeakObjectPtr<UOptionWidget> OptionWidget;
    UTextBlock* ConfirmMassageText = nullptr;
    UTextBlock* CancelText = nullptr;
    UTextBlock* ExitText = nullptr;
    FName ConfirmMassageTextID;
    FName CancelTextID;
    FName ExitTextID;
    UButton* CancelButton = nullptr;
    UButton* ExitButton = nullptr;
    TArray<UButton*> AllButtons;

    void OnOpenConfirmExit();
    void SetOptionWidget(UOptionWidget* Widget);
    UOptionWidget* GetOptionWidget() const;

    void OnEventCancelButtonClicked();
    void OnEventExitButtonClicked();

protected:
    void NativeConstruct() override;
    virtual void OnEventCancelButtonClicked_Implementation() {}
    virtual void OnEventExitButtonClicked_Implementation() {}
};

// UControlsOptionWidget: the text-keyed controls page of the option hub: the keyboard and gamepad
// schemes, the inverted axes, the sensitivity, and the remap button that opens the key list
// (UButtonConfigWidget). What the buttons change is the layout's, through the Blueprint events,
// whose native bodies are empty.
//
// Rules a caller must know:
// - Construction binds the ten buttons (in AllButtons, in the order keyboard, gamepad, invert X
//   on, invert X off, invert Y on, invert Y off, remap, apply, discard, confirm), takes the label
//   identifiers and opens the page (OnOpenControlsOption).
// - OnOpenControlsOption needs the game instance and its localisation object: it shows the labels
//   in the current language, enables every button and focuses ApplyButton.
// - OnRemapButtonClicked makes the key list once (named "ButtonConfigListWidget", in the viewport
//   at z-order 0) and reuses it; the page's buttons stay disabled while it shows. Without a key
//   list class of the right kind it does nothing but log.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class UButton;
class UButtonConfigWidget;
class UTextBlock;

class PRODUCTION_API UControlsOptionWidget : public UUserWidget
{
    DECLARE_CLASS(UControlsOptionWidget, UUserWidget)
public:
    TSubclassOf<UUserWidget> ButtonConfigWidgetClass;
    UButtonConfigWidget* ButtonConfigWidget = nullptr;
    UTextBlock* SchemesText = nullptr;
    FName SchemesTextID;
    UTextBlock* KeyboardText = nullptr;
    FName KeyboardTextID;
    UTextBlock* GamepadText = nullptr;
    FName GamepadTextID;
    UTextBlock* CameraText = nullptr;
    FName CameraTextID;
    UTextBlock* InvertXText = nullptr;
    FName InvertXTextID;
    UTextBlock* InvertXOnText = nullptr;
    FName InvertXOnTextID;
    UTextBlock* InvertXOffText = nullptr;
    FName InvertXOffTextID;
    UTextBlock* InvertYText = nullptr;
    FName InvertYTextID;
    UTextBlock* InvertYOnText = nullptr;
    FName InvertYOnTextID;
    UTextBlock* InvertYOffText = nullptr;
    FName InvertYOffTextID;
    UTextBlock* SensitivityText = nullptr;
    FName SensitivityTextID;
    UTextBlock* ButtonConfigText = nullptr;
    FName ButtonConfigTextID;
    UTextBlock* RemapText = nullptr;
    FName RemapTextID;
    UTextBlock* DiscardText = nullptr;
    FName DiscardTextID;
    UTextBlock* ApplyText = nullptr;
    FName ApplyTextID;
    UTextBlock* ConfirmText = nullptr;
    FName ConfirmTextID;
    UButton* KeyboardButton = nullptr;
    UButton* GamepadButton = nullptr;
    UButton* InvertXOnButton = nullptr;
    UButton* InvertXOffButton = nullptr;
    UButton* InvertYOnButton = nullptr;
    UButton* InvertYOffButton = nullptr;
    UButton* RemapButton = nullptr;
    UButton* DiscardButton = nullptr;
    UButton* ApplyButton = nullptr;
    UButton* ConfirmButton = nullptr;
    TArray<UButton*> AllButtons;

    void OnOpenControlsOption();
    void OnRemapButtonClicked();

    void OnEventKeyboardButtonClicked();
    void OnEventGamepadButtonClicked();
    void OnEventInvertXOnButtonClicked();
    void OnEventInvertXOffButtonClicked();
    void OnEventInvertYOnButtonClicked();
    void OnEventInvertYOffButtonClicked();
    void OnEventRemapButtonClicked();
    void OnEventApplyButtonClicked();
    void OnEventDiscardButtonClicked();
    void OnEventConfirmButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnEventKeyboardButtonClicked_Implementation() {}
    virtual void OnEventGamepadButtonClicked_Implementation() {}
    virtual void OnEventInvertXOnButtonClicked_Implementation() {}
    virtual void OnEventInvertXOffButtonClicked_Implementation() {}
    virtual void OnEventInvertYOnButtonClicked_Implementation() {}
    virtual void OnEventInvertYOffButtonClicked_Implementation() {}
    virtual void OnEventRemapButtonClicked_Implementation() {}
    virtual void OnEventApplyButtonClicked_Implementation() {}
    virtual void OnEventDiscardButtonClicked_Implementation() {}
    virtual void OnEventConfirmButtonClicked_Implementation() {}
};

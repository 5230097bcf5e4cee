// UButtonConfigWidget: the key list the controls page (UControlsOptionWidget) opens: one row
// (UButtonConfigListWidget) per entry of ButtonKeys, keyed by the action's text identifier, with
// the action's name and its keyboard and gamepad keys as interface texts. What its buttons do
// (restoring defaults, cancelling, confirming) is the layout's, through the Blueprint events,
// whose native bodies are empty.
//
// Rules a caller must know:
// - Construction needs a world. It binds its three buttons (in AllButtons), takes the label
//   identifiers and rebuilds the rows (their key buttons join AllButtons after the list's own);
//   with the game instance's localisation object each row shows its texts at once.
// - OnOpenButtonConfig shows the list's labels in the current language.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class UButton;
class UButtonConfigListWidget;
class UControlsOptionWidget;
class UScrollBox;
class UTextBlock;

// One action of the key list: its text identifier and those of its keyboard and gamepad keys.
struct PRODUCTION_API ButtonKey
{
    DECLARE_STRUCT(ButtonKey)
    FName ButtonKeyNameID;
    FName KeyboardButtonNameID;
    FName GamepadButtonNameID;
};

class PRODUCTION_API UButtonConfigWidget : public UUserWidget
{
    DECLARE_CLASS(UButtonConfigWidget, UUserWidget)
public:
    TSubclassOf<UButtonConfigListWidget> ButtonConfigListWidgetClass;
    TArray<::ButtonKey> ButtonKeys;
    UTextBlock* ButtonConfigText = nullptr;
    FName ButtonConfigTextID;
    UTextBlock* KeyboardText = nullptr;
    FName KeyboardTextID;
    UTextBlock* GamepadText = nullptr;
    FName GamepadTextID;
    UTextBlock* SetDefaultText = nullptr;
    FName SetDefaultTextID;
    UTextBlock* CancelText = nullptr;
    FName CancelTextID;
    UTextBlock* ConfirmText = nullptr;
    FName ConfirmTextID;
    UButton* SetDefaultButton = nullptr;
    UButton* CancelButton = nullptr;
    UButton* ConfirmButton = nullptr;
    TArray<UButton*> AllButtons;
    TMap<FName, UButtonConfigListWidget*> ButtonConfigListWidget;
    UScrollBox* ButtonConfigListScrollBox = nullptr;

    void OnOpenButtonConfig();
    void AddAllButtons(UButton* NewButton);
    // The controls page that opened the list (null once it is gone).
    UControlsOptionWidget* GetControlsOptionWidget() const;
    void SetControlsOptionWidget(UControlsOptionWidget* TargetControlsOptionWidget);

    void OnEventSetDefaultButtonClicked();
    void OnEventCancelButtonClicked();
    void OnEventConfirmButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnEventSetDefaultButtonClicked_Implementation() {}
    virtual void OnEventCancelButtonClicked_Implementation() {}
    virtual void OnEventConfirmButtonClicked_Implementation() {}

private:
    void RebuildRows();

    TWeakObjectPtr<UControlsOptionWidget> ControlsOptionWidget;
};

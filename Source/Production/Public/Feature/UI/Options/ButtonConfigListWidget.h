// UButtonConfigListWidget: one row of the key list (UButtonConfigWidget): the action's name and
// its keyboard and gamepad key buttons, each text an interface text identifier the list sets.
// What the key buttons do is the layout's, through the Blueprint events, whose native bodies are
// empty.
//
// Rules a caller must know:
// - Construction acts only inside a key list (the row's owner): it binds the two key buttons and
//   appends them to the list's AllButtons. A row placed anywhere else binds nothing.
// - OnOpenButtonConfigList shows the three texts when the game instance has its localisation
//   object.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UButton;
class UButtonConfigWidget;
class UTextBlock;

class PRODUCTION_API UButtonConfigListWidget : public UUserWidget
{
    DECLARE_CLASS(UButtonConfigListWidget, UUserWidget)
public:
    UTextBlock* KeyNameText = nullptr;
    FName KeyNameTextID;
    UButton* KeyboardKeyButton = nullptr;
    UTextBlock* KeyboardKeyText = nullptr;
    FName KeyboardKeyTextID;
    UButton* GamepadKeyButton = nullptr;
    UTextBlock* GamepadKeyText = nullptr;
    FName GamepadKeyTextID;

    void OnOpenButtonConfigList();
    void SetKeyTextID(FName TextID) { KeyNameTextID = TextID; }
    void SetKeyboardKeyTextID(FName TextID) { KeyboardKeyTextID = TextID; }
    void SetGamepadKeyTextID(FName TextID) { GamepadKeyTextID = TextID; }
    // The key list that owns the row, or null.
    UButtonConfigWidget* GetOwningButtonConfig() const;

    void OnEventKeyboardKeyButtonClicked();
    void OnEventGamepadKeyButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnEventKeyboardKeyButtonClicked_Implementation() {}
    virtual void OnEventGamepadKeyButtonClicked_Implementation() {}
};

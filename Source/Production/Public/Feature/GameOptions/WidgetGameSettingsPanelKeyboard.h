// UWidgetGameSettingsPanelKeyboard: the settings screen's keyboard panel, a navigable menu with
// one key row per rebindable keyboard mapping of the configured keyboard context. The screen
// drives it through operations named as the common panel's.
//
// Rules a caller must know:
// - OnPanelInitialize builds the rows (nothing without the configured keyboard context): mappings
//   that are not player-mappable or whose key is a gamepad key get none.
// - A key picked on one row clears the first other row showing that key without a modifier (no
//   swap): that row is then unbound. CanApplyGameSettings is false while a row is unbound, and
//   the screen then refuses to apply and asks before closing.
// - OnApplyGameSettings stores each bound row's key in the settings object and maps the saved
//   keys on the first player's character; the screen's Apply saves them.
// - OnUpdateGameSettings only hides the rows' edit marks.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameOptions/WidgetKeyboardInput.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "Templates/SubclassOf.h"

class UScrollBox;

class PRODUCTION_API UWidgetGameSettingsPanelKeyboard : public UUINavWidgetBase
{
    DECLARE_CLASS(UWidgetGameSettingsPanelKeyboard, UUINavWidgetBase)
public:
    UWidgetGameSettingsPanelKeyboard();

    // The row class (the row's own class unless content names another).
    TSubclassOf<UWidgetKeyboardInput> KeyboardInputTemplate;
    TSubclassOf<UWidgetKeyboardCategory> KeyboardCategoryTemplate;
    UScrollBox* ControlScrollBox = nullptr;
    TArray<UWidgetKeyboardInput*> KeyboardInputs;
    // Declared for the layout; this panel builds no headings.
    TArray<KeyboardCategory> KeyboardCategories;

    virtual void OnPanelInitialize();
    virtual void OnUpdateGameSettings();
    virtual void OnApplyGameSettings();
    virtual bool CanApplyGameSettings();
    void OnSelectorSelected(UWidgetKeyboardInput* WidgetInput, const FKey& PrevKey, const FKey& NewKey);
    // Every row shows its mapping context's key (marks unchanged, nothing saved).
    void ResetAllKeyToDefault();
    // Every row shows its applied key again.
    void RevertAllKey();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

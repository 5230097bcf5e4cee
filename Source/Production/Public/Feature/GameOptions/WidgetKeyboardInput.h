// UWidgetKeyboardInput: one row of the keyboard panel, a navigable component: the action's name,
// a key selector showing the row's key and an "edited" mark. Selected by its menu, the row's
// selector takes the next key press; the row then tells OnKeySelected (the row, the key it showed,
// the new key) before it shows the new key.
//
// Rules a caller must know:
// - InitKeyboardInput shows the key saved under the row's name when it is a valid key, else the
//   mapping's own key; the key shown is both the selected and the applied key.
// - Keys are shown without modifiers (every modifier flag off).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "InputCoreTypes.h"
#include "UINavComponent.h"

class UInputKeySelector;
class UTextBlock;
class UWidgetKeyboardInput;
struct FInputChord;

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnKeyboardInputKeySelected, UWidgetKeyboardInput* /*WidgetInput*/,
                                       const FKey& /*PrevKey*/, const FKey& /*NewKey*/);

class PRODUCTION_API UWidgetKeyboardInput : public UUINavComponent
{
    DECLARE_CLASS(UWidgetKeyboardInput, UUINavComponent)
public:
    UTextBlock* KeyName = nullptr;
    UInputKeySelector* KeySelector = nullptr;
    UTextBlock* EditedTextBlock = nullptr;
    // The mapping name the row's key is saved under.
    FName IDName;

    FOnKeyboardInputKeySelected OnKeySelected;
    // The key the selector shows, the key last loaded or applied, and the mapping context's key.
    FKey SelectedKey;
    FKey AppliedKey;
    FKey DefaultKey;

    void InitKeyboardInput(FName Name, const FText& DisplayName, const FKey& Key);
    // Bound to the selector's key-selected event.
    void OnEventKeySelected(FInputChord InSelectedKey);

    // The key the selector shows (the empty key when the row was cleared).
    FKey GetShownKey() const;
    bool IsShownKeyModified() const;
    // Shows the key in the selector (modifiers off) and makes it the selected key.
    void ShowKey(const FKey& Key);
    void SetEditedMarkVisible(bool bVisible);

    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void OnSelected_Implementation() override;
};

// A heading of the keyboard panel's key list.
class PRODUCTION_API UWidgetKeyboardCategory : public UUserWidget
{
    DECLARE_CLASS(UWidgetKeyboardCategory, UUserWidget)
};

struct PRODUCTION_API KeyboardCategory
{
    DECLARE_STRUCT(KeyboardCategory)

    FText CategoryText;
    UWidgetKeyboardCategory* CategoryLayout = nullptr;
};

// UInputKeySelector: shows a key chord and lets the player pick a new one. Clicked, it waits for
// the next key press that reaches the UI and takes it: the press goes to no widget and no
// player, SelectedKey becomes its chord and OnKeySelected is broadcast. FInputChord is a key with
// the modifier keys held with it.
//
// Rules a caller must know:
// - The UI's routing gives the next key press to the waiting selector before any widget; the
//   navigation kit's menu keys do nothing meanwhile.
// - Only one selector waits at a time: clicking another, or taking it off screen, stops the
//   waiting one without a key.
// - The UI's key events carry no modifier state: a chord taken from a key press has every modifier
//   flag off.
// - SetSelectedKey shows a chord without broadcasting.
// - Game thread only.
#pragma once

#include "Components/Widget.h"
#include "InputCoreTypes.h"
#include "UObject/ScriptDelegates.h"

struct UMG_API FInputChord
{
    DECLARE_STRUCT(FInputChord)

    FInputChord() = default;
    explicit FInputChord(const FKey& InKey) : Key(InKey) {}

    bool HasAnyModifierKeys() const { return bShift || bCtrl || bAlt || bCmd; }
    bool operator==(const FInputChord& Other) const
    {
        return Key == Other.Key && bShift == Other.bShift && bCtrl == Other.bCtrl && bAlt == Other.bAlt &&
               bCmd == Other.bCmd;
    }

    FKey Key;
    bool bShift = false;
    bool bCtrl = false;
    bool bAlt = false;
    bool bCmd = false;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnInputKeySelectorKeySelected, FInputChord, SelectedKey);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnInputKeySelectorIsSelectingKeyChanged);

class UMG_API UInputKeySelector : public UWidget
{
    DECLARE_CLASS(UInputKeySelector, UWidget)
public:
    FInputChord SelectedKey;
    FOnInputKeySelectorKeySelected OnKeySelected;
    FOnInputKeySelectorIsSelectingKeyChanged OnIsSelectingKeyChanged;

    void SetSelectedKey(const FInputChord& InSelectedKey) { SelectedKey = InSelectedKey; }
    const FInputChord& GetSelectedKey() const { return SelectedKey; }
    bool GetIsSelectingKey() const;

    // Starts waiting for the next key press (the selector's click).
    void Click();
    // Stops waiting without taking a key; nothing when not waiting.
    void CancelSelectingKey();

    // Gives a key press to the selector waiting for one: true when one took it.
    static bool TakeKeyPress(const FKey& Key);
    // Whether any selector waits for a key press (menus then leave their keys alone).
    static bool IsAnySelectingKey();

    FString DescribeForDump() const override;
    void NotifyRemovedFromScreen() override;

private:
    void TakeKey(const FKey& Key);
};

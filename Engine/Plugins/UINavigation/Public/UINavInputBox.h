// UUINavInputBox: one binding row of an input container (UUINavInputContainer): its input buttons,
// the navigable components of its layout (one per key slot), in tree order. The menu that holds
// the container navigates to the input buttons as to its own components, and tells the box first
// (NativeOnInputButtonNavigatedTo) when a keyboard or gamepad navigation arrives at one of them.
//
// Rules a caller must know:
// - InputButtons is gathered once, when the box is initialised.
// - The box waits for a key while one of its input buttons listens for the player's next key
//   (ListenForKey until StopListening); the kit's rebinding reads IsWaitingForKey.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"

class UUINavComponent;

class UINAVIGATION_API UUINavInputBox : public UUserWidget
{
    DECLARE_CLASS(UUINavInputBox, UUserWidget)
public:
    TArray<UUINavComponent*> InputButtons;

    // The first input button that is shown, or null.
    UUINavComponent* GetFirstVisibleInputButton() const;
    // Starts listening for a key on the input button at the index; false for no such button.
    bool ListenForKey(int32 InputButtonIndex);
    void StopListening() { AwaitingIndex = INDEX_NONE; }
    bool IsWaitingForKey() const { return AwaitingIndex != INDEX_NONE; }
    // The input button listening for a key, INDEX_NONE when none.
    int32 GetAwaitingIndex() const { return AwaitingIndex; }

    // A keyboard or gamepad navigation of the menu arrives at one of the box's input buttons,
    // before the menu moves its focus there. Nothing by default.
    virtual void NativeOnInputButtonNavigatedTo(UUINavComponent* InputButton) { (void)InputButton; }

protected:
    void NativeOnInitialized() override;

private:
    int32 AwaitingIndex = INDEX_NONE;
};

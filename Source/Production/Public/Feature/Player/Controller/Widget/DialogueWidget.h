// UDialogueWidget: the conversation window, kept by the player controller for its lifetime and
// opened and closed per conversation. Its layout (content) shows what the dialogue component
// broadcasts (OnDialogueDataChanged), makes the choice buttons in DialogueChoicesVBox and plays
// the opening and closing presentations; a choice button sends its index through the component's
// BroadcastSelected.
//
// Rules a caller must know:
// - Open binds the widget to the component's data, makes it visible and fires OnDialogueOpened.
//   Close(false) only fires OnDialogueClosing (the layout plays its close and then calls the
//   component's EndDialogueSession); Close(true) unbinds, collapses the widget, fires
//   OnDialogueClosed and forgets the component.
// - The select action advances (BroadcastSelected(-1)); the return action closes the
//   conversation only while the component allows return, and is ignored otherwise.
// - Leaving the mouse for keys or a gamepad moves the focus to the hovered or focused choice, else
//   the current one, else the first visible one; moving the mouse over a choice makes it current.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/Narrative/Dialogue/DialogueWidgetData.h"
#include "UINavTypes.h"
#include "UINavWidget.h"
#include "UObject/WeakObjectPtr.h"

class UDialogueComponent;
class UUINavComponent;
class UUINavPCComponent;
class UWrapBox;

class PRODUCTION_API UDialogueWidget : public UUINavWidget
{
    DECLARE_CLASS(UDialogueWidget, UUINavWidget)
public:
    // The conversation shown: set by Open, cleared by an immediate Close.
    UDialogueComponent* DialogueComponent = nullptr;
    // Bound from the layout: holds the choice buttons.
    UWrapBox* DialogueChoicesVBox = nullptr;

    void Open(UDialogueComponent* InDialogueComponent);
    void Close(bool bInstant);
    // Flips the component's auto-advance and tells the layout (nothing without a component).
    void ToggleAutoAdvance();
    UDialogueComponent* GetDialogueComponent() const { return DialogueComponent; }
    // Between Open and an immediate Close.
    bool IsOpen() const { return bIsOpen; }
    void HandleInputTypeChanged(EInputType InputType);

    // ---- Blueprint events of the layout ------------------------------------------------------
    void OnDialogueOpened();
    void OnDialogueClosing();
    void OnDialogueClosed();
    void OnDialogueDataChanged(const DialogueWidgetData& InData);
    void OnAutoAdvanceChanged(bool bNewAutoAdvance);

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    void OnSelect_Implementation(UUINavComponent* Component) override;
    void OnReturn_Implementation() override;

private:
    // The visible navigable buttons of DialogueChoicesVBox, in order.
    TArray<UUINavComponent*> GetChoiceButtons() const;

    TWeakObjectPtr<UUINavPCComponent> InputTypeSource;
    FDelegateHandle InputTypeHandle;
    bool bIsOpen = false;
};

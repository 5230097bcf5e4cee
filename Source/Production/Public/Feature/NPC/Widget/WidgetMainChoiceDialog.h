// UWidgetMainChoiceDialog: the panel of a conversation's choices: the speaker's name and a column
// of sub-choices (UWidgetSubChoiceDialog) that the dialogue's code creates into it.
//
// Rules a caller must know:
// - ShowMainChoiceDialog makes the panel visible (when it is not) and raises OnEvenFadeInChoice.
// - HideMainChoiceDialog collapses it (when it is visible) and always discards every sub-choice
//   (each leaves its parent and is destroyed); the list is then empty.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UTextBlock;
class UVerticalBox;
class UWidgetSubChoiceDialog;

class PRODUCTION_API UWidgetMainChoiceDialog : public UUserWidget
{
    DECLARE_CLASS(UWidgetMainChoiceDialog, UUserWidget)
public:
    UTextBlock* NameTextBlock = nullptr;
    UVerticalBox* SubChoiceDialogVerticalBox = nullptr;
    TArray<UWidgetSubChoiceDialog*> WidgetSubChoiceDialog;

    void ShowMainChoiceDialog();
    void HideMainChoiceDialog();

    // The layout's fades and hide; nothing natively.
    void OnEvenFadeInChoice();
    void OnEvenFadeOutChoice();
    void OnEventHideMainChoice();

protected:
    virtual void OnEvenFadeInChoice_Implementation() {}
    virtual void OnEvenFadeOutChoice_Implementation() {}
    virtual void OnEventHideMainChoice_Implementation() {}
};

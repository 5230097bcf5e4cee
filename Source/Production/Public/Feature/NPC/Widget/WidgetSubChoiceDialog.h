// UWidgetSubChoiceDialog: one choice of a conversation's choice panel: a button with the choice's
// text. The dialogue's code that creates it sets the choice's row and the speaking character;
// a click raises OnEvenChoiceDialogButtonClicked and makes the character play the row's montage.
//
// Rules a caller must know:
// - A click does nothing in a world without the cutscene manager.
// - Without a character, or a row without a montage, the click raises the event only.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Feature/Narrative/Dialogue/ChoiceDialogDataTable.h"
#include "UObject/WeakObjectPtr.h"

class ANPCBase;
class UButton;
class UTextBlock;

class PRODUCTION_API UWidgetSubChoiceDialog : public UUserWidget
{
    DECLARE_CLASS(UWidgetSubChoiceDialog, UUserWidget)
public:
    UButton* ChoiceDialogButton = nullptr;
    FSlateColor SelectedChoiceColor = FSlateColor(FLinearColor(1.0f, 0.0f, 1.0f, 1.0f));
    UTextBlock* ChoiceDialogTextBlock = nullptr;

    void SetChoiceDialogData(const ChoiceDialogDataTable& InChoiceDialogData)
    {
        ChoiceDialogData = InChoiceDialogData;
    }
    const ChoiceDialogDataTable& GetChoiceDialogData() const { return ChoiceDialogData; }
    void SetNPC(ANPCBase* InNPC);
    ANPCBase* GetNPC() const;

    // ChoiceDialogButton's click.
    void OnChoiceDialogButtonClicked();
    // The layout's reaction to the click; nothing natively.
    void OnEvenChoiceDialogButtonClicked();

protected:
    void NativeConstruct() override;
    virtual void OnEvenChoiceDialogButtonClicked_Implementation() {}

private:
    ChoiceDialogDataTable ChoiceDialogData;
    TWeakObjectPtr<ANPCBase> NPC;
};

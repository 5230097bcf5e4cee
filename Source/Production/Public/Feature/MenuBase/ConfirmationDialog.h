// UConfirmationDialog: a navigable yes/no dialog. Confirming, cancelling or the menu's return
// action complete it once each time: OnCompleted(true) for confirm, (false) otherwise. Whoever
// opened the dialog removes it after confirm and cancel; the return input plays Back, answers
// "no" and, when the dialog is still on screen after that, returns to its parent itself.
//
// Rules a caller must know:
// - SetTitleText and SetMessageText are events content may override; natively they keep the
//   texts (GetTitleText, GetMessageText).
// - The focus starts on the child named InitialFocusWidgetName when it is a navigable component.
// - OnAnyAnswered tells listeners outside the dialog (the event log) of every answer of every
//   dialog, before the dialog's own OnCompleted.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "Internationalization/Text.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnConfirmationDialogCompleted, bool, bConfirmed);
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyConfirmationDialogAnswered,
                                     const class UConfirmationDialog& /*Dialog*/, bool /*bConfirmed*/);

class PRODUCTION_API UConfirmationDialog : public UUINavWidgetBase
{
    DECLARE_CLASS(UConfirmationDialog, UUINavWidgetBase)
public:
    FOnConfirmationDialogCompleted OnCompleted;
    FName InitialFocusWidgetName = FName(TEXT("CancelButton"));

    void HandleConfirm();
    void HandleCancelled();

    void SetTitleText(const FText& Title);
    void SetMessageText(const FText& Message);
    const FText& GetTitleText() const { return TitleText; }
    const FText& GetMessageText() const { return MessageText; }

    UUINavComponent* GetInitialFocusComponent() override;

    static FOnAnyConfirmationDialogAnswered& OnAnyAnswered();

protected:
    void OnReturn_Implementation() override;
    virtual void SetTitleText_Implementation(const FText& Title) { TitleText = Title; }
    virtual void SetMessageText_Implementation(const FText& Message) { MessageText = Message; }

private:
    void Complete(bool bConfirmed);

    FText TitleText;
    FText MessageText;
};

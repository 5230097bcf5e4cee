/*
 * Turns a yes or no answer into two broadcasts, one shared by all dialogs and one for this
 * dialog's own listeners. Confirm, cancel and the return input all end in Complete. Title and
 * message texts go to script first and to native code if no script handles them.
 */
#include "Feature/MenuBase/ConfirmationDialog.h"

#include "UINavComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UConfirmationDialog, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnCompleted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, InitialFocusWidgetName, CPF_Edit);
    REFLECT_FUNCTION(Class, HandleConfirm, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleCancelled, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetTitleText, {"Title"},
                     FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, SetMessageText, {"Message"},
                     FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
}

// The function-local static is made on first use, so listeners can bind before any dialog exists.
FOnAnyConfirmationDialogAnswered& UConfirmationDialog::OnAnyAnswered()
{
    static FOnAnyConfirmationDialogAnswered Event;
    return Event;
}

void UConfirmationDialog::Complete(bool bConfirmed)
{
    // The shared event goes first, so its listeners hear the answer before this dialog's own
    // listeners react to it.
    OnAnyAnswered().Broadcast(*this, bConfirmed);
    OnCompleted.Broadcast(bConfirmed);
}

void UConfirmationDialog::HandleConfirm()
{
    Complete(true);
}

void UConfirmationDialog::HandleCancelled()
{
    Complete(false);
}

void UConfirmationDialog::OnReturn_Implementation()
{
    // The return input answers "no"; whoever opened the dialog may take it away meanwhile.
    PlayUISound(EUISound::Back);
    Complete(false);
    // Only the return input leaves the dialog from here; the confirm and cancel handlers just
    // report the answer.
    if (IsInViewport())
    {
        ReturnToParent(false, 0);
    }
}

void UConfirmationDialog::SetTitleText(const FText& Title)
{
    if (DispatchScriptEvent(this, "SetTitleText", Title))
    {
        return;
    }
    SetTitleText_Implementation(Title);
}

void UConfirmationDialog::SetMessageText(const FText& Message)
{
    if (DispatchScriptEvent(this, "SetMessageText", Message))
    {
        return;
    }
    SetMessageText_Implementation(Message);
}

UUINavComponent* UConfirmationDialog::GetInitialFocusComponent()
{
    // An unknown name or a widget of another type makes the cast null, and the base class then
    // picks the focus.
    if (UUINavComponent* Named = Cast<UUINavComponent>(GetWidgetFromName(InitialFocusWidgetName)))
    {
        return Named;
    }
    return Super::GetInitialFocusComponent();
}

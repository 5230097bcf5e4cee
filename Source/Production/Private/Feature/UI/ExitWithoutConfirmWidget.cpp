/*
 * Runs an exit confirmation dialog with a message and a cancel and an exit button. NativeConstruct
 * binds the buttons, takes the text IDs from the labels, then calls OnOpenConfirmExit to put
 * localized text in their place and focus the cancel button. Blueprint can call OnOpenConfirmExit
 * again to refresh the texts. The click handlers offer the event to script first and fall back to
 * native code.
 */
#include "Feature/UI/ExitWithoutConfirmWidget.h"

#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/InterfaceTextLabel.h"
#include "Feature/UI/Options/OptionWidget.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UExitWithoutConfirmWidget, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, OptionWidget, Bound);
    REFLECT_PROPERTY(Class, ConfirmMassageText, Bound);
    REFLECT_PROPERTY(Class, CancelText, Bound);
    REFLECT_PROPERTY(Class, ExitText, Bound);
    REFLECT_PROPERTY(Class, ConfirmMassageTextID, Bound);
    REFLECT_PROPERTY(Class, CancelTextID, Bound);
    REFLECT_PROPERTY(Class, ExitTextID, Bound);
    REFLECT_PROPERTY(Class, CancelButton, Bound);
    REFLECT_PROPERTY(Class, ExitButton, Bound);
    REFLECT_PROPERTY(Class, AllButtons, Bound);
    REFLECT_FUNCTION(Class, OnOpenConfirmExit, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetOptionWidget, {"Widget"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetOptionWidget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventCancelButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventExitButtonClicked, {}, Event);
}

void UExitWithoutConfirmWidget::NativeConstruct()
{
    if (CancelButton)
    {
        // The unique forms here and below keep a second construct of the same widget from doubling
        // the click handler or the list entry.
        CancelButton->OnClicked.AddUniqueDynamic(this,
                                                 &UExitWithoutConfirmWidget::OnEventCancelButtonClicked);
        AllButtons.AddUnique(CancelButton);
    }
    if (ExitButton)
    {
        ExitButton->OnClicked.AddUniqueDynamic(this, &UExitWithoutConfirmWidget::OnEventExitButtonClicked);
        AllButtons.AddUnique(ExitButton);
    }
    // The label's initial text serves as its ID, so it has to be taken before OnOpenConfirmExit
    // overwrites the label with a translation. An ID that is already set is kept.
    FInterfaceTextLabel::TakeTextID(ConfirmMassageText, ConfirmMassageTextID);
    FInterfaceTextLabel::TakeTextID(CancelText, CancelTextID);
    FInterfaceTextLabel::TakeTextID(ExitText, ExitTextID);
    OnOpenConfirmExit();
    // The base call fires the Blueprint Construct event, which thus sees the dialog bound and
    // translated.
    Super::NativeConstruct();
}

void UExitWithoutConfirmWidget::OnOpenConfirmExit()
{
    const UInstanceLocalize* Localize = FInterfaceTextLabel::FindLocalize(this);
    // Without localization the labels keep their present text, and the focus below is not moved
    // either.
    if (!Localize)
    {
        return;
    }
    FInterfaceTextLabel::ShowText(ConfirmMassageText, ConfirmMassageTextID, *Localize);
    FInterfaceTextLabel::ShowText(CancelText, CancelTextID, *Localize);
    FInterfaceTextLabel::ShowText(ExitText, ExitTextID, *Localize);
    if (CancelButton)
    {
        // Focus starts on cancel, so an immediate confirm key does not leave the game.
        CancelButton->SetKeyboardFocus();
    }
}

void UExitWithoutConfirmWidget::SetOptionWidget(UOptionWidget* Widget)
{
    OptionWidget = Widget;
}

UOptionWidget* UExitWithoutConfirmWidget::GetOptionWidget() const
{
    return OptionWidget.Get();
}

void UExitWithoutConfirmWidget::OnEventCancelButtonClicked()
{
    // A false result means no script handled the event, and the native body runs instead; the two
    // do not both run.
    if (!DispatchScriptEvent(this, TEXT("OnEventCancelButtonClicked")))
    {
        OnEventCancelButtonClicked_Implementation();
    }
}

void UExitWithoutConfirmWidget::OnEventExitButtonClicked()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventExitButtonClicked")))
    {
        OnEventExitButtonClicked_Implementation();
    }
}

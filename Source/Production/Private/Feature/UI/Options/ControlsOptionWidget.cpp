/*
 * Runs the controls page of the options: it binds the buttons, shows localized labels and opens
 * the key list. Two tables drive the page, one pairing labels with text IDs and one pairing
 * buttons with handler names. NativeConstruct binds and takes the IDs before OnOpenControlsOption
 * shows the texts, enables the buttons and sets the focus. OnRemapButtonClicked creates the key
 * list on first use, shows it and disables this page's buttons, and a later OnOpenControlsOption
 * enables them again.
 */
#include "Feature/UI/Options/ControlsOptionWidget.h"

#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/InterfaceTextLabel.h"
#include "Feature/UI/Options/ButtonConfigWidget.h"
#include "Feature/UI/Options/OptionPageBindings.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogControlsOption, Log, All);

IMPLEMENT_CLASS(UControlsOptionWidget, "/Script/Production")
{
    // Chosen in the editor and checked at run time by OnRemapButtonClicked before use.
    REFLECT_PROPERTY(Class, ButtonConfigWidgetClass, CPF_Edit);
    // Holds the one key list this page creates; the reflected reference also keeps it from being
    // garbage collected while it is off the screen.
    REFLECT_PROPERTY(Class, ButtonConfigWidget, CPF_Transient);
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SchemesText, Bound);
    REFLECT_PROPERTY(Class, SchemesTextID, Bound);
    REFLECT_PROPERTY(Class, KeyboardText, Bound);
    REFLECT_PROPERTY(Class, KeyboardTextID, Bound);
    REFLECT_PROPERTY(Class, GamepadText, Bound);
    REFLECT_PROPERTY(Class, GamepadTextID, Bound);
    REFLECT_PROPERTY(Class, CameraText, Bound);
    REFLECT_PROPERTY(Class, CameraTextID, Bound);
    REFLECT_PROPERTY(Class, InvertXText, Bound);
    REFLECT_PROPERTY(Class, InvertXTextID, Bound);
    REFLECT_PROPERTY(Class, InvertXOnText, Bound);
    REFLECT_PROPERTY(Class, InvertXOnTextID, Bound);
    REFLECT_PROPERTY(Class, InvertXOffText, Bound);
    REFLECT_PROPERTY(Class, InvertXOffTextID, Bound);
    REFLECT_PROPERTY(Class, InvertYText, Bound);
    REFLECT_PROPERTY(Class, InvertYTextID, Bound);
    REFLECT_PROPERTY(Class, InvertYOnText, Bound);
    REFLECT_PROPERTY(Class, InvertYOnTextID, Bound);
    REFLECT_PROPERTY(Class, InvertYOffText, Bound);
    REFLECT_PROPERTY(Class, InvertYOffTextID, Bound);
    REFLECT_PROPERTY(Class, SensitivityText, Bound);
    REFLECT_PROPERTY(Class, SensitivityTextID, Bound);
    REFLECT_PROPERTY(Class, ButtonConfigText, Bound);
    REFLECT_PROPERTY(Class, ButtonConfigTextID, Bound);
    REFLECT_PROPERTY(Class, RemapText, Bound);
    REFLECT_PROPERTY(Class, RemapTextID, Bound);
    REFLECT_PROPERTY(Class, DiscardText, Bound);
    REFLECT_PROPERTY(Class, DiscardTextID, Bound);
    REFLECT_PROPERTY(Class, ApplyText, Bound);
    REFLECT_PROPERTY(Class, ApplyTextID, Bound);
    REFLECT_PROPERTY(Class, ConfirmText, Bound);
    REFLECT_PROPERTY(Class, ConfirmTextID, Bound);
    REFLECT_PROPERTY(Class, KeyboardButton, Bound);
    REFLECT_PROPERTY(Class, GamepadButton, Bound);
    REFLECT_PROPERTY(Class, InvertXOnButton, Bound);
    REFLECT_PROPERTY(Class, InvertXOffButton, Bound);
    REFLECT_PROPERTY(Class, InvertYOnButton, Bound);
    REFLECT_PROPERTY(Class, InvertYOffButton, Bound);
    REFLECT_PROPERTY(Class, RemapButton, Bound);
    REFLECT_PROPERTY(Class, DiscardButton, Bound);
    REFLECT_PROPERTY(Class, ApplyButton, Bound);
    REFLECT_PROPERTY(Class, ConfirmButton, Bound);
    // Filled from the Buttons table at construct, and used to enable or disable the whole page at
    // once.
    REFLECT_PROPERTY(Class, AllButtons, Bound);
    REFLECT_FUNCTION(Class, OnOpenControlsOption, {}, FUNC_BlueprintCallable);
    // Two functions serve the remap button: this one does the native work of opening the list, and
    // OnEventRemapButtonClicked below is the script event it raises at its end.
    REFLECT_FUNCTION(Class, OnRemapButtonClicked, {}, FUNC_BlueprintCallable);
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventKeyboardButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventGamepadButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventInvertXOnButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventInvertXOffButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventInvertYOnButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventInvertYOffButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventRemapButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventApplyButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventDiscardButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventConfirmButtonClicked, {}, Event);
}

namespace
{
using UPage = UControlsOptionWidget;

// A label missing from this table gets neither an ID nor a translation, even if both its
// properties are registered above.
constexpr TOptionPageLabel<UPage> Labels[] = {
    {TEXT("SchemesText"), &UPage::SchemesText, &UPage::SchemesTextID},
    {TEXT("KeyboardText"), &UPage::KeyboardText, &UPage::KeyboardTextID},
    {TEXT("GamepadText"), &UPage::GamepadText, &UPage::GamepadTextID},
    {TEXT("CameraText"), &UPage::CameraText, &UPage::CameraTextID},
    {TEXT("InvertXText"), &UPage::InvertXText, &UPage::InvertXTextID},
    {TEXT("InvertXOnText"), &UPage::InvertXOnText, &UPage::InvertXOnTextID},
    {TEXT("InvertXOffText"), &UPage::InvertXOffText, &UPage::InvertXOffTextID},
    {TEXT("InvertYText"), &UPage::InvertYText, &UPage::InvertYTextID},
    {TEXT("InvertYOnText"), &UPage::InvertYOnText, &UPage::InvertYOnTextID},
    {TEXT("InvertYOffText"), &UPage::InvertYOffText, &UPage::InvertYOffTextID},
    {TEXT("SensitivityText"), &UPage::SensitivityText, &UPage::SensitivityTextID},
    {TEXT("ButtonConfigText"), &UPage::ButtonConfigText, &UPage::ButtonConfigTextID},
    {TEXT("RemapText"), &UPage::RemapText, &UPage::RemapTextID},
    {TEXT("DiscardText"), &UPage::DiscardText, &UPage::DiscardTextID},
    {TEXT("ApplyText"), &UPage::ApplyText, &UPage::ApplyTextID},
    {TEXT("ConfirmText"), &UPage::ConfirmText, &UPage::ConfirmTextID},
};

// Each handler is named by a string that has to match a registered function. RemapButton differs
// from the rest: it goes to OnRemapButtonClicked, not straight to its OnEvent function, so the
// list is open before script hears of the click.
constexpr TOptionPageButton<UPage> Buttons[] = {
    {TEXT("KeyboardButton"), &UPage::KeyboardButton, TEXT("OnEventKeyboardButtonClicked")},
    {TEXT("GamepadButton"), &UPage::GamepadButton, TEXT("OnEventGamepadButtonClicked")},
    {TEXT("InvertXOnButton"), &UPage::InvertXOnButton, TEXT("OnEventInvertXOnButtonClicked")},
    {TEXT("InvertXOffButton"), &UPage::InvertXOffButton, TEXT("OnEventInvertXOffButtonClicked")},
    {TEXT("InvertYOnButton"), &UPage::InvertYOnButton, TEXT("OnEventInvertYOnButtonClicked")},
    {TEXT("InvertYOffButton"), &UPage::InvertYOffButton, TEXT("OnEventInvertYOffButtonClicked")},
    {TEXT("RemapButton"), &UPage::RemapButton, TEXT("OnRemapButtonClicked")},
    {TEXT("ApplyButton"), &UPage::ApplyButton, TEXT("OnEventApplyButtonClicked")},
    {TEXT("DiscardButton"), &UPage::DiscardButton, TEXT("OnEventDiscardButtonClicked")},
    {TEXT("ConfirmButton"), &UPage::ConfirmButton, TEXT("OnEventConfirmButtonClicked")},
};
} // namespace

void UControlsOptionWidget::NativeConstruct()
{
    // Starts from an empty array, so a page constructed again does not carry over buttons from its
    // former layout.
    AllButtons.Reset();
    FOptionPageBindings::BindButtons(*this, Buttons, AllButtons);
    // Has to come before OnOpenControlsOption. Once the labels show translations, their text can
    // no longer serve as an ID.
    FOptionPageBindings::TakeTextIDs(*this, Labels);
    OnOpenControlsOption();
    // Comes last, so the Blueprint Construct event finds the page bound, translated and focused.
    Super::NativeConstruct();
}

void UControlsOptionWidget::NativeDestruct()
{
    // Walks the same table as BindButtons, which keeps the two in step when a button is added or
    // removed.
    FOptionPageBindings::UnbindButtons(*this, Buttons);
    Super::NativeDestruct();
}

void UControlsOptionWidget::OnOpenControlsOption()
{
    const UInstanceLocalize* Localize = FInterfaceTextLabel::FindLocalize(this);
    // Without localization nothing below happens: the buttons keep their enabled state and the
    // focus stays where it is.
    if (!Localize)
    {
        return;
    }
    FOptionPageBindings::ShowTexts(*this, Labels, *Localize);
    // Undoes the disabling in OnRemapButtonClicked, so this call is also the way back to a usable
    // page after the key list.
    FOptionPageBindings::SetButtonsEnabled(AllButtons, true);
    if (ApplyButton)
    {
        // Comes after the buttons are enabled, because a disabled button cannot take keyboard
        // focus.
        ApplyButton->SetKeyboardFocus();
    }
}

void UControlsOptionWidget::OnRemapButtonClicked()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // The list is created on the first click and then reused, so the class check and the creation
    // are skipped on later clicks.
    if (!ButtonConfigWidget)
    {
        UClass* ListClass = ButtonConfigWidgetClass.Get();
        // The class is tested at run time, so an unset or wrong class in the editor ends in a
        // warning with this page still usable, since its buttons have not been disabled yet.
        if (!ListClass || !ListClass->IsChildOf(UButtonConfigWidget::StaticClass()))
        {
            UE_LOG(LogControlsOption, Warning, TEXT("%s: ButtonConfigWidgetClass %s is not a key list"),
                   *GetName(), ListClass ? *ListClass->GetName() : TEXT("(none)"));
            return;
        }
        ButtonConfigWidget =
            CreateWidget<UButtonConfigWidget>(World, ListClass, TEXT("ButtonConfigListWidget"));
        // Leaves the member null, so the next click tries to create the list again.
        if (!ButtonConfigWidget)
        {
            return;
        }
    }
    // A key list that took itself off the screen comes back (in the viewport already, nothing changes).
    ButtonConfigWidget->AddToViewport(0);
    // Needed for a list that was hidden rather than removed, since adding it to the viewport does
    // not change its visibility.
    ButtonConfigWidget->SetVisibility(ESlateVisibility::Visible);
    // Follows AddToViewport, which constructs the list: there it takes its label IDs, and only
    // then can their texts be shown.
    ButtonConfigWidget->OnOpenButtonConfig();
    // Gives the list a way back to this page, and is repeated on each opening, which does no harm.
    ButtonConfigWidget->SetControlsOptionWidget(this);
    // Keeps clicks and focus off this page while the list lies over it. The list has its own
    // AllButtons, so its buttons stay enabled.
    FOptionPageBindings::SetButtonsEnabled(AllButtons, false);
    // Raised last, so a script handler finds the list visible and linked to this page. The early
    // returns above skip it, so it reports an opened list and not merely a click.
    OnEventRemapButtonClicked();
}

// The handlers for the script events follow. The table binds buttons to all of them but
// OnEventRemapButtonClicked, which is called from OnRemapButtonClicked.
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventKeyboardButtonClicked)
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventGamepadButtonClicked)
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventInvertXOnButtonClicked)
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventInvertXOffButtonClicked)
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventInvertYOnButtonClicked)
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventInvertYOffButtonClicked)
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventRemapButtonClicked)
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventApplyButtonClicked)
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventDiscardButtonClicked)
OPTION_PAGE_EVENT(UControlsOptionWidget, OnEventConfirmButtonClicked)

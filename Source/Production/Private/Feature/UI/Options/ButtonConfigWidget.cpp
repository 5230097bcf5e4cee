/*
 * Builds the key configuration list, with one row for each entry of ButtonKeys and three buttons
 * of its own. NativeConstruct empties AllButtons, binds its buttons, takes the label IDs and then
 * rebuilds the rows, which add their own buttons to the same array. OnOpenButtonConfig fills in
 * the page's own labels and may be called again, while the rows get their texts as they are built.
 * The controls page that opened the list is kept as a back reference.
 */
#include "Feature/UI/Options/ButtonConfigWidget.h"

#include "Components/Button.h"
#include "Components/ScrollBox.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/InterfaceTextLabel.h"
#include "Feature/UI/Options/ButtonConfigListWidget.h"
#include "Feature/UI/Options/ControlsOptionWidget.h"
#include "Feature/UI/Options/OptionPageBindings.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogButtonConfig, Log, All);

// Describes one row by text IDs only: the action's name and the names of its keyboard and gamepad
// keys. It holds no actual key binding.
IMPLEMENT_STRUCT(ButtonKey, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, ButtonKeyNameID, Edit);
    REFLECT_PROPERTY(Struct, KeyboardButtonNameID, Edit);
    REFLECT_PROPERTY(Struct, GamepadButtonNameID, Edit);
}

IMPLEMENT_CLASS(UButtonConfigWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ButtonConfigListWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, ButtonKeys, CPF_Edit);
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ButtonConfigText, Bound);
    REFLECT_PROPERTY(Class, ButtonConfigTextID, Bound);
    REFLECT_PROPERTY(Class, KeyboardText, Bound);
    REFLECT_PROPERTY(Class, KeyboardTextID, Bound);
    REFLECT_PROPERTY(Class, GamepadText, Bound);
    REFLECT_PROPERTY(Class, GamepadTextID, Bound);
    REFLECT_PROPERTY(Class, SetDefaultText, Bound);
    REFLECT_PROPERTY(Class, SetDefaultTextID, Bound);
    REFLECT_PROPERTY(Class, CancelText, Bound);
    REFLECT_PROPERTY(Class, CancelTextID, Bound);
    REFLECT_PROPERTY(Class, ConfirmText, Bound);
    REFLECT_PROPERTY(Class, ConfirmTextID, Bound);
    REFLECT_PROPERTY(Class, SetDefaultButton, Bound);
    REFLECT_PROPERTY(Class, CancelButton, Bound);
    REFLECT_PROPERTY(Class, ConfirmButton, Bound);
    REFLECT_PROPERTY(Class, AllButtons, Bound);
    // Maps an action's name ID to its row, so the rows of one showing can be found and removed at
    // the next.
    REFLECT_PROPERTY(Class, ButtonConfigListWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, ButtonConfigListScrollBox, Bound);
    REFLECT_FUNCTION(Class, OnOpenButtonConfig, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddAllButtons, {"NewButton"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetControlsOptionWidget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetControlsOptionWidget, {"TargetControlsOptionWidget"}, FUNC_BlueprintCallable);
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventSetDefaultButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventCancelButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventConfirmButtonClicked, {}, Event);
}

namespace
{
using UList = UButtonConfigWidget;

// TakeTextIDs and ShowTexts both walk this table, so a new label needs its entry here to be
// translated.
constexpr TOptionPageLabel<UList> Labels[] = {
    {TEXT("ButtonConfigText"), &UList::ButtonConfigText, &UList::ButtonConfigTextID},
    {TEXT("KeyboardText"), &UList::KeyboardText, &UList::KeyboardTextID},
    {TEXT("GamepadText"), &UList::GamepadText, &UList::GamepadTextID},
    {TEXT("SetDefaultText"), &UList::SetDefaultText, &UList::SetDefaultTextID},
    {TEXT("CancelText"), &UList::CancelText, &UList::CancelTextID},
    {TEXT("ConfirmText"), &UList::ConfirmText, &UList::ConfirmTextID},
};

// The function names are plain strings and have to match the events registered above.
constexpr TOptionPageButton<UList> Buttons[] = {
    {TEXT("SetDefaultButton"), &UList::SetDefaultButton, TEXT("OnEventSetDefaultButtonClicked")},
    {TEXT("CancelButton"), &UList::CancelButton, TEXT("OnEventCancelButtonClicked")},
    {TEXT("ConfirmButton"), &UList::ConfirmButton, TEXT("OnEventConfirmButtonClicked")},
};
} // namespace

void UButtonConfigWidget::NativeConstruct()
{
    if (!GetWorld())
    {
        return;
    }
    // Also drops the row buttons of an earlier showing. It has to come before RebuildRows, because
    // new rows enter their buttons in this array when they are constructed.
    AllButtons.Reset();
    FOptionPageBindings::BindButtons(*this, Buttons, AllButtons);
    // Reads the IDs from the labels while these still hold their initial text, before
    // OnOpenButtonConfig replaces it.
    FOptionPageBindings::TakeTextIDs(*this, Labels);
    RebuildRows();
    // The base call fires the Blueprint Construct event, so it comes last and script finds the
    // rows in place.
    Super::NativeConstruct();
}

void UButtonConfigWidget::NativeDestruct()
{
    FOptionPageBindings::UnbindButtons(*this, Buttons);
    Super::NativeDestruct();
}

void UButtonConfigWidget::RebuildRows()
{
    // The rows of an earlier showing leave the list, so that each showing lists every action once.
    for (const auto& [ID, Row] : ButtonConfigListWidget)
    {
        // The map may still hold a row that has been destroyed since, and such a row must not be
        // touched.
        if (IsValid(Row))
        {
            Row->RemoveFromParent();
        }
    }
    ButtonConfigListWidget.Reset();
    // An empty list is a valid set-up and passes silently, while entries without a row class below
    // are reported.
    if (ButtonKeys.IsEmpty())
    {
        return;
    }
    if (!ButtonConfigListWidgetClass.Get())
    {
        UE_LOG(LogButtonConfig, Warning, TEXT("%s: no ButtonConfigListWidgetClass for %d actions"),
               *GetName(), ButtonKeys.Num());
        return;
    }
    if (!ButtonConfigListScrollBox)
    {
        // Only a warning: the rows are still created and entered in the map, but they are not
        // placed in the layout.
        UE_LOG(LogButtonConfig, Warning, TEXT("%s: the layout has no ButtonConfigListScrollBox"), *GetName());
    }
    // Looked up once before the loop, since the answer is the same for every row.
    const bool bCanShowTexts = FInterfaceTextLabel::FindLocalize(this) != nullptr;
    for (const ::ButtonKey& Entry : ButtonKeys)
    {
        // The list passes itself in as the row's owner, which the row needs in its NativeConstruct
        // to reach AllButtons.
        UButtonConfigListWidget* Row =
            CreateWidget<UButtonConfigListWidget>(this, ButtonConfigListWidgetClass, NAME_None, this);
        if (!Row)
        {
            // One row that cannot be created does not stop the others.
            continue;
        }
        // The name ID is the key, so it should be unique within ButtonKeys for the clean-up loop
        // above to find each row again.
        ButtonConfigListWidget.Add(Entry.ButtonKeyNameID, Row);
        // The three IDs go in before OnOpenButtonConfigList, which looks the texts up from them.
        Row->SetKeyTextID(Entry.ButtonKeyNameID);
        Row->SetKeyboardKeyTextID(Entry.KeyboardButtonNameID);
        Row->SetGamepadKeyTextID(Entry.GamepadButtonNameID);
        Row->SetVisibility(ESlateVisibility::Visible);
        if (ButtonConfigListScrollBox)
        {
            ButtonConfigListScrollBox->AddChild(Row);
        }
        if (bCanShowTexts)
        {
            Row->OnOpenButtonConfigList();
        }
    }
}

void UButtonConfigWidget::OnOpenButtonConfig()
{
    // Covers the labels of the page itself; the rows are not refreshed here.
    if (const UInstanceLocalize* Localize = FInterfaceTextLabel::FindLocalize(this))
    {
        FOptionPageBindings::ShowTexts(*this, Labels, *Localize);
    }
}

void UButtonConfigWidget::AddAllButtons(UButton* NewButton)
{
    // Null and repeated buttons are ignored, so callers need not check before adding.
    if (NewButton)
    {
        AllButtons.AddUnique(NewButton);
    }
}

UControlsOptionWidget* UButtonConfigWidget::GetControlsOptionWidget() const
{
    return ControlsOptionWidget.Get();
}

void UButtonConfigWidget::SetControlsOptionWidget(UControlsOptionWidget* TargetControlsOptionWidget)
{
    // Set by the controls page after it has opened the list, so it is not yet available during the
    // first NativeConstruct.
    ControlsOptionWidget = TargetControlsOptionWidget;
}

OPTION_PAGE_EVENT(UButtonConfigWidget, OnEventSetDefaultButtonClicked)
OPTION_PAGE_EVENT(UButtonConfigWidget, OnEventCancelButtonClicked)
OPTION_PAGE_EVENT(UButtonConfigWidget, OnEventConfirmButtonClicked)

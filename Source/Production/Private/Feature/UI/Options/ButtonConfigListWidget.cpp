/*
 * One row of the key list, with an action's name, its keyboard key and its gamepad key. The row
 * works as part of a UButtonConfigWidget, which creates it, sets its three text IDs and then calls
 * OnOpenButtonConfigList to show the texts. On construct the row binds its two buttons and enters
 * them in the owner's AllButtons, so list and rows share one button collection.
 */
#include "Feature/UI/Options/ButtonConfigListWidget.h"

#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/InterfaceTextLabel.h"
#include "Feature/UI/Options/ButtonConfigWidget.h"
#include "Feature/UI/Options/OptionPageBindings.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UButtonConfigListWidget, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, KeyNameText, Bound);
    REFLECT_PROPERTY(Class, KeyNameTextID, Bound);
    REFLECT_PROPERTY(Class, KeyboardKeyButton, Bound);
    REFLECT_PROPERTY(Class, KeyboardKeyText, Bound);
    REFLECT_PROPERTY(Class, KeyboardKeyTextID, Bound);
    REFLECT_PROPERTY(Class, GamepadKeyButton, Bound);
    REFLECT_PROPERTY(Class, GamepadKeyText, Bound);
    REFLECT_PROPERTY(Class, GamepadKeyTextID, Bound);
    REFLECT_FUNCTION(Class, OnOpenButtonConfigList, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetKeyTextID, {"TextID"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetKeyboardKeyTextID, {"TextID"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetGamepadKeyTextID, {"TextID"}, FUNC_BlueprintCallable);
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventKeyboardKeyButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventGamepadKeyButtonClicked, {}, Event);
}

namespace
{
using URow = UButtonConfigListWidget;

// Ties each label to the member that holds its text ID. The IDs come from the setters, so unlike
// the option pages the row does not take them from the labels' initial text.
constexpr TOptionPageLabel<URow> Labels[] = {
    {TEXT("KeyNameText"), &URow::KeyNameText, &URow::KeyNameTextID},
    {TEXT("KeyboardKeyText"), &URow::KeyboardKeyText, &URow::KeyboardKeyTextID},
    {TEXT("GamepadKeyText"), &URow::GamepadKeyText, &URow::GamepadKeyTextID},
};

// The last string names the function to call on a click and has to match a function registered
// above.
constexpr TOptionPageButton<URow> KeyButtons[] = {
    {TEXT("KeyboardKeyButton"), &URow::KeyboardKeyButton, TEXT("OnEventKeyboardKeyButtonClicked")},
    {TEXT("GamepadKeyButton"), &URow::GamepadKeyButton, TEXT("OnEventGamepadKeyButtonClicked")},
};
} // namespace

UButtonConfigWidget* UButtonConfigListWidget::GetOwningButtonConfig() const
{
    // Gives null when the row sits in some other kind of widget.
    return Cast<UButtonConfigWidget>(GetOwningUserWidget());
}

void UButtonConfigListWidget::NativeConstruct()
{
    // The owner is needed for its AllButtons, so without one the row stays unbound.
    UButtonConfigWidget* List = GetOwningButtonConfig();
    if (!List)
    {
        return;
    }
    // Passing the owner's array, not one of the row's own, is what lets the list handle the
    // buttons of all its rows together.
    FOptionPageBindings::BindButtons(*this, KeyButtons, List->AllButtons);
    Super::NativeConstruct();
}

void UButtonConfigListWidget::NativeDestruct()
{
    // Uses the same table as the binding, so a button added to KeyButtons is covered on both
    // sides.
    FOptionPageBindings::UnbindButtons(*this, KeyButtons);
    Super::NativeDestruct();
}

void UButtonConfigListWidget::OnOpenButtonConfigList()
{
    // Has to follow the ID setters, since the texts are looked up from the IDs held at this
    // moment. Without localization the labels stay as they are.
    if (const UInstanceLocalize* Localize = FInterfaceTextLabel::FindLocalize(this))
    {
        FOptionPageBindings::ShowTexts(*this, Labels, *Localize);
    }
}

OPTION_PAGE_EVENT(UButtonConfigListWidget, OnEventKeyboardKeyButtonClicked)
OPTION_PAGE_EVENT(UButtonConfigListWidget, OnEventGamepadKeyButtonClicked)

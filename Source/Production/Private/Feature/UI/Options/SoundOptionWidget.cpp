/*
 * Shows the sound options page and the rows listed on it. Construction binds the buttons, takes
 * the text IDs from the labels, builds the rows from SoundOptionListID and then shows the
 * localized texts with the focus on the apply button. Each row is a widget of its own that keeps
 * one text ID and writes its own label. Clicks are handed to Blueprint events; no sound or
 * subtitle setting is changed here.
 */
#include "Feature/UI/Options/SoundOptionWidget.h"

#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/InterfaceTextLabel.h"
#include "Feature/UI/Options/OptionPageBindings.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(USoundOptionWidget, "/Script/Production")
{
    // The row class and the ID list are set in the editor, while the row array is transient
    // because the rows are rebuilt at each construction.
    REFLECT_PROPERTY(Class, SoundOptionListWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, SoundOptionListID, CPF_Edit);
    REFLECT_PROPERTY(Class, SoundOptionListWidget, CPF_Transient);
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SubtitleText, Bound);
    REFLECT_PROPERTY(Class, SubtitleTextID, Bound);
    REFLECT_PROPERTY(Class, SubtitleOnText, Bound);
    REFLECT_PROPERTY(Class, SubtitleOnTextID, Bound);
    REFLECT_PROPERTY(Class, SubtitleOffText, Bound);
    REFLECT_PROPERTY(Class, SubtitleOffTextID, Bound);
    REFLECT_PROPERTY(Class, DiscardText, Bound);
    REFLECT_PROPERTY(Class, DiscardTextID, Bound);
    REFLECT_PROPERTY(Class, ApplyText, Bound);
    REFLECT_PROPERTY(Class, ApplyTextID, Bound);
    REFLECT_PROPERTY(Class, ConfirmText, Bound);
    REFLECT_PROPERTY(Class, ConfirmTextID, Bound);
    REFLECT_PROPERTY(Class, SubtitleOnButton, Bound);
    REFLECT_PROPERTY(Class, SubtitleOffButton, Bound);
    REFLECT_PROPERTY(Class, DiscardButton, Bound);
    REFLECT_PROPERTY(Class, ApplyButton, Bound);
    REFLECT_PROPERTY(Class, ConfirmButton, Bound);
    REFLECT_PROPERTY(Class, SoundListVerticalBox, Bound);
    REFLECT_PROPERTY(Class, AllButtons, Bound);
    REFLECT_FUNCTION(Class, OnOpenSoundOption, {}, FUNC_BlueprintCallable);
    // A Blueprint can implement these events, which is where the subtitle, discard, apply and
    // confirm clicks get their effect.
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventSubtitleOnButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventSubtitleOffButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventDiscardButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventApplyButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventConfirmButtonClicked, {}, Event);
}

IMPLEMENT_CLASS(USoundOptionListWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SoundOptionText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SoundOptionTextID, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnOpenSoundOptionList, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetSoundOptionTextID, {"TextID"}, FUNC_BlueprintCallable);
}

namespace
{
using UPage = USoundOptionWidget;

// The ID member in each entry is filled from the label during construction and read back when the
// texts are shown, so the two must belong together.
constexpr TOptionPageLabel<UPage> Labels[] = {
    {TEXT("SubtitleText"), &UPage::SubtitleText, &UPage::SubtitleTextID},
    {TEXT("SubtitleOnText"), &UPage::SubtitleOnText, &UPage::SubtitleOnTextID},
    {TEXT("SubtitleOffText"), &UPage::SubtitleOffText, &UPage::SubtitleOffTextID},
    {TEXT("DiscardText"), &UPage::DiscardText, &UPage::DiscardTextID},
    {TEXT("ApplyText"), &UPage::ApplyText, &UPage::ApplyTextID},
    {TEXT("ConfirmText"), &UPage::ConfirmText, &UPage::ConfirmTextID},
};

// The handler strings are resolved by name and have to equal the event names registered above.
// Renaming an event means changing its entry here too.
constexpr TOptionPageButton<UPage> Buttons[] = {
    {TEXT("SubtitleOnButton"), &UPage::SubtitleOnButton, TEXT("OnEventSubtitleOnButtonClicked")},
    {TEXT("SubtitleOffButton"), &UPage::SubtitleOffButton, TEXT("OnEventSubtitleOffButtonClicked")},
    {TEXT("DiscardButton"), &UPage::DiscardButton, TEXT("OnEventDiscardButtonClicked")},
    {TEXT("ApplyButton"), &UPage::ApplyButton, TEXT("OnEventApplyButtonClicked")},
    {TEXT("ConfirmButton"), &UPage::ConfirmButton, TEXT("OnEventConfirmButtonClicked")},
};
} // namespace

void USoundOptionWidget::NativeConstruct()
{
    // A page without a world, as can happen outside a running game, is left unbound and without
    // rows.
    if (!GetWorld())
    {
        return;
    }
    // Clears what an earlier construction collected, since binding only appends.
    AllButtons.Reset();
    FOptionPageBindings::BindButtons(*this, Buttons, AllButtons);
    // The IDs must be taken before OnOpenSoundOption runs, because that call looks the texts up by
    // ID and writes them over the labels' content.
    FOptionPageBindings::TakeTextIDs(*this, Labels);
    RebuildSoundOptions();
    OnOpenSoundOption();
    Super::NativeConstruct();
}

void USoundOptionWidget::NativeDestruct()
{
    // Uses the table that bound the buttons, so each handler is removed under the name it was
    // added with.
    FOptionPageBindings::UnbindButtons(*this, Buttons);
    Super::NativeDestruct();
}

void USoundOptionWidget::RebuildSoundOptions()
{
    // The class and box are passed together with their names, which serve for messages. The first
    // lambda gives a row its ID and the second shows the text for that ID, so the second has no
    // use before the first has run.
    FOptionPageBindings::RebuildRows(
        *this, SoundOptionListWidget, SoundOptionListID, SoundOptionListWidgetClass,
        TEXT("SoundOptionListWidgetClass"), SoundListVerticalBox, TEXT("SoundListVerticalBox"),
        [](USoundOptionListWidget& Row, FName ID) { Row.SetSoundOptionTextID(ID); },
        [](USoundOptionListWidget& Row) { Row.OnOpenSoundOptionList(); });
}

void USoundOptionWidget::OnOpenSoundOption()
{
    // Missing localization leaves the texts as they are but does not stop the focus below from
    // being set.
    if (const UInstanceLocalize* Localize = FInterfaceTextLabel::FindLocalize(this))
    {
        FOptionPageBindings::ShowTexts(*this, Labels, *Localize);
    }
    if (ApplyButton)
    {
        // Gives keyboard and gamepad users a starting point on the page.
        ApplyButton->SetKeyboardFocus();
    }
}

OPTION_PAGE_EVENT(USoundOptionWidget, OnEventSubtitleOnButtonClicked)
OPTION_PAGE_EVENT(USoundOptionWidget, OnEventSubtitleOffButtonClicked)
OPTION_PAGE_EVENT(USoundOptionWidget, OnEventDiscardButtonClicked)
OPTION_PAGE_EVENT(USoundOptionWidget, OnEventApplyButtonClicked)
OPTION_PAGE_EVENT(USoundOptionWidget, OnEventConfirmButtonClicked)

void USoundOptionListWidget::NativeConstruct()
{
    // Shows the text for whatever ID the row holds by now. The page calls the same method through
    // its row lambda; it only reads the ID and writes the label, so running it twice does no more
    // than repeat the write.
    OnOpenSoundOptionList();
    Super::NativeConstruct();
}

void USoundOptionListWidget::OnOpenSoundOptionList()
{
    // The lookup starts from the row itself, so a row can refresh its text without the page.
    if (const UInstanceLocalize* Localize = FInterfaceTextLabel::FindLocalize(this))
    {
        FInterfaceTextLabel::ShowText(SoundOptionText, SoundOptionTextID, *Localize);
    }
}

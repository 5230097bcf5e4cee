/*
 * Runs a language page on which a pick takes effect at once: the selection handlers store the
 * language and then reopen the page, so lists and labels reflect what was stored. List positions
 * are turned into languages by LanguageOptionChoices, and the localization object remains the one
 * place where the choice lives. The apply button stores nothing here; it just raises an event that
 * Blueprint can answer.
 */
#include "Feature/UI/Options/LanguageOptionWidget.h"

#include "Components/Button.h"
#include "Components/ComboBoxString.h"
#include "Components/TextBlock.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/Options/LanguageOptionChoices.h"
#include "Feature/UI/Options/OptionPageBindings.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ULanguageOptionWidget, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SubtitleLanguageComboBox, Bound);
    REFLECT_PROPERTY(Class, VoiceLanguageComboBox, Bound);
    REFLECT_PROPERTY(Class, ApplyButton, Bound);
    REFLECT_PROPERTY(Class, ToppingText, Bound);
    REFLECT_PROPERTY(Class, ToppingTextID, Bound);
    REFLECT_PROPERTY(Class, SubtitleText, Bound);
    REFLECT_PROPERTY(Class, SubtitleTextID, Bound);
    REFLECT_PROPERTY(Class, LanguageText, Bound);
    REFLECT_PROPERTY(Class, LanguageTextID, Bound);
    REFLECT_PROPERTY(Class, ApplyText, Bound);
    REFLECT_PROPERTY(Class, ApplyTextID, Bound);
    REFLECT_FUNCTION(Class, OnOpenLanguageOption, {}, FUNC_BlueprintCallable);
    // Registered as an event, so a Blueprint subclass can override it; the native body further
    // down decides which version runs.
    REFLECT_FUNCTION(Class, OnEventApplyButtonClicked, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
}

namespace
{
using UPage = ULanguageOptionWidget;

constexpr TOptionPageLabel<UPage> Labels[] = {
    {TEXT("ToppingText"), &UPage::ToppingText, &UPage::ToppingTextID},
    {TEXT("LanguageText"), &UPage::LanguageText, &UPage::LanguageTextID},
    {TEXT("SubtitleText"), &UPage::SubtitleText, &UPage::SubtitleTextID},
    {TEXT("ApplyText"), &UPage::ApplyText, &UPage::ApplyTextID},
};

// The name must equal the one registered above, since the handler is given as text and a mismatch
// would still compile.
constexpr TOptionPageButton<UPage> Buttons[] = {
    {TEXT("ApplyButton"), &UPage::ApplyButton, TEXT("OnEventApplyButtonClicked")},
};
} // namespace

void ULanguageOptionWidget::NativeConstruct()
{
    BindComboBoxes(true);
    // The page keeps no button list of its own: the hub's pages that do enable theirs together.
    TArray<UButton*> Bound;
    // BindButtons needs a list to write to, so it gets a local one that is dropped when this
    // method ends.
    FOptionPageBindings::BindButtons(*this, Buttons, Bound);
    FOptionPageBindings::TakeTextIDs(*this, Labels);
    Super::NativeConstruct();
}

void ULanguageOptionWidget::NativeDestruct()
{
    BindComboBoxes(false);
    FOptionPageBindings::UnbindButtons(*this, Buttons);
    Super::NativeDestruct();
}

// Detaches first in both cases, so binding twice does not make a single pick run its handler
// twice.
void ULanguageOptionWidget::BindComboBoxes(bool bBind)
{
    using FHandler = void (ULanguageOptionWidget::*)(FString, ESelectInfo::Type);
    const std::pair<UComboBoxString*, FHandler> Lists[] = {
        {SubtitleLanguageComboBox, &ULanguageOptionWidget::OnSelectedSubtitleLanguage},
        {VoiceLanguageComboBox, &ULanguageOptionWidget::OnSelectedVoiceLanguage},
    };
    for (const auto& [List, Handler] : Lists)
    {
        if (List)
        {
            List->OnSelectionChanged.RemoveAll(this);
            if (bBind)
            {
                List->OnSelectionChanged.AddUObject(this, Handler);
            }
        }
    }
}

void ULanguageOptionWidget::OnOpenLanguageOption()
{
    const UInstanceLocalize* Localize = FLanguageOptionChoices::FindLocalize(this);
    if (!Localize)
    {
        return;
    }
    // The selections come from the stored languages, so a pick that has not been stored yet would
    // be overwritten here. That is why the selection handlers store first and call this method
    // afterwards.
    FLanguageOptionChoices::ShowCurrentLanguages(*Localize, SubtitleLanguageComboBox, VoiceLanguageComboBox);
    FOptionPageBindings::ShowTexts(*this, Labels, *Localize);
    if (ApplyButton)
    {
        ApplyButton->SetKeyboardFocus();
    }
}

void ULanguageOptionWidget::OnSelectedSubtitleLanguage(FString Language, ESelectInfo::Type seltype)
{
    (void)Language;
    (void)seltype;
    UInstanceLocalize* Localize = FLanguageOptionChoices::FindLocalize(this);
    // Without the list there is no position to read. Returning here keeps the stored language,
    // where passing INDEX_NONE on to SubtitleAt would have switched it to English.
    if (!Localize || !SubtitleLanguageComboBox)
    {
        return;
    }
    // The position is read from the list and the Language string is ignored, so the wording of the
    // entries does not matter but their order does. Picking the row at position 1 stores
    // SubtitleAt(1).
    Localize->SetCurrentSubtitleLanguage(
        FLanguageOptionChoices::SubtitleAt(SubtitleLanguageComboBox->GetSelectedIndex()));
    // Shows the labels again after the change and moves the focus to the apply button.
    OnOpenLanguageOption();
}

void ULanguageOptionWidget::OnSelectedVoiceLanguage(FString Language, ESelectInfo::Type seltype)
{
    (void)Language;
    (void)seltype;
    UInstanceLocalize* Localize = FLanguageOptionChoices::FindLocalize(this);
    // The same guard as for subtitles: if either object is missing, the stored voice language is
    // left as it is.
    if (!Localize || !VoiceLanguageComboBox)
    {
        return;
    }
    Localize->SetCurrentVoiceLanguage(
        FLanguageOptionChoices::VoiceAt(VoiceLanguageComboBox->GetSelectedIndex()));
    // Reselects both lists from the stored values, so the subtitle list is brought up to date too.
    OnOpenLanguageOption();
}

void ULanguageOptionWidget::OnEventApplyButtonClicked()
{
    // The native implementation is a fallback that runs only when the dispatch reports false, so
    // the two do not both run for one click. The text has to match this function's registered
    // name.
    if (!DispatchScriptEvent(this, TEXT("OnEventApplyButtonClicked")))
    {
        OnEventApplyButtonClicked_Implementation();
    }
}

/*
 * Runs the gameplay page of the options menu, where subtitle and voice languages are picked from
 * two lists and take effect on apply or confirm, not on selection. The path runs from a button to
 * an On...Option method, which copies list positions into the localization object or back, and
 * then on to a click event that Blueprint can extend. LanguageOptionChoices translates between
 * list positions and languages, so the page itself stores no language. Opening first resets the
 * lists to the stored languages and then applies the subtitle choice, in that order.
 */
#include "Feature/UI/Options/GameplayOptionWidget.h"

#include "Components/Button.h"
#include "Components/ComboBoxString.h"
#include "Components/TextBlock.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/Options/LanguageOptionChoices.h"
#include "Feature/UI/Options/OptionPageBindings.h"
#include "Feature/UI/Options/OptionWidget.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UGameplayOptionWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, GameInstance, CPF_Transient);
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SubtitleLanguageComboBox, Bound);
    REFLECT_PROPERTY(Class, VoiceLanguageComboBox, Bound);
    REFLECT_PROPERTY(Class, SubtitleText, Bound);
    REFLECT_PROPERTY(Class, SubtitleTextID, Bound);
    REFLECT_PROPERTY(Class, LanguageText, Bound);
    REFLECT_PROPERTY(Class, LanguageTextID, Bound);
    REFLECT_PROPERTY(Class, DiscardText, Bound);
    REFLECT_PROPERTY(Class, DiscardTextID, Bound);
    REFLECT_PROPERTY(Class, ApplyText, Bound);
    REFLECT_PROPERTY(Class, ApplyTextID, Bound);
    REFLECT_PROPERTY(Class, ConfirmText, Bound);
    REFLECT_PROPERTY(Class, ConfirmTextID, Bound);
    REFLECT_PROPERTY(Class, DiscardButton, Bound);
    REFLECT_PROPERTY(Class, ApplyButton, Bound);
    REFLECT_PROPERTY(Class, ConfirmButton, Bound);
    REFLECT_PROPERTY(Class, AllButtons, Bound);
    REFLECT_FUNCTION(Class, OnOpenLanguageOption, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnApplyOption, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnConfirmOption, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnDiscardOption, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnResetOption, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnApplyLanguageOption, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnApplyVoiceOption, {}, FUNC_BlueprintCallable);
    // The click events can be given a body in Blueprint. The On...Option functions above lack
    // FUNC_BlueprintEvent, so the work of storing languages stays in C++.
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventApplyButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventConfirmButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventDiscardButtonClicked, {}, Event);
}

namespace
{
using UPage = UGameplayOptionWidget;

constexpr TOptionPageLabel<UPage> Labels[] = {
    {TEXT("SubtitleText"), &UPage::SubtitleText, &UPage::SubtitleTextID},
    {TEXT("LanguageText"), &UPage::LanguageText, &UPage::LanguageTextID},
    {TEXT("DiscardText"), &UPage::DiscardText, &UPage::DiscardTextID},
    {TEXT("ApplyText"), &UPage::ApplyText, &UPage::ApplyTextID},
    {TEXT("ConfirmText"), &UPage::ConfirmText, &UPage::ConfirmTextID},
};

// The buttons lead to the On...Option methods instead of directly to the click events, so the
// languages are stored or reset before Blueprint hears of the click. The names are plain text and
// must match the registered functions.
constexpr TOptionPageButton<UPage> Buttons[] = {
    {TEXT("DiscardButton"), &UPage::DiscardButton, TEXT("OnDiscardOption")},
    {TEXT("ApplyButton"), &UPage::ApplyButton, TEXT("OnApplyOption")},
    {TEXT("ConfirmButton"), &UPage::ConfirmButton, TEXT("OnConfirmOption")},
};
} // namespace

void UGameplayOptionWidget::NativeConstruct()
{
    const UWorld* World = GetWorld();
    // A missing world leaves this null, and the binding below goes ahead regardless. The
    // localization object is looked up afresh through FindLocalize whenever it is needed, not
    // through this member.
    GameInstance = World ? World->GetGameInstance() : nullptr;
    BindComboBoxes(true);
    // Emptied before binding so that constructing the page a second time does not carry over old
    // entries.
    AllButtons.Reset();
    FOptionPageBindings::BindButtons(*this, Buttons, AllButtons);
    FOptionPageBindings::TakeTextIDs(*this, Labels);
    Super::NativeConstruct();
}

void UGameplayOptionWidget::NativeDestruct()
{
    BindComboBoxes(false);
    FOptionPageBindings::UnbindButtons(*this, Buttons);
    Super::NativeDestruct();
}

// With bBind false this only detaches; with true it detaches and then attaches, so constructing
// twice still leaves one handler per list.
void UGameplayOptionWidget::BindComboBoxes(bool bBind)
{
    using FHandler = void (UGameplayOptionWidget::*)(FString, ESelectInfo::Type);
    const std::pair<UComboBoxString*, FHandler> Lists[] = {
        {SubtitleLanguageComboBox, &UGameplayOptionWidget::OnSelectedSubtitleLanguage},
        {VoiceLanguageComboBox, &UGameplayOptionWidget::OnSelectedVoiceLanguage},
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

void UGameplayOptionWidget::ShowTexts()
{
    if (const UInstanceLocalize* Localize = FLanguageOptionChoices::FindLocalize(this))
    {
        FOptionPageBindings::ShowTexts(*this, Labels, *Localize);
    }
}

// Puts both lists back to the languages now stored, dropping picks that were not applied. It
// changes the lists only, not the stored languages.
void UGameplayOptionWidget::OnResetOption()
{
    if (const UInstanceLocalize* Localize = FLanguageOptionChoices::FindLocalize(this))
    {
        FLanguageOptionChoices::ShowCurrentLanguages(*Localize, SubtitleLanguageComboBox,
                                                     VoiceLanguageComboBox);
    }
}

void UGameplayOptionWidget::OnApplyLanguageOption()
{
    UInstanceLocalize* Localize = FLanguageOptionChoices::FindLocalize(this);
    if (!Localize)
    {
        return;
    }
    // A missing list gives INDEX_NONE, as does a list with nothing selected, and SubtitleAt turns
    // that into English. So applying without a selection stores English instead of leaving the
    // language alone.
    const int32 Position =
        SubtitleLanguageComboBox ? SubtitleLanguageComboBox->GetSelectedIndex() : INDEX_NONE;
    // Setting the subtitle language broadcasts its change to every listener.
    Localize->SetCurrentSubtitleLanguage(FLanguageOptionChoices::SubtitleAt(Position));
    // When the page sits inside the options hub, the hub is reopened after the language is stored,
    // so whatever it reads then is already the new value. With any other owner the cast gives null
    // and this step is skipped.
    if (UOptionWidget* Hub = Cast<UOptionWidget>(GetOwningUserWidget()))
    {
        Hub->OnOpenOption();
    }
    // Comes after the language change so that the labels are looked up with the new setting in
    // place.
    ShowTexts();
}

void UGameplayOptionWidget::OnApplyVoiceOption()
{
    UInstanceLocalize* Localize = FLanguageOptionChoices::FindLocalize(this);
    if (!Localize)
    {
        return;
    }
    // Follows the same rule as the subtitle list: no list or no selection ends up as English.
    // Labels are not shown again here.
    const int32 Position = VoiceLanguageComboBox ? VoiceLanguageComboBox->GetSelectedIndex() : INDEX_NONE;
    Localize->SetCurrentVoiceLanguage(FLanguageOptionChoices::VoiceAt(Position));
}

void UGameplayOptionWidget::OnApplyOption()
{
    OnApplyLanguageOption();
    OnApplyVoiceOption();
    OnEventApplyButtonClicked();
}

// Stores the same two languages as OnApplyOption; the two differ just in the event raised at the
// end.
void UGameplayOptionWidget::OnConfirmOption()
{
    OnApplyLanguageOption();
    OnApplyVoiceOption();
    OnEventConfirmButtonClicked();
}

void UGameplayOptionWidget::OnDiscardOption()
{
    OnResetOption();
    OnEventDiscardButtonClicked();
}

void UGameplayOptionWidget::OnOpenLanguageOption()
{
    // The reset must come first. If the stored language is at position 2 and an unapplied pick
    // left the list at 0, the reset selects 2 and the apply step stores that same language again.
    // In reverse order the abandoned pick at 0 would be stored.
    OnResetOption();
    OnApplyLanguageOption();
    if (ApplyButton)
    {
        ApplyButton->SetKeyboardFocus();
    }
}

void UGameplayOptionWidget::OnSelectedSubtitleLanguage(FString Language, ESelectInfo::Type seltype)
{
    (void)Language;
    (void)seltype;
}

void UGameplayOptionWidget::OnSelectedVoiceLanguage(FString Language, ESelectInfo::Type seltype)
{
    (void)Language;
    (void)seltype;
}

OPTION_PAGE_EVENT(UGameplayOptionWidget, OnEventApplyButtonClicked)
OPTION_PAGE_EVENT(UGameplayOptionWidget, OnEventConfirmButtonClicked)
OPTION_PAGE_EVENT(UGameplayOptionWidget, OnEventDiscardButtonClicked)

// The text-keyed language pages of the option hub: list positions map to the selectable languages
// (English outside the list, position 0 for a language the list lacks), the pages change only the
// localisation object's languages and save nothing, and the sound page makes one row per name.
#include "Feature/UI/Options/GameplayOptionWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/ComboBoxString.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/Options/LanguageOptionChoices.h"
#include "Feature/UI/Options/LanguageOptionWidget.h"
#include "Feature/UI/Options/SoundOptionWidget.h"
#include "GameFramework/PlayerController.h"
#include "OptionPagesTestSupport.h"
#include "UObject/Reflection.h"

using namespace OptionPagesTest;

namespace
{
// Appends the two language lists to the column that BuildLayout set as the tree's root, so
// BuildLayout has to run first. The entry counts match the positions the tests use: 0 to 4 for
// subtitles, 0 and 1 for voices.
void AddLanguageLists(UWidgetTree& Tree)
{
    UPanelWidget* Column = Cast<UPanelWidget>(Tree.RootWidget);
    for (const auto& [Name, Count] :
         {std::pair{TEXT("SubtitleLanguageComboBox"), 5}, std::pair{TEXT("VoiceLanguageComboBox"), 2}})
    {
        UComboBoxString* List = Tree.ConstructWidget<UComboBoxString>(UComboBoxString::StaticClass(), Name);
        for (int32 Index = 0; Index < Count; ++Index)
        {
            // The entry texts are placeholders, "Language 0" to "Language 4" in the longer list.
            // The tests select by index, so what counts here is the number of entries.
            List->AddOption(FString::Printf(TEXT("Language %d"), Index));
        }
        Column->AddChild(List);
    }
}
} // namespace

// The gameplay page with its layout built in code. The tests reach the widgets through page
// members of the same names, so a renamed label, button or list here has to keep matching its
// member.
class UTestGameplayOptionPage : public UGameplayOptionWidget
{
    DECLARE_CLASS(UTestGameplayOptionPage, UGameplayOptionWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        BuildLayout(Tree,
                    {{TEXT("SubtitleText"), TEXT("TXT_Options")},
                     {TEXT("LanguageText"), TEXT("TXT_Options")},
                     {TEXT("DiscardText"), TEXT("TXT_Options")},
                     {TEXT("ApplyText"), TEXT("TXT_Apply")},
                     {TEXT("ConfirmText"), TEXT("TXT_Options")}},
                    {TEXT("DiscardButton"), TEXT("ApplyButton"), TEXT("ConfirmButton")});
        AddLanguageLists(Tree);
    }
    // The override only logs and does not call the base, so the language change that the test sees
    // after a click comes from the page's own click handling, not from this event.
    void OnEventApplyButtonClicked_Implementation() override { Record("apply"); }
    void OnEventDiscardButtonClicked_Implementation() override { Record("discard"); }
};
IMPLEMENT_CLASS(UTestGameplayOptionPage, "/Script/ProductionTests") {}

// The language page with the same two lists but no recorded events: its test reads the effect of a
// choice straight from the localisation object.
class UTestLanguageOptionPage : public ULanguageOptionWidget
{
    DECLARE_CLASS(UTestLanguageOptionPage, ULanguageOptionWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        BuildLayout(Tree,
                    {{TEXT("ToppingText"), TEXT("TXT_Options")},
                     {TEXT("SubtitleText"), TEXT("TXT_Options")},
                     {TEXT("LanguageText"), TEXT("TXT_Options")},
                     {TEXT("ApplyText"), TEXT("TXT_Apply")}},
                    {TEXT("ApplyButton")});
        AddLanguageLists(Tree);
    }
};
IMPLEMENT_CLASS(UTestLanguageOptionPage, "/Script/ProductionTests") {}

// A sound row whose root is its single label. It has no buttons, so the rows add nothing to the
// button count the page test checks.
class UTestSoundOptionRow : public USoundOptionListWidget
{
    DECLARE_CLASS(UTestSoundOptionRow, USoundOptionListWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Tree.RootWidget =
            Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("SoundOptionText"));
    }
};
IMPLEMENT_CLASS(UTestSoundOptionRow, "/Script/ProductionTests") {}

// The sound page. ConfirmButton is laid out first although the page is expected to bind it last,
// so the order check cannot pass merely by following the layout.
class UTestSoundOptionPage : public USoundOptionWidget
{
    DECLARE_CLASS(UTestSoundOptionPage, USoundOptionWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        BuildLayout(Tree,
                    {{TEXT("SubtitleText"), TEXT("TXT_Options")},
                     {TEXT("SubtitleOnText"), TEXT("TXT_Options")},
                     {TEXT("SubtitleOffText"), TEXT("TXT_Options")},
                     {TEXT("DiscardText"), TEXT("TXT_Options")},
                     {TEXT("ApplyText"), TEXT("TXT_Apply")},
                     {TEXT("ConfirmText"), TEXT("TXT_Options")}},
                    {TEXT("ConfirmButton"), TEXT("SubtitleOnButton"), TEXT("SubtitleOffButton"),
                     TEXT("DiscardButton"), TEXT("ApplyButton")},
                    {{TEXT("SoundListVerticalBox"), UVerticalBox::StaticClass()}});
    }
    void OnEventSubtitleOnButtonClicked_Implementation() override { Record("subtitle on"); }
};
IMPLEMENT_CLASS(UTestSoundOptionPage, "/Script/ProductionTests") {}

namespace
{
TEST(LanguageOptionChoices, PositionsMapToTheSelectableLanguagesAndBack)
{
    // Positions 0 to 4 are the whole list. Position 5, one past the end, and -1, the index of an
    // empty selection, both fall back to English.
    const std::pair<int32, ESubtitleLanguageSelector> Subtitles[] = {
        {0, ESubtitleLanguageSelector::English},          {1, ESubtitleLanguageSelector::Thai},
        {2, ESubtitleLanguageSelector::Chinese},          {3, ESubtitleLanguageSelector::Japanese},
        {4, ESubtitleLanguageSelector::PortugueseBrazil}, {5, ESubtitleLanguageSelector::English},
        {-1, ESubtitleLanguageSelector::English}};
    for (const auto& [Position, Language] : Subtitles)
    {
        EXPECT_EQ(FLanguageOptionChoices::SubtitleAt(Position), Language) << Position;
    }
    // The voice list is shorter: 1 is its last position, so 2 already falls back to English.
    EXPECT_EQ(FLanguageOptionChoices::VoiceAt(1), EVoiceLanguageSelector::Thai);
    EXPECT_EQ(FLanguageOptionChoices::VoiceAt(2), EVoiceLanguageSelector::English);
    EXPECT_EQ(FLanguageOptionChoices::PositionOf(ESubtitleLanguageSelector::Japanese), 3);
    // German and French are values of the enums without a place in the lists. They map to 0, the
    // position English also has, so a list can still show a valid selection.
    EXPECT_EQ(FLanguageOptionChoices::PositionOf(ESubtitleLanguageSelector::German), 0) << "not in the list";
    EXPECT_EQ(FLanguageOptionChoices::PositionOf(EVoiceLanguageSelector::French), 0);
}

TEST_F(FOptionPagesTest, TheGameplayPageAppliesTheSelectedLanguagesToTheLocalisationOnly)
{
    // The stored languages are copied before the page does anything, so the end of the test can
    // compare against values the page had no chance to change.
    UGameSettings* Settings = Game.GameInstance()->GetGameSettingsInstance();
    const GameSettingsLanguage Stored = Settings->GetLanguageSettings();
    UTestGameplayOptionPage* Page = CreateWidget<UTestGameplayOptionPage>(Controller);
    Page->AddToViewport();
    // The language changes after the page is on screen, so the list reaches position 3 through
    // OnOpenLanguageOption reading the current language. The voice language was not touched and
    // stays at 0.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::Japanese);
    Page->OnOpenLanguageOption();
    EXPECT_EQ(Page->SubtitleLanguageComboBox->GetSelectedIndex(), 3);
    EXPECT_EQ(Page->VoiceLanguageComboBox->GetSelectedIndex(), 0);

    // Position 1 is Thai in both lists. One click on Apply then has to set both languages, refresh
    // the labels and raise the recorded event once.
    Page->SubtitleLanguageComboBox->SetSelectedIndex(1);
    Page->VoiceLanguageComboBox->SetSelectedIndex(1);
    Page->ApplyButton->Click();
    EXPECT_EQ(Localize->GetCurrentSubtitleLanguage(), ESubtitleLanguageSelector::Thai);
    EXPECT_EQ(Localize->GetCurrentVoiceLanguage(), EVoiceLanguageSelector::Thai);
    EXPECT_EQ(Shown(Page->ApplyText), TEXT("Chai")) << "the page shows itself in the new language";
    EXPECT_EQ(Log, (std::vector<std::string>{"apply"}));

    // The language is changed behind the page's back while its list still stands at 1. Discard has
    // to read the current language again, which moves the list to 0.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::English);
    Page->DiscardButton->Click();
    EXPECT_EQ(Page->SubtitleLanguageComboBox->GetSelectedIndex(), 0) << "discard shows the current languages";
    EXPECT_EQ(Log.back(), "discard");

    // Index -1 clears the selection, and SubtitleAt(-1) gives English, so applying without a
    // choice still ends in a defined language.
    Page->SubtitleLanguageComboBox->SetSelectedIndex(-1);
    Page->OnApplyLanguageOption();
    EXPECT_EQ(Localize->GetCurrentSubtitleLanguage(), ESubtitleLanguageSelector::English)
        << "no position applies English";
    EXPECT_EQ(Settings->GetLanguageSettings().Languages, Stored.Languages) << "nothing stored";
    EXPECT_EQ(Settings->GetLanguageSettings().VoiceLanguages, Stored.VoiceLanguages);
}

TEST_F(FOptionPagesTest, TheLanguagePageAppliesAChoiceTheMomentItIsMade)
{
    UTestLanguageOptionPage* Page = CreateWidget<UTestLanguageOptionPage>(Controller);
    Page->AddToViewport();
    // There is no click on Apply here, unlike on the gameplay page: changing the selection alone
    // has to reach the localisation object. Position 4 is the last subtitle entry.
    Page->SubtitleLanguageComboBox->SetSelectedIndex(4);
    EXPECT_EQ(Localize->GetCurrentSubtitleLanguage(), ESubtitleLanguageSelector::PortugueseBrazil);
    Page->VoiceLanguageComboBox->SetSelectedIndex(1);
    EXPECT_EQ(Localize->GetCurrentVoiceLanguage(), EVoiceLanguageSelector::Thai);
    // Setting the language directly leaves the list at 4 until the page is opened again. It then
    // moves to 1, and the topping label shows the Thai text of TXT_Options.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::Thai);
    Page->OnOpenLanguageOption();
    EXPECT_EQ(Page->SubtitleLanguageComboBox->GetSelectedIndex(), 1);
    EXPECT_EQ(Shown(Page->ToppingText), TEXT("Tuang"));
}

TEST_F(FOptionPagesTest, TheSoundPageMakesOneRowPerNameAndBindsItsButtonsInOrder)
{
    // A new object starts with the property values of its class default object, so the row class
    // and the names set here are in the page from its construction on.
    UTestSoundOptionPage* Defaults = GetMutableDefault<UTestSoundOptionPage>();
    Defaults->SoundOptionListWidgetClass = UTestSoundOptionRow::StaticClass();
    Defaults->SoundOptionListID = {FName(TEXT("TXT_Options")), FName(TEXT("TXT_Apply"))};
    UTestSoundOptionPage* Page = CreateWidget<UTestSoundOptionPage>(Controller);
    Page->AddToViewport();
    // The class default object outlives this test, so both values are taken back, or later pages
    // of this class would start with them. The page already has its own copy.
    Defaults->SoundOptionListWidgetClass = nullptr;
    Defaults->SoundOptionListID.Reset();

    ASSERT_EQ(Page->SoundListVerticalBox->GetChildrenCount(), 2);
    // FindRef gives null for a missing key, hence the assertion before the row is read. The name
    // serves both as the row's key and as the identifier of its text.
    const USoundOptionListWidget* Row = Page->SoundOptionListWidget.FindRef(FName(TEXT("TXT_Apply")));
    ASSERT_NE(Row, nullptr);
    EXPECT_EQ(Shown(Row->SoundOptionText), TEXT("Apply"));
    EXPECT_EQ(Shown(Page->ApplyText), TEXT("Apply"));
    // Five buttons, all from the page itself. SubtitleOnButton comes first and ConfirmButton last,
    // whatever their order in the layout.
    ASSERT_EQ(Page->AllButtons.Num(), 5);
    EXPECT_EQ(Page->AllButtons[0], Page->SubtitleOnButton);
    EXPECT_EQ(Page->AllButtons[4], Page->ConfirmButton);
    Page->SubtitleOnButton->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"subtitle on"}));

    // Showing the page a second time must not add to the rows from the first time: two old rows
    // plus two new ones would make 4.
    Page->RemoveFromParent();
    Page->AddToViewport();
    EXPECT_EQ(Page->SoundListVerticalBox->GetChildrenCount(), 2) << "shown again, each row once";
}
} // namespace

/*
 * Checks which subtitle and voice languages a player can choose, and the interface texts that
 * follow from a language. The first five tests call static functions of UInstanceLocalize that
 * turn a menu position, an enumerator and a name into one another, with English as the answer for
 * an index or enumerator that does not fit. The last two create an instance, because the current
 * languages, the subtitle broadcast and the text table belong to it. ULanguageListener is bound to
 * that broadcast and counts its calls.
 */
#include "Feature/Settings/InstanceLocalize.h"

#include "Data/DataTable.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "Feature/Settings/UIInterfaceTextDataTable.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Counts subtitle-language broadcasts through a reflected handler, as the subtitle widgets bind.
class ULanguageListener : public UObject
{
    DECLARE_CLASS(ULanguageListener, UObject)
public:
    int32 NumUpdates = 0;
    void HandleSubtitleLocalizeUpdated() { ++NumUpdates; }
};
} // namespace

IMPLEMENT_CLASS(ULanguageListener, "/Script/ProductionTests")
{
    // Dynamic delegates reach their handler through reflection, so the handler has to be
    // registered here before AddDynamic can bind it in the broadcast test.
    REFLECT_FUNCTION(Class, HandleSubtitleLocalizeUpdated);
}

// The order matters as much as the content: a choice index is a position in these lists, so moving
// Thai away from place 1 would also change what choice 1 means in the next test.
TEST(InstanceLocalize, SelectableListsHoldTheMenuLanguagesInOrder)
{
    const TArray<ESubtitleLanguageSelector> Subtitles = UInstanceLocalize::GetSelectableSubtitleLanguages();
    const TArray<ESubtitleLanguageSelector> ExpectedSubtitles = {
        ESubtitleLanguageSelector::English, ESubtitleLanguageSelector::Thai,
        ESubtitleLanguageSelector::Chinese, ESubtitleLanguageSelector::Japanese,
        ESubtitleLanguageSelector::PortugueseBrazil};
    EXPECT_EQ(Subtitles, ExpectedSubtitles);
    const TArray<EVoiceLanguageSelector> ExpectedVoices = {EVoiceLanguageSelector::English,
                                                           EVoiceLanguageSelector::Thai};
    EXPECT_EQ(UInstanceLocalize::GetSelectableVoiceLanguages(), ExpectedVoices);
    // The getters and the constants are compared with the same expected lists, so a language added
    // in one place alone fails here.
    EXPECT_EQ(ProductionConstants::SelectableSubtitleLanguages, ExpectedSubtitles);
    EXPECT_EQ(ProductionConstants::SelectableVoiceLanguages, ExpectedVoices);
}

// One index is tried on both lists, though the voice list is shorter. Index 2 is Chinese for
// subtitles but lies past the two voices, so the voice answer is English. Index 5 is one past the
// last subtitle, and -1 lies below both lists.
TEST(InstanceLocalize, ChoicesOutsideTheListsFallBackToEnglish)
{
    struct FCase
    {
        int32 ChoiceIndex;
        ESubtitleLanguageSelector Subtitle;
        EVoiceLanguageSelector Voice;
    };
    const FCase Cases[] = {
        {0, ESubtitleLanguageSelector::English, EVoiceLanguageSelector::English},
        {1, ESubtitleLanguageSelector::Thai, EVoiceLanguageSelector::Thai},
        {2, ESubtitleLanguageSelector::Chinese, EVoiceLanguageSelector::English},
        {3, ESubtitleLanguageSelector::Japanese, EVoiceLanguageSelector::English},
        {4, ESubtitleLanguageSelector::PortugueseBrazil, EVoiceLanguageSelector::English},
        {5, ESubtitleLanguageSelector::English, EVoiceLanguageSelector::English},
        {-1, ESubtitleLanguageSelector::English, EVoiceLanguageSelector::English},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.ChoiceIndex);
        EXPECT_EQ(UInstanceLocalize::GetSubtitleLanguageAtChoice(Case.ChoiceIndex), Case.Subtitle);
        EXPECT_EQ(UInstanceLocalize::GetVoiceLanguageAtChoice(Case.ChoiceIndex), Case.Voice);
    }
}

// 0 is also the place of English, so the index alone cannot tell English from a language that is
// not offered. The IsSelectable functions make that difference, as French subtitles and Chinese
// voices show.
TEST(InstanceLocalize, LanguagesThatCannotBeChosenHaveChoiceIndexZero)
{
    EXPECT_EQ(UInstanceLocalize::GetSubtitleLanguageChoiceIndex(ESubtitleLanguageSelector::French), 0);
    EXPECT_FALSE(UInstanceLocalize::IsSelectableSubtitleLanguage(ESubtitleLanguageSelector::French));
    EXPECT_EQ(UInstanceLocalize::GetSubtitleLanguageChoiceIndex(ESubtitleLanguageSelector::PortugueseBrazil),
              4);
    EXPECT_EQ(UInstanceLocalize::GetVoiceLanguageChoiceIndex(EVoiceLanguageSelector::Thai), 1);
    EXPECT_EQ(UInstanceLocalize::GetVoiceLanguageChoiceIndex(EVoiceLanguageSelector::Chinese), 0);
    EXPECT_FALSE(UInstanceLocalize::IsSelectableVoiceLanguage(EVoiceLanguageSelector::Chinese));
}

TEST(InstanceLocalize, LanguageNamesAreTheEnumeratorNames)
{
    EXPECT_EQ(
        UInstanceLocalize::GetSubtitleLanguageName(ESubtitleLanguageSelector::PortugueseBrazil).ToString(),
        FString(TEXT("PortugueseBrazil")));
    EXPECT_EQ(UInstanceLocalize::GetVoiceLanguageName(EVoiceLanguageSelector::Japanese).ToString(),
              FString(TEXT("Japanese")));
    // Neither Max nor the cast value 200 stands for a language, and both get the English name
    // instead of an empty one.
    EXPECT_EQ(UInstanceLocalize::GetSubtitleLanguageName(ESubtitleLanguageSelector::Max).ToString(),
              FString(TEXT("English")));
    EXPECT_EQ(UInstanceLocalize::GetVoiceLanguageName(static_cast<EVoiceLanguageSelector>(200)).ToString(),
              FString(TEXT("English")));
}

TEST(InstanceLocalize, NamesAreFoundInAnyLetterCaseOverTheWholeEnumeration)
{
    // Starts as English, so neither value expected below can be present before the lookup writes
    // it.
    ESubtitleLanguageSelector Subtitle = ESubtitleLanguageSelector::English;
    EXPECT_TRUE(UInstanceLocalize::TryGetSubtitleLanguageByName(FName(TEXT("portuguesebrazil")), Subtitle));
    EXPECT_EQ(Subtitle, ESubtitleLanguageSelector::PortugueseBrazil);
    // French is not in the selectable list and is still found. A caller that needs a choosable
    // language must also ask IsSelectableSubtitleLanguage.
    EXPECT_TRUE(UInstanceLocalize::TryGetSubtitleLanguageByName(FName(TEXT("FRENCH")), Subtitle));
    EXPECT_EQ(Subtitle, ESubtitleLanguageSelector::French);

    // Starts as Thai, so a failed lookup that wrote the English fallback would be noticed: on
    // failure the out value has to stay as it was.
    EVoiceLanguageSelector Voice = EVoiceLanguageSelector::Thai;
    // This name exists among the subtitle languages, but the voice lookup must not accept it.
    EXPECT_FALSE(UInstanceLocalize::TryGetVoiceLanguageByName(FName(TEXT("PortugueseBrazil")), Voice));
    EXPECT_EQ(Voice, EVoiceLanguageSelector::Thai);
    EXPECT_FALSE(UInstanceLocalize::TryGetVoiceLanguageByName(FName(TEXT("Klingon")), Voice));
    EXPECT_TRUE(UInstanceLocalize::TryGetVoiceLanguageByName(FName(TEXT("german")), Voice));
    EXPECT_EQ(Voice, EVoiceLanguageSelector::German);
}

TEST(InstanceLocalize, SettingTheSubtitleLanguageAlwaysBroadcastsTheVoiceLanguageNever)
{
    UInstanceLocalize* Localize = NewObject<UInstanceLocalize>();
    ULanguageListener* Listener = NewObject<ULanguageListener>();
    Localize->OnUpdateSubtitleLocalize.AddDynamic(Listener,
                                                  &ULanguageListener::HandleSubtitleLocalizeUpdated);

    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::Thai);
    // Setting the same value again must broadcast again, so a listener cannot take a call as proof
    // that the language changed.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::Thai);
    // If the voice setter raised the subtitle event as well, the count below would be 3.
    Localize->SetCurrentVoiceLanguage(EVoiceLanguageSelector::Chinese);

    EXPECT_EQ(Listener->NumUpdates, 2);
    EXPECT_EQ(Localize->GetCurrentSubtitleLanguage(), ESubtitleLanguageSelector::Thai);
    // The setters do not check the selectable lists.
    EXPECT_EQ(Localize->GetCurrentVoiceLanguage(), EVoiceLanguageSelector::Chinese);
    Localize->MarkAsGarbage();
    Listener->MarkAsGarbage();
}

// Each language reads its own column of the interface text table; PortugueseBrazil, without one,
// reads English; an identifier without a row, or no table, gives "NotFound".
TEST(InstanceLocalize, InterfaceTextsComeFromTheLanguagesColumn)
{
    UInstanceLocalize* Localize = NewObject<UInstanceLocalize>();
    // Has to run before SetUIInterfaceTextDataTable below, because it covers the instance that has
    // no table yet.
    const FText Missing =
        Localize->GetUIInterfaceText(FName(TEXT("TXT_Quit")), ESubtitleLanguageSelector::English);
    EXPECT_EQ(Missing.ToString(), TEXT("NotFound")) << "no table";
    UDataTable* Table = NewObject<UDataTable>(Localize);
    // The row type is set before AddRow, since a data table stores its rows by that struct.
    Table->SetRowStruct(UIInterfaceTextDataTable::StaticStruct());
    UIInterfaceTextDataTable Row;
    // The columns get different texts, so a language that reads the wrong column gives a mismatch.
    Row.Text_Th = FText::FromString(TEXT("th"));
    Row.Text_En = FText::FromString(TEXT("en"));
    Row.Text_Cn = FText::FromString(TEXT("cn"));
    Row.Text_Fr = FText::FromString(TEXT("fr"));
    Row.Text_Es = FText::FromString(TEXT("es"));
    Row.Text_Ru = FText::FromString(TEXT("ru"));
    Row.Text_It = FText::FromString(TEXT("it"));
    Row.Text_De = FText::FromString(TEXT("de"));
    Row.Text_Ja = FText::FromString(TEXT("ja"));
    Table->AddRow(FName(TEXT("TXT_Quit")), Row);
    Localize->SetUIInterfaceTextDataTable(Table);
    struct FCase
    {
        ESubtitleLanguageSelector Language;
        const TCHAR* Expected;
    };
    using enum ESubtitleLanguageSelector;
    const FCase Cases[] = {{English, TEXT("en")},         {Thai, TEXT("th")},    {Chinese, TEXT("cn")},
                           {French, TEXT("fr")},          {Spanish, TEXT("es")}, {Russian, TEXT("ru")},
                           {Italian, TEXT("it")},         {German, TEXT("de")},  {Japanese, TEXT("ja")},
                           {PortugueseBrazil, TEXT("en")}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Localize->GetUIInterfaceText(FName(TEXT("TXT_Quit")), Case.Language).ToString(),
                  Case.Expected)
            << static_cast<int32>(Case.Language);
    }
    // The table is present here and just the row is absent. The answer is the same as without a
    // table, so a caller cannot tell the two cases apart by the text.
    EXPECT_EQ(Localize->GetUIInterfaceText(FName(TEXT("TXT_Other")), Thai).ToString(), TEXT("NotFound"));
}

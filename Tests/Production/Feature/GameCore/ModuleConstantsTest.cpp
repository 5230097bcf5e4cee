/*
 * Pins down the shared constants for key prompts, subtitle languages and rich text, where both the
 * content and the order of a list matter. The text helper is checked with a table of inputs and
 * exact results.
 */
#include "Feature/GameCore/ModuleConstants.h"

#include <gtest/gtest.h>

TEST(ModuleConstants, PromptSkipsTheFiveCatchAllKeyNamesInOrder)
{
    const TArray<FName> Expected = {FName(TEXT("None")), FName(TEXT("AnyKey")), FName(TEXT("AnyMouseButton")),
                                    FName(TEXT("AnyKeyOrMouseButton")), FName(TEXT("ComboKey"))};
    // Array comparison includes the order, so moving a name fails the test as much as dropping
    // one.
    EXPECT_EQ(ProductionConstants::PromptExcludedKeyNames, Expected);
}

TEST(ModuleConstants, SubtitleListPutsJapaneseAndPortugueseLast)
{
    const TArray<ESubtitleLanguageSelector>& Languages = ProductionConstants::SelectableSubtitleLanguages;
    ASSERT_EQ(Languages.Num(), 5);
    EXPECT_EQ(Languages[3], ESubtitleLanguageSelector::Japanese);
    EXPECT_EQ(Languages[4], ESubtitleLanguageSelector::PortugueseBrazil);
    for (ESubtitleLanguageSelector Missing :
         {ESubtitleLanguageSelector::French, ESubtitleLanguageSelector::Spanish,
          ESubtitleLanguageSelector::Russian, ESubtitleLanguageSelector::Italian,
          ESubtitleLanguageSelector::German})
    {
        EXPECT_FALSE(Languages.Contains(Missing));
    }
}

TEST(ModuleConstants, RichTextStyleWrapsEachNonEmptyLineOnItsOwn)
{
    struct FCase
    {
        const TCHAR* Text;
        const TCHAR* Expected;
    };
    // The text is split at line breaks, blank lines vanish and trailing white space is cut, while
    // leading spaces stay. So "First", two spaces, a break, "Second" and a tab become two tagged
    // lines joined by one break.
    const FCase Cases[] = {
        {TEXT("Sound"), TEXT("<l>Sound</>")},
        {TEXT("First  \nSecond\t"), TEXT("<l>First</>\n<l>Second</>")},
        {TEXT("\nFirst\n\n\nSecond\n"), TEXT("<l>First</>\n<l>Second</>")},
        {TEXT("  indented"), TEXT("<l>  indented</>")},
        {TEXT(""), TEXT("")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ProductionConstants::WrapLinesInRichTextStyle(Case.Text, ProductionConstants::OptionDescriptionStyleTag),
                  FString(Case.Expected))
            << Case.Text;
    }
}

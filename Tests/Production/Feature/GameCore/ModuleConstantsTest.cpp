#include "Feature/GameCore/ModuleConstants.h"

#include <gtest/gtest.h>

TEST(ModuleConstants, PromptSkipsTheFiveCatchAllKeyNamesInOrder)
{
    const TArray<FName> Expected = {FName(TEXT("None")), FName(TEXT("AnyKey")), FName(TEXT("AnyMouseButton")),
                                    FName(TEXT("AnyKeyOrMouseButton")), FName(TEXT("ComboKey"))};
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

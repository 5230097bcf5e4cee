/*
 * Tests how culture names are normalised and looked up, and how the FInternationalization
 * singleton keeps the current language, locale and asset group cultures. The plain TEST cases only
 * look things up, while the TEST_F cases change the shared state and count on starting with "en"
 * throughout and no asset group set. Names given to the setters are validated first; an actual
 * change then updates the state and reaches the OnCultureChanged handlers. Handlers that capture
 * locals are removed before their test ends, because the singleton outlives them.
 */
#include "Internationalization/Internationalization.h"

#include "Internationalization/Culture.h"
#include "LocalizationTestFixture.h"
#include "Logging/LogCapture.h"

namespace
{
using Internationalization = FLocalizationTest;

const FName AudioGroup("Audio");

std::string NameOf(const FCultureRef& Culture)
{
    return Culture->GetName().ToStdString();
}
} // namespace

TEST(Culture, CanonicalizesNames)
{
    struct FCase
    {
        const char* Input;
        const char* Expected; // null: not a culture name
    };
    // Accepted names come out with a lower-case language, a title-case script and an upper-case
    // region, joined by hyphens: "ZH-HANS-cn" becomes "zh-Hans-CN". The rejected rows cover a
    // language of one or four letters or with a digit, a space, an empty part as in "en--US", and
    // a one-letter part as in "en-U".
    const FCase Cases[] = {
        {"en", "en"},
        {"EN", "en"},
        {"pt_br", "pt-BR"},
        {"zh-hans", "zh-Hans"},
        {"ZH-HANS-cn", "zh-Hans-CN"},
        {"es-419", "es-419"},
        {"de-DE-1996", "de-DE-1996"},
        {"fil", "fil"},
        {"", nullptr},
        {"e", nullptr},
        {"engl", nullptr},
        {"en-", nullptr},
        {"en--US", nullptr},
        {"en US", nullptr},
        {"e1", nullptr},
        {"en-U", nullptr},
        {"en-US-x", nullptr},
    };
    for (const FCase& Case : Cases)
    {
        // The preset text shows whether a rejected name leaves the output untouched.
        FString Canonical = "unchanged";
        const bool bValid = FCulture::CanonicalizeName(Case.Input, Canonical);
        EXPECT_EQ(bValid, Case.Expected != nullptr) << Case.Input;
        EXPECT_EQ(Canonical.ToStdString(), Case.Expected ? Case.Expected : "unchanged") << Case.Input;
    }
}

TEST(Culture, ListsParentsMostSpecificFirst)
{
    const FCulturePtr Culture = FInternationalization::Get().GetCulture("zh-Hans-CN");
    ASSERT_TRUE(Culture.IsValid());
    // The region outweighs the script: "zh-Hans-CN" first drops the script to give "zh-CN", then
    // the region to give "zh-Hans", and ends at the bare language.
    const TArray<FString> Expected = {"zh-Hans-CN", "zh-CN", "zh-Hans", "zh"};
    EXPECT_EQ(Culture->GetPrioritizedParentCultureNames(), Expected);
    EXPECT_EQ(Culture->GetTwoLetterISOLanguageName().ToStdString(), "zh");
    EXPECT_EQ(Culture->GetScript().ToStdString(), "Hans");
    EXPECT_EQ(Culture->GetRegion().ToStdString(), "CN");

    const TArray<FString> Brazil = {"pt-BR", "pt"};
    EXPECT_EQ(FInternationalization::Get().GetPrioritizedCultureNames("pt-BR"), Brazil);
}

TEST(Culture, KnownCulturesCarryNamesAndUnknownOnesBorrowFromTheirLanguage)
{
    FInternationalization& I18n = FInternationalization::Get();
    EXPECT_EQ(I18n.GetCulture("ja")->GetEnglishName().ToStdString(), "Japanese");
    EXPECT_EQ(I18n.GetCulture("th")->GetNativeName().ToStdString(), "\u0E44\u0E17\u0E22");
    EXPECT_EQ(I18n.GetCulture("de-AT")->GetDecimalNumberFormattingRules().DecimalSeparator.ToStdString(),
              ",");
    // "de-AT" has no name of its own here, so it is built from the language's English name and the
    // culture code. "xx" is well formed but unknown and still yields a culture, with "." as
    // separator, whereas a malformed name yields an invalid pointer.
    EXPECT_EQ(I18n.GetCulture("de-AT")->GetEnglishName().ToStdString(), "German (de-AT)");
    EXPECT_EQ(I18n.GetCulture("xx")->GetDecimalNumberFormattingRules().DecimalSeparator.ToStdString(), ".");
    EXPECT_FALSE(I18n.GetCulture("not a culture").IsValid());
    // One object per culture, whatever the spelling.
    EXPECT_EQ(I18n.GetCulture("PT_br"), I18n.GetCulture("pt-BR"));
}

TEST_F(Internationalization, StartsInEnglishEverywhere)
{
    FInternationalization& I18n = FInternationalization::Get();
    EXPECT_EQ(NameOf(I18n.GetCurrentCulture()), "en");
    EXPECT_EQ(NameOf(I18n.GetCurrentLanguage()), "en");
    EXPECT_EQ(NameOf(I18n.GetCurrentLocale()), "en");
    EXPECT_EQ(NameOf(I18n.GetCurrentAssetGroupCulture(AudioGroup)), "en");
    EXPECT_EQ(NameOf(I18n.GetDefaultCulture()), "en");
    EXPECT_TRUE(I18n.GetInvariantCulture()->GetName().IsEmpty());
}

TEST_F(Internationalization, SettersChangeTheirOwnPartOnly)
{
    FInternationalization& I18n = FInternationalization::Get();
    ASSERT_TRUE(I18n.SetCurrentLanguage("th"));
    EXPECT_EQ(NameOf(I18n.GetCurrentLanguage()), "th");
    // The current culture follows the language, not the locale, which stays at "en" here.
    EXPECT_EQ(NameOf(I18n.GetCurrentCulture()), "th");
    EXPECT_EQ(NameOf(I18n.GetCurrentLocale()), "en");

    ASSERT_TRUE(I18n.SetCurrentLocale("ja"));
    EXPECT_EQ(NameOf(I18n.GetCurrentLanguage()), "th");
    EXPECT_EQ(NameOf(I18n.GetCurrentLocale()), "ja");

    // The setter takes a loose spelling, and the getters report the canonical one.
    ASSERT_TRUE(I18n.SetCurrentLanguageAndLocale("pt_br"));
    EXPECT_EQ(NameOf(I18n.GetCurrentLanguage()), "pt-BR");
    EXPECT_EQ(NameOf(I18n.GetCurrentLocale()), "pt-BR");
}

TEST_F(Internationalization, AssetGroupFallsBackToLanguageUntilSet)
{
    FInternationalization& I18n = FInternationalization::Get();
    ASSERT_TRUE(I18n.SetCurrentLanguage("ja"));
    EXPECT_EQ(NameOf(I18n.GetCurrentAssetGroupCulture(AudioGroup)), "ja");

    ASSERT_TRUE(I18n.SetCurrentAssetGroupCulture(AudioGroup, "th"));
    ASSERT_TRUE(I18n.SetCurrentLanguage("zh-Hans"));
    EXPECT_EQ(NameOf(I18n.GetCurrentAssetGroupCulture(AudioGroup)), "th");
    // A group that was never set keeps following the language, here to "zh-Hans", while the audio
    // group stays at its own "th".
    EXPECT_EQ(NameOf(I18n.GetCurrentAssetGroupCulture(FName("Other"))), "zh-Hans");

    // Setting the culture sets every group that is set.
    ASSERT_TRUE(I18n.SetCurrentCulture("en"));
    EXPECT_EQ(NameOf(I18n.GetCurrentAssetGroupCulture(AudioGroup)), "en");

    // At this point the group reads "en" whether it is set or not, so it gets a different value
    // first to make the effect of the clear visible.
    ASSERT_TRUE(I18n.SetCurrentAssetGroupCulture(AudioGroup, "th"));
    I18n.ClearCurrentAssetGroupCulture(AudioGroup);
    EXPECT_EQ(NameOf(I18n.GetCurrentAssetGroupCulture(AudioGroup)), "en");
}

TEST_F(Internationalization, MalformedNamesChangeNothing)
{
    FInternationalization& I18n = FInternationalization::Get();
    int32 Broadcasts = 0;
    const FDelegateHandle Handle = I18n.OnCultureChanged().AddLambda([&Broadcasts] { ++Broadcasts; });
    // Capturing starts before the setters run, so that their warnings can be counted below.
    FScopedLogCapture Capture;

    EXPECT_FALSE(I18n.SetCurrentCulture("??"));
    EXPECT_FALSE(I18n.SetCurrentLanguage(""));
    EXPECT_FALSE(I18n.SetCurrentLocale("english please"));
    EXPECT_FALSE(I18n.SetCurrentLanguageAndLocale("e"));
    EXPECT_FALSE(I18n.SetCurrentAssetGroupCulture(AudioGroup, "a-b-c"));

    EXPECT_EQ(NameOf(I18n.GetCurrentLanguage()), "en");
    EXPECT_EQ(NameOf(I18n.GetCurrentLocale()), "en");
    EXPECT_EQ(Broadcasts, 0);
    // One warning for each of the five refused calls, matched by the part of the message they
    // share.
    EXPECT_EQ(Capture.Count("LogLocalization: Warning: Cannot set the"), 5);
    // The handler refers to the local Broadcasts, so it must not stay registered after the test
    // returns.
    I18n.OnCultureChanged().Remove(Handle);
}

TEST_F(Internationalization, BroadcastsCultureChangedOnlyOnChange)
{
    FInternationalization& I18n = FInternationalization::Get();
    TArray<FString> Seen;
    // The handler reads the language and locale back during the broadcast, so each entry also
    // shows that the new state was in place before handlers were called.
    const FDelegateHandle Handle = I18n.OnCultureChanged().AddLambda(
        [&Seen, &I18n]
        { Seen.Add(I18n.GetCurrentLanguage()->GetName() + "/" + I18n.GetCurrentLocale()->GetName()); });
    const uint32 Revision = FTextLocalizationManager::Get().GetTextRevision();

    ASSERT_TRUE(I18n.SetCurrentLanguage("en")); // unchanged
    ASSERT_TRUE(I18n.SetCurrentLanguage("th"));
    ASSERT_TRUE(I18n.SetCurrentLanguage("TH")); // the same culture
    ASSERT_TRUE(I18n.SetCurrentLocale("ja"));
    ASSERT_TRUE(I18n.SetCurrentAssetGroupCulture(AudioGroup, "th"));
    ASSERT_TRUE(I18n.SetCurrentAssetGroupCulture(AudioGroup, "th")); // unchanged
    ASSERT_TRUE(I18n.SetCurrentCulture("en"));

    // The first "en", "TH" and the repeated group setting change nothing and add no entry. The
    // language gives "th/en" and the locale "th/ja"; the audio group gives a second "th/ja", since
    // it moves neither. SetCurrentCulture changes language, locale and group together but
    // broadcasts once, as "en/en".
    const TArray<FString> Expected = {"th/en", "th/ja", "th/ja", "en/en"};
    EXPECT_EQ(Seen, Expected);
    // Two language changes: the text revision moved on for each.
    EXPECT_EQ(FTextLocalizationManager::Get().GetTextRevision(), Revision + 2);
    I18n.OnCultureChanged().Remove(Handle);
}

TEST_F(Internationalization, RestoresABackedUpState)
{
    FInternationalization& I18n = FInternationalization::Get();
    ASSERT_TRUE(I18n.SetCurrentLanguage("th"));
    ASSERT_TRUE(I18n.SetCurrentAssetGroupCulture(AudioGroup, "ja"));
    // The snapshot holds language "th", locale "en" and the audio group at "ja", three different
    // values, so a mix-up on restore would show.
    FCultureStateSnapshot Saved;
    I18n.BackupCultureState(Saved);

    // Overwrites all three saved parts, the audio group included because it is set. The next line
    // adds a group that the snapshot does not know.
    ASSERT_TRUE(I18n.SetCurrentCulture("de"));
    ASSERT_TRUE(I18n.SetCurrentAssetGroupCulture(FName("Other"), "fr"));
    I18n.RestoreCultureState(Saved);

    EXPECT_EQ(NameOf(I18n.GetCurrentLanguage()), "th");
    EXPECT_EQ(NameOf(I18n.GetCurrentLocale()), "en");
    EXPECT_EQ(NameOf(I18n.GetCurrentAssetGroupCulture(AudioGroup)), "ja");
    // Restoring must also drop groups set after the backup: "Other" falls back to the restored
    // language "th" instead of keeping "fr".
    EXPECT_EQ(NameOf(I18n.GetCurrentAssetGroupCulture(FName("Other"))), "th");
}

TEST_F(Internationalization, CulturesWithTranslationsBecomeAvailable)
{
    FInternationalization& I18n = FInternationalization::Get();
    TArray<FString> Names;
    I18n.GetCultureNames(Names);
    ASSERT_FALSE(Names.IsEmpty());
    EXPECT_EQ(Names[0].ToStdString(), "en");

    // A single translated text is enough to make "zh" available without registering it; "th" takes
    // the other route, registration without any text.
    Translate("zh", "Ns", "Key", "x");
    ASSERT_TRUE(I18n.RegisterAvailableCulture("th"));
    EXPECT_FALSE(I18n.RegisterAvailableCulture("not valid"));
    I18n.GetCultureNames(Names);
    EXPECT_TRUE(Names.Contains("zh"));
    EXPECT_TRUE(Names.Contains("th"));

    TArray<FCultureRef> Derived;
    // With true, the list also takes in cultures derived from the available ones: "zh-Hans" is
    // expected although this test added only "zh".
    I18n.GetAvailableCultures(Derived, true);
    bool bHasSimplified = false;
    for (const FCultureRef& Culture : Derived)
    {
        bHasSimplified |= Culture->GetName() == "zh-Hans";
    }
    EXPECT_TRUE(bHasSimplified);
}

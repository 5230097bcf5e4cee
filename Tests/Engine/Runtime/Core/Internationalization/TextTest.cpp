/*
 * Covers how an FText gets its display string: from fixed content, from a translation looked up by
 * namespace and key, from a format pattern with arguments, or from a number and a culture. Many
 * tests create the texts first, then change the language or locale and display the same objects
 * again, which shows whether a kind of text is resolved anew or stays frozen. The remaining tests
 * compare texts, inspect their parts and check emptiness. Translations and culture are
 * process-wide, and the fixture restores them after each test.
 */
#include "Internationalization/Text.h"

#include "Internationalization/Culture.h"
#include "LocalizationTestFixture.h"
#include "Logging/LogCapture.h"

#include <cmath>
#include <limits>

// LOCTEXT takes its namespace from this macro, so Translate calls for such texts must name
// "TextTest" as well.
#define LOCTEXT_NAMESPACE "TextTest"

namespace
{
using Text = FLocalizationTest;

// Asks for the display string on each call, so the result reflects the language and locale current
// at that moment. Inside the function the parameter hides the suite alias of the same name.
std::string Display(const FText& Text)
{
    return Text.ToString().ToStdString();
}
} // namespace

TEST_F(Text, CultureInvariantTextsNeverTranslate)
{
    // A trap for lookups with an empty namespace and key: if texts without an identity were looked
    // up at all, they would display "translated".
    Translate("th", "", "", "translated");
    const FText FromString = FText::FromString("Hello");
    const FText FromName = FText::FromName(FName("PlayerStart"));
    const FText Invariant = FText::AsCultureInvariant(FString("Fixed"));
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));

    EXPECT_EQ(Display(FromString), "Hello");
    EXPECT_EQ(Display(FromName), "PlayerStart");
    EXPECT_EQ(Display(Invariant), "Fixed");
    EXPECT_TRUE(FromString.IsCultureInvariant());
    // Both kinds are culture invariant, but only FromString also marks the text as initialized
    // from a string.
    EXPECT_TRUE(FromString.IsInitializedFromString());
    EXPECT_TRUE(Invariant.IsCultureInvariant());
    EXPECT_FALSE(Invariant.IsInitializedFromString());
}

TEST_F(Text, LocalizedTextDisplaysTheCurrentLanguageElseItsSource)
{
    // Each text gets a translation in one language only, so every switch below shows one
    // translation and one fallback to the source.
    Translate("th", "TextTest", "Greeting", "Sawasdee");
    Translate("ja", "Menu", "Quit", "Owari");
    const FText Greeting = LOCTEXT("Greeting", "Hello");
    const FText Quit = NSLOCTEXT("Menu", "Quit", "Quit Game");

    EXPECT_EQ(Display(Greeting), "Hello");
    EXPECT_EQ(Display(Quit), "Quit Game");

    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));
    EXPECT_EQ(Display(Greeting), "Sawasdee");
    EXPECT_EQ(Display(Quit), "Quit Game"); // no Thai entry: the source

    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("ja"));
    EXPECT_EQ(Display(Greeting), "Hello");
    EXPECT_EQ(Display(Quit), "Owari");

    // Leaving a translated language brings the source back; the earlier translation does not
    // stick.
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("en"));
    EXPECT_EQ(Display(Quit), "Quit Game");
}

TEST_F(Text, TranslationKeysAreCaseSensitiveAndLaterEntriesReplaceEarlier)
{
    Translate("th", "Menu", "Quit", "first");
    // The same culture, namespace and key again: the later display string replaces the first one.
    Translate("th", "Menu", "Quit", "second");
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));

    EXPECT_EQ(Display(NSLOCTEXT("Menu", "Quit", "Quit")), "second");
    EXPECT_EQ(Display(NSLOCTEXT("Menu", "quit", "Quit")), "Quit");
    EXPECT_EQ(Display(NSLOCTEXT("menu", "Quit", "Quit")), "Quit");
    // Namespace and key are not one joined string.
    EXPECT_EQ(Display(NSLOCTEXT("MenuQ", "uit", "Quit")), "Quit");
}

TEST_F(Text, TranslationsFallBackThroughParentCultures)
{
    Translate("zh", "Ns", "A", "zh A");
    Translate("zh", "Ns", "B", "zh B");
    Translate("zh-Hans", "Ns", "B", "zh-Hans B");
    // The lookup goes from zh-Hans-CN to zh-Hans to zh and takes the first hit. A is found only at
    // zh, B already at zh-Hans, and C nowhere, which leaves the source.
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("zh-Hans-CN"));

    EXPECT_EQ(Display(NSLOCTEXT("Ns", "A", "src")), "zh A");
    EXPECT_EQ(Display(NSLOCTEXT("Ns", "B", "src")), "zh-Hans B");
    EXPECT_EQ(Display(NSLOCTEXT("Ns", "C", "src")), "src");
}

TEST_F(Text, TranslationForMalformedCultureIsRejected)
{
    // Must be attached before the call, because a capture records only what is logged while it
    // exists.
    FScopedLogCapture Capture;
    EXPECT_FALSE(FTextLocalizationManager::Get().AddDisplayString("not a culture", "Ns", "Key", "x"));
    EXPECT_TRUE(Capture.Contains("LogLocalization: Warning:"));
}

TEST_F(Text, FormatWritesOrderedArguments)
{
    // Five arguments of different types, reached as {0} to {4}; {5} is therefore the first index
    // without a value.
    const FFormatOrderedArguments Arguments = {FText::FromString("Ana"), 3, 2.5f, FName("Sword"),
                                               FString("str")};
    struct FCase
    {
        const char* Pattern;
        const char* Expected;
    };
    // Whatever does not form a known placeholder is copied unchanged instead of failing. In "{{0}"
    // the first brace stays as text and {0} is then replaced, giving "{Ana". In "`{0}`}" the
    // escaped brace keeps 0 from being a placeholder, the plain closing brace is copied, and the
    // escaped one adds another: "{0}}".
    const FCase Cases[] = {
        {"{0} has {1} keys", "Ana has 3 keys"},
        {"{1}{1}", "33"},
        {"{2}", "2.5"},
        {"{3} of {4}", "Sword of str"},
        {"{5} stays", "{5} stays"},       // no such argument
        {"{Name} stays", "{Name} stays"}, // named placeholder, ordered arguments
        {"`{0}`}", "{0}}"},               // escaped braces
        {"``{0}", "`Ana"},                // escaped backtick, then a placeholder
        {"`x", "`x"},                     // a backtick before anything else stays
        {"{", "{"},
        {"{}", "{}"},
        {"{{0}", "{Ana"},
        {"{0", "{0"},
        {"}", "}"},
        {"", ""},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Display(FText::Format(FText::FromString(Case.Pattern), Arguments)), Case.Expected)
            << Case.Pattern;
    }
}

TEST_F(Text, FormatTakesArgumentsInPlace)
{
    const FText Pattern = FText::FromString("{0}: {1} / {2}");
    // Integers passed in place are written as numbers of the current locale, so 1500 and 2000u get
    // group separators.
    EXPECT_EQ(Display(FText::Format(Pattern, FText::FromString("HP"), 1500, 2000u)), "HP: 1,500 / 2,000");
    EXPECT_EQ(Display(FText::FormatOrdered(Pattern, "a", int64(-7), 0.25)), "a: -7 / 0.25");
    // Without arguments the placeholders remain visible.
    EXPECT_EQ(Display(FText::Format(FText::FromString("{0} {1}"))), "{0} {1}");
}

TEST_F(Text, FormatWritesNamedArgumentsIgnoringCaseOfNames)
{
    FFormatNamedArguments Arguments;
    Arguments.Add("Name", FText::FromString("Ana"));
    Arguments.Add("Count", 1234);
    struct FCase
    {
        const char* Pattern;
        const char* Expected;
    };
    // Names match in any case. With named arguments {0} is just a name nobody supplied, not the
    // first argument. Numbers are grouped here too, so 1234 gives "1,234".
    const FCase Cases[] = {
        {"{Name} x{Count}", "Ana x1,234"},
        {"{name}/{COUNT}", "Ana/1,234"},
        {"{Missing} {Name}", "{Missing} Ana"},
        {"{0}", "{0}"},
        {"`{Name`}", "{Name}"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Display(FText::Format(FText::FromString(Case.Pattern), Arguments)), Case.Expected)
            << Case.Pattern;
    }
    // The in-place form takes names and values in turn.
    EXPECT_EQ(
        Display(FText::FormatNamed(FText::FromString("{A}-{B}"), "A", 1, "B", FText::FromString("two"))),
        "1-two");
}

TEST_F(Text, FormattedTextFollowsLanguageChange)
{
    // Here the pattern itself is translated, and its {0} is filled with the same argument as in
    // the source pattern.
    Translate("th", "Roguelike", "KeyGained", "Kunjae x{0}");
    Translate("th", "Items", "Sword", "Dap");
    const FText Pattern = NSLOCTEXT("Roguelike", "KeyGained", "Key x{0}");
    // The formatted text keeps following its pattern and arguments, so it can be made before the
    // language changes.
    const FText Ordered = FText::Format(Pattern, 3);
    // The reverse case: the pattern is fixed, and only the argument is translated.
    const FText Nested =
        FText::FormatNamed(FText::FromString("[{Item}]"), "Item", NSLOCTEXT("Items", "Sword", "Sword"));

    EXPECT_EQ(Display(Ordered), "Key x3");
    EXPECT_EQ(Display(Nested), "[Sword]");
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));
    EXPECT_EQ(Display(Ordered), "Kunjae x3");
    EXPECT_EQ(Display(Nested), "[Dap]");
    // The source string is built from the source pattern, even while the Thai one is displayed.
    EXPECT_EQ(Ordered.BuildSourceString().ToStdString(), "Key x3");
}

TEST_F(Text, AsNumberWritesByOptionsAndCulture)
{
    const FCulturePtr German = FInternationalization::Get().GetCulture("de");
    const FCulturePtr French = FInternationalization::Get().GetCulture("fr");
    const FCulturePtr Spanish = FInternationalization::Get().GetCulture("es");
    const FCulturePtr Hindi = FInternationalization::Get().GetCulture("hi");
    // With no fractional digits allowed each fraction has to be rounded, which makes the rounding
    // modes visible.
    const FNumberFormattingOptions NoFraction = FNumberFormattingOptions().SetMaximumFractionalDigits(0);
    // Copies NoFraction and changes the rounding mode alone, so the variants below differ in
    // nothing else.
    auto Rounded = [&](ERoundingMode Mode)
    { return FNumberFormattingOptions(NoFraction).SetRoundingMode(Mode); };
    const FNumberFormattingOptions HalfFromZero = Rounded(ERoundingMode::HalfFromZero);
    const FNumberFormattingOptions HalfToZero = Rounded(ERoundingMode::HalfToZero);
    const FNumberFormattingOptions FromZero = Rounded(ERoundingMode::FromZero);
    const FNumberFormattingOptions ToZero = Rounded(ERoundingMode::ToZero);
    const FNumberFormattingOptions ToNegative = Rounded(ERoundingMode::ToNegativeInfinity);
    const FNumberFormattingOptions ToPositive = Rounded(ERoundingMode::ToPositiveInfinity);
    const FNumberFormattingOptions TwoFractional =
        FNumberFormattingOptions().SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
    const FNumberFormattingOptions ThreeIntegral = FNumberFormattingOptions().SetMinimumIntegralDigits(3);
    // A maximum of integral digits drops the leading ones: 1234 is written as "34", not rounded or
    // refused.
    const FNumberFormattingOptions TwoIntegralMax = FNumberFormattingOptions().SetMaximumIntegralDigits(2);
    const FNumberFormattingOptions Signed = FNumberFormattingOptions().SetAlwaysSign(true);

    struct FCase
    {
        FText Text;
        const char* Expected;
    };
    // The limits of int64 and uint64 guard against a detour through a narrower type or a plain
    // negation, which overflows for the smallest int64. By default at most three fractional digits
    // are written (1234.5678 gives 1,234.568) and ties go to the even digit, so 2.5 gives 2 but
    // 3.5 gives 4. The half modes differ for ties only: 2.6 with HalfToZero is still 3. A negative
    // value that rounds to zero loses its sign. Spanish leaves four digits ungrouped, and Hindi
    // groups by two above the last three.
    const FCase Cases[] = {
        {FText::AsNumber(1234567), "1,234,567"},
        {FText::AsNumber(-1234), "-1,234"},
        {FText::AsNumber(0), "0"},
        {FText::AsNumber(999), "999"},
        {FText::AsNumber(std::numeric_limits<int64>::min()), "-9,223,372,036,854,775,808"},
        {FText::AsNumber(std::numeric_limits<uint64>::max()), "18,446,744,073,709,551,615"},
        {FText::AsNumber(1234.5678), "1,234.568"},
        {FText::AsNumber(0.1f), "0.1"},
        {FText::AsNumber(2.0), "2"},
        {FText::AsNumber(1234, &FNumberFormattingOptions::DefaultNoGrouping()), "1234"},
        {FText::AsNumber(2.5, &NoFraction), "2"},
        {FText::AsNumber(3.5, &NoFraction), "4"},
        {FText::AsNumber(2.5, &HalfFromZero), "3"},
        {FText::AsNumber(-2.5, &HalfFromZero), "-3"},
        {FText::AsNumber(2.5, &HalfToZero), "2"},
        {FText::AsNumber(2.6, &HalfToZero), "3"},
        {FText::AsNumber(2.1, &FromZero), "3"},
        {FText::AsNumber(-2.9, &ToZero), "-2"},
        {FText::AsNumber(-2.1, &ToNegative), "-3"},
        {FText::AsNumber(2.9, &ToNegative), "2"},
        {FText::AsNumber(2.1, &ToPositive), "3"},
        {FText::AsNumber(-2.9, &ToPositive), "-2"},
        {FText::AsNumber(-0.0001), "0"},
        {FText::AsNumber(1.5, &TwoFractional), "1.50"},
        {FText::AsNumber(7, &TwoFractional), "7.00"},
        {FText::AsNumber(7, &ThreeIntegral), "007"},
        {FText::AsNumber(1234, &TwoIntegralMax), "34"},
        {FText::AsNumber(5, &Signed), "+5"},
        {FText::AsNumber(std::nan("")), "NaN"},
        {FText::AsNumber(1234567.891, nullptr, German), "1.234.567,891"},
        {FText::AsNumber(1234.5, nullptr, French), "1\u202F234,5"},
        {FText::AsNumber(1234, nullptr, Spanish), "1234"},
        {FText::AsNumber(12345, nullptr, Spanish), "12.345"},
        {FText::AsNumber(1234567, nullptr, Hindi), "12,34,567"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Display(Case.Text), Case.Expected);
    }
}

TEST_F(Text, AsPercentWritesHundredths)
{
    const FNumberFormattingOptions OneFractional = FNumberFormattingOptions().SetMaximumFractionalDigits(1);
    EXPECT_EQ(Display(FText::AsPercent(0.5)), "50%");
    // 0.125 is 12.5 percent, and one fractional digit leaves room for the .5.
    EXPECT_EQ(Display(FText::AsPercent(0.125f, &OneFractional)), "12.5%");
    // German puts a no-break space before the sign, so a plain space in the expected string would
    // not match.
    EXPECT_EQ(Display(FText::AsPercent(0.5, nullptr, FInternationalization::Get().GetCulture("de"))),
              "50\u00A0%");
}

TEST_F(Text, NumbersFollowTheLocaleNotTheLanguage)
{
    const FText Number = FText::AsNumber(1234.5);
    const FText Formatted = FText::Format(FText::FromString("{0}"), 1234);

    // Language and locale are separate settings: after this call the number keeps its English
    // form, and only the locale change below turns it into "1.234,5".
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("de"));
    EXPECT_EQ(Display(Number), "1,234.5");
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLocale("pt-BR"));
    EXPECT_EQ(Display(Number), "1.234,5");
    // A number used as a format argument follows the locale too, even though the pattern is
    // invariant.
    EXPECT_EQ(Display(Formatted), "1.234");
    // The source form is culture invariant.
    EXPECT_EQ(Number.BuildSourceString().ToStdString(), "1,234.5");
}

TEST_F(Text, InspectorReportsWhatATextIsMadeOf)
{
    const FText Localized = NSLOCTEXT("SaveMigration", "UnknownVersion", "Unknown");
    EXPECT_EQ(FTextInspector::GetNamespace(Localized).Get(FString()).ToStdString(), "SaveMigration");
    EXPECT_EQ(FTextInspector::GetKey(Localized).Get(FString()).ToStdString(), "UnknownVersion");
    EXPECT_EQ(FTextInspector::GetSourceString(Localized)->ToStdString(), "Unknown");
    EXPECT_TRUE(FTextInspector::IsLocalizable(Localized));

    const FText Plain = FText::FromString("plain");
    // A text without identity returns an unset optional, which differs from a set but empty
    // namespace.
    EXPECT_FALSE(FTextInspector::GetNamespace(Plain).IsSet());
    EXPECT_FALSE(FTextInspector::GetKey(Plain).IsSet());
    EXPECT_EQ(FTextInspector::GetSourceString(Plain)->ToStdString(), "plain");
    EXPECT_FALSE(FTextInspector::IsLocalizable(Plain));

    Translate("th", "Roguelike", "KeyGained", "Kunjae x{0}");
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));
    // The pattern has a namespace and key, but the formatted result has none of its own. Its
    // source string is the formatted source pattern, while its display string uses the
    // translation.
    const FText Formatted = FText::Format(NSLOCTEXT("Roguelike", "KeyGained", "Key x{0}"), 2);
    EXPECT_FALSE(FTextInspector::GetNamespace(Formatted).IsSet());
    EXPECT_EQ(FTextInspector::GetSourceString(Formatted)->ToStdString(), "Key x2");
    EXPECT_EQ(FTextInspector::GetDisplayString(Formatted).ToStdString(), "Kunjae x2");

    // An empty text gives a pointer to an empty string, not null, so the result can be
    // dereferenced as the next line does.
    EXPECT_NE(FTextInspector::GetSourceString(FText()), nullptr);
    EXPECT_TRUE(FTextInspector::GetSourceString(FText())->IsEmpty());
}

TEST_F(Text, EqualToComparesWhatIsDisplayed)
{
    Translate("th", "Ns", "Key", "Same");
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));
    // The source differs from the translation on purpose: equality with "Same" can come only from
    // the displayed string.
    const FText Localized = NSLOCTEXT("Ns", "Key", "Other");

    EXPECT_TRUE(Localized.EqualTo(FText::FromString("Same")));
    EXPECT_FALSE(Localized.EqualTo(FText::FromString("same")));
    // The default level tells case apart; the primary level does not.
    EXPECT_TRUE(Localized.EqualTo(FText::FromString("same"), ETextComparisonLevel::Primary));
    EXPECT_TRUE(Localized.EqualToCaseIgnored(FText::FromString("SAME")));
    EXPECT_LT(FText::FromString("a").CompareTo(FText::FromString("b")), 0);
    EXPECT_TRUE(FText().EqualTo(FText::FromString("")));
}

TEST_F(Text, IdenticalToTellsSharedOrEqualMakeUp)
{
    const FText A = FText::FromString("x");
    // A copy counts as identical, whereas OtherX has the same content but was created separately.
    const FText Copy = A;
    const FText OtherX = FText::FromString("x");
    const FText Loc1 = NSLOCTEXT("Ns", "Key", "Src");
    const FText Loc2 = NSLOCTEXT("Ns", "Key", "Src");
    const FText LocOtherKey = NSLOCTEXT("Ns", "Key2", "Src");
    const FText Format1 = FText::Format(Loc1, 1);
    const FText Format2 = FText::Format(Loc2, 1);
    const FText Format3 = FText::Format(Loc2, 2);

    EXPECT_TRUE(A.IdenticalTo(Copy));
    EXPECT_TRUE(FText().IdenticalTo(FText::GetEmpty()));
    EXPECT_FALSE(A.IdenticalTo(OtherX));
    // Equal content of separately made invariant texts counts only when this flag asks for it.
    EXPECT_TRUE(A.IdenticalTo(OtherX, ETextIdenticalModeFlags::LexicalCompareInvariants));
    // Localized texts are matched by their identity, so two separate ones with the same namespace
    // and key are identical without flags.
    EXPECT_TRUE(Loc1.IdenticalTo(Loc2));
    EXPECT_FALSE(Loc1.IdenticalTo(LocOtherKey));
    // Both would display "Src", yet a localized text and an invariant one are different in kind,
    // and the lexical flag does not bridge that.
    EXPECT_FALSE(
        Loc1.IdenticalTo(FText::FromString("Src"), ETextIdenticalModeFlags::LexicalCompareInvariants));
    // Separately formatted texts differ by default. DeepCompare looks into pattern and arguments,
    // so Format1 and Format2 match, while the argument 2 keeps Format3 apart.
    EXPECT_FALSE(Format1.IdenticalTo(Format2));
    EXPECT_TRUE(Format1.IdenticalTo(Format2, ETextIdenticalModeFlags::DeepCompare));
    EXPECT_FALSE(Format1.IdenticalTo(Format3, ETextIdenticalModeFlags::DeepCompare));
}

TEST_F(Text, EmptinessIsAboutTheDisplayString)
{
    EXPECT_TRUE(FText().IsEmpty());
    EXPECT_TRUE(FText::GetEmpty().IsEmpty());
    EXPECT_TRUE(FText::FromString("").IsEmpty());
    // A blank is content for IsEmpty; only IsEmptyOrWhitespace looks past it.
    EXPECT_FALSE(FText::FromString(" ").IsEmpty());
    EXPECT_TRUE(FText::FromString(" \t").IsEmptyOrWhitespace());
    EXPECT_TRUE(FText::AsNumber(12).IsNumeric());

    Translate("th", "Ns", "Empty", "not empty");
    // An empty source may still have a translation, so emptiness can change with the language and
    // should not be remembered across a switch.
    const FText EmptySource = NSLOCTEXT("Ns", "Empty", "");
    EXPECT_TRUE(EmptySource.IsEmpty());
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));
    EXPECT_FALSE(EmptySource.IsEmpty());
}

TEST_F(Text, CaseTransformsFollowTheirSource)
{
    Translate("th", "Ns", "Word", "thai word");
    const FText Word = NSLOCTEXT("Ns", "Word", "Word");
    // The transformed text stays tied to Word: after the switch the translation is fetched first
    // and then put into upper case.
    const FText Upper = Word.ToUpper();
    const FText Lower = Word.ToLower();
    EXPECT_EQ(Display(Upper), "WORD");
    EXPECT_EQ(Display(Lower), "word");
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));
    EXPECT_EQ(Display(Upper), "THAI WORD");
}

TEST_F(Text, CultureInvariantCopyFreezesWhatIsDisplayed)
{
    Translate("th", "Ns", "Word", "thai word");
    const FText Word = NSLOCTEXT("Ns", "Word", "Word");
    // Taken while the source is displayed, so "Word" is fixed here. The original text goes on
    // following the language.
    const FText Frozen = FText::AsCultureInvariant(Word);
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));
    EXPECT_EQ(Display(Frozen), "Word");
    EXPECT_EQ(Display(Word), "thai word");
    EXPECT_TRUE(Frozen.IsCultureInvariant());
}

#undef LOCTEXT_NAMESPACE

// FCulture: one culture (a language, optionally with script and region: "en", "zh-Hans",
// "pt-BR") with its names and its rules for writing numbers.
//
// Cultures are made by FInternationalization (GetCulture) and never change. Names are
// canonical: language in lower case, script in title case, region in upper case, parts joined
// with '-' ("ZH_hans" becomes "zh-Hans"). The invariant culture has the empty name.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Internationalization/CulturePointer.h"

// How a culture writes decimal numbers: the separators, signs and digit grouping. Grouping puts
// a separator every PrimaryGroupingSize digits left of the decimal separator, then every
// SecondaryGroupingSize; it starts only when the integral part has at least
// PrimaryGroupingSize + MinimumGroupingDigits digits.
struct CORE_API FDecimalNumberFormattingRules
{
    FString NaNString = TEXT("NaN");
    FString InfinityString = TEXT("\u221E");
    FString NegativePrefixString = TEXT("-");
    FString PlusPrefixString = TEXT("+");
    FString GroupingSeparator = TEXT(",");
    FString DecimalSeparator = TEXT(".");
    // Written after a percentage ("50%" in English, "50 %" in German).
    FString PercentSuffix = TEXT("%");
    uint8 PrimaryGroupingSize = 3;
    uint8 SecondaryGroupingSize = 3;
    uint8 MinimumGroupingDigits = 1;
};

class CORE_API FCulture
{
public:
    FCulture(FString InName, FString InEnglishName, FString InNativeName,
             FDecimalNumberFormattingRules InRules);

    // The canonical name ("zh-Hans"); empty for the invariant culture.
    const FString& GetName() const { return Name; }
    // The name in English ("Chinese (Simplified)").
    const FString& GetEnglishName() const { return EnglishName; }
    const FString& GetDisplayName() const { return EnglishName; }
    // The name in the culture's own language ("中文（简体）").
    const FString& GetNativeName() const { return NativeName; }

    // The parts of the name: "zh", "Hans", "CN" for "zh-Hans-CN"; empty when absent.
    const FString& GetTwoLetterISOLanguageName() const { return Language; }
    const FString& GetScript() const { return Script; }
    const FString& GetRegion() const { return Region; }

    const FDecimalNumberFormattingRules& GetDecimalNumberFormattingRules() const { return NumberRules; }

    // The names to search for resources of this culture, most specific first: "zh-Hans-CN",
    // "zh-CN", "zh-Hans", "zh".
    const TArray<FString>& GetPrioritizedParentCultureNames() const { return PrioritizedParentNames; }

    // Splits and canonicalises a culture name. False for text that is no culture name: the
    // language must be 2 or 3 letters, then optionally a 4-letter script, then optionally a
    // 2-letter or 3-digit region, then variants of 5 to 8 letters or digits (or 4 starting with a
    // digit). "_" counts as "-".
    static bool CanonicalizeName(const FString& InName, FString& OutCanonicalName);

private:
    FString Name;
    FString EnglishName;
    FString NativeName;
    FString Language;
    FString Script;
    FString Region;
    FDecimalNumberFormattingRules NumberRules;
    TArray<FString> PrioritizedParentNames;
};

/*
 * Parses culture names such as "zh_hans_cn" into language, script, region and variants, and
 * rebuilds them in canonical form. SplitName does the checking and case fixing for both the
 * FCulture constructor and CanonicalizeName. The constructor also derives the parent list through
 * which a culture falls back to more general ones.
 */
#include "Internationalization/Culture.h"

#include "Misc/AsciiCase.h"

#include <string>

namespace
{
// An empty part passes, as in the two checks below, so callers test the length as well.
bool IsAsciiAlpha(std::string_view Part)
{
    for (char Character : Part)
    {
        if (!FChar::IsAlpha(Character))
        {
            return false;
        }
    }
    return true;
}

bool IsAsciiDigits(std::string_view Part)
{
    for (char Character : Part)
    {
        if (!FChar::IsDigit(Character))
        {
            return false;
        }
    }
    return true;
}

bool IsAsciiAlnum(std::string_view Part)
{
    for (char Character : Part)
    {
        if (!FChar::IsAlnum(Character))
        {
            return false;
        }
    }
    return true;
}

std::string Title(std::string_view Part)
{
    std::string Result = AsciiCase::ToLower(Part);
    if (!Result.empty())
    {
        Result[0] = FChar::ToUpper(Result[0]);
    }
    return Result;
}

// The parts of a canonical name; false when the text is no culture name.
struct FNameParts
{
    std::string Language;
    std::string Script;
    std::string Region;
    std::string Variants; // joined with '-'
};

// Reads the parts in the fixed order language, script, region, variants. On failure OutParts may
// already hold some of them, so callers discard it.
bool SplitName(std::string_view Name, FNameParts& OutParts)
{
    TArray<std::string_view> Parts;
    size_t Start = 0;
    // Runs one step past the end to store the last part. An empty name still gives one part, so
    // reading the first is valid, and the empty part in "en--US" later fails the variant check.
    for (size_t Index = 0; Index <= Name.size(); ++Index)
    {
        if (Index == Name.size() || Name[Index] == '-' || Name[Index] == '_')
        {
            Parts.Add(Name.substr(Start, Index - Start));
            Start = Index + 1;
        }
    }

    int32 PartIndex = 0;
    const std::string_view Language = Parts[PartIndex++];
    if (Language.size() < 2 || Language.size() > 3 || !IsAsciiAlpha(Language))
    {
        return false;
    }
    OutParts.Language = AsciiCase::ToLower(Language);

    // Script and region are optional: a part that doesn't fit is left for the next test.
    if (PartIndex < Parts.Num() && Parts[PartIndex].size() == 4 && IsAsciiAlpha(Parts[PartIndex]))
    {
        OutParts.Script = Title(Parts[PartIndex++]);
    }
    if (PartIndex < Parts.Num())
    {
        const std::string_view Region = Parts[PartIndex];
        if ((Region.size() == 2 && IsAsciiAlpha(Region)) || (Region.size() == 3 && IsAsciiDigits(Region)))
        {
            OutParts.Region = AsciiCase::ToUpper(Region);
            ++PartIndex;
        }
    }
    for (; PartIndex < Parts.Num(); ++PartIndex)
    {
        const std::string_view Variant = Parts[PartIndex];
        // A variant has 5 to 8 characters, such as "valencia", or exactly 4 when it starts with a
        // digit, such as "1996".
        const bool bDigitLed = Variant.size() == 4 && FChar::IsDigit(Variant[0]);
        if ((!bDigitLed && (Variant.size() < 5 || Variant.size() > 8)) || !IsAsciiAlnum(Variant))
        {
            return false;
        }
        if (!OutParts.Variants.empty())
        {
            OutParts.Variants += '-';
        }
        OutParts.Variants += AsciiCase::ToLower(Variant);
    }
    return true;
}

std::string JoinParts(std::string_view Language, std::string_view Script, std::string_view Region)
{
    std::string Result(Language);
    if (!Script.empty())
    {
        Result += '-';
        Result += Script;
    }
    if (!Region.empty())
    {
        Result += '-';
        Result += Region;
    }
    return Result;
}

TArray<FString> MakePrioritizedParentNames(const FString& Name, const FString& Language,
                                           const FString& Script, const FString& Region)
{
    TArray<FString> Result;
    if (Language.IsEmpty())
    {
        return Result;
    }
    const std::string_view L = Language.View();
    const std::string_view S = Script.View();
    const std::string_view R = Region.View();
    // From most to least specific: "zh-Hans-CN" gives itself, "zh-CN", "zh-Hans" and "zh".
    // AddUnique drops repeats, so "fr" gives a single entry; variants survive only in the first.
    Result.Add(Name);
    Result.AddUnique(FString(JoinParts(L, S, R)));
    Result.AddUnique(FString(JoinParts(L, {}, R)));
    Result.AddUnique(FString(JoinParts(L, S, {})));
    Result.AddUnique(FString(JoinParts(L, {}, {})));
    return Result;
}
} // namespace

FCulture::FCulture(FString InName, FString InEnglishName, FString InNativeName,
                   FDecimalNumberFormattingRules InRules)
    : Name(std::move(InName)), EnglishName(std::move(InEnglishName)), NativeName(std::move(InNativeName)),
      NumberRules(std::move(InRules))
{
    FNameParts Parts;
    // An empty or malformed name keeps the three parts empty, which also gives an empty parent
    // list.
    if (!Name.IsEmpty() && SplitName(Name.View(), Parts))
    {
        Language = FString(Parts.Language);
        Script = FString(Parts.Script);
        Region = FString(Parts.Region);
    }
    PrioritizedParentNames = MakePrioritizedParentNames(Name, Language, Script, Region);
}

bool FCulture::CanonicalizeName(const FString& InName, FString& OutCanonicalName)
{
    FNameParts Parts;
    if (InName.IsEmpty() || !SplitName(InName.View(), Parts))
    {
        return false;
    }
    // "EN_us" becomes "en-US" here; OutCanonicalName is written only on success.
    std::string Result = JoinParts(Parts.Language, Parts.Script, Parts.Region);
    if (!Parts.Variants.empty())
    {
        Result += '-';
        Result += Parts.Variants;
    }
    OutCanonicalName = FString(std::move(Result));
    return true;
}

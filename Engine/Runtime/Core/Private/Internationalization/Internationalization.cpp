/*
 * Keeps the process-wide culture state: the current language, locale, per-group asset cultures and
 * the list of available names. Names are made canonical and resolved to cached FCulture objects,
 * built from a table of known cultures or from a known parent. Setters resolve the name first,
 * change the state under State->Mutex, then release it before ApplyChange tells the text manager
 * and the listeners. That order matters because the mutex is not recursive and GetCulture takes it
 * too. A snapshot stores names only, and restoring it resolves them again.
 */
#include "Internationalization/Internationalization.h"

#include "Internationalization/Culture.h"
#include "Internationalization/TextLocalizationManager.h"

#include <mutex>
#include <unordered_map>

DEFINE_LOG_CATEGORY(LogLocalization);

namespace
{
constexpr const char* DefaultCultureName = "en";

// The parts of the culture state a setter changes.
namespace CulturePart
{
enum : uint8
{
    Language = 1 << 0,
    Locale = 1 << 1,
    AssetGroups = 1 << 2, // every group already set
};
} // namespace CulturePart

enum class ENumberStyle : uint8
{
    CommaGroupsDotDecimal,         // 1,234.5
    DotGroupsCommaDecimal,         // 1.234,5
    SpaceGroupsCommaDecimal,       // 1 234,5 (no-break space)
    NarrowSpaceGroupsCommaDecimal, // 1 234,5 (narrow no-break space)
};

// A row of the table below. Name must be in canonical form, since FindKnownCulture compares it
// case-sensitively with canonical names.
struct FKnownCulture
{
    const char* Name;
    const char* EnglishName;
    const char* NativeName;
    ENumberStyle Style;
    // Holds the space before the sign as well, where the row uses one.
    const char* PercentSuffix;
    // With 2, as for "es" and "pl", 1234 stays ungrouped and grouping starts at 12345.
    uint8 MinimumGroupingDigits;
    // Size of the groups left of the first one: after a first group of 3, the 2 for "hi" gives
    // 12,34,567, where 3 gives 1,234,567.
    uint8 SecondaryGroupingSize;
};

// Both spaces forbid a line break, so a number can't be split between its groups when text wraps.
constexpr const char* NoBreakSpace = "\u00A0";
constexpr const char* NarrowNoBreakSpace = "\u202F";

// The cultures whose names and number rules the engine knows. Other well-formed names borrow
// the rules of the first of their parents listed here.
const FKnownCulture KnownCultures[] = {
    {"en", "English", "English", ENumberStyle::CommaGroupsDotDecimal, "%", 1, 3},
    {"en-US", "English (United States)", "English (United States)", ENumberStyle::CommaGroupsDotDecimal, "%",
     1, 3},
    {"en-GB", "English (United Kingdom)", "English (United Kingdom)", ENumberStyle::CommaGroupsDotDecimal,
     "%", 1, 3},
    {"th", "Thai", "\u0E44\u0E17\u0E22", ENumberStyle::CommaGroupsDotDecimal, "%", 1, 3},
    {"zh", "Chinese", "\u4E2D\u6587", ENumberStyle::CommaGroupsDotDecimal, "%", 1, 3},
    {"zh-Hans", "Chinese (Simplified)", "\u4E2D\u6587\uFF08\u7B80\u4F53\uFF09",
     ENumberStyle::CommaGroupsDotDecimal, "%", 1, 3},
    {"zh-Hant", "Chinese (Traditional)", "\u4E2D\u6587\uFF08\u7E41\u9AD4\uFF09",
     ENumberStyle::CommaGroupsDotDecimal, "%", 1, 3},
    {"zh-CN", "Chinese (China)", "\u4E2D\u6587\uFF08\u4E2D\u56FD\uFF09", ENumberStyle::CommaGroupsDotDecimal,
     "%", 1, 3},
    {"zh-TW", "Chinese (Taiwan)", "\u4E2D\u6587\uFF08\u53F0\u7063\uFF09", ENumberStyle::CommaGroupsDotDecimal,
     "%", 1, 3},
    {"ja", "Japanese", "\u65E5\u672C\u8A9E", ENumberStyle::CommaGroupsDotDecimal, "%", 1, 3},
    {"ko", "Korean", "\uD55C\uAD6D\uC5B4", ENumberStyle::CommaGroupsDotDecimal, "%", 1, 3},
    {"hi", "Hindi", "\u0939\u093F\u0928\u094D\u0926\u0940", ENumberStyle::CommaGroupsDotDecimal, "%", 1, 2},
    {"fr", "French", "fran\u00E7ais", ENumberStyle::NarrowSpaceGroupsCommaDecimal, "\u202F%", 1, 3},
    {"de", "German", "Deutsch", ENumberStyle::DotGroupsCommaDecimal, "\u00A0%", 1, 3},
    {"es", "Spanish", "espa\u00F1ol", ENumberStyle::DotGroupsCommaDecimal, "\u00A0%", 2, 3},
    {"it", "Italian", "italiano", ENumberStyle::DotGroupsCommaDecimal, "%", 1, 3},
    {"pt", "Portuguese", "portugu\u00EAs", ENumberStyle::DotGroupsCommaDecimal, "%", 1, 3},
    {"pt-BR", "Portuguese (Brazil)", "portugu\u00EAs (Brasil)", ENumberStyle::DotGroupsCommaDecimal, "%", 1,
     3},
    {"nl", "Dutch", "Nederlands", ENumberStyle::DotGroupsCommaDecimal, "%", 1, 3},
    {"id", "Indonesian", "Indonesia", ENumberStyle::DotGroupsCommaDecimal, "%", 1, 3},
    {"vi", "Vietnamese", "Ti\u1EBFng Vi\u1EC7t", ENumberStyle::DotGroupsCommaDecimal, "%", 1, 3},
    {"ru", "Russian", "\u0440\u0443\u0441\u0441\u043A\u0438\u0439", ENumberStyle::SpaceGroupsCommaDecimal,
     "\u00A0%", 1, 3},
    {"pl", "Polish", "polski", ENumberStyle::SpaceGroupsCommaDecimal, "%", 2, 3},
};

const FKnownCulture* FindKnownCulture(const FString& CanonicalName)
{
    for (const FKnownCulture& Known : KnownCultures)
    {
        if (CanonicalName.Equals(FString(Known.Name), ESearchCase::CaseSensitive))
        {
            return &Known;
        }
    }
    return nullptr;
}

FDecimalNumberFormattingRules MakeRules(const FKnownCulture& Known)
{
    FDecimalNumberFormattingRules Rules;
    switch (Known.Style)
    {
    // This style keeps the separators that FDecimalNumberFormattingRules starts with, so a change
    // to those defaults would alter the cultures using it.
    case ENumberStyle::CommaGroupsDotDecimal:
        break;
    case ENumberStyle::DotGroupsCommaDecimal:
        Rules.GroupingSeparator = TEXT(".");
        Rules.DecimalSeparator = TEXT(",");
        break;
    case ENumberStyle::SpaceGroupsCommaDecimal:
        Rules.GroupingSeparator = NoBreakSpace;
        Rules.DecimalSeparator = TEXT(",");
        break;
    case ENumberStyle::NarrowSpaceGroupsCommaDecimal:
        Rules.GroupingSeparator = NarrowNoBreakSpace;
        Rules.DecimalSeparator = TEXT(",");
        break;
    }
    Rules.PercentSuffix = Known.PercentSuffix;
    Rules.MinimumGroupingDigits = Known.MinimumGroupingDigits;
    Rules.SecondaryGroupingSize = Known.SecondaryGroupingSize;
    return Rules;
}

// Tries an exact table row, then the nearest parent with a row, and last the plain name with
// default rules. It takes a canonical name and doesn't touch the cache, which FindOrMake handles.
FCultureRef MakeCulture(const FString& CanonicalName)
{
    if (const FKnownCulture* Known = FindKnownCulture(CanonicalName))
    {
        return MakeShared<FCulture>(CanonicalName, FString(Known->EnglishName), FString(Known->NativeName),
                                    MakeRules(*Known));
    }
    // Borrow from the nearest known parent: "fr-CA" is "French (fr-CA)" with French rules.
    const FCulture Probe(CanonicalName, FString(), FString(), FDecimalNumberFormattingRules());
    // The list runs from specific to general, so "zh-Hant-HK" passes "zh-HK", which has no row,
    // and takes the rules of "zh-Hant" before reaching "zh".
    for (const FString& ParentName : Probe.GetPrioritizedParentCultureNames())
    {
        if (const FKnownCulture* Parent = FindKnownCulture(ParentName))
        {
            const FString Suffix = FString(" (") + CanonicalName + ")";
            return MakeShared<FCulture>(CanonicalName, FString(Parent->EnglishName) + Suffix,
                                        FString(Parent->NativeName) + Suffix, MakeRules(*Parent));
        }
    }
    // No parent has a row, as for "sv-SE": the name itself serves as both display names.
    return MakeShared<FCulture>(CanonicalName, CanonicalName, CanonicalName, FDecimalNumberFormattingRules());
}
} // namespace

// Mutex guards the members that change after construction; Invariant isn't one of them, so it is
// read without the lock.
struct FInternationalization::FState
{
    mutable std::mutex Mutex;
    // Every culture handed out so far, by canonical name, so that equal names give one object.
    mutable std::unordered_map<std::string, FCultureRef> Cultures;
    // Has an empty name, which FindOrMake rejects, so it lives outside the cache and is reached
    // only through GetInvariantCulture.
    FCultureRef Invariant = MakeShared<FCulture>(FString(), FString("Invariant Language (Invariant Country)"),
                                                 FString("Invariant Language (Invariant Country)"),
                                                 FDecimalNumberFormattingRules());
    // The constructor fills these three, and later writes are guarded against null, so the getters
    // can call ToSharedRef without a test.
    FCulturePtr Default;
    FCulturePtr Language;
    FCulturePtr Locale;
    // Explicit overrides in the order they were added; a group not listed here follows Language.
    TArray<TPair<FName, FCultureRef>> AssetGroups;
    TArray<FString> AvailableNames;

    // Needs Mutex held.
    FCulturePtr FindOrMake(const FString& Name) const
    {
        FString Canonical;
        // Looking up by canonical form lets "EN_us" and "en-US" share one object.
        if (!FCulture::CanonicalizeName(Name, Canonical))
        {
            return nullptr;
        }
        auto Found = Cultures.find(Canonical.ToStdString());
        if (Found != Cultures.end())
        {
            return Found->second;
        }
        FCultureRef Culture = MakeCulture(Canonical);
        // Entries are not removed, so a name keeps the same object and pointer comparison is
        // enough to detect a change.
        Cultures.emplace(Canonical.ToStdString(), Culture);
        return Culture;
    }

    // Needs Mutex held. Points the chosen parts at Culture; returns whether anything changed and
    // tells through bOutLanguageChanged whether the language did.
    bool Assign(const FCulturePtr& Culture, uint8 Parts, bool& bOutLanguageChanged)
    {
        // Compared before anything is assigned, since afterwards old and new would be equal. A
        // language outside Parts doesn't count as changed.
        bOutLanguageChanged = (Parts & CulturePart::Language) && Language != Culture;
        bool bAnyChanged = bOutLanguageChanged || ((Parts & CulturePart::Locale) && Locale != Culture);
        if (Parts & CulturePart::Language)
        {
            Language = Culture;
        }
        if (Parts & CulturePart::Locale)
        {
            Locale = Culture;
        }
        if (Parts & CulturePart::AssetGroups)
        {
            // Redirects the groups already listed without adding any. Culture must not be null
            // here, which SetCultureParts ensures by returning early.
            for (TPair<FName, FCultureRef>& Pair : AssetGroups)
            {
                bAnyChanged |= !(Pair.Value == Culture.ToSharedRef());
                Pair.Value = Culture.ToSharedRef();
            }
        }
        return bAnyChanged;
    }

    // Needs Mutex held.
    TPair<FName, FCultureRef>* FindGroup(const FName& Group)
    {
        // The pointer leads into AssetGroups, so it's valid only while Mutex is held and the array
        // is unchanged.
        for (TPair<FName, FCultureRef>& Pair : AssetGroups)
        {
            if (Pair.Key == Group)
            {
                return &Pair;
            }
        }
        return nullptr;
    }
};

FInternationalization& FInternationalization::Get()
{
    // Never destroyed, so that texts displayed during shutdown still find the culture state.
    static FInternationalization* Instance = new FInternationalization();
    return *Instance;
}

FInternationalization::FInternationalization() : State(std::make_unique<FState>())
{
    // No lock is needed while the object is still being built. Default has to come first because
    // Language and Locale copy it.
    State->Default = State->FindOrMake(DefaultCultureName);
    State->Language = State->Default;
    State->Locale = State->Default;
    State->AvailableNames.Add(DefaultCultureName);
}

FInternationalization::~FInternationalization() = default;

// Gives null only for a malformed or empty name; a well-formed name without a table row still gets
// a culture.
FCulturePtr FInternationalization::GetCulture(const FString& CultureName) const
{
    std::lock_guard<std::mutex> Lock(State->Mutex);
    return State->FindOrMake(CultureName);
}

namespace
{
FCulturePtr ResolveForSetter(const FInternationalization& Internationalization, const FString& CultureName,
                             const char* What)
{
    // GetCulture locks State->Mutex itself, so setters call this before taking the lock.
    FCulturePtr Culture = Internationalization.GetCulture(CultureName);
    if (!Culture)
    {
        UE_LOG(LogLocalization, Warning, TEXT("Cannot set the %s to '%s': not a culture name"), What,
               *CultureName);
    }
    return Culture;
}
} // namespace

// Shared path of the language and locale setters. The result says whether the name was valid, so
// setting the current culture again returns true without notifying anyone.
bool FInternationalization::SetCultureParts(const FString& CultureName, const char* What, uint8 Parts)
{
    const FCulturePtr Culture = ResolveForSetter(*this, CultureName, What);
    if (!Culture)
    {
        return false;
    }
    bool bLanguageChanged = false;
    bool bAnyChanged = false;
    {
        std::lock_guard<std::mutex> Lock(State->Mutex);
        bAnyChanged = State->Assign(Culture, Parts, bLanguageChanged);
    }
    ApplyChange(bLanguageChanged, bAnyChanged);
    return true;
}

bool FInternationalization::SetCurrentCulture(const FString& CultureName)
{
    // Including AssetGroups makes existing group overrides take this culture too, replacing the
    // ones set earlier.
    return SetCultureParts(CultureName, "culture",
                           CulturePart::Language | CulturePart::Locale | CulturePart::AssetGroups);
}

bool FInternationalization::SetCurrentLanguage(const FString& CultureName)
{
    return SetCultureParts(CultureName, "language", CulturePart::Language);
}

bool FInternationalization::SetCurrentLocale(const FString& CultureName)
{
    return SetCultureParts(CultureName, "locale", CulturePart::Locale);
}

bool FInternationalization::SetCurrentLanguageAndLocale(const FString& CultureName)
{
    return SetCultureParts(CultureName, "language and locale", CulturePart::Language | CulturePart::Locale);
}

bool FInternationalization::SetCurrentAssetGroupCulture(const FName& AssetGroupName,
                                                        const FString& CultureName)
{
    const FCulturePtr Culture = ResolveForSetter(*this, CultureName, "asset group culture");
    if (!Culture)
    {
        return false;
    }
    bool bChanged = false;
    {
        std::lock_guard<std::mutex> Lock(State->Mutex);
        if (TPair<FName, FCultureRef>* Group = State->FindGroup(AssetGroupName))
        {
            bChanged = !(Group->Value == Culture.ToSharedRef());
            Group->Value = Culture.ToSharedRef();
        }
        else
        {
            State->AssetGroups.Add(TPair<FName, FCultureRef>(AssetGroupName, Culture.ToSharedRef()));
            // A new override counts as a change even if it equals the current language.
            bChanged = true;
        }
    }
    // The language is untouched, so ApplyChange skips the text manager and at most broadcasts.
    ApplyChange(false, bChanged);
    return true;
}

FCultureRef FInternationalization::GetCurrentAssetGroupCulture(const FName& AssetGroupName) const
{
    std::lock_guard<std::mutex> Lock(State->Mutex);
    if (TPair<FName, FCultureRef>* Group = State->FindGroup(AssetGroupName))
    {
        return Group->Value;
    }
    // Without an override the group follows the language, not the locale.
    return State->Language.ToSharedRef();
}

void FInternationalization::ClearCurrentAssetGroupCulture(const FName& AssetGroupName)
{
    std::lock_guard<std::mutex> Lock(State->Mutex);
    for (int32 Index = 0; Index < State->AssetGroups.Num(); ++Index)
    {
        // The setter adds a name only when FindGroup misses it, so the first match can end the
        // search.
        if (State->AssetGroups[Index].Key == AssetGroupName)
        {
            State->AssetGroups.RemoveAt(Index);
            return;
        }
    }
}

FCultureRef FInternationalization::GetCurrentLanguage() const
{
    std::lock_guard<std::mutex> Lock(State->Mutex);
    return State->Language.ToSharedRef();
}

FCultureRef FInternationalization::GetCurrentLocale() const
{
    std::lock_guard<std::mutex> Lock(State->Mutex);
    return State->Locale.ToSharedRef();
}

FCultureRef FInternationalization::GetDefaultCulture() const
{
    std::lock_guard<std::mutex> Lock(State->Mutex);
    return State->Default.ToSharedRef();
}

FCultureRef FInternationalization::GetInvariantCulture() const
{
    return State->Invariant;
}

void FInternationalization::GetCultureNames(TArray<FString>& OutCultureNames) const
{
    std::lock_guard<std::mutex> Lock(State->Mutex);
    OutCultureNames = State->AvailableNames;
}

void FInternationalization::GetAvailableCultures(TArray<FCultureRef>& OutCultures,
                                                 bool bIncludeDerivedCultures) const
{
    std::lock_guard<std::mutex> Lock(State->Mutex);
    OutCultures.Reset();
    // Works on a copy so that derived names don't enter the registered list.
    TArray<FString> Names = State->AvailableNames;
    if (bIncludeDerivedCultures)
    {
        for (const FKnownCulture& Known : KnownCultures)
        {
            // FindOrMake is used because the lock is already held and GetCulture would take it
            // again. Table names are well formed, so the result isn't null.
            const FCulturePtr Culture = State->FindOrMake(Known.Name);
            for (const FString& Parent : Culture->GetPrioritizedParentCultureNames())
            {
                // A known culture is added when any name in its parent list is registered: with
                // only "en" registered, "en-US" and "en-GB" join it.
                if (State->AvailableNames.Contains(Parent))
                {
                    Names.AddUnique(Culture->GetName());
                    break;
                }
            }
        }
    }
    for (const FString& Name : Names)
    {
        OutCultures.Add(State->FindOrMake(Name).ToSharedRef());
    }
}

bool FInternationalization::RegisterAvailableCulture(const FString& CultureName)
{
    FString Canonical;
    if (!FCulture::CanonicalizeName(CultureName, Canonical))
    {
        return false;
    }
    std::lock_guard<std::mutex> Lock(State->Mutex);
    // Storing the canonical form keeps "EN" and "en" from being listed twice. The culture object
    // itself is not built here but on a later lookup.
    State->AvailableNames.AddUnique(Canonical);
    return true;
}

TArray<FString> FInternationalization::GetPrioritizedCultureNames(const FString& CultureName) const
{
    const FCulturePtr Culture = GetCulture(CultureName);
    // The culture's own name comes first: "fr-CA" gives "fr-CA" and "fr"; a malformed name gives
    // an empty list.
    return Culture ? Culture->GetPrioritizedParentCultureNames() : TArray<FString>();
}

void FInternationalization::BackupCultureState(FCultureStateSnapshot& OutSnapshot) const
{
    std::lock_guard<std::mutex> Lock(State->Mutex);
    OutSnapshot.Language = State->Language->GetName();
    OutSnapshot.Locale = State->Locale->GetName();
    OutSnapshot.AssetGroups.Reset();
    for (const TPair<FName, FCultureRef>& Pair : State->AssetGroups)
    {
        OutSnapshot.AssetGroups.Add(TPair<FName, FString>(Pair.Key, Pair.Value->GetName()));
    }
}

void FInternationalization::RestoreCultureState(const FCultureStateSnapshot& Snapshot)
{
    // Names are resolved before locking, as GetCulture takes the same mutex. A malformed language
    // or locale leaves the current one in place, and a group with a malformed culture name is
    // dropped.
    const FCulturePtr Language = GetCulture(Snapshot.Language);
    const FCulturePtr Locale = GetCulture(Snapshot.Locale);
    TArray<TPair<FName, FCultureRef>> Groups;
    for (const TPair<FName, FString>& Pair : Snapshot.AssetGroups)
    {
        if (const FCulturePtr Culture = GetCulture(Pair.Value))
        {
            Groups.Add(TPair<FName, FCultureRef>(Pair.Key, Culture.ToSharedRef()));
        }
    }
    bool bLanguageChanged = false;
    bool bAnyChanged = false;
    {
        std::lock_guard<std::mutex> Lock(State->Mutex);
        if (Language && Language != State->Language)
        {
            State->Language = Language;
            bLanguageChanged = true;
        }
        if (Locale && Locale != State->Locale)
        {
            State->Locale = Locale;
            bAnyChanged = true;
        }
        // Compares entry by entry in order, so the same groups in another order count as a change.
        bool bGroupsEqual = Groups.Num() == State->AssetGroups.Num();
        for (int32 Index = 0; bGroupsEqual && Index < Groups.Num(); ++Index)
        {
            bGroupsEqual = Groups[Index].Key == State->AssetGroups[Index].Key &&
                           Groups[Index].Value == State->AssetGroups[Index].Value;
        }
        bAnyChanged |= bLanguageChanged || !bGroupsEqual;
        // Replaces the list as a whole, so overrides added after the backup disappear.
        State->AssetGroups = Groups;
    }
    ApplyChange(bLanguageChanged, bAnyChanged);
}

void FInternationalization::ApplyChange(bool bLanguageChanged, bool bAnyChanged)
{
    // The text manager goes first, so listeners run after it has handled the new language. Callers
    // must not hold State->Mutex, since listeners may use the getters.
    if (bLanguageChanged)
    {
        FTextLocalizationManager::Get().HandleLanguageChanged();
    }
    if (bAnyChanged)
    {
        CultureChangedEvent.Broadcast();
    }
}

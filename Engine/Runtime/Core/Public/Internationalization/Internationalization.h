// FInternationalization: the process-wide culture state, that is which culture the program
// speaks (the current language: which translations texts display), which one writes numbers
// (the current locale) and which one each asset group uses ("Audio" for voice-over, falling back
// to the current language when not set).
//
// Rules a caller must know:
// - Every setter takes a culture name, canonicalises it ("pt_br" is "pt-BR") and returns false,
//   changing nothing, for text that is no culture name. Any well-formed name is accepted; names
//   the engine knows ("en", "th", "zh-Hans", "ja", "pt-BR", ...) carry their own names and number
//   rules, others borrow those of their language, else the invariant ones.
// - SetCurrentCulture sets the language, the locale and every asset group already set.
// - OnCultureChanged is broadcast after a setter changed anything (not when the new culture
//   equals the old one), on the calling thread. Existing FText values display in the new
//   language from then on.
// - The available cultures are those with translations or registered by RegisterAvailableCulture;
//   "en" is always among them. The state starts as "en" everywhere.
// - Getters are safe from any thread; setters belong to the game thread.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Internationalization/CulturePointer.h"
#include "Logging/LogMacros.h"
#include "Templates/Tuple.h"
#include "UObject/NameTypes.h"

#include <memory>

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogLocalization, Log, All);

DECLARE_MULTICAST_DELEGATE(FCultureChangedEvent);

// A copy of the culture state, to put it back after a change (tests, previews).
struct CORE_API FCultureStateSnapshot
{
    FString Language;
    FString Locale;
    TArray<TPair<FName, FString>> AssetGroups;
};

class CORE_API FInternationalization
{
public:
    static FInternationalization& Get();
    static bool IsAvailable() { return true; }

    bool SetCurrentCulture(const FString& CultureName);
    // The current language (the engine's "culture" is its language).
    FCultureRef GetCurrentCulture() const { return GetCurrentLanguage(); }

    bool SetCurrentLanguage(const FString& CultureName);
    FCultureRef GetCurrentLanguage() const;
    bool SetCurrentLocale(const FString& CultureName);
    FCultureRef GetCurrentLocale() const;
    bool SetCurrentLanguageAndLocale(const FString& CultureName);

    bool SetCurrentAssetGroupCulture(const FName& AssetGroupName, const FString& CultureName);
    // The group's culture, or the current language when the group has none.
    FCultureRef GetCurrentAssetGroupCulture(const FName& AssetGroupName) const;
    void ClearCurrentAssetGroupCulture(const FName& AssetGroupName);

    // The culture of that name, null for text that is no culture name.
    FCulturePtr GetCulture(const FString& CultureName) const;
    FCultureRef GetDefaultCulture() const;
    FCultureRef GetDefaultLanguage() const { return GetDefaultCulture(); }
    FCultureRef GetDefaultLocale() const { return GetDefaultCulture(); }
    FCultureRef GetInvariantCulture() const;

    // The canonical names of the available cultures, "en" first, then in order of registration.
    void GetCultureNames(TArray<FString>& OutCultureNames) const;
    // The available cultures; with bIncludeDerivedCultures also the known cultures derived from
    // them ("zh-Hans" and "zh-CN" for "zh").
    void GetAvailableCultures(TArray<FCultureRef>& OutCultures, bool bIncludeDerivedCultures) const;
    // Makes a culture available; false for text that is no culture name.
    bool RegisterAvailableCulture(const FString& CultureName);

    // The names under which resources of a culture are searched, most specific first.
    TArray<FString> GetPrioritizedCultureNames(const FString& CultureName) const;

    FCultureChangedEvent& OnCultureChanged() { return CultureChangedEvent; }

    void BackupCultureState(FCultureStateSnapshot& OutSnapshot) const;
    // Puts a saved state back (broadcasting when it differs) and forgets asset groups the
    // snapshot does not hold.
    void RestoreCultureState(const FCultureStateSnapshot& Snapshot);

    FInternationalization(const FInternationalization&) = delete;
    FInternationalization& operator=(const FInternationalization&) = delete;

private:
    FInternationalization();
    ~FInternationalization();

    struct FState;
    // Points the chosen parts of the state (language, locale, asset groups already set) at the
    // named culture and broadcasts what changed; What names the setter in the warning.
    bool SetCultureParts(const FString& CultureName, const char* What, uint8 Parts);
    void ApplyChange(bool bLanguageChanged, bool bAnyChanged);

    std::unique_ptr<FState> State;
    FCultureChangedEvent CultureChangedEvent;
};

// FTextLocalizationManager: the translations of localisable texts, by culture, namespace and
// key. A localisable FText (NSLOCTEXT, LOCTEXT, string-table entries) displays the translation
// for the current language found here, else its source string.
//
// Rules a caller must know:
// - Namespaces and keys are case-sensitive. Culture names are canonicalised; a translation
//   added for "zh-Hans" also serves "zh-Hans-CN", and one for "zh" serves "zh-Hans" when that
//   has none of its own (the culture's prioritized parents are searched in order).
// - Adding a translation makes its culture available (FInternationalization::GetCultureNames).
// - Every change of translations or of the current language advances the text revision and
//   broadcasts OnTextRevisionChangedEvent, so that holders of displayed strings can refresh.
// - Safe to read from any thread; add translations on the game thread.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Delegates/Delegate.h"

#include <memory>

class FCulture;

DECLARE_MULTICAST_DELEGATE(FTextRevisionChangedEvent);

class CORE_API FTextLocalizationManager
{
public:
    static FTextLocalizationManager& Get();

    // Registers the translation of (Namespace, Key) in a culture, replacing an earlier one.
    // False, with a warning, when the culture name is malformed.
    bool AddDisplayString(const FString& CultureName, const FString& Namespace, const FString& Key,
                          const FString& DisplayString);
    // Forgets the translations of one culture, or of all cultures for an empty name.
    void ClearDisplayStrings(const FString& CultureName = FString());

    // The translation of (Namespace, Key) for the current language.
    bool FindDisplayString(const FString& Namespace, const FString& Key, FString& OutDisplayString) const;
    // The translation of (Namespace, Key) for the given culture (and its parents).
    bool FindDisplayString(const FString& Namespace, const FString& Key, const FString& CultureName,
                           FString& OutDisplayString) const;

    uint32 GetTextRevision() const;

    FTextRevisionChangedEvent OnTextRevisionChangedEvent;

    FTextLocalizationManager(const FTextLocalizationManager&) = delete;
    FTextLocalizationManager& operator=(const FTextLocalizationManager&) = delete;

private:
    friend class FInternationalization;

    FTextLocalizationManager();
    ~FTextLocalizationManager();

    // Called by FInternationalization after the current language changed.
    void HandleLanguageChanged();
    void BumpRevision();
    bool FindInCulture(const FCulture& Culture, const FString& Namespace, const FString& Key,
                       FString& OutDisplayString) const;

    struct FTables;
    std::unique_ptr<FTables> Tables;
};

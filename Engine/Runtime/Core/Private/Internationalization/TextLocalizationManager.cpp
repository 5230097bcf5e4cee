/*
 * Keeps translations in memory by culture and finds the one for a namespace and key, trying a
 * culture's names in order of priority. Lookups share the mutex, while adding and clearing hold it
 * alone. Changes to the tables or the language raise an atomic revision and then broadcast an
 * event, so holders of a built string can tell that it may be out of date.
 */
#include "Internationalization/TextLocalizationManager.h"

#include "Internationalization/Culture.h"
#include "Internationalization/Internationalization.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace
{
// One string per (namespace, key): the namespace's length first keeps "a" + "bc" apart from
// "ab" + "c".
std::string MakeTextId(const FString& Namespace, const FString& Key)
{
    // "a" and "bc" give "1:abc", while "ab" and "c" give "2:abc".
    std::string Id = std::to_string(Namespace.Len());
    Id += ':';
    Id += Namespace.View();
    Id += Key.View();
    return Id;
}
} // namespace

// Mutex guards ByCulture only; Revision is atomic and is read without it. It starts at 1, so a
// remembered 0 differs from it from the start.
struct FTextLocalizationManager::FTables
{
    using FCultureTable = std::unordered_map<std::string, FString>;

    mutable std::shared_mutex Mutex;
    std::unordered_map<std::string, FCultureTable> ByCulture;
    std::atomic<uint32> Revision{1};
};

FTextLocalizationManager& FTextLocalizationManager::Get()
{
    // Never destroyed, so that texts displayed during shutdown still find their translations.
    static FTextLocalizationManager* Instance = new FTextLocalizationManager();
    return *Instance;
}

FTextLocalizationManager::FTextLocalizationManager() : Tables(std::make_unique<FTables>()) {}

FTextLocalizationManager::~FTextLocalizationManager() = default;

// A second string for the same culture, namespace and key replaces the first. A bad culture name
// changes nothing and leaves the revision alone.
bool FTextLocalizationManager::AddDisplayString(const FString& CultureName, const FString& Namespace,
                                                const FString& Key, const FString& DisplayString)
{
    FString Canonical;
    if (!FCulture::CanonicalizeName(CultureName, Canonical))
    {
        UE_LOG(LogLocalization, Warning,
               TEXT("Ignoring the translation of '%s' '%s': '%s' is not a culture name"), *Namespace, *Key,
               *CultureName);
        return false;
    }
    {
        // The lock ends with this block, before the event is sent. A listener that looks up a
        // translation would otherwise wait on a mutex its own thread holds.
        std::unique_lock<std::shared_mutex> Lock(Tables->Mutex);
        Tables->ByCulture[Canonical.ToStdString()][MakeTextId(Namespace, Key)] = DisplayString;
    }
    FInternationalization::Get().RegisterAvailableCulture(Canonical);
    BumpRevision();
    return true;
}

// An empty name clears all cultures. A name that is not valid removes nothing, but the revision
// still goes up.
void FTextLocalizationManager::ClearDisplayStrings(const FString& CultureName)
{
    {
        std::unique_lock<std::shared_mutex> Lock(Tables->Mutex);
        FString Canonical;
        if (CultureName.IsEmpty())
        {
            Tables->ByCulture.clear();
        }
        else if (FCulture::CanonicalizeName(CultureName, Canonical))
        {
            Tables->ByCulture.erase(Canonical.ToStdString());
        }
    }
    BumpRevision();
}

bool FTextLocalizationManager::FindDisplayString(const FString& Namespace, const FString& Key,
                                                 FString& OutDisplayString) const
{
    // Translations follow the current language; the locale plays no part.
    const FCultureRef Language = FInternationalization::Get().GetCurrentLanguage();
    return FindInCulture(*Language, Namespace, Key, OutDisplayString);
}

bool FTextLocalizationManager::FindDisplayString(const FString& Namespace, const FString& Key,
                                                 const FString& CultureName, FString& OutDisplayString) const
{
    const FCulturePtr Culture = FInternationalization::Get().GetCulture(CultureName);
    return Culture && FindInCulture(*Culture, Namespace, Key, OutDisplayString);
}

bool FTextLocalizationManager::FindInCulture(const FCulture& Culture, const FString& Namespace,
                                             const FString& Key, FString& OutDisplayString) const
{
    // Held through the whole walk, since the iterators point into the maps; the string is copied
    // out before the lock is released.
    std::shared_lock<std::shared_mutex> Lock(Tables->Mutex);
    if (Tables->ByCulture.empty())
    {
        return false;
    }
    const std::string Id = MakeTextId(Namespace, Key);
    // The fallback works for each key: with the names fr-CA and fr, a string found only under fr
    // is still returned for fr-CA, even if fr-CA has a table.
    for (const FString& Name : Culture.GetPrioritizedParentCultureNames())
    {
        const auto CultureTable = Tables->ByCulture.find(Name.ToStdString());
        if (CultureTable == Tables->ByCulture.end())
        {
            continue;
        }
        const auto Found = CultureTable->second.find(Id);
        if (Found != CultureTable->second.end())
        {
            OutDisplayString = Found->second;
            return true;
        }
    }
    return false;
}

uint32 FTextLocalizationManager::GetTextRevision() const
{
    return Tables->Revision.load(std::memory_order_acquire);
}

// The tables stay the same, but the same key may now lead to another string.
void FTextLocalizationManager::HandleLanguageChanged()
{
    BumpRevision();
}

void FTextLocalizationManager::BumpRevision()
{
    // Raised before the broadcast, so a listener that asks for the revision gets the new one.
    Tables->Revision.fetch_add(1, std::memory_order_acq_rel);
    OnTextRevisionChangedEvent.Broadcast();
}

// The data of one ini configuration: sections of keys, each key holding an ordered list of values,
// and the reader that layers ini text onto it. FConfigCacheIni (Misc/ConfigCacheIni.h) holds one
// FConfigFile per configuration name; most code reads through GConfig and never sees these types.
//
// Ini syntax, line by line (leading and trailing whitespace ignored):
//   [Section]          starts a section; names may be class paths ("/Script/Production.ConfigGame")
//   ; text   # text    comments; blank lines are ignored
//   Key=Value          a value; a key seen before in the same text gets another value, a key that
//                      only an earlier layer set has those values replaced
//   +Key=Value         appends the value unless the key already holds that exact value
//   .Key=Value         appends the value even when it is already there
//   -Key=Value         removes every value of the key equal to Value
//   !Key  !Key=...     clears every value of the key
// A value is the text after the first '=', trimmed; it may itself contain '='. Values are kept as
// written (raw); FConfigValue::GetValue removes the quotes of a quoted value ("x" -> x) and its
// escapes (\" \\ \n \r \t). Struct values such as (A=1,B="x") stay raw text for the object model.
// Malformed lines (none of the forms above, an empty key, a key starting with one of [;#+-.!, a
// section header without its closing ']') are logged as "<source>:<line>: ..." in LogConfig and
// skipped; the keys under a malformed section header are skipped with it. Section and key names
// compare without regard to case and keep the spelling first seen.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Logging/LogMacros.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogConfig, Log, All);

// One value of a key, as written in the ini text.
class CORE_API FConfigValue
{
public:
    FConfigValue() = default;
    explicit FConfigValue(const FString& InSavedValue) : SavedValue(InSavedValue) {}

    // The raw text ("\"x\"" for a quoted value).
    const FString& GetSavedValue() const { return SavedValue; }
    // The text with the quotes and escapes of a quoted value removed.
    FString GetValue() const { return Unquote(SavedValue); }

    // The raw text whose GetValue is Value: quoted and escaped when it starts with a quote, has
    // whitespace at either end or holds a line break; unchanged otherwise.
    static FString QuoteIfNeeded(const FString& Value);
    static FString Unquote(const FString& SavedValue);

    // Exact (case-sensitive) comparison of the raw text, as +Key and -Key use it.
    bool operator==(const FConfigValue& Other) const { return SavedValue.Equals(Other.SavedValue); }

private:
    FString SavedValue;
};

// A key of a section with its values in order. A key stays known after its values are cleared, so
// that a later layer (and the saved override) can say "cleared".
struct CORE_API FConfigKey
{
    FString Name;
    TArray<FConfigValue> Values;
    // Set when the saved override layer or a write touched the key: Flush writes it.
    bool bSaved = false;
};

class CORE_API FConfigSection
{
public:
    explicit FConfigSection(const FString& InName) : Name(InName) {}

    const FString& GetName() const { return Name; }
    // Keys in the order first seen; includes cleared keys (no values).
    const TArray<FConfigKey>& GetKeys() const { return Keys; }

    // Null when the key was never mentioned.
    const FConfigKey* FindKey(const FString& Key) const;
    FConfigKey* FindKey(const FString& Key);
    FConfigKey& FindOrAddKey(const FString& Key);
    // The first value of the key; null when it has none.
    const FConfigValue* FindFirstValue(const FString& Key) const;

private:
    FString Name;
    TArray<FConfigKey> Keys;
    std::unordered_map<std::string, int32> KeyIndex; // lower-case name -> index in Keys
};

class CORE_API FConfigFile
{
public:
    FConfigFile() = default;
    FConfigFile(const FConfigFile&) = delete;
    FConfigFile& operator=(const FConfigFile&) = delete;

    // The configuration name ("Game") and the saved override that Flush writes (empty: none).
    FString Name;
    FString SavedPath;
    // True when a write changed something that is not yet flushed.
    bool bDirty = false;

    // Layers ini text over what the file holds (see the syntax above). SourceName names the text
    // in warnings. bSavedLayer marks the keys the text touches as part of the saved override.
    // Returns the number of malformed lines.
    int32 CombineFromBuffer(const FString& Text, const FString& SourceName, bool bSavedLayer = false);

    int32 NumSections() const { return static_cast<int32>(Sections.size()); }
    const FConfigSection& GetSectionAt(int32 Index) const { return *Sections[Index]; }
    const FConfigSection* FindSection(const FString& SectionName) const;
    FConfigSection* FindSection(const FString& SectionName);
    FConfigSection& FindOrAddSection(const FString& SectionName);

    // Replaces every value of the key with these (unquoted) values, marks the key for the saved
    // override and the file dirty. False, with a warning, for an invalid section or key name.
    bool SetValues(const FString& SectionName, const FString& Key, const TArray<FString>& Values);

    // The text of the saved override: every key marked saved with all its current values, a key
    // without values as "!Key=ClearArray". Reading it back over the defaults gives the same values.
    FString BuildSavedText() const;

    void Empty();

    // A key name that survives being written and read back: not empty, no '=', no line break,
    // no whitespace at either end, not starting with one of [ ; # + - . !
    static bool IsValidKeyName(const FString& Key);
    // Not empty, no line break, no whitespace at either end.
    static bool IsValidSectionName(const FString& SectionName);

private:
    std::vector<std::unique_ptr<FConfigSection>> Sections;
    std::unordered_map<std::string, int32> SectionIndex; // lower-case name -> index in Sections
};

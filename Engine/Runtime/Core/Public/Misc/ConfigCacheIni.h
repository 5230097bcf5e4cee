// FConfigCacheIni: the project's ini configuration, one FConfigFile per configuration name
// ("Engine", "Game", "GameUserSettings", "Input", ...), reached through the global GConfig.
//
// Rules a caller must know:
// - Configuration N is FPaths::ProjectConfigDir()/DefaultN.ini with the saved override
//   FPaths::GeneratedConfigDir()/N.ini layered over it (the override wins; either file may be
//   missing). Both are read through IFileSystem::Get(). The syntax is in Misc/ConfigTypes.h.
// - A configuration is loaded by LoadConfig, InitializeConfigSystem (the standard names), or on
//   first use by any read or write. LoadConfig on a loaded name reads the files again and drops
//   unflushed writes. Names are letters, digits and '_'; anything else is refused.
// - Reads return false and leave Out unchanged when the section or key is absent or has no value;
//   a value that does not parse as the asked type also returns false, with a warning. String reads
//   remove the quotes of a quoted value; a struct value "(A=1,B=2)" is returned as written.
// - Writes change the configuration in memory and mark it dirty; Flush writes the saved override
//   with every key that the override already held or that was written, not the whole defaults.
// - All members take one lock. Pointers from FindSection/FindConfigFile are valid until the next
//   change of that configuration: use them on the game thread only.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/ConfigTypes.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

// The standard configuration names, for engine-style calls: GConfig->GetString(S, K, V, GGameIni).
inline constexpr const TCHAR* GEngineIni = TEXT("Engine");
inline constexpr const TCHAR* GGameIni = TEXT("Game");
inline constexpr const TCHAR* GInputIni = TEXT("Input");
inline constexpr const TCHAR* GGameUserSettingsIni = TEXT("GameUserSettings");
inline constexpr const TCHAR* GScalabilityIni = TEXT("Scalability");
inline constexpr const TCHAR* GGameplayTagsIni = TEXT("GameplayTags");

class CORE_API FConfigCacheIni
{
public:
    FConfigCacheIni();
    ~FConfigCacheIni();
    FConfigCacheIni(const FConfigCacheIni&) = delete;
    FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

    // Loads (or reloads) the standard configurations into GConfig from the current folders.
    static void InitializeConfigSystem();
    // Engine, Game, Input, GameUserSettings, Scalability, GameplayTags.
    static TArray<FString> GetStandardConfigNames();
    static bool IsValidConfigName(const FString& ConfigName);

    // ---- Loading ----

    // Builds the configuration from its default file and saved override. False for an invalid
    // name; missing files just leave it empty.
    bool LoadConfig(const FString& ConfigName);
    // Builds the configuration from texts instead of files, as if they were DefaultN.ini and N.ini.
    // Flush still writes to FPaths::GeneratedConfigDir()/N.ini.
    bool LoadConfigFromString(const FString& ConfigName, const FString& DefaultText,
                              const FString& SavedText = FString());
    bool IsConfigLoaded(const FString& ConfigName) const;
    // The names of the loaded configurations, as they were first written.
    TArray<FString> GetLoadedConfigNames() const;
    void UnloadConfig(const FString& ConfigName);
    // Forgets every configuration (unflushed writes are lost).
    void Clear();

    // ---- Reads ----

    bool GetString(const FString& Section, const FString& Key, FString& Value, const FString& ConfigName);
    bool GetInt(const FString& Section, const FString& Key, int32& Value, const FString& ConfigName);
    bool GetInt64(const FString& Section, const FString& Key, int64& Value, const FString& ConfigName);
    bool GetFloat(const FString& Section, const FString& Key, float& Value, const FString& ConfigName);
    bool GetDouble(const FString& Section, const FString& Key, double& Value, const FString& ConfigName);
    // True/False, Yes/No, On/Off and numbers (non-zero is true), ignoring case.
    bool GetBool(const FString& Section, const FString& Key, bool& Value, const FString& ConfigName);
    // Every value of the key in order. True (possibly with an empty array) when the key is known,
    // also after it was cleared; false when it never appeared.
    bool GetArray(const FString& Section, const FString& Key, TArray<FString>& Value,
                  const FString& ConfigName);
    // Every "Key=Value" of the section in order (values as written). False when the section is absent.
    bool GetSection(const FString& Section, TArray<FString>& Result, const FString& ConfigName);
    bool DoesSectionExist(const FString& Section, const FString& ConfigName);
    // The sections in the order first seen. False when the configuration name is invalid.
    bool GetSectionNames(const FString& ConfigName, TArray<FString>& OutSectionNames);

    // Raw access for the object model's config import (see the header's last rule).
    const FConfigSection* FindSection(const FString& Section, const FString& ConfigName);
    FConfigFile* FindConfigFile(const FString& ConfigName);

    // ---- Writes ----

    void SetString(const FString& Section, const FString& Key, const FString& Value,
                   const FString& ConfigName);
    void SetInt(const FString& Section, const FString& Key, int32 Value, const FString& ConfigName);
    void SetInt64(const FString& Section, const FString& Key, int64 Value, const FString& ConfigName);
    // Floats and doubles are written in the shortest form that reads back the same.
    void SetFloat(const FString& Section, const FString& Key, float Value, const FString& ConfigName);
    void SetDouble(const FString& Section, const FString& Key, double Value, const FString& ConfigName);
    // Written as True/False.
    void SetBool(const FString& Section, const FString& Key, bool Value, const FString& ConfigName);
    void SetArray(const FString& Section, const FString& Key, const TArray<FString>& Value,
                  const FString& ConfigName);
    // Clears every value of the key (the override says so); false when the key is unknown.
    bool RemoveKey(const FString& Section, const FString& Key, const FString& ConfigName);

    // Writes the saved override of a dirty configuration (temporary file, then renamed over the
    // old one). True when nothing needed writing or the write succeeded; on failure the
    // configuration stays dirty and the old file is untouched.
    bool Flush(const TCHAR* ConfigName) { return Flush(FString(ConfigName)); }
    bool Flush(const FString& ConfigName);
    // Engine form: flushes one configuration, or all of them when ConfigName is empty, and then
    // forgets them when bRemoveFromCache.
    void Flush(bool bRemoveFromCache, const FString& ConfigName = FString());

private:
    FConfigFile* FindOrLoadLocked(const FString& ConfigName);
    FConfigFile& AddEmptyLocked(const FString& ConfigName);
    bool FlushLocked(FConfigFile& File);
    const FConfigValue* FindFirstValueLocked(const FString& Section, const FString& Key,
                                             const FString& ConfigName);
    template <class T>
    bool GetParsed(const FString& Section, const FString& Key, T& Value, const FString& ConfigName,
                   const TCHAR* TypeName);
    void SetSingle(const FString& Section, const FString& Key, const FString& Value,
                   const FString& ConfigName);

    mutable std::recursive_mutex Mutex;
    std::map<std::string, std::unique_ptr<FConfigFile>> Files; // lower-case name -> file
};

// The process's configuration; never null.
extern CORE_API FConfigCacheIni* GConfig;

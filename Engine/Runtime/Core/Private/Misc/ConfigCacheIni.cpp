// FConfigCacheIni: loading configurations from their two files, typed reads and writes, and the
// flush of the saved override.

#include "Misc/ConfigCacheIni.h"

#include "Misc/AsciiCase.h"
#include "Misc/DateTime.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

#include <charconv>

namespace
{
// The shortest text that reads back as the same number.
template <class FloatType> FString ShortestFloatText(FloatType Value)
{
    // to_chars writes no terminating NUL, so the text length comes from the returned end pointer.
    // 64 characters are ample for the shortest form of a float or double.
    char Buffer[64];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    return FString(Buffer, static_cast<int32>(Result.ptr - Buffer));
}

// Tries the boolean words first and then an integer, where nonzero means true, so "-3" that is no
// boolean word still reads as true.
bool ParseConfigBool(const char* Text, bool& Out)
{
    if (LexTryParseString(Out, Text))
    {
        return true;
    }
    int64 Number = 0;
    if (LexTryParseString(Number, Text))
    {
        Out = Number != 0;
        return true;
    }
    return false;
}

// Being no template, this overload wins over the one below when Out is a bool, which is how
// GetParsed reaches the number fallback.
bool ParseConfigValue(const char* Text, bool& Out)
{
    return ParseConfigBool(Text, Out);
}

template <class T> bool ParseConfigValue(const char* Text, T& Out)
{
    return LexTryParseString(Out, Text);
}

// What is wrong with a saved layer as read, or empty when nothing is. The engine writes that file
// whole and ending in a line end, so an empty or cut-off file, NUL bytes or lines that do not
// read are the marks of a crash or of damage.
FString DescribeSavedLayerDamage(const TArray<uint8>& Bytes, int32 MalformedLines)
{
    // Faults add up, so a file can be reported as both cut off and holding NUL bytes. The bytes
    // "[A]\nK=1" give "its last line is cut off" even though both lines parse.
    TArray<FString> Faults;
    if (Bytes.IsEmpty())
    {
        Faults.Add("the file is empty");
    }
    else if (Bytes.Last() != '\n')
    {
        Faults.Add("its last line is cut off");
    }
    if (Bytes.Contains(0))
    {
        Faults.Add("it holds NUL bytes");
    }
    if (MalformedLines > 0)
    {
        Faults.Add(FString::Printf("%d lines do not read", MalformedLines));
    }
    return FString::Join(Faults, TEXT("; "));
}

// Keeps the damaged saved layer as "<Name>.damaged-<UTC time>[-N].ini" beside it, never over a
// file that exists, before the next flush replaces it with what could be read and the defaults.
void KeepDamagedSavedLayer(IFileSystem& FileSystem, const FString& SavedPath, const TArray<uint8>& Bytes,
                           const FString& Damage)
{
    const FString Stamp = FDateTime::UtcNow().ToString(TEXT("%Y%m%dT%H%M%SZ"));
    // Relies on SavedPath ending in ".ini", as AddEmptyLocked builds it.
    const FString Stem = SavedPath.LeftChop(4); // ".ini"
    // The first attempt has no number; when that name is taken, the second adds "-2", and so on up
    // to "-1000".
    for (int32 Attempt = 1; Attempt <= 1000; ++Attempt)
    {
        const FString CopyPath = FString::Printf("%s.damaged-%s%s.ini", *Stem, *Stamp,
                                                 Attempt == 1 ? "" : *FString::Printf("-%d", Attempt));
        if (FileSystem.GetPathKind(CopyPath) != EPathKind::None)
        {
            continue;
        }
        // The copy counts as kept only once it is flushed too. A failure here ends the loop, since
        // another name would not cure a write error, and the error below is logged.
        if (FileSystem.SaveArrayToNewFile(Bytes, CopyPath) && FileSystem.FlushFile(CopyPath))
        {
            UE_LOG(LogConfig, Warning, "The saved configuration %s is damaged (%s); it was kept as %s",
                   *SavedPath, *Damage, *CopyPath);
            return;
        }
        break;
    }
    UE_LOG(LogConfig, Error, "The saved configuration %s is damaged (%s) and no copy of it could be kept",
           *SavedPath, *Damage);
}

// A function-local static is built on first use, so GConfig can point to it whatever the order in
// which static objects are initialized.
FConfigCacheIni& GetDefaultConfigCache()
{
    static FConfigCacheIni Cache;
    return Cache;
}
} // namespace

FConfigCacheIni* GConfig = &GetDefaultConfigCache();

FConfigCacheIni::FConfigCacheIni() = default;
FConfigCacheIni::~FConfigCacheIni() = default;

// ---- Names and loading ----

TArray<FString> FConfigCacheIni::GetStandardConfigNames()
{
    return {GEngineIni, GGameIni, GInputIni, GGameUserSettingsIni, GScalabilityIni, GGameplayTagsIni};
}

// Goes through GConfig, so a caller that has pointed it at another cache fills that one.
void FConfigCacheIni::InitializeConfigSystem()
{
    for (const FString& ConfigName : GetStandardConfigNames())
    {
        GConfig->LoadConfig(ConfigName);
    }
}

// The name becomes part of file names in LoadConfig and AddEmptyLocked, so separators, dots and
// spaces are refused: "Game_2" passes, "../Game" does not.
bool FConfigCacheIni::IsValidConfigName(const FString& ConfigName)
{
    if (ConfigName.IsEmpty())
    {
        return false;
    }
    for (const char Character : ConfigName)
    {
        if (!FChar::IsAlnum(Character) && Character != '_')
        {
            return false;
        }
    }
    return true;
}

// The caller holds Mutex. An entry already under this name is destroyed, with its unflushed
// changes, and pointers handed out to it become invalid. The map key is lower case, while Name and
// the file name keep the caller's spelling.
FConfigFile& FConfigCacheIni::AddEmptyLocked(const FString& ConfigName)
{
    std::unique_ptr<FConfigFile>& Slot = Files[AsciiCase::ToLower(ConfigName.View())];
    Slot = std::make_unique<FConfigFile>();
    Slot->Name = ConfigName;
    Slot->SavedPath = FPaths::Combine(FPaths::GeneratedConfigDir(), ConfigName + ".ini");
    return *Slot;
}

// Builds the configuration afresh from the default file and then the saved one, an order that lets
// saved values override defaults. Either file may be absent: a valid name returns true and leaves
// at least an empty entry, and only an invalid name returns false.
bool FConfigCacheIni::LoadConfig(const FString& ConfigName)
{
    if (!IsValidConfigName(ConfigName))
    {
        UE_LOG(LogConfig, Warning, "'%s' is not a valid configuration name; nothing loaded", *ConfigName);
        return false;
    }
    std::lock_guard Lock(Mutex);
    FConfigFile& File = AddEmptyLocked(ConfigName);
    IFileSystem& FileSystem = IFileSystem::Get();
    const FString DefaultPath = FPaths::Combine(FPaths::ProjectConfigDir(), "Default" + ConfigName + ".ini");
    FString Text;
    if (FileSystem.LoadFileToString(Text, DefaultPath))
    {
        File.CombineFromBuffer(Text, DefaultPath);
    }
    TArray<uint8> SavedBytes;
    // The saved file is read twice: the raw bytes serve the damage check and the kept copy, the
    // text serves the parser.
    if (FileSystem.GetPathKind(File.SavedPath) == EPathKind::File &&
        FileSystem.LoadFileToArray(SavedBytes, File.SavedPath) &&
        FileSystem.LoadFileToString(Text, File.SavedPath))
    {
        // The last argument marks the keys read here as saved, so the next flush writes them
        // again. Default keys stay unmarked.
        const int32 MalformedLines = File.CombineFromBuffer(Text, File.SavedPath, true);
        const FString Damage = DescribeSavedLayerDamage(SavedBytes, MalformedLines);
        if (!Damage.IsEmpty())
        {
            // Damage does not stop the load: the lines that could be read are already in File, and
            // the raw bytes are put aside before a flush can overwrite them.
            KeepDamagedSavedLayer(FileSystem, File.SavedPath, SavedBytes, Damage);
        }
    }
    return true;
}

// Layers two texts as LoadConfig does, but reads no file and makes no damage check. The entry
// still gets its usual SavedPath, so flushing it after a change writes to disk.
bool FConfigCacheIni::LoadConfigFromString(const FString& ConfigName, const FString& DefaultText,
                                           const FString& SavedText)
{
    if (!IsValidConfigName(ConfigName))
    {
        UE_LOG(LogConfig, Warning, "'%s' is not a valid configuration name; nothing loaded", *ConfigName);
        return false;
    }
    std::lock_guard Lock(Mutex);
    FConfigFile& File = AddEmptyLocked(ConfigName);
    File.CombineFromBuffer(DefaultText, "Default" + ConfigName + ".ini");
    File.CombineFromBuffer(SavedText, ConfigName + ".ini", true);
    return true;
}

// Only looks in the cache; unlike the getters it never triggers a load.
bool FConfigCacheIni::IsConfigLoaded(const FString& ConfigName) const
{
    std::lock_guard Lock(Mutex);
    return Files.contains(AsciiCase::ToLower(ConfigName.View()));
}

TArray<FString> FConfigCacheIni::GetLoadedConfigNames() const
{
    std::lock_guard Lock(Mutex);
    TArray<FString> Names;
    for (const auto& Entry : Files)
    {
        Names.Add(Entry.second->Name);
    }
    return Names;
}

// Drops the entry without flushing, so changes not yet written are lost. Call Flush first to keep
// them.
void FConfigCacheIni::UnloadConfig(const FString& ConfigName)
{
    std::lock_guard Lock(Mutex);
    Files.erase(AsciiCase::ToLower(ConfigName.View()));
}

void FConfigCacheIni::Clear()
{
    std::lock_guard Lock(Mutex);
    Files.clear();
}

// Runs with Mutex held and may call LoadConfig, which locks it again, so Mutex has to be
// recursive. Null means that the name is invalid, because a valid name always loads, if only as an
// empty configuration.
FConfigFile* FConfigCacheIni::FindOrLoadLocked(const FString& ConfigName)
{
    const auto Found = Files.find(AsciiCase::ToLower(ConfigName.View()));
    if (Found != Files.end())
    {
        return Found->second.get();
    }
    if (!LoadConfig(ConfigName))
    {
        return nullptr;
    }
    return Files.at(AsciiCase::ToLower(ConfigName.View())).get();
}

// The pointer outlives the lock. It stays valid until this configuration is loaded again,
// unloaded, cleared or removed by a flush, and the mutex does not protect what the caller does
// through it.
FConfigFile* FConfigCacheIni::FindConfigFile(const FString& ConfigName)
{
    std::lock_guard Lock(Mutex);
    return FindOrLoadLocked(ConfigName);
}

const FConfigSection* FConfigCacheIni::FindSection(const FString& Section, const FString& ConfigName)
{
    std::lock_guard Lock(Mutex);
    const FConfigFile* File = FindOrLoadLocked(ConfigName);
    return File ? File->FindSection(Section) : nullptr;
}

// ---- Reads ----

const FConfigValue* FConfigCacheIni::FindFirstValueLocked(const FString& Section, const FString& Key,
                                                          const FString& ConfigName)
{
    // Each step passes null on, so a missing configuration, section, key or value all end as null.
    // The caller must keep Mutex while it uses the result, which points into the cache.
    const FConfigFile* File = FindOrLoadLocked(ConfigName);
    const FConfigSection* FoundSection = File ? File->FindSection(Section) : nullptr;
    return FoundSection ? FoundSection->FindFirstValue(Key) : nullptr;
}

// Leaves Value untouched when it returns false, so callers can preset a fallback. A key with
// several values yields its first.
bool FConfigCacheIni::GetString(const FString& Section, const FString& Key, FString& Value,
                                const FString& ConfigName)
{
    std::lock_guard Lock(Mutex);
    const FConfigValue* Found = FindFirstValueLocked(Section, Key, ConfigName);
    if (!Found)
    {
        return false;
    }
    Value = Found->GetValue();
    return true;
}

// Reads the text through GetString, which copies it out under the lock, and parses the copy after
// the lock is released. A missing key fails silently, while text that does not parse is logged,
// for example "Game: [Video] Width: 'wide' is not an integer".
template <class T>
bool FConfigCacheIni::GetParsed(const FString& Section, const FString& Key, T& Value,
                                const FString& ConfigName, const TCHAR* TypeName)
{
    FString Text;
    if (!GetString(Section, Key, Text, ConfigName))
    {
        return false;
    }
    if (!ParseConfigValue(*Text, Value))
    {
        UE_LOG(LogConfig, Warning, "%s: [%s] %s: '%s' is not %s", *ConfigName, *Section, *Key, *Text,
               TypeName);
        return false;
    }
    return true;
}

// The type of Value selects the parser in GetParsed; the last argument only words the warning. The
// other numeric getters work the same way.
bool FConfigCacheIni::GetInt(const FString& Section, const FString& Key, int32& Value,
                             const FString& ConfigName)
{
    return GetParsed(Section, Key, Value, ConfigName, "an integer");
}

bool FConfigCacheIni::GetInt64(const FString& Section, const FString& Key, int64& Value,
                               const FString& ConfigName)
{
    return GetParsed(Section, Key, Value, ConfigName, "an integer");
}

bool FConfigCacheIni::GetFloat(const FString& Section, const FString& Key, float& Value,
                               const FString& ConfigName)
{
    return GetParsed(Section, Key, Value, ConfigName, "a number");
}

bool FConfigCacheIni::GetDouble(const FString& Section, const FString& Key, double& Value,
                                const FString& ConfigName)
{
    return GetParsed(Section, Key, Value, ConfigName, "a number");
}

bool FConfigCacheIni::GetBool(const FString& Section, const FString& Key, bool& Value,
                              const FString& ConfigName)
{
    return GetParsed(Section, Key, Value, ConfigName, "a boolean");
}

// A key that exists without values, as after RemoveKey, returns true with an empty array;
// GetString returns false for the same key. A missing key leaves Value as it was.
bool FConfigCacheIni::GetArray(const FString& Section, const FString& Key, TArray<FString>& Value,
                               const FString& ConfigName)
{
    std::lock_guard Lock(Mutex);
    const FConfigFile* File = FindOrLoadLocked(ConfigName);
    const FConfigSection* FoundSection = File ? File->FindSection(Section) : nullptr;
    const FConfigKey* FoundKey = FoundSection ? FoundSection->FindKey(Key) : nullptr;
    if (!FoundKey)
    {
        return false;
    }
    Value.Reset(FoundKey->Values.Num());
    for (const FConfigValue& Entry : FoundKey->Values)
    {
        Value.Add(Entry.GetValue());
    }
    return true;
}

// Returns one "Key=Value" line per value, in the saved form that may still carry quotes. A key
// with three values gives three lines and a key with none gives no line.
bool FConfigCacheIni::GetSection(const FString& Section, TArray<FString>& Result, const FString& ConfigName)
{
    std::lock_guard Lock(Mutex);
    const FConfigFile* File = FindOrLoadLocked(ConfigName);
    const FConfigSection* FoundSection = File ? File->FindSection(Section) : nullptr;
    if (!FoundSection)
    {
        return false;
    }
    Result.Reset();
    for (const FConfigKey& Key : FoundSection->GetKeys())
    {
        for (const FConfigValue& Entry : Key.Values)
        {
            Result.Add(Key.Name + "=" + Entry.GetSavedValue());
        }
    }
    return true;
}

// May load the configuration as a side effect, since FindSection does.
bool FConfigCacheIni::DoesSectionExist(const FString& Section, const FString& ConfigName)
{
    return FindSection(Section, ConfigName) != nullptr;
}

bool FConfigCacheIni::GetSectionNames(const FString& ConfigName, TArray<FString>& OutSectionNames)
{
    std::lock_guard Lock(Mutex);
    const FConfigFile* File = FindOrLoadLocked(ConfigName);
    if (!File)
    {
        return false;
    }
    OutSectionNames.Reset(File->NumSections());
    for (int32 Index = 0; Index < File->NumSections(); ++Index)
    {
        OutSectionNames.Add(File->GetSectionAt(Index).GetName());
    }
    return true;
}

// ---- Writes ----

void FConfigCacheIni::SetArray(const FString& Section, const FString& Key, const TArray<FString>& Value,
                               const FString& ConfigName)
{
    // Loading first lets the write land on top of the existing layers. With an invalid name the
    // write is dropped, and the warning comes from LoadConfig. The change stays in memory until a
    // flush.
    std::lock_guard Lock(Mutex);
    if (FConfigFile* File = FindOrLoadLocked(ConfigName))
    {
        File->SetValues(Section, Key, Value);
    }
}

// Replaces the whole value list of the key, so a key that had three values is left with one.
void FConfigCacheIni::SetSingle(const FString& Section, const FString& Key, const FString& Value,
                                const FString& ConfigName)
{
    SetArray(Section, Key, TArray<FString>{Value}, ConfigName);
}

void FConfigCacheIni::SetString(const FString& Section, const FString& Key, const FString& Value,
                                const FString& ConfigName)
{
    SetSingle(Section, Key, Value, ConfigName);
}

void FConfigCacheIni::SetInt(const FString& Section, const FString& Key, int32 Value,
                             const FString& ConfigName)
{
    SetSingle(Section, Key, LexToString(Value), ConfigName);
}

void FConfigCacheIni::SetInt64(const FString& Section, const FString& Key, int64 Value,
                               const FString& ConfigName)
{
    SetSingle(Section, Key, LexToString(Value), ConfigName);
}

// The float is formatted as a float: 0.1f becomes "0.1", whereas widening it to double first would
// give "0.10000000149011612".
void FConfigCacheIni::SetFloat(const FString& Section, const FString& Key, float Value,
                               const FString& ConfigName)
{
    SetSingle(Section, Key, ShortestFloatText(Value), ConfigName);
}

void FConfigCacheIni::SetDouble(const FString& Section, const FString& Key, double Value,
                                const FString& ConfigName)
{
    SetSingle(Section, Key, ShortestFloatText(Value), ConfigName);
}

void FConfigCacheIni::SetBool(const FString& Section, const FString& Key, bool Value,
                              const FString& ConfigName)
{
    SetSingle(Section, Key, Value ? "True" : "False", ConfigName);
}

// The key is not erased but left with an empty value list and marked as saved. The flush then
// writes a clear line for it, without which the default file's values would return on the next
// load. Returns false when the section or key is not there.
bool FConfigCacheIni::RemoveKey(const FString& Section, const FString& Key, const FString& ConfigName)
{
    std::lock_guard Lock(Mutex);
    FConfigFile* File = FindOrLoadLocked(ConfigName);
    FConfigSection* FoundSection = File ? File->FindSection(Section) : nullptr;
    if (!FoundSection || !FoundSection->FindKey(Key))
    {
        return false;
    }
    return File->SetValues(Section, Key, TArray<FString>());
}

// ---- Flush ----

bool FConfigCacheIni::FlushLocked(FConfigFile& File)
{
    // A clean file counts as success without touching the disk.
    if (!File.bDirty)
    {
        return true;
    }
    const FString Text = File.BuildSavedText();
    // The length is passed explicitly, so NUL bytes inside values do not cut the text short.
    const TArray<uint8> Bytes(reinterpret_cast<const uint8*>(*Text), Text.Len());
    const EReplaceResult Result =
        IFileSystem::Get().ReplaceFileDurably(Bytes, File.SavedPath, File.SavedPath + ".tmp");
    if (Result == EReplaceResult::NotReplaced)
    {
        UE_LOG(LogConfig, Error, "Could not write the saved configuration %s", *File.SavedPath);
        // bDirty stays set, so a later flush tries again.
        return false;
    }
    // Cleared for NotDurable as well: the new content is in place, and only a warning remains to
    // be given.
    File.bDirty = false;
    if (Result == EReplaceResult::NotDurable)
    {
        UE_LOG(LogConfig, Warning, "Wrote %s but could not make its name durable", *File.SavedPath);
    }
    return true;
}

// A configuration that is not in the cache has nothing to write and counts as flushed; it is not
// loaded for this.
bool FConfigCacheIni::Flush(const FString& ConfigName)
{
    std::lock_guard Lock(Mutex);
    const auto Found = Files.find(AsciiCase::ToLower(ConfigName.View()));
    return Found == Files.end() || FlushLocked(*Found->second);
}

// An empty ConfigName selects every loaded configuration. With bRemoveFromCache the selected
// entries leave the cache afterwards, which invalidates pointers to them, and the next access
// reads the files again.
void FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& ConfigName)
{
    std::lock_guard Lock(Mutex);
    for (auto It = Files.begin(); It != Files.end();)
    {
        const bool bSelected = ConfigName.IsEmpty() || It->first == AsciiCase::ToLower(ConfigName.View());
        if (bSelected)
        {
            FlushLocked(*It->second);
        }
        // erase returns the iterator after the removed entry; advancing the erased one would be
        // undefined.
        It = bSelected && bRemoveFromCache ? Files.erase(It) : std::next(It);
    }
}

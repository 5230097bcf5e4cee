// Fuzzes the ini reader with arbitrary bytes as a default file and a saved override.
// Fuzz-links: Core
//
// Checked for every input, beyond "no crash, no sanitizer report":
// - every key reads through the typed getters without trouble;
// - the saved override written from everything read, read back, gives the same sections, keys and
//   raw values, with no malformed line;
// - quoting a value and unquoting it again gives the value back.

#include "Misc/ConfigCacheIni.h"
#include "Misc/ConfigTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
    {
        std::abort();
    }
}

void ReadEveryKey(FConfigCacheIni& Config, const FConfigFile& File)
{
    for (int32 SectionIndex = 0; SectionIndex < File.NumSections(); ++SectionIndex)
    {
        const FConfigSection& Section = File.GetSectionAt(SectionIndex);
        for (const FConfigKey& Key : Section.GetKeys())
        {
            FString Text;
            int32 Int = 0;
            double Double = 0.0;
            bool bBool = false;
            TArray<FString> Values;
            Require(Config.GetString(Section.GetName(), Key.Name, Text, "Fuzz") == !Key.Values.IsEmpty());
            Config.GetInt(Section.GetName(), Key.Name, Int, "Fuzz");
            Config.GetDouble(Section.GetName(), Key.Name, Double, "Fuzz");
            Config.GetBool(Section.GetName(), Key.Name, bBool, "Fuzz");
            Require(Config.GetArray(Section.GetName(), Key.Name, Values, "Fuzz"));
            Require(Values.Num() == Key.Values.Num());
            for (const FConfigValue& Value : Key.Values)
            {
                const FString Unquoted = Value.GetValue();
                Require(FConfigValue::Unquote(FConfigValue::QuoteIfNeeded(Unquoted)).Equals(Unquoted));
            }
        }
    }
}

void RequireSameContent(const FConfigFile& Written, const FConfigFile& Reread)
{
    int32 WrittenKeys = 0;
    for (int32 SectionIndex = 0; SectionIndex < Written.NumSections(); ++SectionIndex)
    {
        const FConfigSection& Section = Written.GetSectionAt(SectionIndex);
        const FConfigSection* RereadSection = Reread.FindSection(Section.GetName());
        Require(Section.GetKeys().IsEmpty() || RereadSection);
        for (const FConfigKey& Key : Section.GetKeys())
        {
            const FConfigKey* RereadKey = RereadSection->FindKey(Key.Name);
            Require(RereadKey && RereadKey->Values.Num() == Key.Values.Num());
            for (int32 Index = 0; Index < Key.Values.Num(); ++Index)
            {
                Require(RereadKey->Values[Index] == Key.Values[Index]);
            }
            ++WrittenKeys;
        }
    }
    int32 RereadKeys = 0;
    for (int32 SectionIndex = 0; SectionIndex < Reread.NumSections(); ++SectionIndex)
    {
        RereadKeys += Reread.GetSectionAt(SectionIndex).GetKeys().Num();
    }
    Require(RereadKeys == WrittenKeys);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Malformed lines are the point here; their warnings would only slow the run down.
    LogConfig.SetVerbosity(ELogVerbosity::NoLogging);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
    {
        return 0;
    }
    // The first byte says where the default file ends and the saved override begins.
    const char* Text = reinterpret_cast<const char*>(Data + 1);
    const int32 TextSize = static_cast<int32>(Size - 1);
    const int32 Split = static_cast<int32>(static_cast<int64>(TextSize) * Data[0] / 255);
    const FString DefaultText(Text, Split);
    const FString SavedText(Text + Split, TextSize - Split);

    FConfigCacheIni Config;
    Require(Config.LoadConfigFromString("Fuzz", DefaultText, SavedText));
    const FConfigFile* Loaded = Config.FindConfigFile("Fuzz");
    Require(Loaded != nullptr);
    ReadEveryKey(Config, *Loaded);

    // Everything marked saved, written out and read again.
    FConfigFile Everything;
    Everything.CombineFromBuffer(DefaultText, "Default", true);
    Everything.CombineFromBuffer(SavedText, "Saved", true);
    FConfigFile Reread;
    Require(Reread.CombineFromBuffer(Everything.BuildSavedText(), "Rewritten", true) == 0);
    RequireSameContent(Everything, Reread);
    return 0;
}

// Fuzzes the status-effect profile rows as content and tables give them: arbitrary text read as a
// profile whose config names its struct by path ({"Struct": path, "Value": {...}}).
// Fuzz-links: Engine GameplayTags StateMachineRuntime Production
//
// Checked for every input, beyond "no crash, no sanitizer report": a row that is read writes out
// again, and a config that was read holds a value of a reflected struct.

#include "Feature/GameCore/Types/StatusEffectTypes.h"
#include "Serialization/PropertyJson.h"

#include <nlohmann/json.hpp>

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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 64 * 1024)
    {
        return 0;
    }
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    nlohmann::json Document;
    if (!FPropertyJson::ParseJson(Text, Document))
    {
        return 0;
    }
    FJsonSerializeOptions Options;
    Options.MaxContainerElements = 1024;
    StatusEffectProfileData Row;
    FString Error;
    if (!FPropertyJson::JsonToStruct(Document, StatusEffectProfileData::StaticStruct(), &Row, &Error,
                                     Options))
    {
        return 0;
    }
    if (Row.Config.IsValid())
    {
        Require(Row.Config.GetScriptStruct() != nullptr && Row.Config.GetMemory() != nullptr);
    }
    nlohmann::json Written;
    Require(FPropertyJson::StructToJson(StatusEffectProfileData::StaticStruct(), &Row, Written));
    return 0;
}

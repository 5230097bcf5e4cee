// Fuzzes the reading of main save contents: arbitrary text as the payload of a UMainSaveGame,
// read with the save format's options, as a slot file's payload is.
// Fuzz-links: Engine GameplayTags Production
//
// Checked for every input, beyond "no crash, no sanitizer report": a payload that is accepted
// saves again, and those bytes load back to a main save equal to it, property by property; the
// record operations answer on whatever was read.

#include "Feature/Save/MainSaveGame.h"
#include "SaveGame/SaveGameSerializer.h"
#include "Serialization/PropertyJson.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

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
    if (Size > (1u << 20))
    {
        return 0;
    }
    const FString Payload(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    if (FPropertyJson::JsonStringToObject(Payload, Save, nullptr, FSaveGameSerializer::GetSerializeOptions()))
    {
        TArray<uint8> Bytes;
        Require(FSaveGameSerializer::SaveToBytes(Save, Bytes));
        UMainSaveGame* Again = Cast<UMainSaveGame>(FSaveGameSerializer::LoadFromBytes(Bytes));
        Require(Again != nullptr);
        for (TFieldIterator<FProperty> It(UMainSaveGame::StaticClass()); It; ++It)
        {
            if (!It->HasAnyPropertyFlags(CPF_Transient) && It->GetKind() != EPropertyKind::Text)
            {
                Require(It->Identical_InContainer(Save, Again));
            }
        }
        Again->GetLevelsProgressionSaveData(Again->GetProgressLevelData());
        Again->HasObjectUniqueID(Again->ChapterProgressionSaveData.ChapterName);
        Again->MarkAsGarbage();
    }
    Save->MarkAsGarbage();
    ConditionalCollectGarbage();
    return 0;
}

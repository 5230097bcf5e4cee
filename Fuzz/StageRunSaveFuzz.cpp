// Fuzzes the reading of the stage run's side slot: arbitrary text as the payload of a
// UStageRunSaveGame, read with the save format's options as a slot file's payload is, then judged
// by the side slot's loader (UStageRunSubsystem::ReadRunSave).
// Fuzz-links: Engine GameplayTags Production
//
// Checked for every input, beyond "no crash, no sanitizer report": the loader takes exactly the
// current version, refuses exactly the newer ones and discards the rest, says why whenever it
// does not take a save, and a taken state saves again and loads back equal, property by property.

#include "Feature/StageRun/StageRunSaveGame.h"
#include "Feature/StageRun/StageRunSubsystem.h"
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
    UStageRunSaveGame* Save = NewObject<UStageRunSaveGame>();
    if (FPropertyJson::JsonStringToObject(Payload, Save, nullptr, FSaveGameSerializer::GetSerializeOptions()))
    {
        StageRunState State;
        FString Reason;
        const EStageRunSaveRead Read = UStageRunSubsystem::ReadRunSave(Save, State, Reason);
        const int32 Version = Save->StateVersion;
        Require((Read == EStageRunSaveRead::Accepted) == (Version == UStageRunSaveGame::CurrentStateVersion));
        Require((Read == EStageRunSaveRead::Refuse) == (Version > UStageRunSaveGame::CurrentStateVersion));
        Require((Read == EStageRunSaveRead::Accepted) == Reason.IsEmpty());
        if (Read == EStageRunSaveRead::Accepted)
        {
            UStageRunSaveGame* Written = NewObject<UStageRunSaveGame>();
            Written->State = State;
            Written->StateVersion = Version;
            TArray<uint8> Bytes;
            Require(FSaveGameSerializer::SaveToBytes(Written, Bytes));
            UStageRunSaveGame* Again = Cast<UStageRunSaveGame>(FSaveGameSerializer::LoadFromBytes(Bytes));
            Require(Again != nullptr);
            for (TFieldIterator<FProperty> It(UStageRunSaveGame::StaticClass()); It; ++It)
            {
                if (!It->HasAnyPropertyFlags(CPF_Transient))
                {
                    Require(It->Identical_InContainer(Written, Again));
                }
            }
            Again->MarkAsGarbage();
            Written->MarkAsGarbage();
        }
    }
    Save->MarkAsGarbage();
    ConditionalCollectGarbage();
    return 0;
}

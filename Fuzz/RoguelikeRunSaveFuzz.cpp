// Fuzzes the reading of the roguelike run's slot: arbitrary text as the payload of a
// URoguelikeRunSaveGame, read with the save format's options as a slot file's payload is, then
// judged by the run slot's loader (URoguelikeSubsystem::ReadRunSave).
// Fuzz-links: Engine GameplayTags Production
//
// Checked for every input, beyond "no crash, no sanitizer report": the loader takes exactly the
// current version, says why whenever it does not take a save, and a taken state saves again and
// loads back equal, property by property.

#include "Feature/Roguelike/RoguelikeRunSaveGame.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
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
    URoguelikeRunSaveGame* Save = NewObject<URoguelikeRunSaveGame>();
    if (FPropertyJson::JsonStringToObject(Payload, Save, nullptr, FSaveGameSerializer::GetSerializeOptions()))
    {
        RoguelikeRunState State;
        FString Reason;
        const bool bTaken = URoguelikeSubsystem::ReadRunSave(Save, State, Reason);
        Require(bTaken == (Save->RunState.StateVersion == RoguelikeRunState::CurrentStateVersion));
        Require(bTaken == Reason.IsEmpty());
        if (bTaken)
        {
            URoguelikeRunSaveGame* Written = NewObject<URoguelikeRunSaveGame>();
            Written->RunState = State;
            TArray<uint8> Bytes;
            Require(FSaveGameSerializer::SaveToBytes(Written, Bytes));
            URoguelikeRunSaveGame* Again = Cast<URoguelikeRunSaveGame>(FSaveGameSerializer::LoadFromBytes(Bytes));
            Require(Again != nullptr);
            for (TFieldIterator<FProperty> It(URoguelikeRunSaveGame::StaticClass()); It; ++It)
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

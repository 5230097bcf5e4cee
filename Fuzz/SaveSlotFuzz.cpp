// Fuzzes the reading of save slot files: arbitrary bytes through UGameplayStatics::
// LoadGameFromMemory and, as a slot file on an in-memory disk, through FSaveGameSlots.
// Fuzz-links: Engine
//
// The first byte selects the mode. Even: the rest is the slot file as it is (a real slot file,
// with this byte put in front, is such an input). Odd: the rest is wrapped in a well-formed header
// with the right checksum, so that the class lookup and the payload reader are fuzzed too, not
// only the header checks: the next byte picks the class path (the fuzz save game, the engine's
// base save game, or the text up to the first newline) and the rest is the payload.
//
// Checked for every input, beyond "no crash, no sanitizer report": whatever loads saves again,
// and those bytes load back to an object equal to it, property by property; a slot file that does
// not load is moved aside with its bytes intact, never lost.

#include "Kismet/GameplayStatics.h"
#include "Math/Vector.h"
#include "Misc/Crc.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveGame.h"
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGame/SaveGameSlots.h"
#include "SaveGame/SaveGameTypes.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// A save game with nested values, for the payload reader.
struct FFuzzSaveEntry
{
    DECLARE_STRUCT(FFuzzSaveEntry)
    FName Id;
    TArray<float> Values;
    bool operator==(const FFuzzSaveEntry& Other) const { return Id == Other.Id && Values == Other.Values; }
};
IMPLEMENT_STRUCT(FFuzzSaveEntry, "/Script/Fuzz")
{
    REFLECT_PROPERTY(Struct, Id);
    REFLECT_PROPERTY(Struct, Values);
}

class UFuzzSaveGame : public USaveGame
{
    DECLARE_CLASS(UFuzzSaveGame, USaveGame)
public:
    int32 Count = 0;
    uint8 Small = 0;
    FString Label;
    FVector Position = FVector::ZeroVector;
    TArray<FFuzzSaveEntry> Entries;
    TMap<FName, int32> Counters;
    TSet<FString> Seen;
};
IMPLEMENT_CLASS(UFuzzSaveGame, "/Script/Fuzz")
{
    REFLECT_PROPERTY(Class, Count);
    REFLECT_PROPERTY(Class, Small);
    REFLECT_PROPERTY(Class, Label);
    REFLECT_PROPERTY(Class, Position);
    REFLECT_PROPERTY(Class, Entries);
    REFLECT_PROPERTY(Class, Counters);
    REFLECT_PROPERTY(Class, Seen);
}

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
    {
        std::abort();
    }
}

void PutUInt32(TArray<uint8>& Bytes, int32 Offset, uint32 Value)
{
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Bytes[Offset + Index] = static_cast<uint8>(Value >> (8 * Index));
    }
}

TArray<uint8> MakeSlotBytes(const FString& ClassPath, const uint8* Payload, size_t PayloadBytes)
{
    using namespace SaveGameFormat;
    TArray<uint8> Bytes;
    Bytes.SetNumZeroed(static_cast<int32>(HeaderBytes + ClassPath.Len() + PayloadBytes));
    std::memcpy(Bytes.GetData(), FileTag, sizeof(FileTag));
    PutUInt32(Bytes, 4, FormatVersion);
    PutUInt32(Bytes, 8, static_cast<uint32>(ClassPath.Len()));
    PutUInt32(Bytes, 12, static_cast<uint32>(PayloadBytes));
    std::memcpy(Bytes.GetData() + HeaderBytes, *ClassPath, ClassPath.Len());
    if (PayloadBytes > 0)
    {
        std::memcpy(Bytes.GetData() + HeaderBytes + ClassPath.Len(), Payload, PayloadBytes);
    }
    const uint32 Checksum = FCrc::MemCrc32(Bytes.GetData() + HeaderBytes, Bytes.Num() - HeaderBytes,
                                           FCrc::MemCrc32(Bytes.GetData(), ChecksumOffset));
    PutUInt32(Bytes, ChecksumOffset, Checksum);
    return Bytes;
}

TArray<uint8> WrapInHeader(const uint8* Data, size_t Size)
{
    if (Size == 0)
    {
        return TArray<uint8>();
    }
    const uint8 Choice = Data[0] % 3;
    ++Data;
    --Size;
    if (Choice == 0)
    {
        return MakeSlotBytes(TEXT("/Script/Fuzz.FuzzSaveGame"), Data, Size);
    }
    if (Choice == 1)
    {
        return MakeSlotBytes(TEXT("/Script/Engine.SaveGame"), Data, Size);
    }
    const uint8* Newline = static_cast<const uint8*>(std::memchr(Data, '\n', Size));
    const size_t ClassBytes = Newline ? static_cast<size_t>(Newline - Data) : Size;
    const FString ClassPath(reinterpret_cast<const char*>(Data), static_cast<int32>(ClassBytes));
    return Newline ? MakeSlotBytes(ClassPath, Newline + 1, Size - ClassBytes - 1)
                   : MakeSlotBytes(ClassPath, nullptr, 0);
}

void RequireSameProperties(const UObject* A, const UObject* B)
{
    Require(A->GetClass() == B->GetClass());
    for (TFieldIterator<FProperty> It(A->GetClass()); It; ++It)
    {
        if (!It->HasAnyPropertyFlags(CPF_Transient) && It->GetKind() != EPropertyKind::Text)
        {
            Require(It->Identical_InContainer(A, B));
        }
    }
}
// The bytes as the slot file: they load, or they are moved aside unchanged.
void CheckSlotFile(const TArray<uint8>& Bytes)
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope(FileSystem);
    FPaths::SetSavedDir(TEXT("/Saved/"));
    Require(FileSystem.SaveArrayToFile(Bytes, TEXT("/Saved/SaveGames/Fuzz.sav")));
    USaveGame* Loaded = FSaveGameSlots::LoadGameFromSlot(TEXT("Fuzz"), 0);
    TArray<FString> Copies;
    FileSystem.FindFiles(Copies, TEXT("/Saved/SaveGames"), TEXT("Fuzz.damaged-*.sav"));
    if (Loaded)
    {
        Require(Copies.IsEmpty() && FileSystem.FileExists(TEXT("/Saved/SaveGames/Fuzz.sav")));
        Loaded->MarkAsGarbage();
        return;
    }
    Require(Copies.Num() == 1 && !FileSystem.FileExists(TEXT("/Saved/SaveGames/Fuzz.sav")));
    TArray<uint8> Kept;
    Require(FileSystem.LoadFileToArray(Kept, TEXT("/Saved/SaveGames/") + Copies[0]) && Kept == Bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0 || Size > (1u << 20))
    {
        return 0;
    }
    const TArray<uint8> Bytes =
        (Data[0] & 1) ? WrapInHeader(Data + 1, Size - 1)
                      : TArray<uint8>(reinterpret_cast<const uint8*>(Data + 1), static_cast<int32>(Size - 1));
    CheckSlotFile(Bytes);
    USaveGame* Loaded = UGameplayStatics::LoadGameFromMemory(Bytes);
    if (Loaded)
    {
        TArray<uint8> Saved;
        Require(UGameplayStatics::SaveGameToMemory(Loaded, Saved));
        USaveGame* Again = UGameplayStatics::LoadGameFromMemory(Saved);
        Require(Again != nullptr);
        RequireSameProperties(Loaded, Again);
        Loaded->MarkAsGarbage();
        Again->MarkAsGarbage();
    }
    ConditionalCollectGarbage();
    return 0;
}

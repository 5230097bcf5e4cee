// Saving and loading a save slot of about 256 KB of properties, against writing and reading the
// same bytes raw, on the in-memory file system (so the numbers are the engine's work, not the
// disk's). Each slot benchmark measures its raw baseline in the same run and reports the ratio
// as the counter RatioToRaw.
// Bench-links: Engine

#include "Kismet/GameplayStatics.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveGame.h"
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGame/SaveGameSlots.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <chrono>

struct FBenchRecord
{
    DECLARE_STRUCT(FBenchRecord)
    FName Id;
    int32 Count = 0;
    float Progress = 0.0f;
    bool bDone = false;
    FString Note;

    bool operator==(const FBenchRecord& Other) const
    {
        return Id == Other.Id && Count == Other.Count && Progress == Other.Progress && bDone == Other.bDone &&
               Note.Equals(Other.Note);
    }
};
IMPLEMENT_STRUCT(FBenchRecord, "/Script/Bench")
{
    REFLECT_PROPERTY(Struct, Id);
    REFLECT_PROPERTY(Struct, Count);
    REFLECT_PROPERTY(Struct, Progress);
    REFLECT_PROPERTY(Struct, bDone);
    REFLECT_PROPERTY(Struct, Note);
}

class UBenchSaveGame : public USaveGame
{
    DECLARE_CLASS(UBenchSaveGame, USaveGame)
public:
    TArray<FBenchRecord> Records;
    TMap<FName, int32> Counters;
    TArray<FName> Flags;
};
IMPLEMENT_CLASS(UBenchSaveGame, "/Script/Bench")
{
    REFLECT_PROPERTY(Class, Records);
    REFLECT_PROPERTY(Class, Counters);
    REFLECT_PROPERTY(Class, Flags);
}

namespace
{
constexpr int32 TargetBytes = 256 * 1024;
const FString SlotName = TEXT("BenchSlot");
const FString RawPath = TEXT("/Saved/SaveGames/Raw.bin");

// Installs an in-memory disk and fills a save until its slot bytes reach TargetBytes.
struct FBenchWorld
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
    UBenchSaveGame* Save = nullptr;
    TArray<uint8> Bytes;

    FBenchWorld()
    {
        FPaths::SetSavedDir(TEXT("/Saved/"));
        Save = NewObject<UBenchSaveGame>();
        Save->AddToRoot();
        for (int32 Index = 0; Bytes.Num() < TargetBytes; ++Index)
        {
            for (int32 Batch = 0; Batch < 64; ++Batch, ++Index)
            {
                const FName Id(*FString::Printf("Object_%d", Index));
                Save->Records.Add(
                    FBenchRecord{Id, Index, Index * 0.25f, (Index & 1) != 0, TEXT("Checkpoint reached")});
                Save->Counters.Add(Id, Index);
                Save->Flags.Add(Id);
            }
            FSaveGameSerializer::SaveToBytes(Save, Bytes);
        }
        FileSystem.SaveArrayToFile(Bytes, RawPath);
        UGameplayStatics::SaveGameToSlot(Save, SlotName, 0);
    }
    ~FBenchWorld()
    {
        Save->RemoveFromRoot();
        FPaths::SetSavedDir(FString());
    }
};

using FClockType = std::chrono::steady_clock;

// Nanoseconds per call of Work, averaged over Count calls.
template <class FWork> double NanosecondsPerCall(int32 Count, FWork&& Work)
{
    const FClockType::time_point Start = FClockType::now();
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Work();
    }
    return std::chrono::duration<double, std::nano>(FClockType::now() - Start).count() / Count;
}

void RawWrite(FBenchWorld& World)
{
    benchmark::DoNotOptimize(World.FileSystem.SaveArrayToFile(World.Bytes, RawPath));
}

void RawRead(FBenchWorld& World)
{
    TArray<uint8> Read;
    benchmark::DoNotOptimize(World.FileSystem.LoadFileToArray(Read, RawPath));
}

// Runs Work in the benchmark loop and reports its ratio to the raw baseline of this run.
template <class FWork, class FRaw>
void RunAgainstRaw(benchmark::State& State, FBenchWorld& World, FWork&& Work, FRaw&& Raw)
{
    constexpr int32 BaselineCalls = 32;
    const double RawNanoseconds = NanosecondsPerCall(BaselineCalls, [&]() { Raw(World); });
    const FClockType::time_point Start = FClockType::now();
    int64 Calls = 0;
    for (auto _ : State)
    {
        Work(World);
        ++Calls;
    }
    const double Nanoseconds =
        std::chrono::duration<double, std::nano>(FClockType::now() - Start).count() / (Calls ? Calls : 1);
    State.counters["RatioToRaw"] = RawNanoseconds > 0.0 ? Nanoseconds / RawNanoseconds : 0.0;
    State.counters["SlotBytes"] = static_cast<double>(World.Bytes.Num());
    State.SetBytesProcessed(Calls * World.Bytes.Num());
}

void BM_RawWrite(benchmark::State& State)
{
    FBenchWorld World;
    for (auto _ : State)
    {
        RawWrite(World);
    }
    State.SetBytesProcessed(State.iterations() * World.Bytes.Num());
}

void BM_RawRead(benchmark::State& State)
{
    FBenchWorld World;
    for (auto _ : State)
    {
        RawRead(World);
    }
    State.SetBytesProcessed(State.iterations() * World.Bytes.Num());
}

void BM_SaveGameToSlot(benchmark::State& State)
{
    FBenchWorld World;
    RunAgainstRaw(
        State, World,
        [](FBenchWorld& In)
        { benchmark::DoNotOptimize(UGameplayStatics::SaveGameToSlot(In.Save, SlotName, 0)); },
        RawWrite);
}

void BM_LoadGameFromSlot(benchmark::State& State)
{
    FBenchWorld World;
    int32 Loaded = 0;
    RunAgainstRaw(
        State, World,
        [&Loaded](FBenchWorld&)
        {
            USaveGame* Save = UGameplayStatics::LoadGameFromSlot(SlotName, 0);
            benchmark::DoNotOptimize(Save);
            if (Save)
            {
                Save->MarkAsGarbage();
            }
            // Loaded objects are freed as the engine loop would, once in a while.
            if (++Loaded % 16 == 0)
            {
                CollectGarbage();
            }
        },
        RawRead);
    CollectGarbage();
}
} // namespace

BENCHMARK(BM_RawWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGameToSlot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGameFromSlot)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

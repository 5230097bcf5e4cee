// Saving and loading a save slot, like with like, in a real temporary folder: a slot save (the
// object serialized, then written through a temporary file, flushed, renamed over the slot and
// the folder flushed) against the same file steps for the same bytes written raw, and a slot load
// against a raw read of those bytes plus the same checksum. At 1 KB, 64 KB, 1 MB and 16 MB of
// slot, with a warm-up and repetitions; each side is timed call by call in one loop, the two
// interleaved.
// Counters: RatioToRaw and its goal RatioGoal (at most 1.5 to save from 1 MB up, at most 3 to load
// from 64 KB up), PeakExtraPerByte (heap bytes held at the peak of one call beyond what was held
// before it, per byte of slot; goal: at most 2), KeptPerByte (those still held after the call: the
// loaded object) and SlotBytes.
// Bench-links: Engine

#include "Kismet/GameplayStatics.h"
#include "Misc/Crc.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveGame.h"
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGame/SaveGameSlots.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

// ---- Heap accounting: the bytes held now and the most held since the last reset ------------------

namespace
{
std::atomic<int64> HeldBytes{0};
std::atomic<int64> PeakBytes{0};

void* Allocate(std::size_t Size)
{
    void* Memory = std::malloc(Size ? Size : 1);
    if (!Memory)
    {
        throw std::bad_alloc();
    }
    const int64 Held = HeldBytes.fetch_add(static_cast<int64>(malloc_usable_size(Memory))) +
                       static_cast<int64>(malloc_usable_size(Memory));
    int64 Peak = PeakBytes.load();
    while (Held > Peak && !PeakBytes.compare_exchange_weak(Peak, Held))
    {
    }
    return Memory;
}

void Release(void* Memory)
{
    if (Memory)
    {
        HeldBytes.fetch_sub(static_cast<int64>(malloc_usable_size(Memory)));
        std::free(Memory);
    }
}
} // namespace

void* operator new(std::size_t Size)
{
    return Allocate(Size);
}
void* operator new[](std::size_t Size)
{
    return Allocate(Size);
}
void operator delete(void* Memory) noexcept
{
    Release(Memory);
}
void operator delete[](void* Memory) noexcept
{
    Release(Memory);
}
void operator delete(void* Memory, std::size_t) noexcept
{
    Release(Memory);
}
void operator delete[](void* Memory, std::size_t) noexcept
{
    Release(Memory);
}

// ---- The saved object -------------------------------------------------------------------------------

struct FBenchRecord
{
    DECLARE_STRUCT(FBenchRecord)
    FName Id;
    int32 Count = 0;
    float Progress = 0.0f;
    bool bDone = false;
    FString Note;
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
const FString SlotName = TEXT("BenchSlot");
// The goals of RatioToRaw: a save from 1 MB up, a load from 64 KB up (smaller slots are shown for
// their figures only).
constexpr double SaveRatioGoal = 1.5;
constexpr double LoadRatioGoal = 3.0;
const FString RawSlotName = TEXT("BenchRaw");

void AddRecords(UBenchSaveGame* Save, int32 Count)
{
    for (int32 Made = 0; Made < Count; ++Made)
    {
        const int32 Index = Save->Records.Num();
        const FName Id(*FString::Printf("Object_%d", Index));
        Save->Records.Add(
            FBenchRecord{Id, Index, Index * 0.25f, (Index & 1) != 0, TEXT("Checkpoint reached")});
        Save->Counters.Add(Id, Index);
        Save->Flags.Add(Id);
    }
}

// A saved folder of its own under the system's temporary folder, a save whose slot is about
// TargetBytes, and the raw slot holding the same bytes.
struct FBenchWorld
{
    std::filesystem::path Folder;
    UBenchSaveGame* Save = nullptr;
    TArray<uint8> Bytes;

    explicit FBenchWorld(int64 TargetBytes)
    {
        std::error_code Error;
        std::string Template =
            (std::filesystem::temp_directory_path(Error) / "SaveSlotBench.XXXXXX").string();
        if (mkdtemp(Template.data()))
        {
            Folder = Template;
        }
        FPaths::SetSavedDir(FString(Template) + TEXT("/"));
        Save = NewObject<UBenchSaveGame>();
        Save->AddToRoot();
        AddRecords(Save, 8);
        FSaveGameSerializer::SaveToBytes(Save, Bytes);
        const int64 PerRecord = std::max<int64>(1, Bytes.Num() / 8);
        AddRecords(Save, static_cast<int32>(std::max<int64>(0, TargetBytes / PerRecord - 8)));
        FSaveGameSerializer::SaveToBytes(Save, Bytes);
        FSaveGameSlots::SaveDataToSlot(Bytes, RawSlotName, 0);
        UGameplayStatics::SaveGameToSlot(Save, SlotName, 0);
    }
    ~FBenchWorld()
    {
        Save->RemoveFromRoot();
        Save->MarkAsGarbage();
        CollectGarbage();
        FPaths::SetSavedDir(FString());
        std::error_code Error;
        std::filesystem::remove_all(Folder, Error);
    }
    bool IsReady() const { return !Folder.empty() && Bytes.Num() > 0; }
};

using FClockType = std::chrono::steady_clock;

// The time a call takes on a machine to itself: the wall-clock time less the time this thread
// spent waiting for a processor meanwhile (the kernel's run-queue delay, where it tells it), so
// that other programs on a busy machine move neither side. Waits for the disk stay in.
class FCallTimer
{
public:
    FCallTimer() : SchedStat(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~FCallTimer()
    {
        if (SchedStat >= 0)
        {
            close(SchedStat);
        }
    }
    FCallTimer(const FCallTimer&) = delete;
    FCallTimer& operator=(const FCallTimer&) = delete;

    template <class FWork> double Seconds(FWork&& Work)
    {
        const int64 WaitedBefore = WaitedNs();
        const FClockType::time_point Start = FClockType::now();
        Work();
        const double Wall = std::chrono::duration<double>(FClockType::now() - Start).count();
        const double Waited = static_cast<double>(WaitedNs() - WaitedBefore) * 1e-9;
        return Waited < Wall ? Wall - Waited : Wall;
    }

private:
    // The second field of the thread's schedstat: nanoseconds spent runnable but not running.
    int64 WaitedNs() const
    {
        char Text[96];
        const ssize_t Read = SchedStat >= 0 ? pread(SchedStat, Text, sizeof(Text) - 1, 0) : -1;
        if (Read <= 0)
        {
            return 0;
        }
        Text[Read] = '\0';
        const char* Second = std::strchr(Text, ' ');
        return Second ? std::strtoll(Second + 1, nullptr, 10) : 0;
    }

    int SchedStat = -1;
};

// Heap bytes held at the peak of one call beyond what was held before it, and those still held
// after it (what the call made and kept: a loaded object).
struct FHeldBytes
{
    int64 PeakExtra = 0;
    int64 KeptExtra = 0;
};
template <class FWork> FHeldBytes MeasureHeldBytes(FWork&& Work)
{
    const int64 Before = HeldBytes.load();
    PeakBytes.store(Before);
    Work();
    return FHeldBytes{PeakBytes.load() - Before, HeldBytes.load() - Before};
}

// Runs Work and the raw steps in one loop, one call of each per iteration (which goes first
// alternates), each timed on its own (FCallTimer), so that both meet the same state of the machine
// and disk. The benchmark's time is Work's; RatioToRaw is the median of the iterations' ratios,
// which a passing stall on either side does not move.
template <class FWork, class FRaw>
void RunAgainstRaw(benchmark::State& State, FBenchWorld& World, double RatioGoal, FWork&& Work, FRaw&& Raw)
{
    if (!World.IsReady())
    {
        State.SkipWithError("no temporary folder");
        return;
    }
    const FHeldBytes Held = MeasureHeldBytes(Work);
    Raw();
    FCallTimer Timer;
    std::vector<double> Ratios;
    int64 Calls = 0;
    for (auto _ : State)
    {
        double WorkSeconds = 0.0;
        double RawSeconds = 0.0;
        for (int32 Side = 0; Side < 2; ++Side)
        {
            if ((Side == 0) == (Calls % 2 == 0))
            {
                WorkSeconds = Timer.Seconds(Work);
            }
            else
            {
                RawSeconds = Timer.Seconds(Raw);
            }
        }
        State.SetIterationTime(WorkSeconds);
        Ratios.push_back(RawSeconds > 0.0 ? WorkSeconds / RawSeconds : 0.0);
        ++Calls;
    }
    std::nth_element(Ratios.begin(), Ratios.begin() + static_cast<std::ptrdiff_t>(Ratios.size() / 2),
                     Ratios.end());
    State.counters["RatioToRaw"] = Ratios.empty() ? 0.0 : Ratios[Ratios.size() / 2];
    State.counters["RatioGoal"] = RatioGoal;
    State.counters["PeakExtraPerByte"] = static_cast<double>(Held.PeakExtra) / World.Bytes.Num();
    State.counters["KeptPerByte"] = static_cast<double>(Held.KeptExtra) / World.Bytes.Num();
    State.counters["SlotBytes"] = static_cast<double>(World.Bytes.Num());
    State.SetBytesProcessed(Calls * World.Bytes.Num());
}

void BM_SaveGameToSlot(benchmark::State& State)
{
    FBenchWorld World(State.range(0));
    RunAgainstRaw(
        State, World, SaveRatioGoal,
        [&World]() { benchmark::DoNotOptimize(UGameplayStatics::SaveGameToSlot(World.Save, SlotName, 0)); },
        [&World]()
        { benchmark::DoNotOptimize(FSaveGameSlots::SaveDataToSlot(World.Bytes, RawSlotName, 0)); });
}

void BM_LoadGameFromSlot(benchmark::State& State)
{
    FBenchWorld World(State.range(0));
    int32 Loaded = 0;
    RunAgainstRaw(
        State, World, LoadRatioGoal,
        [&Loaded]()
        {
            USaveGame* Save = UGameplayStatics::LoadGameFromSlot(SlotName, 0);
            benchmark::DoNotOptimize(Save);
            if (Save)
            {
                Save->MarkAsGarbage();
            }
            // Loaded objects are freed as the engine loop would, once in a while.
            if (++Loaded % 4 == 0)
            {
                CollectGarbage();
            }
        },
        []()
        {
            TArray<uint8> Read;
            FSaveGameSlots::LoadDataFromSlot(RawSlotName, 0, Read);
            benchmark::DoNotOptimize(FCrc::MemCrc32(Read.GetData(), Read.Num()));
        });
    CollectGarbage();
}

void SlotSizes(benchmark::internal::Benchmark* Benchmark)
{
    for (const int64 Bytes : {int64(1) << 10, int64(64) << 10, int64(1) << 20, int64(16) << 20})
    {
        Benchmark->Arg(Bytes);
    }
    Benchmark->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->MinWarmUpTime(0.1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}
} // namespace

BENCHMARK(BM_SaveGameToSlot)->Apply(SlotSizes);
BENCHMARK(BM_LoadGameFromSlot)->Apply(SlotSizes);

BENCHMARK_MAIN();

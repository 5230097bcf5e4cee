// The object model's everyday operations, each against a baseline run in the same loop (blocks of
// the two sides interleaved):
// - NewObject with a given name and auto-named, against allocating and clearing the same bytes
//   (RatioToAlloc); NameEntriesPerObject counts the name-table entries each object added;
// - finding an existing name (one again and again, or 64 in turn) and adding a new one, against
//   the same text in a standard hash map (RatioToStdMap);
// - a property read and written by its name, against the member itself (RatioToDirect);
// - a broadcast to eight object handlers, against eight standard function calls (RatioToStdFunction);
// - a collection that frees one garbage object among N live ones (N = 100, 1,000, 10,000), each
//   holding references: RatioToFirst is the time against that of N = 100 (1 when the collection
//   costs in proportion to its garbage); ReferenceHolders counts the objects its reference walk
//   passes.
// Bench-links: CoreUObject

#include "Delegates/Delegate.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

DECLARE_MULTICAST_DELEGATE_OneParam(FOnBenchSignal, int32);

class UBenchObject : public UObject
{
    DECLARE_CLASS(UBenchObject, UObject)
public:
    int32 Counter = 0;
    float Weight = 1.0f;
    UObject* Partner = nullptr;
    TArray<UObject*> Links;

    void HandleSignal(int32 Value) { Counter += Value; }
};
IMPLEMENT_CLASS(UBenchObject, "/Script/Bench")
{
    REFLECT_PROPERTY(Class, Counter);
    REFLECT_PROPERTY(Class, Weight);
    REFLECT_PROPERTY(Class, Partner);
    REFLECT_PROPERTY(Class, Links);
}

namespace
{
using FClockType = std::chrono::steady_clock;

double NanosecondsSince(FClockType::time_point Start)
{
    return std::chrono::duration<double, std::nano>(FClockType::now() - Start).count();
}

double Median(std::vector<double>& Values)
{
    std::nth_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(Values.size() / 2),
                     Values.end());
    return Values[Values.size() / 2];
}

// Runs Work in the benchmark loop (with the call's count as argument) and the baseline in the same
// loop, interleaved: after each block of work calls, as many baseline calls, each block timed on
// its own, so that both sides meet the same state of the machine. The benchmark's time is
// Work's; CounterName is the median of the blocks' ratios and Ns the median block's time per work
// call, which a passing stall does not move.
template <class FWork, class FBaseline>
void RunAgainst(benchmark::State& State, const char* CounterName, FBaseline&& Baseline, FWork&& Work)
{
    constexpr int32 BlockCalls = 256;
    std::vector<double> Ratios;
    std::vector<double> WorkNs;
    int64 Calls = 0;
    int64 BaselineCalls = 0;
    FClockType::time_point Start = FClockType::now();
    for (auto _ : State)
    {
        Work(static_cast<int32>(Calls));
        if (++Calls % BlockCalls != 0)
        {
            continue;
        }
        WorkNs.push_back(NanosecondsSince(Start));
        State.PauseTiming();
        const FClockType::time_point BaselineStart = FClockType::now();
        for (int32 Call = 0; Call < BlockCalls; ++Call)
        {
            Baseline(static_cast<int32>(BaselineCalls++));
        }
        const double BaselineNs = NanosecondsSince(BaselineStart);
        Ratios.push_back(BaselineNs > 0.0 ? WorkNs.back() / BaselineNs : 0.0);
        State.ResumeTiming();
        Start = FClockType::now();
    }
    if (Ratios.empty())
    {
        return; // the library's first short run, before it picks the number of calls
    }
    State.counters[CounterName] = Median(Ratios);
    State.counters["Ns"] = Median(WorkNs) / BlockCalls;
}

// Objects made by a benchmark, freed in batches outside the timed part.
class FObjectBatch
{
public:
    explicit FObjectBatch(benchmark::State& InState) : State(InState) {}
    ~FObjectBatch() { Free(); }
    void Add(UObject* Object)
    {
        Objects.push_back(Object);
        if (Objects.size() >= BatchSize)
        {
            State.PauseTiming();
            Free();
            State.ResumeTiming();
        }
    }

private:
    static constexpr SIZE_T BatchSize = 1000;
    void Free()
    {
        for (UObject* Object : Objects)
        {
            Object->MarkAsGarbage();
        }
        Objects.clear();
        CollectGarbage();
    }
    benchmark::State& State;
    std::vector<UObject*> Objects;
};

void RawAllocation(int32)
{
    void* Memory = std::malloc(sizeof(UBenchObject));
    std::memset(Memory, 0, sizeof(UBenchObject));
    benchmark::DoNotOptimize(Memory);
    std::free(Memory);
}

void BM_NewObjectNamed(benchmark::State& State)
{
    UPackage* Outer = CreatePackage(TEXT("/Temp/BenchNamed"));
    // Distinct names made ahead, so that the timed part is the object's making only.
    std::vector<FName> Names;
    for (int32 Index = 0; Index < 4096; ++Index)
    {
        Names.emplace_back(FString::Printf("Named%dObject", Index));
    }
    FObjectBatch Batch(State);
    RunAgainst(State, "RatioToAlloc", RawAllocation,
               [&](int32 Call)
               {
                   // Each name once per batch: a batch is freed before the names come round again.
                   const FName Name = Names[static_cast<SIZE_T>(Call) % Names.size()];
                   Batch.Add(NewObject<UBenchObject>(Outer, Name));
               });
}

void BM_NewObjectAutoNamed(benchmark::State& State)
{
    UPackage* Outer = CreatePackage(TEXT("/Temp/BenchAutoNamed"));
    FObjectBatch Batch(State);
    const int32 NamesBefore = FName::GetNumNames();
    int64 Made = 0;
    RunAgainst(State, "RatioToAlloc", RawAllocation,
               [&](int32)
               {
                   Batch.Add(NewObject<UBenchObject>(Outer));
                   ++Made;
               });
    State.counters["NameEntriesPerObject"] =
        Made ? static_cast<double>(FName::GetNumNames() - NamesBefore) / static_cast<double>(Made) : 0.0;
}

// One name found again and again (State.range(0) == 1), or 64 names in turn.
void BM_NameFindExisting(benchmark::State& State)
{
    std::vector<FString> Texts;
    for (int64 Index = 0; Index < State.range(0); ++Index)
    {
        Texts.push_back(Index == 0
                            ? FString(TEXT("CharacterMovementComponent"))
                            : FString::Printf("CharacterMovement%02dComponent", static_cast<int32>(Index)));
    }
    std::unordered_map<std::string, int32> Baseline;
    std::vector<std::string> Keys;
    for (const FString& Text : Texts)
    {
        FName Existing(Text);
        Keys.emplace_back(Text.View());
        Baseline.emplace(Keys.back(), 1);
    }
    const SIZE_T NumTexts = Texts.size();
    RunAgainst(
        State, "RatioToStdMap",
        [&](int32 Call)
        { benchmark::DoNotOptimize(Baseline.find(Keys[static_cast<SIZE_T>(Call) % NumTexts])); },
        [&](int32 Call)
        { benchmark::DoNotOptimize(FName(Texts[static_cast<SIZE_T>(Call) % NumTexts], FNAME_Find)); });
}

void BM_NameAddNew(benchmark::State& State)
{
    // Texts made ahead; each run adds names the table has not seen.
    static int32 Generation = 0;
    ++Generation;
    constexpr int32 NumTexts = 1 << 16;
    std::vector<std::string> Texts;
    Texts.reserve(NumTexts);
    for (int32 Index = 0; Index < NumTexts; ++Index)
    {
        Texts.push_back("Added" + std::to_string(Generation) + "x" + std::to_string(Index) + "Name");
    }
    std::unordered_map<std::string, int32> Baseline;
    Baseline.reserve(NumTexts);
    RunAgainst(
        State, "RatioToStdMap", [&](int32 Call) { Baseline.emplace(Texts[static_cast<SIZE_T>(Call)], Call); },
        [&](int32 Call)
        { benchmark::DoNotOptimize(FName(std::string_view(Texts[static_cast<SIZE_T>(Call) % NumTexts]))); });
}

void BM_PropertyGetSetByName(benchmark::State& State)
{
    UBenchObject* Object = NewObject<UBenchObject>();
    Object->AddToRoot();
    const FName CounterName(TEXT("Counter"));
    RunAgainst(
        State, "RatioToDirect",
        [&](int32 Call)
        {
            benchmark::DoNotOptimize(Object->Counter);
            Object->Counter = Call;
            benchmark::ClobberMemory();
        },
        [&](int32 Call)
        {
            const FProperty* Property = Object->GetClass()->FindPropertyByName(CounterName);
            int32* Value = Property->ContainerPtrToValuePtr<int32>(Object);
            benchmark::DoNotOptimize(*Value);
            *Value = Call;
            benchmark::ClobberMemory();
        });
    Object->RemoveFromRoot();
    Object->MarkAsGarbage();
    CollectGarbage();
}

void BM_DelegateBroadcast(benchmark::State& State)
{
    constexpr int32 NumHandlers = 8;
    FOnBenchSignal Signal;
    std::vector<std::function<void(int32)>> Functions;
    std::vector<UBenchObject*> Handlers;
    for (int32 Index = 0; Index < NumHandlers; ++Index)
    {
        UBenchObject* Handler = NewObject<UBenchObject>();
        Handler->AddToRoot();
        Handlers.push_back(Handler);
        Signal.AddUObject(Handler, &UBenchObject::HandleSignal);
        Functions.emplace_back([Handler](int32 Value) { Handler->HandleSignal(Value); });
    }
    RunAgainst(
        State, "RatioToStdFunction",
        [&](int32 Call)
        {
            for (const std::function<void(int32)>& Function : Functions)
            {
                Function(Call);
            }
        },
        [&](int32 Call) { Signal.Broadcast(Call); });
    for (UBenchObject* Handler : Handlers)
    {
        Handler->RemoveFromRoot();
        Handler->MarkAsGarbage();
    }
    CollectGarbage();
}

constexpr int32 FirstNumLive = 100;
double GFirstCollectionNs = 0.0;

void BM_CollectOneGarbageAmongLive(benchmark::State& State)
{
    const int32 NumLive = static_cast<int32>(State.range(0));
    UPackage* Outer = CreatePackage(*FString::Printf("/Temp/BenchLive%d", NumLive));
    std::vector<UBenchObject*> Live;
    for (int32 Index = 0; Index < NumLive; ++Index)
    {
        UBenchObject* Object = NewObject<UBenchObject>(Outer);
        Object->Partner = Live.empty() ? nullptr : Live.back();
        Object->Links.Add(Object->Partner);
        Live.push_back(Object);
    }
    CollectGarbage();
    double TotalNs = 0.0;
    int64 Collections = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        UBenchObject* Garbage = NewObject<UBenchObject>(Outer);
        UBenchObject* Holder = Live[static_cast<SIZE_T>(Collections) % Live.size()];
        Holder->Links.Add(Garbage);
        Garbage->MarkAsGarbage();
        State.ResumeTiming();
        const FClockType::time_point Start = FClockType::now();
        CollectGarbage();
        TotalNs += std::chrono::duration<double, std::nano>(FClockType::now() - Start).count();
        ++Collections;
        State.PauseTiming();
        Holder->Links.Pop(false); // the collection nulled it
        State.ResumeTiming();
    }
    // Counted while the live objects are there.
    const int32 NumHolders = GUObjectArray.GetNumReferenceHolders();
    for (UBenchObject* Object : Live)
    {
        Object->MarkAsGarbage();
    }
    CollectGarbage();
    if (Collections == 0)
    {
        return;
    }
    const double Ns = TotalNs / static_cast<double>(Collections);
    State.counters["ObjectSlots"] = static_cast<double>(GUObjectArray.GetObjectArrayNum());
    State.counters["ReferenceHolders"] = static_cast<double>(NumHolders);
    if (NumLive == FirstNumLive)
    {
        GFirstCollectionNs = Ns;
    }
    else if (GFirstCollectionNs > 0.0)
    {
        State.counters["RatioToFirst"] = Ns / GFirstCollectionNs;
    }
}
} // namespace

BENCHMARK(BM_NewObjectNamed);
BENCHMARK(BM_NewObjectAutoNamed);
BENCHMARK(BM_NameFindExisting)->Arg(1)->Arg(64);
BENCHMARK(BM_NameAddNew)->Iterations(1 << 16);
BENCHMARK(BM_PropertyGetSetByName);
BENCHMARK(BM_DelegateBroadcast);
BENCHMARK(BM_CollectOneGarbageAmongLive)
    ->Arg(FirstNumLive)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

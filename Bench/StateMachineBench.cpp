// The state-machine runtime against Boost.Statechart and a hand-written switch, on the same
// workload in the same run: a flat ring of 25 states where every step is one update that takes
// exactly one transition (25 transitions and 25 updates per round), and a three-level machine
// (root, a nested machine, a nested machine inside it holding the ring of 25). Each runtime
// benchmark reports its nanoseconds per step against the baselines measured in the same run
// (RatioToStatechart, RatioToSwitch), the heap allocations per step (AllocsPerStep, 0 on a
// running machine) and the bytes one running instance holds (InstanceBytes). The set-up
// benchmarks time create + initialise of a first and of a later instance of a class. The
// dispatch benchmarks time the look-ups of the overridable events one step of a scripted state
// makes: through a name and the class's function map (the baseline) and through the class's
// event table (RatioToNameLookup).
//   cmake --preset release && cmake --build build/release -j5 --target StateMachineBench
//   build/release/Bench/StateMachineBench
// Bench-links: StateMachineRuntime Engine

#include "Authoring/SMGeneratedClassBuilder.h"
#include "Authoring/SMNodeClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/SMBlueprintUtils.h"
#include "Instance/SMInstance.h"
#include "Instance/SMStateInstance.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>
#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state_machine.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <new>

// ---- Counting allocator ----------------------------------------------------------------------

namespace
{
std::atomic<int64> GAllocations{0};
std::atomic<int64> GLiveBytes{0};

void* CountedAlloc(std::size_t Size, std::size_t Alignment)
{
    void* Pointer = Alignment > alignof(std::max_align_t)
                        ? std::aligned_alloc(Alignment, (Size + Alignment - 1) / Alignment * Alignment)
                        : std::malloc(Size ? Size : 1);
    if (!Pointer)
    {
        throw std::bad_alloc();
    }
    GAllocations.fetch_add(1, std::memory_order_relaxed);
    GLiveBytes.fetch_add(static_cast<int64>(malloc_usable_size(Pointer)), std::memory_order_relaxed);
    return Pointer;
}

void CountedFree(void* Pointer)
{
    if (Pointer)
    {
        GLiveBytes.fetch_sub(static_cast<int64>(malloc_usable_size(Pointer)), std::memory_order_relaxed);
        std::free(Pointer);
    }
}
} // namespace

void* operator new(std::size_t Size)
{
    return CountedAlloc(Size, 0);
}
void* operator new[](std::size_t Size)
{
    return CountedAlloc(Size, 0);
}
void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return CountedAlloc(Size, static_cast<std::size_t>(Alignment));
}
void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return CountedAlloc(Size, static_cast<std::size_t>(Alignment));
}
void operator delete(void* Pointer) noexcept
{
    CountedFree(Pointer);
}
void operator delete[](void* Pointer) noexcept
{
    CountedFree(Pointer);
}
void operator delete(void* Pointer, std::size_t) noexcept
{
    CountedFree(Pointer);
}
void operator delete[](void* Pointer, std::size_t) noexcept
{
    CountedFree(Pointer);
}
void operator delete(void* Pointer, std::align_val_t) noexcept
{
    CountedFree(Pointer);
}
void operator delete[](void* Pointer, std::align_val_t) noexcept
{
    CountedFree(Pointer);
}
void operator delete(void* Pointer, std::size_t, std::align_val_t) noexcept
{
    CountedFree(Pointer);
}
void operator delete[](void* Pointer, std::size_t, std::align_val_t) noexcept
{
    CountedFree(Pointer);
}

class USMBenchContext : public UObject
{
    DECLARE_CLASS(USMBenchContext, UObject)
};
IMPLEMENT_CLASS(USMBenchContext, "/Script/Bench") {}

namespace
{
constexpr int32 RingSize = 25;
constexpr int32 StepsPerIteration = RingSize;

// ---- Baselines measured in the same run ------------------------------------------------------

double GStatechartNsPerStep = 0.0;
double GSwitchNsPerStep = 0.0;
double GNestedStatechartNsPerStep = 0.0;
double GNestedSwitchNsPerStep = 0.0;

// Boost.Statechart: a ring of 25 states; each step event counts one update and moves on.
namespace sc = boost::statechart;
struct EvStep : sc::event<EvStep>
{
};
// States 1 to 24 of a ring are instances of TRingState; state 0 (Start) is a named state so that
// the chart can name its initial state before the ring is complete.
template <int N, class Context, class Start> struct TRingState;
template <int N, class Context, class Start> struct TNextRingState
{
    using Type = TRingState<N, Context, Start>;
};
template <class Context, class Start> struct TNextRingState<RingSize, Context, Start>
{
    using Type = Start;
};
template <int N, class Context, class Start>
struct TRingState : sc::simple_state<TRingState<N, Context, Start>, Context>
{
    using reactions = sc::custom_reaction<EvStep>;
    sc::result react(const EvStep&)
    {
        ++this->outermost_context().Updates;
        return this->template transit<typename TNextRingState<N + 1, Context, Start>::Type>();
    }
};
#define SM_BENCH_RING_START(Name, Context)                                                                   \
    struct Name : sc::simple_state<Name, Context>                                                            \
    {                                                                                                        \
        using reactions = sc::custom_reaction<EvStep>;                                                       \
        sc::result react(const EvStep&)                                                                      \
        {                                                                                                    \
            ++this->outermost_context().Updates;                                                             \
            return this->template transit<TRingState<1, Context, Name>>();                                   \
        }                                                                                                    \
    };

struct FFlatStart;
struct FFlatChart : sc::state_machine<FFlatChart, FFlatStart>
{
    int64 Updates = 0;
};
SM_BENCH_RING_START(FFlatStart, FFlatChart)

// Three levels: the chart's root state Outer holds Inner, which holds the ring.
struct FOuter;
struct FInner;
struct FInnerStart;
struct FNestedChart : sc::state_machine<FNestedChart, FOuter>
{
    int64 Updates = 0;
};
struct FOuter : sc::simple_state<FOuter, FNestedChart, FInner>
{
};
struct FInner : sc::simple_state<FInner, FOuter, FInnerStart>
{
};
SM_BENCH_RING_START(FInnerStart, FInner)
#undef SM_BENCH_RING_START

// The hand-written switch: the current state index, one update and one move per step.
struct FSwitchMachine
{
    int32 Current = 0;
    int64 Updates = 0;
    void Step()
    {
        switch (Current)
        {
#define SM_BENCH_CASE(N)                                                                                     \
    case N:                                                                                                  \
        ++Updates;                                                                                           \
        Current = (N + 1) % RingSize;                                                                        \
        break;
            SM_BENCH_CASE(0)
            SM_BENCH_CASE(1)
            SM_BENCH_CASE(2)
            SM_BENCH_CASE(3)
            SM_BENCH_CASE(4) SM_BENCH_CASE(5) SM_BENCH_CASE(6) SM_BENCH_CASE(7) SM_BENCH_CASE(8)
                SM_BENCH_CASE(9) SM_BENCH_CASE(10) SM_BENCH_CASE(11) SM_BENCH_CASE(12) SM_BENCH_CASE(13)
                    SM_BENCH_CASE(14) SM_BENCH_CASE(15) SM_BENCH_CASE(16) SM_BENCH_CASE(17) SM_BENCH_CASE(18)
                        SM_BENCH_CASE(19) SM_BENCH_CASE(20) SM_BENCH_CASE(21) SM_BENCH_CASE(22)
                            SM_BENCH_CASE(23) SM_BENCH_CASE(24)
#undef SM_BENCH_CASE
                                default : break;
        }
    }
};

// Three levels by hand: two enclosing levels that are always current, then the ring.
struct FNestedSwitchMachine
{
    int32 OuterState = 0;
    int32 InnerState = 0;
    FSwitchMachine Ring;
    void Step()
    {
        switch (OuterState)
        {
        case 0:
            switch (InnerState)
            {
            case 0:
                Ring.Step();
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
};

template <class TMachine> double MeasureBaseline(benchmark::State& State, TMachine& Machine)
{
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        for (int32 Step = 0; Step < StepsPerIteration; ++Step)
        {
            Machine.Step();
        }
        benchmark::DoNotOptimize(Machine);
    }
    const double Ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - Start).count();
    const double PerStep = Ns / static_cast<double>(State.iterations() * StepsPerIteration);
    State.counters["NsPerStep"] = PerStep;
    return PerStep;
}

template <class TChart> struct TChartStepper
{
    TChart Chart;
    TChartStepper() { Chart.initiate(); }
    void Step() { Chart.process_event(EvStep()); }
};

void BM_FlatStatechart(benchmark::State& State)
{
    TChartStepper<FFlatChart> Machine;
    GStatechartNsPerStep = MeasureBaseline(State, Machine);
}
void BM_FlatSwitch(benchmark::State& State)
{
    FSwitchMachine Machine;
    GSwitchNsPerStep = MeasureBaseline(State, Machine);
}
void BM_NestedStatechart(benchmark::State& State)
{
    TChartStepper<FNestedChart> Machine;
    GNestedStatechartNsPerStep = MeasureBaseline(State, Machine);
}
void BM_NestedSwitch(benchmark::State& State)
{
    FNestedSwitchMachine Machine;
    GNestedSwitchNsPerStep = MeasureBaseline(State, Machine);
}

// ---- The runtime -----------------------------------------------------------------------------

// A ring of 25 states inside Owner, each transition always true.
void AddRing(FSMGeneratedClassBuilder& B, FSMNodeHandle Owner)
{
    TArray<FSMNodeHandle> States;
    for (int32 Index = 0; Index < RingSize; ++Index)
    {
        States.Add(B.AddState(*FString::Printf("S%d", Index), Owner));
    }
    B.Entry(States[0]);
    for (int32 Index = 0; Index < RingSize; ++Index)
    {
        B.AlwaysTrue(B.AddTransition(States[Index], States[(Index + 1) % RingSize]));
    }
}

UClass* FlatClass()
{
    static UClass* Class = []
    {
        FSMGeneratedClassBuilder B(TEXT("BP_BenchFlat"));
        AddRing(B, B.Root());
        return static_cast<UClass*>(B.Build());
    }();
    return Class;
}

UClass* NestedClass()
{
    static UClass* Class = []
    {
        FSMGeneratedClassBuilder B(TEXT("BP_BenchNested"));
        const FSMNodeHandle Outer = B.AddStateMachine(TEXT("Outer"), B.Root());
        const FSMNodeHandle Inner = B.AddStateMachine(TEXT("Inner"), Outer);
        B.Entry(Outer);
        B.Entry(Inner);
        AddRing(B, Inner);
        return static_cast<UClass*>(B.Build());
    }();
    return Class;
}

USMBenchContext* Context()
{
    static USMBenchContext* Made = [] { return NewObject<USMBenchContext>(); }();
    return Made;
}

void RunRuntime(benchmark::State& State, UClass* Class, double StatechartNs, double SwitchNs)
{
    const int64 BytesBefore = GLiveBytes.load();
    USMInstance* Instance = USMBlueprintUtils::CreateStateMachineInstance(Class, Context(), true);
    Instance->Start();
    const int64 InstanceBytes = GLiveBytes.load() - BytesBefore;
    // Warm up: one round so that every list has its capacity.
    for (int32 Step = 0; Step < 2 * StepsPerIteration; ++Step)
    {
        Instance->Update(0.016f);
    }
    int64 Allocations = 0;
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        const int64 AllocationsBefore = GAllocations.load(std::memory_order_relaxed);
        for (int32 Step = 0; Step < StepsPerIteration; ++Step)
        {
            Instance->Update(0.016f);
        }
        Allocations += GAllocations.load(std::memory_order_relaxed) - AllocationsBefore;
    }
    const double Ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - Start).count();
    const double Steps = static_cast<double>(State.iterations() * StepsPerIteration);
    const double PerStep = Ns / Steps;
    State.counters["NsPerStep"] = PerStep;
    State.counters["RatioToStatechart"] = StatechartNs > 0.0 ? PerStep / StatechartNs : 0.0;
    State.counters["RatioToSwitch"] = SwitchNs > 0.0 ? PerStep / SwitchNs : 0.0;
    State.counters["AllocsPerStep"] = static_cast<double>(Allocations) / Steps;
    State.counters["InstanceBytes"] = static_cast<double>(InstanceBytes);
    Instance->Shutdown();
    Instance->MarkAsGarbage();
    CollectGarbage();
}

void BM_FlatRuntime(benchmark::State& State)
{
    RunRuntime(State, FlatClass(), GStatechartNsPerStep, GSwitchNsPerStep);
}
void BM_NestedRuntime(benchmark::State& State)
{
    RunRuntime(State, NestedClass(), GNestedStatechartNsPerStep, GNestedSwitchNsPerStep);
}

// ---- Set-up: create + initialise, first and later instances of a class -----------------------

double GFirstFlatNs = 0.0;
double GFirstNestedNs = 0.0;

void RunSetUp(benchmark::State& State, const TCHAR* Name, bool bNested, bool bFirstOfClass)
{
    int32 Ordinal = 0;
    double MeasuredNs = 0.0;
    UClass* Shared = nullptr;
    for (auto _ : State)
    {
        State.PauseTiming();
        UClass* Class = Shared;
        if (bFirstOfClass || !Class)
        {
            FSMGeneratedClassBuilder B(*FString::Printf("%s_%d", Name, Ordinal++));
            if (bNested)
            {
                const FSMNodeHandle Outer = B.AddStateMachine(TEXT("Outer"), B.Root());
                const FSMNodeHandle Inner = B.AddStateMachine(TEXT("Inner"), Outer);
                B.Entry(Outer);
                B.Entry(Inner);
                AddRing(B, Inner);
            }
            else
            {
                AddRing(B, B.Root());
            }
            Class = B.Build();
            if (!bFirstOfClass)
            {
                Shared = Class;
                // The later instances are measured: one instance of the class has been made.
                USMBlueprintUtils::CreateStateMachineInstance(Class, Context(), true)->MarkAsGarbage();
            }
        }
        State.ResumeTiming();
        const auto Start = std::chrono::steady_clock::now();
        USMInstance* Instance = USMBlueprintUtils::CreateStateMachineInstance(Class, Context(), true);
        benchmark::DoNotOptimize(Instance);
        MeasuredNs +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - Start).count();
        State.PauseTiming();
        Instance->MarkAsGarbage();
        CollectGarbage();
        State.ResumeTiming();
    }
    const double PerCreate = MeasuredNs / static_cast<double>(State.iterations());
    State.counters["NsPerCreate"] = PerCreate;
    double& First = bNested ? GFirstNestedNs : GFirstFlatNs;
    if (bFirstOfClass)
    {
        First = PerCreate;
    }
    else if (First > 0.0)
    {
        State.counters["RatioToFirstOfClass"] = PerCreate / First;
    }
}

void BM_SetUpFlatFirstOfClass(benchmark::State& State)
{
    RunSetUp(State, TEXT("BP_SetUpFlatFirst"), false, true);
}
void BM_SetUpFlatLaterInstance(benchmark::State& State)
{
    RunSetUp(State, TEXT("BP_SetUpFlatLater"), false, false);
}
void BM_SetUpNestedFirstOfClass(benchmark::State& State)
{
    RunSetUp(State, TEXT("BP_SetUpNestedFirst"), true, true);
}
void BM_SetUpNestedLaterInstance(benchmark::State& State)
{
    RunSetUp(State, TEXT("BP_SetUpNestedLater"), true, false);
}
} // namespace

// Baselines first: the runtime benchmarks divide by them.
// ---- Overridable-event look-up ----------------------------------------------------------------

// The events one ring step looks up on a scripted state (begin, update, end) and on the machine.
const TCHAR* const StepEvents[] = {TEXT("OnStateBegin"),    TEXT("OnStateUpdate"),
                                   TEXT("OnStateEnd"),      TEXT("OnStateInitialized"),
                                   TEXT("OnStateShutdown"), TEXT("OnRootStateMachineStart")};

UClass* ScriptedStateClass()
{
    static UClass* Class = []
    {
        FSMNodeClassBuilder Builder(TEXT("BP_BenchScriptedState"), USMStateInstance::StaticClass());
        Builder.Event(TEXT("OnStateBegin"), [](USMNodeInstance&) {})
            .EventWithDelta(TEXT("OnStateUpdate"), [](USMNodeInstance&, float) {})
            .Event(TEXT("OnStateEnd"), [](USMNodeInstance&) {});
        return Builder.Build();
    }();
    return Class;
}

double GNameLookupNsPerStep = 0.0;

template <class TLookup> double MeasureLookups(benchmark::State& State, TLookup&& Lookup)
{
    const UClass* Class = ScriptedStateClass();
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        for (const TCHAR* Event : StepEvents)
        {
            benchmark::DoNotOptimize(Lookup(Class, Event));
        }
    }
    const double Ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - Start).count();
    const double PerStep = Ns / static_cast<double>(State.iterations());
    State.counters["NsPerStep"] = PerStep;
    return PerStep;
}

void BM_EventLookupByName(benchmark::State& State)
{
    GNameLookupNsPerStep =
        MeasureLookups(State,
                       [](const UClass* Class, const TCHAR* Event) -> const UFunction*
                       {
                           const FName Name(Event, FNAME_Find);
                           const UFunction* Function =
                               Name.IsNone() ? nullptr : Class->FindFunctionByName(Name);
                           return Function && Function->HasScriptBody() ? Function : nullptr;
                       });
}

void BM_EventLookupByTable(benchmark::State& State)
{
    const double PerStep = MeasureLookups(State, [](const UClass* Class, const TCHAR* Event)
                                          { return Class->FindScriptEvent(Event); });
    State.counters["RatioToNameLookup"] = GNameLookupNsPerStep > 0.0 ? PerStep / GNameLookupNsPerStep : 0.0;
}

BENCHMARK(BM_FlatStatechart);
BENCHMARK(BM_FlatSwitch);
BENCHMARK(BM_NestedStatechart);
BENCHMARK(BM_NestedSwitch);
BENCHMARK(BM_FlatRuntime);
BENCHMARK(BM_NestedRuntime);
BENCHMARK(BM_SetUpFlatFirstOfClass)->Iterations(200);
BENCHMARK(BM_SetUpFlatLaterInstance)->Iterations(200);
BENCHMARK(BM_SetUpNestedFirstOfClass)->Iterations(200);
BENCHMARK(BM_SetUpNestedLaterInstance)->Iterations(200);
BENCHMARK(BM_EventLookupByName);
BENCHMARK(BM_EventLookupByTable);
BENCHMARK_MAIN();

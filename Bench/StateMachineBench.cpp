// The state-machine runtime against Boost.Statechart and a hand-written switch, on the same
// workload: a flat ring of 25 states where every step is one update that takes exactly one
// transition, and a three-level machine (root, a nested machine, a nested machine inside it
// holding the ring of 25). Each step benchmark runs the three machines in turn in one loop, a
// block of steps each, and reports the nanoseconds per step of each, the runtime's ratios to the
// other two (RatioToStatechart, beside its goal RatioToStatechartGoal; RatioToSwitch), the
// runtime's heap allocations per step (AllocsPerStep, 0 on a running machine) and the bytes one
// running instance holds (InstanceBytes). The set-up benchmarks time create + initialise of the first and of a later
// instance of a new class in each iteration (RatioToFirstOfClass). The look-up benchmark times, in
// turn in one loop, the look-ups of the overridable events one step of a scripted state makes:
// through a name and the class's function map (the baseline) and through the class's event table
// (RatioToNameLookup).
//   cmake --preset release && cmake --build build/release -j4 --target StateMachineBench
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

// ---- Baselines ----------------------------------------------------------------------------------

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

template <class TChart> struct TChartStepper
{
    TChart Chart;
    TChartStepper() { Chart.initiate(); }
    void Step() { Chart.process_event(EvStep()); }
};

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

using FClock = std::chrono::steady_clock;

// The step's goal against Boost.Statechart (1.0 is the aim).
constexpr double RatioToStatechartGoal = 2.0;

// Rounds of 25 steps each side runs between two clock reads: enough that a read costs little
// against the block it times.
constexpr int32 RuntimeRounds = 4;
constexpr int32 StatechartRounds = 16;
constexpr int32 SwitchRounds = 256;

template <class TMachine> double RunRounds(TMachine& Machine, int32 Rounds)
{
    const FClock::time_point Start = FClock::now();
    for (int32 Round = 0; Round < Rounds; ++Round)
    {
        for (int32 Step = 0; Step < StepsPerIteration; ++Step)
        {
            Machine.Step();
        }
        benchmark::DoNotOptimize(Machine);
    }
    return std::chrono::duration<double, std::nano>(FClock::now() - Start).count();
}

struct FRuntimeStepper
{
    USMInstance* Instance = nullptr;
    void Step() { Instance->Update(0.016f); }
};

// One loop runs the three machines in turn, a block of rounds each, and times each block: the
// ratios divide sums taken over the same stretch of the run. Allocations are counted over the
// runtime's blocks only (Boost.Statechart allocates each state it enters).
template <class TChart, class TSwitch> void RunInterleaved(benchmark::State& State, UClass* Class)
{
    const int64 BytesBefore = GLiveBytes.load();
    FRuntimeStepper Runtime{USMBlueprintUtils::CreateStateMachineInstance(Class, Context(), true)};
    Runtime.Instance->Start();
    const int64 InstanceBytes = GLiveBytes.load() - BytesBefore;
    TChartStepper<TChart> Chart;
    TSwitch Switch;
    // Warm up: two rounds so that every list has its capacity.
    RunRounds(Runtime, 2);
    RunRounds(Chart, 2);
    RunRounds(Switch, 2);
    double RuntimeNs = 0.0;
    double StatechartNs = 0.0;
    double SwitchNs = 0.0;
    int64 Allocations = 0;
    for (auto _ : State)
    {
        const int64 AllocationsBefore = GAllocations.load(std::memory_order_relaxed);
        RuntimeNs += RunRounds(Runtime, RuntimeRounds);
        Allocations += GAllocations.load(std::memory_order_relaxed) - AllocationsBefore;
        StatechartNs += RunRounds(Chart, StatechartRounds);
        SwitchNs += RunRounds(Switch, SwitchRounds);
    }
    const double Iterations = static_cast<double>(State.iterations());
    const double RuntimeSteps = Iterations * RuntimeRounds * StepsPerIteration;
    const double PerStep = RuntimeNs / RuntimeSteps;
    const double StatechartPerStep = StatechartNs / (Iterations * StatechartRounds * StepsPerIteration);
    const double SwitchPerStep = SwitchNs / (Iterations * SwitchRounds * StepsPerIteration);
    State.counters["NsPerStep"] = PerStep;
    State.counters["StatechartNsPerStep"] = StatechartPerStep;
    State.counters["SwitchNsPerStep"] = SwitchPerStep;
    State.counters["RatioToStatechart"] = StatechartPerStep > 0.0 ? PerStep / StatechartPerStep : 0.0;
    State.counters["RatioToStatechartGoal"] = RatioToStatechartGoal;
    State.counters["RatioToSwitch"] = SwitchPerStep > 0.0 ? PerStep / SwitchPerStep : 0.0;
    State.counters["AllocsPerStep"] = static_cast<double>(Allocations) / RuntimeSteps;
    State.counters["InstanceBytes"] = static_cast<double>(InstanceBytes);
    Runtime.Instance->Shutdown();
    Runtime.Instance->MarkAsGarbage();
    CollectGarbage();
}

void BM_FlatStep(benchmark::State& State)
{
    RunInterleaved<FFlatChart, FSwitchMachine>(State, FlatClass());
}
void BM_NestedStep(benchmark::State& State)
{
    RunInterleaved<FNestedChart, FNestedSwitchMachine>(State, NestedClass());
}

// ---- Set-up: create + initialise, first and later instances of a class -----------------------

UClass* BuildRingClass(const FString& Name, bool bNested)
{
    FSMGeneratedClassBuilder B(*Name);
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
    return B.Build();
}

double TimeCreate(UClass* Class, USMInstance*& OutInstance)
{
    const FClock::time_point Start = FClock::now();
    OutInstance = USMBlueprintUtils::CreateStateMachineInstance(Class, Context(), true);
    benchmark::DoNotOptimize(OutInstance);
    return std::chrono::duration<double, std::nano>(FClock::now() - Start).count();
}

// Each iteration builds a new class, then times the first instance of it and a later one.
void RunSetUp(benchmark::State& State, const TCHAR* Name, bool bNested)
{
    int32 Ordinal = 0;
    double FirstNs = 0.0;
    double LaterNs = 0.0;
    for (auto _ : State)
    {
        State.PauseTiming();
        UClass* Class = BuildRingClass(FString::Printf("%s_%d", Name, Ordinal++), bNested);
        State.ResumeTiming();
        USMInstance* First = nullptr;
        USMInstance* Later = nullptr;
        FirstNs += TimeCreate(Class, First);
        LaterNs += TimeCreate(Class, Later);
        State.PauseTiming();
        First->MarkAsGarbage();
        Later->MarkAsGarbage();
        CollectGarbage();
        State.ResumeTiming();
    }
    const double Iterations = static_cast<double>(State.iterations());
    State.counters["FirstOfClassNs"] = FirstNs / Iterations;
    State.counters["LaterInstanceNs"] = LaterNs / Iterations;
    State.counters["RatioToFirstOfClass"] = FirstNs > 0.0 ? LaterNs / FirstNs : 0.0;
}

void BM_SetUpFlat(benchmark::State& State)
{
    RunSetUp(State, TEXT("BP_SetUpFlat"), false);
}
void BM_SetUpNested(benchmark::State& State)
{
    RunSetUp(State, TEXT("BP_SetUpNested"), true);
}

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

const UFunction* LookUpByName(const UClass* Class, const TCHAR* Event)
{
    const FName Name(Event, FNAME_Find);
    const UFunction* Function = Name.IsNone() ? nullptr : Class->FindFunctionByName(Name);
    return Function && Function->HasScriptBody() ? Function : nullptr;
}

const UFunction* LookUpByTable(const UClass* Class, const TCHAR* Event)
{
    return Class->FindScriptEvent(Event);
}

// The look-ups of one step, Repeats times, timed as one block.
double TimeLookups(const UClass* Class, const UFunction* (*Lookup)(const UClass*, const TCHAR*),
                   int32 Repeats)
{
    const FClock::time_point Start = FClock::now();
    for (int32 Repeat = 0; Repeat < Repeats; ++Repeat)
    {
        for (const TCHAR* Event : StepEvents)
        {
            benchmark::DoNotOptimize(Lookup(Class, Event));
        }
    }
    return std::chrono::duration<double, std::nano>(FClock::now() - Start).count();
}

// The name path (the baseline) and the class's event table, in turn in one loop.
void BM_EventLookup(benchmark::State& State)
{
    constexpr int32 Repeats = 64;
    const UClass* Class = ScriptedStateClass();
    double ByNameNs = 0.0;
    double ByTableNs = 0.0;
    for (auto _ : State)
    {
        ByNameNs += TimeLookups(Class, &LookUpByName, Repeats);
        ByTableNs += TimeLookups(Class, &LookUpByTable, Repeats);
    }
    const double Steps = static_cast<double>(State.iterations()) * Repeats;
    State.counters["ByNameNsPerStep"] = ByNameNs / Steps;
    State.counters["ByTableNsPerStep"] = ByTableNs / Steps;
    State.counters["RatioToNameLookup"] = ByNameNs > 0.0 ? ByTableNs / ByNameNs : 0.0;
}
} // namespace

BENCHMARK(BM_FlatStep);
BENCHMARK(BM_NestedStep);
BENCHMARK(BM_SetUpFlat)->Iterations(200);
BENCHMARK(BM_SetUpNested)->Iterations(200);
BENCHMARK(BM_EventLookup);
BENCHMARK_MAIN();

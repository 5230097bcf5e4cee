// Frames of a world with N ticking actors (each with a scene root), N = 100, 1,000 and 10,000, and
// of a world with N actors that do not tick, each holding a ticking component (BM_WorldFrame-
// TickingComponent). Every run measures, in the same process and at the same N:
// - a plain frame (the baseline): NsPerActor;
// - the frame right after one spawn and the frame right after one destroy (which frees the
//   actor at its end): SpawnFrameRatio and DestroyFrameRatio, against the plain frame;
// - heap allocations per steady frame: AllocsPerFrame (every operator new of the game thread counts,
//   through the tests' allocation counter);
// - ObjectSlots: the slots of the object array; ReferenceHolders: the live objects that may hold
//   references (what a collection's reference walk passes);
// - from the second N on, PerActorRatioToFirst: NsPerActor against that of the smallest N, beside
//   its goal PerActorRatioToFirstGoal (1.5: a frame's cost grows no faster than its actors).
// Bench-links: Engine EngineTestSupport

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectArray.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>

class ABenchTickingActor : public AActor
{
    DECLARE_CLASS(ABenchTickingActor, AActor)
public:
    ABenchTickingActor()
    {
        PrimaryActorTick.bCanEverTick = true;
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName(TEXT("Root")));
    }
    void Tick(float DeltaSeconds) override
    {
        AActor::Tick(DeltaSeconds);
        ++NumTicks;
    }
    int64 NumTicks = 0;
};
IMPLEMENT_CLASS(ABenchTickingActor, "/Script/Bench") {}

class UBenchTickingComponent : public UActorComponent
{
    DECLARE_CLASS(UBenchTickingComponent, UActorComponent)
public:
    UBenchTickingComponent() { PrimaryComponentTick.bCanEverTick = true; }
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override
    {
        UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
        ++NumTicks;
    }
    int64 NumTicks = 0;
};
IMPLEMENT_CLASS(UBenchTickingComponent, "/Script/Bench") {}

// An actor that does not tick, with a scene root and a ticking component.
class ABenchTickingComponentActor : public AActor
{
    DECLARE_CLASS(ABenchTickingComponentActor, AActor)
public:
    ABenchTickingComponentActor()
    {
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName(TEXT("Root")));
        CreateDefaultSubobject<UBenchTickingComponent>(FName(TEXT("Ticking")));
    }
};
IMPLEMENT_CLASS(ABenchTickingComponentActor, "/Script/Bench") {}

namespace
{
using FClockType = std::chrono::steady_clock;

double NanosecondsOf(FEngineTestFixture& Game)
{
    const FClockType::time_point Start = FClockType::now();
    Game.Tick(1.0 / 60.0);
    return std::chrono::duration<double, std::nano>(FClockType::now() - Start).count();
}

constexpr int32 FirstNumActors = 100;
constexpr double PerActorRatioToFirstGoal = 1.5;

template <class TActor> void WorldFrame(benchmark::State& State)
{
    static double GFirstNsPerActor = 0.0;
    const int32 NumActors = static_cast<int32>(State.range(0));
    FEngineTestFixture Game;
    UWorld* World = Game.World();
    if (!World)
    {
        State.SkipWithError("no world");
        return;
    }
    for (int32 Index = 0; Index < NumActors; ++Index)
    {
        World->SpawnActor<TActor>();
    }
    // Let first-frame work (sorting, first collections) settle.
    Game.TickFrames(4);

    double PlainNs = 0.0;
    double SpawnNs = 0.0;
    double DestroyNs = 0.0;
    int64 Allocations = 0;
    int64 Frames = 0;
    for (auto _ : State)
    {
        const FScopedAllocationCount FrameAllocations;
        const double Plain = NanosecondsOf(Game);
        Allocations += static_cast<int64>(FrameAllocations.Num());

        TActor* Spawned = World->SpawnActor<TActor>();
        const double AfterSpawn = NanosecondsOf(Game);
        if (Spawned)
        {
            Spawned->Destroy();
        }
        const double AfterDestroy = NanosecondsOf(Game);

        PlainNs += Plain;
        SpawnNs += AfterSpawn;
        DestroyNs += AfterDestroy;
        ++Frames;
        State.SetIterationTime(Plain * 1.0e-9);
    }
    if (Frames == 0 || PlainNs <= 0.0)
    {
        return;
    }
    const double NsPerActor = PlainNs / static_cast<double>(Frames) / NumActors;
    State.counters["NsPerActor"] = NsPerActor;
    State.counters["SpawnFrameRatio"] = SpawnNs / PlainNs;
    State.counters["DestroyFrameRatio"] = DestroyNs / PlainNs;
    State.counters["ObjectSlots"] = static_cast<double>(GUObjectArray.GetObjectArrayNum());
    State.counters["ReferenceHolders"] = static_cast<double>(GUObjectArray.GetNumReferenceHolders());
    State.counters["AllocsPerFrame"] = static_cast<double>(Allocations) / static_cast<double>(Frames);
    if (NumActors == FirstNumActors)
    {
        GFirstNsPerActor = NsPerActor;
    }
    else if (GFirstNsPerActor > 0.0)
    {
        State.counters["PerActorRatioToFirst"] = NsPerActor / GFirstNsPerActor;
        State.counters["PerActorRatioToFirstGoal"] = PerActorRatioToFirstGoal;
    }
}

void BM_WorldFrame(benchmark::State& State)
{
    WorldFrame<ABenchTickingActor>(State);
}

void BM_WorldFrameTickingComponent(benchmark::State& State)
{
    WorldFrame<ABenchTickingComponentActor>(State);
}
} // namespace

BENCHMARK(BM_WorldFrame)
    ->Arg(FirstNumActors)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrameTickingComponent)
    ->Arg(FirstNumActors)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// The navigation mesh's build on square floors of 10, 50 and 100 m with a pillar every 4 m. Each
// benchmark iteration rebuilds the mesh of every floor in turn (starting with a different one each
// time, so that none always goes first), timing each build and reading its peak memory (all that
// Recast and Detour held at once, the finished tiles included). Counters, per square metre of
// floor: build microseconds and peak bytes for each size, and their ratios to the 10 m floor,
// TimeRatio50To10, TimeRatio100To10, MemoryRatio50To10 and MemoryRatio100To10, which should stay
// near 1 or below (nothing may grow faster than the floor's area). PeakWorkingBytes<Size> is
// Recast's part of the peak, which a tiled build keeps at one tile's whatever the floor.
// Bench-links: NavigationSystem Engine
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "NavigationSystem.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

using FClockType = std::chrono::steady_clock;

namespace
{
constexpr int32 NumFloors = 3;
constexpr int32 FloorMetres[NumFloors] = {10, 50, 100};
constexpr double PillarSpacing = 400.0;

void AddBox(UWorld* World, const FVector& Location, const FVector& Extent)
{
    AActor* Actor = World->SpawnActor<AActor>();
    auto* Box = NewObject<UBoxComponent>(Actor);
    Actor->SetRootComponent(Box);
    Box->SetBoxExtent(Extent);
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    Box->SetWorldLocation(Location);
}

// A world with a floor of Metres x Metres from the origin (top at 0) and its pillars.
UWorld* MakeFloorWorld(UGameInstance* GameInstance, int32 Metres)
{
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, FString::Printf(TEXT("/Temp/NavBuild_%d"), Metres),
                                        nullptr, GameInstance);
    if (!World)
    {
        return nullptr;
    }
    World->InitializeActorsForPlay(FURL());
    World->BeginPlay();
    const double Side = Metres * 100.0;
    AddBox(World, FVector(Side * 0.5, Side * 0.5, -10.0), FVector(Side * 0.5, Side * 0.5, 10.0));
    for (double X = PillarSpacing * 0.5; X < Side; X += PillarSpacing)
    {
        for (double Y = PillarSpacing * 0.5; Y < Side; Y += PillarSpacing)
        {
            AddBox(World, FVector(X, Y, 100.0), FVector(30.0, 30.0, 100.0));
        }
    }
    return World;
}

void BM_NavigationBuild(benchmark::State& State)
{
    FEngineLoop Loop;
    FEngineLoopInitParams Params;
    Params.bUseConfiguredStartMap = false;
    if (!Loop.Init(Params) || !Loop.GetWorld())
    {
        State.SkipWithError("no world");
        return;
    }
    UWorld* Worlds[NumFloors] = {};
    for (int32 Floor = 0; Floor < NumFloors; ++Floor)
    {
        Worlds[Floor] = MakeFloorWorld(Loop.GetGameInstance(), FloorMetres[Floor]);
        if (!Worlds[Floor])
        {
            State.SkipWithError("no floor world");
            Loop.Exit();
            return;
        }
    }
    double Microseconds[NumFloors] = {};
    int64 PeakBytes[NumFloors] = {};
    int64 PeakWorkingBytes[NumFloors] = {};
    int64 Rounds = 0;
    for (auto _ : State)
    {
        for (int32 Turn = 0; Turn < NumFloors; ++Turn)
        {
            const int32 Floor = static_cast<int32>((Rounds + Turn) % NumFloors);
            UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(Worlds[Floor]);
            const FClockType::time_point Start = FClockType::now();
            const bool bBuilt = NavSys->Build();
            Microseconds[Floor] +=
                std::chrono::duration<double, std::micro>(FClockType::now() - Start).count();
            if (!bBuilt)
            {
                State.SkipWithError("a floor built no mesh");
                break;
            }
            const FNavMeshBuildStats& Stats = NavSys->GetLastBuildStats();
            PeakBytes[Floor] = std::max(PeakBytes[Floor], Stats.PeakBytes);
            PeakWorkingBytes[Floor] = std::max(PeakWorkingBytes[Floor], Stats.PeakWorkingBytes);
        }
        ++Rounds;
    }
    double TimePerArea[NumFloors] = {};
    double MemoryPerArea[NumFloors] = {};
    for (int32 Floor = 0; Floor < NumFloors; ++Floor)
    {
        const std::string Size = std::to_string(FloorMetres[Floor]);
        const double Area = static_cast<double>(FloorMetres[Floor]) * FloorMetres[Floor];
        TimePerArea[Floor] = Rounds ? Microseconds[Floor] / static_cast<double>(Rounds) / Area : 0.0;
        MemoryPerArea[Floor] = static_cast<double>(PeakBytes[Floor]) / Area;
        State.counters["MicrosecondsPerSquareMetre" + Size] = TimePerArea[Floor];
        State.counters["PeakBytesPerSquareMetre" + Size] = MemoryPerArea[Floor];
        State.counters["PeakWorkingBytes" + Size] = static_cast<double>(PeakWorkingBytes[Floor]);
    }
    auto Ratio = [](double Value, double Baseline) { return Baseline > 0.0 ? Value / Baseline : 0.0; };
    State.counters["TimeRatio50To10"] = Ratio(TimePerArea[1], TimePerArea[0]);
    State.counters["TimeRatio100To10"] = Ratio(TimePerArea[2], TimePerArea[0]);
    State.counters["MemoryRatio50To10"] = Ratio(MemoryPerArea[1], MemoryPerArea[0]);
    State.counters["MemoryRatio100To10"] = Ratio(MemoryPerArea[2], MemoryPerArea[0]);
    for (UWorld* World : Worlds)
    {
        World->DestroyWorld();
    }
    Loop.Exit();
}
} // namespace

BENCHMARK(BM_NavigationBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();

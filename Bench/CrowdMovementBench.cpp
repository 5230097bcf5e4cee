// A world tick with a crowd of walking characters, each doing per frame what the game's characters
// do: a ground line trace, one capsule sweep and one sphere overlap, on top of its own movement
// through the collision scene. Two worlds of the same level, one with 12 characters and one with 48,
// are ticked in turns in the benchmark loop (which goes first alternates), each frame timed on its
// own. Counters: FrameMicroseconds12 and FrameMicroseconds48 (the median frames) and Ratio48To12,
// their ratio, against Ratio48To12Goal (4.4: nothing may grow faster than the crowd).
// BM_CrowdFrameAvoiding runs the same crowds with reciprocal velocity avoidance on for every walker.
// Bench-links: Engine

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/CollisionPlaneComponent.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace
{
// Far enough apart that no two characters meet: each does the same work in a crowd of any size.
constexpr double Spacing = 1000.0;
// Radians per second of the walkers' circles (radius: walk speed / this).
constexpr float TurnRate = 4.0f;
} // namespace

// A character that walks in a circle and queries the scene every frame.
class ABenchWalker : public ACharacter
{
    DECLARE_CLASS(ABenchWalker, ACharacter)
public:
    ABenchWalker() { PrimaryActorTick.bCanEverTick = true; }

    void Tick(float DeltaSeconds) override
    {
        ACharacter::Tick(DeltaSeconds);
        Phase += DeltaSeconds * TurnRate;
        AddMovementInput(FVector(std::cos(Phase), std::sin(Phase), 0.0), 1.0f);
        UWorld* World = GetWorld();
        const FVector Location = GetActorLocation();
        FCollisionQueryParams Params(FName(TEXT("BenchWalker")), false, this);
        FHitResult Hit;
        World->LineTraceSingleByChannel(Hit, Location, Location - FVector(0.0, 0.0, 200.0), ECC_Visibility,
                                        Params);
        World->SweepSingleByChannel(Hit, Location, Location + GetActorForwardVector() * 150.0,
                                    FQuat::Identity, ECC_Pawn, FCollisionShape::MakeCapsule(34.0f, 88.0f),
                                    Params);
        World->OverlapMultiByChannel(Overlaps, Location, FQuat::Identity, ECC_Pawn,
                                     FCollisionShape::MakeSphere(200.0f), Params);
        benchmark::DoNotOptimize(Hit);
    }

    float Phase = 0.0f;
    TArray<FOverlapResult> Overlaps;
};
IMPLEMENT_CLASS(ABenchWalker, "/Script/Bench") {}

// The same walker with avoidance on: it asks the world's avoidance manager every frame.
class ABenchAvoidingWalker : public ABenchWalker
{
    DECLARE_CLASS(ABenchAvoidingWalker, ABenchWalker)
public:
    ABenchAvoidingWalker() { GetCharacterMovement()->bUseRVOAvoidance = true; }
};
IMPLEMENT_CLASS(ABenchAvoidingWalker, "/Script/Bench") {}

namespace
{
constexpr int32 WarmUpFrames = 30;
constexpr int32 LevelCells = 48;
constexpr double Ratio48To12Goal = 4.4;
constexpr float FrameStep = 1.0f / 60.0f;

using FClockType = std::chrono::steady_clock;

// The level: a floor and a pillar in every cell of the crowd's grid.
void SpawnLevel(UWorld* World, int32 Cells)
{
    AActor* Floor = World->SpawnActor<AActor>();
    UCollisionPlaneComponent* Plane = NewObject<UCollisionPlaneComponent>(Floor);
    Floor->SetRootComponent(Plane);
    Plane->RegisterComponent();
    for (int32 Cell = 0; Cell < Cells; ++Cell)
    {
        AActor* Pillar = World->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Pillar);
        Pillar->SetRootComponent(Box);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->SetBoxExtent(FVector(20.0, 20.0, 150.0));
        Box->RegisterComponent();
        Pillar->SetActorLocation(FVector((Cell % 8) * Spacing + 200.0, (Cell / 8) * Spacing + 200.0, 150.0));
    }
}

// A world of the level with NumWalkers walkers of WalkerClass.
UWorld* MakeCrowdWorld(UGameInstance* GameInstance, const TCHAR* Name, int32 NumWalkers, UClass* WalkerClass)
{
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, Name, nullptr, GameInstance);
    if (!World)
    {
        return nullptr;
    }
    World->InitializeActorsForPlay(FURL());
    World->BeginPlay();
    SpawnLevel(World, LevelCells);
    for (int32 Index = 0; Index < NumWalkers; ++Index)
    {
        const FVector Location((Index % 8) * Spacing, (Index / 8) * Spacing, 92.0);
        const FRotator Rotation = FRotator::ZeroRotator;
        World->SpawnActor(WalkerClass, &Location, &Rotation);
    }
    return World;
}

double MicrosecondsOfFrame(UWorld* World)
{
    const FClockType::time_point Start = FClockType::now();
    World->Tick(LEVELTICK_All, FrameStep);
    return std::chrono::duration<double, std::micro>(FClockType::now() - Start).count();
}

double MedianOf(std::vector<double> Values)
{
    if (Values.empty())
    {
        return 0.0;
    }
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

void RunCrowdFrames(benchmark::State& State, UClass* WalkerClass)
{
    FEngineLoop Loop;
    FEngineLoopInitParams Params;
    Params.bUseConfiguredStartMap = false;
    if (!Loop.Init(Params) || !Loop.GetGameInstance())
    {
        State.SkipWithError("no game instance");
        return;
    }
    UWorld* Small = MakeCrowdWorld(Loop.GetGameInstance(), TEXT("/Temp/CrowdBench12"), 12, WalkerClass);
    UWorld* Large = MakeCrowdWorld(Loop.GetGameInstance(), TEXT("/Temp/CrowdBench48"), 48, WalkerClass);
    if (!Small || !Large)
    {
        State.SkipWithError("no crowd world");
        Loop.Exit();
        return;
    }
    for (int32 Frame = 0; Frame < WarmUpFrames; ++Frame)
    {
        MicrosecondsOfFrame(Small);
        MicrosecondsOfFrame(Large);
    }
    std::vector<double> Frames12;
    std::vector<double> Frames48;
    bool bSmallFirst = true;
    for (auto _ : State)
    {
        if (bSmallFirst)
        {
            Frames12.push_back(MicrosecondsOfFrame(Small));
            Frames48.push_back(MicrosecondsOfFrame(Large));
        }
        else
        {
            Frames48.push_back(MicrosecondsOfFrame(Large));
            Frames12.push_back(MicrosecondsOfFrame(Small));
        }
        bSmallFirst = !bSmallFirst;
    }
    const double Frame12 = MedianOf(Frames12);
    const double Frame48 = MedianOf(Frames48);
    State.counters["FrameMicroseconds12"] = Frame12;
    State.counters["FrameMicroseconds48"] = Frame48;
    State.counters["Ratio48To12"] = Frame12 > 0.0 ? Frame48 / Frame12 : 0.0;
    State.counters["Ratio48To12Goal"] = Ratio48To12Goal;
    Large->DestroyWorld();
    Small->DestroyWorld();
    Loop.Exit();
}

void BM_CrowdFrame(benchmark::State& State)
{
    RunCrowdFrames(State, ABenchWalker::StaticClass());
}

void BM_CrowdFrameAvoiding(benchmark::State& State)
{
    RunCrowdFrames(State, ABenchAvoidingWalker::StaticClass());
}
} // namespace

BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_CrowdFrameAvoiding)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();

// A world tick with a crowd of walking characters, each doing per frame what the game's characters
// do: a ground line trace, one capsule sweep and one sphere overlap, on top of its own movement
// through the collision scene. The frame time of 12 characters is measured first in the same run,
// then the crowd grows to 48 and the benchmark loop measures that; the counter Ratio48To12 should
// stay near 4 (nothing may grow with the square of the crowd). BM_CrowdFrameAvoiding runs the same
// crowd with reciprocal velocity avoidance on for every walker: its ratio should stay near 4 too.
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

#include <chrono>
#include <cmath>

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
constexpr int32 BaselineFrames = 240;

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

void SpawnWalkers(UWorld* World, int32 From, int32 To, UClass* WalkerClass)
{
    for (int32 Index = From; Index < To; ++Index)
    {
        const FVector Location((Index % 8) * Spacing, (Index / 8) * Spacing, 92.0);
        const FRotator Rotation = FRotator::ZeroRotator;
        World->SpawnActor(WalkerClass, &Location, &Rotation);
    }
}

double MicrosecondsPerFrame(FEngineLoop& Loop, int32 Frames)
{
    const FClockType::time_point Start = FClockType::now();
    Loop.TickFrames(Frames);
    return std::chrono::duration<double, std::micro>(FClockType::now() - Start).count() / Frames;
}

void RunCrowdFrames(benchmark::State& State, UClass* WalkerClass)
{
    FEngineLoop Loop;
    FEngineLoopInitParams Params;
    Params.bUseConfiguredStartMap = false;
    if (!Loop.Init(Params) || !Loop.GetWorld())
    {
        State.SkipWithError("no world");
        return;
    }
    UWorld* World = Loop.GetWorld();
    SpawnLevel(World, 48);
    SpawnWalkers(World, 0, 12, WalkerClass);
    Loop.TickFrames(WarmUpFrames);
    const double Frame12 = MicrosecondsPerFrame(Loop, BaselineFrames);
    SpawnWalkers(World, 12, 48, WalkerClass);
    Loop.TickFrames(WarmUpFrames);

    const FClockType::time_point Start = FClockType::now();
    int64 Frames = 0;
    for (auto _ : State)
    {
        Loop.TickFrames(1);
        ++Frames;
    }
    const double Frame48 =
        std::chrono::duration<double, std::micro>(FClockType::now() - Start).count() / (Frames ? Frames : 1);
    State.counters["FrameMicroseconds12"] = Frame12;
    State.counters["FrameMicroseconds48"] = Frame48;
    State.counters["Ratio48To12"] = Frame12 > 0.0 ? Frame48 / Frame12 : 0.0;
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

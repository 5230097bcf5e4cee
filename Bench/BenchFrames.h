// What the crowd frame benchmarks share: the crowds they time (0 minions as the base, then 1, 10
// and 50), a plain ticking actor (a scene root and no logic) and a world of as many of them as the
// world under test holds, a plain character (a capsule with character movement walking a circle
// and a looping montage, no game logic) and a world of as many of them as the world under test
// holds characters, the median of a run of frame times, the microseconds since a clock reading,
// and the per-crowd counters. Included by one benchmark program each.
#pragma once

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CollisionPlaneComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

class ABenchPlainActor : public AActor
{
    DECLARE_CLASS(ABenchPlainActor, AActor)
public:
    ABenchPlainActor()
    {
        PrimaryActorTick.bCanEverTick = true;
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName(TEXT("Root")));
    }
};
IMPLEMENT_CLASS(ABenchPlainActor, "/Script/Bench") {}

// A character with no game logic: it walks a circle (its movement input turns at TurnRate radians
// a second) while its mesh plays whatever montage it was given.
class ABenchPlainCharacter : public ACharacter
{
    DECLARE_CLASS(ABenchPlainCharacter, ACharacter)
public:
    static constexpr float TurnRate = 4.0f;

    ABenchPlainCharacter() { PrimaryActorTick.bCanEverTick = true; }

    void Tick(float DeltaSeconds) override
    {
        ACharacter::Tick(DeltaSeconds);
        Phase += DeltaSeconds * TurnRate;
        AddMovementInput(FVector(std::cos(Phase), std::sin(Phase), 0.0), 1.0f);
    }

    float Phase = 0.0f;
};
IMPLEMENT_CLASS(ABenchPlainCharacter, "/Script/Bench") {}

namespace BenchFrames
{
using FClockType = std::chrono::steady_clock;

constexpr int32 NumCrowds = 4;
constexpr int32 CrowdSizes[NumCrowds] = {0, 1, 10, 50};
// The frames a crowd's round times, and the game time a started map is given to lift its loading
// gate and settle before the first round.
constexpr int32 RoundFrames = 120;
constexpr double LoadSeconds = 3.0;

inline double MicrosecondsSince(FClockType::time_point Start)
{
    return std::chrono::duration<double, std::micro>(FClockType::now() - Start).count();
}

// A begun world named Name holding NumActors plain ticking actors; null when no world was made.
inline UWorld* MakePlainWorld(UGameInstance* GameInstance, const TCHAR* Name, int32 NumActors)
{
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, Name, nullptr, GameInstance);
    if (!World)
    {
        return nullptr;
    }
    World->InitializeActorsForPlay(FURL());
    World->BeginPlay();
    for (int32 Index = 0; Index < NumActors; ++Index)
    {
        World->SpawnActor<ABenchPlainActor>();
    }
    return World;
}

// A begun world named Name with a floor and NumCharacters plain characters on it, far enough apart
// that their circles never meet, each mesh with an anim instance playing a one-second montage that
// loops; null when the world or a character could not be made.
inline UWorld* MakePlainCharactersWorld(UGameInstance* GameInstance, const TCHAR* Name, int32 NumCharacters)
{
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, Name, nullptr, GameInstance);
    if (!World)
    {
        return nullptr;
    }
    World->InitializeActorsForPlay(FURL());
    World->BeginPlay();
    AActor* Floor = World->SpawnActor<AActor>();
    UCollisionPlaneComponent* Plane = NewObject<UCollisionPlaneComponent>(Floor);
    Floor->SetRootComponent(Plane);
    Plane->RegisterComponent();
    UAnimMontage* Loop = NewObject<UAnimMontage>(World);
    Loop->SequenceLength = 1.0f;
    Loop->AddSection(FName(TEXT("Default")), 0.0f, FName(TEXT("Default")));
    constexpr double Spacing = 500.0;
    constexpr int32 PerRow = 8;
    for (int32 Index = 0; Index < NumCharacters; ++Index)
    {
        const FVector Location((Index % PerRow) * Spacing, (Index / PerRow) * Spacing, 92.0);
        const FRotator Rotation = FRotator::ZeroRotator;
        ACharacter* Character =
            Cast<ACharacter>(World->SpawnActor(ABenchPlainCharacter::StaticClass(), &Location, &Rotation));
        if (!Character)
        {
            World->DestroyWorld();
            return nullptr;
        }
        USkeletalMeshComponent* Mesh = Character->GetMesh();
        Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPose;
        Mesh->SetAnimInstanceClass(UAnimInstance::StaticClass());
        UAnimInstance* Animation = Mesh->GetAnimInstance();
        if (!Animation || Animation->Montage_Play(Loop) <= 0.0f)
        {
            World->DestroyWorld();
            return nullptr;
        }
    }
    return World;
}

inline double MedianOf(TArray<double> Values)
{
    if (Values.IsEmpty())
    {
        return 0.0;
    }
    Values.Sort();
    return Values[Values.Num() / 2];
}
// Plays one round of each crowd untimed (PlayRound(Crowd, false), in crowd order), then, for each
// benchmark iteration, one timed round of each (PlayRound(Crowd, true)) in turns, each iteration
// starting one crowd later, so that none always goes first.
template <typename FPlayRound> void PlayCrowdRoundsInTurn(benchmark::State& State, FPlayRound&& PlayRound)
{
    for (int32 Crowd = 0; Crowd < NumCrowds; ++Crowd)
    {
        PlayRound(Crowd, false);
    }
    int32 First = 0;
    for (auto _ : State)
    {
        for (int32 Turn = 0; Turn < NumCrowds; ++Turn)
        {
            PlayRound((First + Turn) % NumCrowds, true);
        }
        First = (First + 1) % NumCrowds;
    }
}

// Writes FrameMicroseconds<N> (the median of each crowd's frames, into OutMedians),
// PerMinionMicroseconds<N> ((frame at N - frame at 0) / N) and PerMinionRatio50To1 (the 50-minion
// figure over the 1-minion one).
inline void ReportCrowdFrames(benchmark::State& State, const TArray<double> (&FrameMicroseconds)[NumCrowds],
                              double (&OutMedians)[NumCrowds])
{
    for (int32 Crowd = 0; Crowd < NumCrowds; ++Crowd)
    {
        OutMedians[Crowd] = MedianOf(FrameMicroseconds[Crowd]);
        State.counters["FrameMicroseconds" + std::to_string(CrowdSizes[Crowd])] = OutMedians[Crowd];
    }
    double PerMinion[NumCrowds] = {};
    for (int32 Crowd = 1; Crowd < NumCrowds; ++Crowd)
    {
        PerMinion[Crowd] = (OutMedians[Crowd] - OutMedians[0]) / CrowdSizes[Crowd];
        State.counters["PerMinionMicroseconds" + std::to_string(CrowdSizes[Crowd])] = PerMinion[Crowd];
    }
    State.counters["PerMinionRatio50To1"] =
        PerMinion[1] > 0.0 ? PerMinion[NumCrowds - 1] / PerMinion[1] : 0.0;
}
} // namespace BenchFrames

// The arena frame: the arena map (its player, its minion and its walls) with 49 more minions of
// the same content placed around the player, run by the engine loop at its fixed step. Each
// benchmark iteration plays a round for each crowd, 0, 1, 10 and 50 minions awake (the others
// parked: neither they, their components, their controllers nor their state machines tick), in
// turns so that none always goes first. A round starts with one hit (that the guard does not
// take) on every awake minion, which plays its hurt reaction, then stands until the round ends.
// Beside the arena, a plain world holds as many plain ticking actors (each with a scene root) as
// the arena world holds actors, and a world of plain characters as many plain characters as the
// arena holds characters (the player and the minions): each a capsule with character movement that
// walks a circle on a floor and a mesh playing a looping montage, with no game logic. One frame of
// each is timed after every arena frame.
// Counters:
// - FrameMicroseconds<N>: the median arena frame with N minions awake (medians, so that a frame
//   the machine delayed does not move a figure);
// - PerMinionMicroseconds<N>: (frame at N - frame at 0) / N, and PerMinionRatio50To1 of the two
//   (the goal is at most 1.5);
// - AllocsPerSteadyFrame: heap allocations per frame in which no character changed state and
//   nothing was hit (every operator new of the game thread counts; the goal is 0), over SteadyFrames
//   frames, and AllocsPerSteadyFrame<N> for each crowd; AllocsPerReactingFrame over ReactingFrames,
//   the later frames of a round in which a state changed (the frame of the hits counts in neither);
// - PlainFrameMicroseconds and FrameRatio50ToPlain: the 50-minion arena frame against the frame
//   of the plain world with the same actor count (ArenaActors), timed beside it;
// - PlainCharactersFrameMicroseconds and FrameRatio50ToPlainCharacters: the 50-minion arena frame
//   against the frame of the plain characters (ArenaCharacters of them), timed beside it: what the
//   game's own logic costs on top of the engine's cost of the same bodies, against
//   FrameRatio50ToPlainCharactersGoal (3);
// - MinionStateMachines: the state machines parked and woken with their minions;
// - AllocsPerPoolLookup: heap allocations per shared-pool lookup by pool tag ("Pool.Global" and
//   "Pool.Character" for every character of the arena, after the frames and a first round of
//   lookups that makes the modules' class default objects; the goal is 0).
// Bench-links: Production StateMachineRuntime Engine

#include "Engine/HitResult.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "EngineUtils.h"
#include "Feature/Character/Component/PoolResolverComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "GameFramework/PlayerController.h"
#include "Instance/SMInstance.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"

#include "AllocationCounter.h"
#include "BenchFrames.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace
{
using namespace BenchFrames;

constexpr const TCHAR* ArenaMap = TEXT("/Game/Maps/Arena");
constexpr const TCHAR* CrowdMap = TEXT("/Temp/ArenaBench");
constexpr int32 MaxMinions = 50;
constexpr double FrameRatio50ToPlainCharactersGoal = 3.0;

// The arena map with MaxMinions - 1 copies of its minion: four rows of twelve to the sides of the
// player and one behind it.
bool RegisterCrowdMap(FString& OutError)
{
    const FMapDescription* Arena = FMapRegistry::Get().Find(ArenaMap, &OutError);
    if (!Arena)
    {
        return false;
    }
    FMapDescription Crowd = *Arena;
    Crowd.PackageName = CrowdMap;
    const FMapActorDescription* Minion = nullptr;
    for (const FMapActorDescription& Actor : Arena->Actors)
    {
        if (Actor.Name == FName(TEXT("Minion")))
        {
            Minion = &Actor;
        }
    }
    if (!Minion)
    {
        OutError = TEXT("the arena has no actor called Minion");
        return false;
    }
    constexpr double RowY[] = {-600.0, -350.0, 350.0, 600.0};
    for (int32 Index = 0; Index < MaxMinions - 1; ++Index)
    {
        FMapActorDescription Copy = *Minion;
        Copy.Name = FName(*FString::Printf(TEXT("Minion%d"), Index + 1));
        const FVector Location = Index < 48 ? FVector(-660.0 + (Index % 12) * 120.0, RowY[Index / 12], 100.0)
                                            : FVector(-150.0, 0.0, 100.0);
        Copy.Transform.SetLocation(Location);
        Crowd.Actors.Add(MoveTemp(Copy));
    }
    return FMapRegistry::Get().Register(MoveTemp(Crowd));
}

// Wakes or parks an actor: its tick and its components' ticks.
void SetTicking(AActor& Actor, bool bTicking)
{
    Actor.SetActorTickEnabled(bTicking);
    for (UActorComponent* Component : Actor.GetComponents())
    {
        if (Component)
        {
            Component->SetComponentTickEnabled(bTicking);
        }
    }
}

const void* ActiveStateOf(const ACharacterBase& Character)
{
    const UFSMStateMachineBase* Machine = Character.GetStateMachineBase();
    return Machine ? Machine->GetSingleActiveStateInstance(false) : nullptr;
}

class FArena
{
public:
    bool Start(FEngineLoop& Loop, FString& OutError)
    {
        World = Loop.GetWorld();
        const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
        Player = Controller ? Cast<ACharacterBase>(Controller->GetPawn()) : nullptr;
        if (!Player)
        {
            OutError = TEXT("the arena has no player character");
            return false;
        }
        for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
        {
            // The map's own minion first: it is the one awake in the one-minion crowd.
            if (It->GetFName() == FName(TEXT("Minion")))
            {
                Minions.Insert(*It, 0);
            }
            else
            {
                Minions.Add(*It);
            }
        }
        if (Minions.Num() != MaxMinions)
        {
            OutError = FString::Printf(TEXT("the arena has %d minions, not %d"), Minions.Num(), MaxMinions);
            return false;
        }
        for (AActor* Actor : TActorRange<AActor>(World))
        {
            (void)Actor;
            ++NumActors;
        }
        // Each minion's ticking state machines (its own and those of its components and
        // controller), which tick as objects of their own whatever their owner does.
        MinionMachines.SetNum(Minions.Num());
        for (TObjectIterator<USMInstance> It; It; ++It)
        {
            USMInstance* Machine = *It;
            if (!Machine->CanEverTick() || Machine->GetWorld() != World)
            {
                continue;
            }
            for (int32 Index = 0; Index < Minions.Num(); ++Index)
            {
                const AActor* Controller = Minions[Index]->GetController();
                if (Machine->IsIn(Minions[Index]) || Machine->GetContext() == Minions[Index] ||
                    (Controller && (Machine->IsIn(Controller) || Machine->GetContext() == Controller)))
                {
                    MinionMachines[Index].Add(Machine);
                    break;
                }
            }
        }
        States.SetNum(MaxMinions + 1);
        return true;
    }

    void Wake(int32 NumAwake)
    {
        Awake = NumAwake;
        for (int32 Index = 0; Index < Minions.Num(); ++Index)
        {
            SetTicking(*Minions[Index], Index < NumAwake);
            if (AActor* Controller = Minions[Index]->GetController())
            {
                SetTicking(*Controller, Index < NumAwake);
            }
            for (USMInstance* Machine : MinionMachines[Index])
            {
                Machine->SetCanEverTick(Index < NumAwake);
            }
        }
    }

    // One hit the guard does not take, from the player, on every awake minion (hit and guard
    // points refilled first, so that nobody dies).
    void HitAwakeMinions()
    {
        for (int32 Index = 0; Index < Awake; ++Index)
        {
            ACharacterAIBase& Minion = *Minions[Index];
            Minion.HitPoint.Value = Minion.HitPoint.MaxValue;
            Minion.GuardPoint.Value = Minion.GuardPoint.MaxValue;
            DamageProperty Hit;
            Hit.DamageOwner = Player;
            Hit.AttackDamage = 1.0f;
            Hit.DamageHPToGuardPointRatio = Hit.GuardDamageAmplifier = 1.0f;
            Hit.AttackType = EAttackType::Unblock;
            Hit.DamageDirection = ESimpleDirection::Forward;
            const DamageResult In(&Minion, Hit);
            DamageResult Out;
            Minion.OnReceiveDamage(FHitResult(), Hit, In, Out);
        }
    }

    void RecordStates()
    {
        States[0] = ActiveStateOf(*Player);
        for (int32 Index = 0; Index < Awake; ++Index)
        {
            States[Index + 1] = ActiveStateOf(*Minions[Index]);
        }
    }

    bool StatesUnchanged() const
    {
        if (States[0] != ActiveStateOf(*Player))
        {
            return false;
        }
        for (int32 Index = 0; Index < Awake; ++Index)
        {
            if (States[Index + 1] != ActiveStateOf(*Minions[Index]))
            {
                return false;
            }
        }
        return true;
    }

    int32 GetNumActors() const { return NumActors; }
    // The player and the minions.
    int32 GetNumCharacters() const { return Minions.Num() + 1; }
    int32 GetNumMinionMachines() const
    {
        int32 Num = 0;
        for (const TArray<USMInstance*>& Machines : MinionMachines)
        {
            Num += Machines.Num();
        }
        return Num;
    }

private:
    UWorld* World = nullptr;
    ACharacterBase* Player = nullptr;
    TArray<ACharacterAIBase*> Minions;
    TArray<TArray<USMInstance*>> MinionMachines;
    TArray<const void*> States;
    int32 Awake = 0;
    int32 NumActors = 0;
};

struct FCrowdFigures
{
    TArray<double> FrameMicroseconds;
    TArray<double> PlainMicroseconds;
    TArray<double> PlainCharactersMicroseconds;
    int64 SteadyFrames = 0;
    int64 SteadyAllocations = 0;
};

void BM_ArenaFrame(benchmark::State& State)
{
    FPaths::SetRoot(FString(PRODUCTION_PROJECT_DIR));
    FPaths::SetSavedDir(FString(ARENA_BENCH_SAVED_DIR));
    FConfigCacheIni::InitializeConfigSystem();
    FString Error;
    if (!RegisterCrowdMap(Error))
    {
        State.SkipWithError(*Error);
        return;
    }
    FEngineLoop Loop;
    FEngineLoopInitParams Params;
    Params.StartMap = CrowdMap;
    FArena Arena;
    if (!Loop.Init(Params))
    {
        State.SkipWithError("the engine did not start");
        return;
    }
    // The map comes up behind its loading gate; let it lift and the first frames settle.
    Loop.AdvanceSeconds(LoadSeconds);
    UWorld* Plain = nullptr;
    UWorld* PlainCharacters = nullptr;
    if (!Arena.Start(Loop, Error) ||
        !(Plain =
              MakePlainWorld(Loop.GetGameInstance(), TEXT("/Temp/ArenaBenchPlain"), Arena.GetNumActors())) ||
        !(PlainCharacters = MakePlainCharactersWorld(
              Loop.GetGameInstance(), TEXT("/Temp/ArenaBenchPlainCharacters"), Arena.GetNumCharacters())))
    {
        State.SkipWithError(Error.IsEmpty() ? "no plain world" : *Error);
        if (Plain)
        {
            Plain->DestroyWorld();
        }
        Loop.Exit();
        return;
    }
    const double Step = Loop.GetFixedStep();
    FCrowdFigures Figures[NumCrowds];
    int64 SteadyFrames = 0;
    int64 SteadyAllocations = 0;
    int64 ReactingFrames = 0;
    int64 ReactingAllocations = 0;
    auto PlayRound = [&](int32 Crowd, bool bMeasure)
    {
        Arena.Wake(CrowdSizes[Crowd]);
        for (int32 Frame = 0; Frame < RoundFrames; ++Frame)
        {
            if (Frame == 0)
            {
                Arena.HitAwakeMinions();
            }
            Arena.RecordStates();
            const FScopedAllocationCount FrameAllocations;
            const FClockType::time_point Start = FClockType::now();
            Loop.Tick(Step);
            const double ArenaMicroseconds = MicrosecondsSince(Start);
            const int64 Allocations = static_cast<int64>(FrameAllocations.Num());
            const FClockType::time_point PlainStart = FClockType::now();
            Plain->Tick(LEVELTICK_All, Step);
            const double PlainMicroseconds = MicrosecondsSince(PlainStart);
            const FClockType::time_point CharactersStart = FClockType::now();
            PlainCharacters->Tick(LEVELTICK_All, Step);
            const double PlainCharactersMicroseconds = MicrosecondsSince(CharactersStart);
            if (!bMeasure)
            {
                continue;
            }
            Figures[Crowd].FrameMicroseconds.Add(ArenaMicroseconds);
            Figures[Crowd].PlainMicroseconds.Add(PlainMicroseconds);
            Figures[Crowd].PlainCharactersMicroseconds.Add(PlainCharactersMicroseconds);
            // The first frame after a wake re-sorts the ticks; it is neither steady nor a reaction.
            if (Frame == 0)
            {
                continue;
            }
            if (Arena.StatesUnchanged())
            {
                ++SteadyFrames;
                SteadyAllocations += Allocations;
                ++Figures[Crowd].SteadyFrames;
                Figures[Crowd].SteadyAllocations += Allocations;
            }
            else
            {
                ++ReactingFrames;
                ReactingAllocations += Allocations;
            }
        }
    };
    PlayCrowdRoundsInTurn(State, PlayRound);
    TArray<double> FrameMicroseconds[NumCrowds];
    for (int32 Crowd = 0; Crowd < NumCrowds; ++Crowd)
    {
        FrameMicroseconds[Crowd] = Figures[Crowd].FrameMicroseconds;
        const int64 Steady = Figures[Crowd].SteadyFrames;
        State.counters["AllocsPerSteadyFrame" + std::to_string(CrowdSizes[Crowd])] =
            Steady ? static_cast<double>(Figures[Crowd].SteadyAllocations) / static_cast<double>(Steady)
                   : 0.0;
    }
    double Median[NumCrowds] = {};
    ReportCrowdFrames(State, FrameMicroseconds, Median);
    State.counters["SteadyFrames"] = static_cast<double>(SteadyFrames);
    State.counters["AllocsPerSteadyFrame"] =
        SteadyFrames ? static_cast<double>(SteadyAllocations) / static_cast<double>(SteadyFrames) : 0.0;
    State.counters["ReactingFrames"] = static_cast<double>(ReactingFrames);
    State.counters["AllocsPerReactingFrame"] =
        ReactingFrames ? static_cast<double>(ReactingAllocations) / static_cast<double>(ReactingFrames) : 0.0;
    const FCrowdFigures& Full = Figures[NumCrowds - 1];
    const double PlainMedian = MedianOf(Full.PlainMicroseconds);
    State.counters["PlainFrameMicroseconds"] = PlainMedian;
    State.counters["FrameRatio50ToPlain"] = PlainMedian > 0.0 ? Median[NumCrowds - 1] / PlainMedian : 0.0;
    const double PlainCharactersMedian = MedianOf(Full.PlainCharactersMicroseconds);
    State.counters["PlainCharactersFrameMicroseconds"] = PlainCharactersMedian;
    State.counters["FrameRatio50ToPlainCharacters"] =
        PlainCharactersMedian > 0.0 ? Median[NumCrowds - 1] / PlainCharactersMedian : 0.0;
    State.counters["FrameRatio50ToPlainCharactersGoal"] = FrameRatio50ToPlainCharactersGoal;
    State.counters["ArenaActors"] = static_cast<double>(Arena.GetNumActors());
    State.counters["ArenaCharacters"] = static_cast<double>(Arena.GetNumCharacters());
    State.counters["MinionStateMachines"] = static_cast<double>(Arena.GetNumMinionMachines());
    {
        TArray<const ACharacterBase*> Characters;
        for (TActorIterator<ACharacterBase> It(Loop.GetWorld()); It; ++It)
        {
            Characters.Add(*It);
        }
        // The modules' class default objects are made on their first use, before the count.
        for (const ACharacterBase* Character : Characters)
        {
            UPoolResolverComponent::GetSharedObjectPool(TAG_Pool_Global, Character);
            UPoolResolverComponent::GetSharedObjectPool(TAG_Pool_Character, Character);
        }
        int64 Lookups = 0;
        int64 Found = 0;
        const FScopedAllocationCount LookupAllocations;
        for (const ACharacterBase* Character : Characters)
        {
            Found += UPoolResolverComponent::GetSharedObjectPool(TAG_Pool_Global, Character) != nullptr;
            Found += UPoolResolverComponent::GetSharedObjectPool(TAG_Pool_Character, Character) != nullptr;
            Lookups += 2;
        }
        const int64 Allocations = static_cast<int64>(LookupAllocations.Num());
        State.counters["AllocsPerPoolLookup"] =
            Lookups ? static_cast<double>(Allocations) / static_cast<double>(Lookups) : 0.0;
        State.counters["PoolLookupsFound"] = static_cast<double>(Found);
    }
    PlainCharacters->DestroyWorld();
    Plain->DestroyWorld();
    Loop.Exit();
    FMapRegistry::Get().Unregister(CrowdMap);
}
} // namespace

BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();

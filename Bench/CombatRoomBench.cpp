// The combat room frame: the combat room map (its player, its character pool, its walls and its
// own room, which stays idle) with three more rooms placed at run time, each of one wave of 1, 10
// or 50 pooled minions of the map's content class (`BP_Minion`) spawned one a frame from a grid of
// spawn points in the room. Each benchmark iteration plays a round for each crowd, 0, 1, 10 and 50
// minions, in turns so that none always goes first: a round activates its room against the player
// (who cannot die and does not fight back), lets the wave spawn and settle, times RoundFrames
// frames of the engine loop at its fixed step, and resets the room (its minions go back to the
// pool). The crowd of 0 runs no room: it is the world the rooms fight in. While a room runs, its
// minions' trees ask for the wave's one attack token, wait at their seats on the room's crowd ring,
// and the holder walks up and strikes; the token manager grants and the crowd ring solves.
// Beside the rooms, a plain world holds as many plain ticking actors as the world holds actors in
// the 50-minion round, and a world of plain characters as many plain characters as it holds
// characters then (the player and the minions): each a capsule with character movement that walks
// a circle on a floor and a mesh playing a looping montage, with no game logic. One frame of each
// is timed after every room frame.
// Counters:
// - FrameMicroseconds<N>: the median frame with N minions fighting (medians, so that a frame the
//   machine delayed does not move a figure);
// - PerMinionMicroseconds<N>: (frame at N - frame at 0) / N, and PerMinionRatio50To1 of the
//   50-minion figure over the 1-minion one, beside its goal PerMinionRatio50To1Goal (1.5: the
//   rooms' cost grows no faster than their minions);
// - PlainFrameMicroseconds and FrameRatio50ToPlain: the 50-minion frame against the frame of the
//   plain world with the same actor count (PlainActors), timed beside it;
// - PlainCharactersFrameMicroseconds and FrameRatio50ToPlainCharacters: the 50-minion frame against
//   the frame of the plain characters (PlainCharacters of them), timed beside it: what the game's
//   own logic (trees, tokens, the crowd ring, the room) costs on top of the engine's cost of the
//   same bodies, against FrameRatio50ToPlainCharactersGoal (3);
// - Members<N>: the members the room of N had when its round's timed frames began (N when every
//   minion spawned), and TokenGrants: the attack tokens granted in the timed frames of all rounds
//   (above 0 when the trees and the token manager ran).
// Bench-links: Production StateMachineRuntime Engine

#include "Engine/World.h"
#include "EngineLoop.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include "BenchFrames.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using namespace BenchFrames;

constexpr const TCHAR* CombatRoomMap = TEXT("/Game/Maps/CombatRoom");
constexpr const TCHAR* MinionClassPath = TEXT("/Game/Characters/Enemy/BP_Minion.BP_Minion_C");
// Frames after the last spawn before a round's timed frames: the minions take their seats.
constexpr int32 SettleFrames = 60;
constexpr double PerMinionRatio50To1Goal = 1.5;
constexpr double FrameRatio50ToPlainCharactersGoal = 3.0;
// Where the rooms stand (the map's own room stands there too) and their grid of spawn points,
// relative to the room: ten columns 90 apart, five rows 120 apart.
const FVector RoomLocation(900.0, 0.0, 100.0);
constexpr int32 GridColumns = 10;
constexpr int32 GridRows = 5;

// A room of one wave of NumMinions minions of MinionClass, spawned one a frame from the grid,
// a wave ending with its last minion and one attack token; spawned deferred, so that its record
// is in place when it initialises at begin play.
ACombatRoom* SpawnRoom(UWorld& World, UClass* MinionClass, int32 NumMinions)
{
    const FTransform At(RoomLocation);
    ACombatRoom* Room = World.SpawnActorDeferred<ACombatRoom>(ACombatRoom::StaticClass(), At);
    if (!Room)
    {
        return nullptr;
    }
    Room->UniqueID = FName(*FString::Printf(TEXT("CombatRoomBench_%d"), NumMinions));
    ::CombatRoomData& Data = Room->CombatRoomData;
    Data.NextWaveConditionAmount = 0;
    Data.TokenAmount = 1;
    AISpawnPoints Grid;
    Grid.ID = FName(TEXT("Grid"));
    Grid.SpawnRandomRadius = 0.0f;
    for (int32 Index = 0; Index < GridColumns * GridRows; ++Index)
    {
        Grid.SpawnTransform.Add(FTransform(
            FVector(-405.0 + (Index % GridColumns) * 90.0, -240.0 + (Index / GridColumns) * 120.0, 0.0)));
    }
    Data.SpawnTransforms.Add(MoveTemp(Grid));
    USpawnInstanceCharacterAI* Spawner = NewObject<USpawnInstanceCharacterAI>(Room);
    Spawner->CharacterAIClass = MinionClass;
    Spawner->CharacterConfig = FName(TEXT("Minion"));
    SpawnParameter Entry;
    Entry.SpawnLocationID = FName(TEXT("Grid"));
    Entry.Spawner = Spawner;
    Entry.SpawnAmount = NumMinions;
    ::Wave OneWave;
    OneWave.SpawnDelay = 0.0f;
    OneWave.SpawnParameters.Add(MoveTemp(Entry));
    Data.WaveList = {MoveTemp(OneWave)};
    Room->FinishSpawning(At);
    return Room;
}

template <class TActor> int32 CountActors(UWorld* World)
{
    int32 Num = 0;
    for (TActor* Actor : TActorRange<TActor>(World))
    {
        (void)Actor;
        ++Num;
    }
    return Num;
}

// One frame of World (when there is one) at Step, in microseconds; 0 without a world.
double TimeFrameOf(UWorld* World, double Step)
{
    if (!World)
    {
        return 0.0;
    }
    const FClockType::time_point Start = FClockType::now();
    World->Tick(LEVELTICK_All, Step);
    return MicrosecondsSince(Start);
}

struct FCrowdFigures
{
    TArray<double> FrameMicroseconds;
    TArray<double> PlainMicroseconds;
    TArray<double> PlainCharactersMicroseconds;
    int32 Members = 0;
};

void BM_CombatRoomFrame(benchmark::State& State)
{
    FPaths::SetRoot(FString(PRODUCTION_PROJECT_DIR));
    FPaths::SetSavedDir(FString(COMBAT_ROOM_BENCH_SAVED_DIR));
    FConfigCacheIni::InitializeConfigSystem();
    FEngineLoop Loop;
    FEngineLoopInitParams Params;
    Params.StartMap = CombatRoomMap;
    if (!Loop.Init(Params))
    {
        State.SkipWithError("the engine did not start");
        return;
    }
    // The map comes up behind its loading gate; let it lift and the first frames settle.
    Loop.AdvanceSeconds(LoadSeconds);
    UWorld* World = Loop.GetWorld();
    const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    ACharacterBase* Player = Controller ? Cast<ACharacterBase>(Controller->GetPawn()) : nullptr;
    UClass* MinionClass = LoadClass<ACharacterAIBase>(nullptr, MinionClassPath);
    if (!Player || !MinionClass)
    {
        State.SkipWithError(!Player ? "the combat room map has no player character" : "no minion class");
        Loop.Exit();
        return;
    }
    Player->SetCanDie(false);
    ACombatRoom* Rooms[NumCrowds] = {};
    for (int32 Crowd = 1; Crowd < NumCrowds; ++Crowd)
    {
        Rooms[Crowd] = SpawnRoom(*World, MinionClass, CrowdSizes[Crowd]);
        if (!Rooms[Crowd])
        {
            State.SkipWithError("a room could not be placed");
            Loop.Exit();
            return;
        }
    }
    // The rooms initialise (their pool lists fill) before the first round.
    Loop.TickFrames(2);

    const double Step = Loop.GetFixedStep();
    FCrowdFigures Figures[NumCrowds];
    UWorld* Plain = nullptr;
    UWorld* PlainCharacters = nullptr;
    int32 PlainActors = 0;
    int32 NumPlainCharacters = 0;
    int64 TokenGrants = 0;
    bool bCountGrants = false;
    const FDelegateHandle GrantCount = UTokenManagerSubsystem::OnAnyToken().AddLambda(
        [&TokenGrants, &bCountGrants](APawn*, FName, bool bGranted)
        { TokenGrants += bCountGrants && bGranted ? 1 : 0; });
    auto PlayRound = [&](int32 Crowd, bool bMeasure)
    {
        ACombatRoom* Room = Rooms[Crowd];
        if (Room)
        {
            Room->SetUpCombatRoomAndActivate(Player);
        }
        Loop.TickFrames(CrowdSizes[Crowd] + SettleFrames);
        if (Room)
        {
            Figures[Crowd].Members = Room->GetSpawnedMembers().Num();
        }
        if (!Plain && Crowd == NumCrowds - 1)
        {
            PlainActors = CountActors<AActor>(World);
            Plain = MakePlainWorld(Loop.GetGameInstance(), TEXT("/Temp/CombatRoomBenchPlain"), PlainActors);
            NumPlainCharacters = CountActors<ACharacter>(World);
            PlainCharacters = MakePlainCharactersWorld(
                Loop.GetGameInstance(), TEXT("/Temp/CombatRoomBenchPlainCharacters"), NumPlainCharacters);
        }
        bCountGrants = bMeasure;
        for (int32 Frame = 0; Frame < RoundFrames; ++Frame)
        {
            const FClockType::time_point Start = FClockType::now();
            Loop.Tick(Step);
            const double RoomMicroseconds = MicrosecondsSince(Start);
            const double PlainMicroseconds = TimeFrameOf(Plain, Step);
            const double PlainCharactersMicroseconds = TimeFrameOf(PlainCharacters, Step);
            if (bMeasure)
            {
                Figures[Crowd].FrameMicroseconds.Add(RoomMicroseconds);
                Figures[Crowd].PlainMicroseconds.Add(PlainMicroseconds);
                Figures[Crowd].PlainCharactersMicroseconds.Add(PlainCharactersMicroseconds);
            }
        }
        bCountGrants = false;
        if (Room)
        {
            Room->ResetCombatRoom(false, false);
        }
        Loop.TickFrames(2);
    };
    // The untimed first pass ends with the 50-minion round, which sizes the plain worlds.
    PlayCrowdRoundsInTurn(State, PlayRound);
    UTokenManagerSubsystem::OnAnyToken().Remove(GrantCount);

    TArray<double> FrameMicroseconds[NumCrowds];
    for (int32 Crowd = 0; Crowd < NumCrowds; ++Crowd)
    {
        FrameMicroseconds[Crowd] = Figures[Crowd].FrameMicroseconds;
        if (Crowd > 0)
        {
            State.counters["Members" + std::to_string(CrowdSizes[Crowd])] = Figures[Crowd].Members;
        }
    }
    double Median[NumCrowds] = {};
    ReportCrowdFrames(State, FrameMicroseconds, Median);
    State.counters["PerMinionRatio50To1Goal"] = PerMinionRatio50To1Goal;
    const double PlainMedian = MedianOf(Figures[NumCrowds - 1].PlainMicroseconds);
    State.counters["PlainFrameMicroseconds"] = PlainMedian;
    State.counters["PlainActors"] = PlainActors;
    State.counters["FrameRatio50ToPlain"] = PlainMedian > 0.0 ? Median[NumCrowds - 1] / PlainMedian : 0.0;
    const double PlainCharactersMedian = MedianOf(Figures[NumCrowds - 1].PlainCharactersMicroseconds);
    State.counters["PlainCharactersFrameMicroseconds"] = PlainCharactersMedian;
    State.counters["PlainCharacters"] = NumPlainCharacters;
    State.counters["FrameRatio50ToPlainCharacters"] =
        PlainCharactersMedian > 0.0 ? Median[NumCrowds - 1] / PlainCharactersMedian : 0.0;
    State.counters["FrameRatio50ToPlainCharactersGoal"] = FrameRatio50ToPlainCharactersGoal;
    State.counters["TokenGrants"] = static_cast<double>(TokenGrants);
    if (PlainCharacters)
    {
        PlainCharacters->DestroyWorld();
    }
    if (Plain)
    {
        Plain->DestroyWorld();
    }
    Loop.Exit();
}
} // namespace

BENCHMARK(BM_CombatRoomFrame)->Unit(benchmark::kMillisecond)->Iterations(4);

BENCHMARK_MAIN();

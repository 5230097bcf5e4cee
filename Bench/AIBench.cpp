// AI characters running behaviour trees over a navigation mesh: each has a tree of about 40
// nodes (a service that picks a new goal, blackboard decorators with aborts, move-to and wait
// tasks) and walks where it leads. Three worlds of one level hold 12, 48 and 192 characters; each
// benchmark iteration runs one frame of every world (in turns, so that none always goes first),
// timing each. Counters: microseconds per frame and per tree tick for each crowd, per path query,
// and Ratio48To12 and Ratio192To48 of the frame times, which should stay near 4.
// Bench-links: AIModule NavigationSystem Engine
#include "AIController.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Decorators/BTDecorator_Blackboard.h"
#include "BehaviorTree/Tasks/BTTask_MoveTo.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/Character.h"
#include "NavigationSystem.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using FClockType = std::chrono::steady_clock;

// Picks a new reachable goal near the pawn at its interval.
class UBenchGoalService : public UBTService
{
    DECLARE_CLASS(UBenchGoalService, UBTService)
protected:
    // The goal changes only when the controller has a pawn, the world has a navigation system and
    // the query finds a point. Otherwise the blackboard keeps its previous goal, so a failed query
    // does not clear a move in progress.
    void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override
    {
        Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
        const AAIController* Controller = OwnerComp.GetAIOwner();
        const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(OwnerComp.GetWorld());
        const APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
        FNavLocation Goal;
        if (Pawn && NavSys && NavSys->GetRandomReachablePointInRadius(Pawn->GetActorLocation(), 600.0f, Goal))
        {
            OwnerComp.GetBlackboardComponent()->SetValueAsVector(FName(TEXT("Goal")), Goal.Location);
        }
    }
};
IMPLEMENT_CLASS(UBenchGoalService, "/Script/Bench") {}

// A behaviour-tree component that adds up the time its ticks take, per crowd.
class UBenchBTComponent : public UBehaviorTreeComponent
{
    DECLARE_CLASS(UBenchBTComponent, UBehaviorTreeComponent)
public:
    // This count sizes the totals here, CrowdSizes and the arrays in BM_AIFrame, so adding a crowd
    // means changing both this number and that list.
    static constexpr int32 NumCrowds = 3;
    // The totals are static, so the components of one crowd add to one shared slot. They grow
    // during warm-up too, which is why BM_AIFrame zeroes them before measuring.
    static inline double TotalMicroseconds[NumCrowds] = {};
    static inline int64 Ticks[NumCrowds] = {};
    // Index into the static arrays, from 0 to NumCrowds - 1. SpawnAgents sets it before
    // registering the component; left at 0, the time would be charged to the 12-character crowd.
    int32 Crowd = 0;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override
    {
        const FClockType::time_point Start = FClockType::now();
        UBehaviorTreeComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
        TotalMicroseconds[Crowd] +=
            std::chrono::duration<double, std::micro>(FClockType::now() - Start).count();
        ++Ticks[Crowd];
    }
};
IMPLEMENT_CLASS(UBenchBTComponent, "/Script/Bench") {}

namespace
{
constexpr double Spacing = 400.0;
// Columns x Rows is 192 cells, which must not be less than the largest crowd: SpawnAgents fills
// row by row without checking Rows.
constexpr int32 Columns = 8;
constexpr int32 Rows = 24;
constexpr int32 WarmUpFrames = 30;
// Each size is four times the one before, so a frame cost that grows linearly gives ratios of 4.
// The order matters: BM_AIFrame uses indices 0, 1 and 2 as 12, 48 and 192 for its ratios and path
// queries.
constexpr int32 CrowdSizes[UBenchBTComponent::NumCrowds] = {12, 48, 192};

// The key names must match those MakeTree selects: "Goal" for the moves and "Flag0" to "Flag5" for
// the guards.
UBlackboardData* MakeBlackboard()
{
    auto* Blackboard = NewObject<UBlackboardData>();
    Blackboard->AddKey<UBlackboardKeyType_Vector>(FName(TEXT("Goal")));
    for (int32 Index = 0; Index < 6; ++Index)
    {
        Blackboard->AddKey<UBlackboardKeyType_Bool>(FName(*FString::Printf(TEXT("Flag%d"), Index)));
    }
    return Blackboard;
}

// A root selector with the goal service; six guarded branches on flags that are never set (each
// a sequence of a wait, a move and a wait), then the patrol branch: move to the goal, wait.
UBehaviorTree* MakeTree(UBlackboardData* Blackboard)
{
    FBehaviorTreeBuilder Builder;
    Builder.SetBlackboard(Blackboard);
    auto* Root = Builder.Root<UBTComposite_Selector>();
    auto* Service = Builder.AddService<UBenchGoalService>(Root);
    Service->Interval = 0.5f;
    // Ticking when the search enters the node lets the service choose a goal before the patrol's
    // first move needs one, instead of after an interval.
    Service->bCallTickOnSearchStart = true;
    for (int32 Index = 0; Index < 6; ++Index)
    {
        auto* Branch = Builder.AddComposite<UBTComposite_Sequence>(Root);
        // A decorator sits on the link between a parent and its child, so the guard is added
        // through Root and not through Branch.
        auto* Guard = Builder.AddDecorator<UBTDecorator_Blackboard>(Root);
        Guard->BlackboardKey.SelectedKeyName = FName(*FString::Printf(TEXT("Flag%d"), Index));
        // With this mode a guard keeps watching its flag while a later branch runs, so the patrol
        // carries the cost of six observers even though no flag changes.
        Guard->FlowAbortMode = EBTFlowAbortMode::LowerPriority;
        Builder.AddTask<UBTTask_Wait>(Branch)->WaitTime = 0.2f;
        Builder.AddTask<UBTTask_MoveTo>(Branch)->BlackboardKey.SelectedKeyName = FName(TEXT("Goal"));
        Builder.AddTask<UBTTask_Wait>(Branch)->WaitTime = 0.2f;
        // Child 1 is the move, between the two waits, so this check applies to the move alone and
        // must follow the tasks being added.
        auto* Inner = Builder.AddDecorator<UBTDecorator_Blackboard>(Branch, 1);
        Inner->BlackboardKey.SelectedKeyName = FName(TEXT("Goal"));
    }
    // The patrol is added last because a selector tries children in order: it is reached once the
    // six guards have failed.
    auto* Patrol = Builder.AddComposite<UBTComposite_Sequence>(Root);
    auto* Move = Builder.AddTask<UBTTask_MoveTo>(Patrol);
    Move->BlackboardKey.SelectedKeyName = FName(TEXT("Goal"));
    Move->AcceptableRadius = 30.0f;
    Builder.AddTask<UBTTask_Wait>(Patrol)->WaitTime = 0.3f;
    return Builder.Finish();
}

// A floor under Columns x Rows cells with a pillar in each, the largest crowd standing one to a
// cell: every crowd walks the same level.
void SpawnLevel(UWorld* World)
{
    auto AddBox = [World](const FVector& Location, const FVector& Extent)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        auto* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
    };
    // Half sizes, with a 600 margin: 8 * 400 / 2 + 600 = 2200 by 5400. Centred at (1400, 4600),
    // the floor runs from -800 to 3600 in X and -800 to 10000 in Y, with its top at height 0.
    const FVector Half(Columns * Spacing * 0.5 + 600.0, Rows * Spacing * 0.5 + 600.0, 10.0);
    AddBox(FVector((Columns - 1) * Spacing * 0.5, (Rows - 1) * Spacing * 0.5, -10.0), Half);
    for (int32 Cell = 0; Cell < Columns * Rows; ++Cell)
    {
        // The 200 offset puts pillars midway between the characters' starting points. Cell 9 is
        // column 1, row 1, so its pillar stands at (600, 600), while character 9 starts at (400,
        // 400).
        AddBox(FVector((Cell % Columns) * Spacing + 200.0, (Cell / Columns) * Spacing + 200.0, 100.0),
               FVector(40, 40, 100));
    }
    // The build comes after the boxes are registered and placed, so that the mesh takes in the
    // floor and the pillars.
    UNavigationSystemV1::GetCurrent(World)->Build();
}

void SpawnAgents(UWorld* World, UBehaviorTree* Tree, int32 Crowd)
{
    for (int32 Index = 0; Index < CrowdSizes[Crowd]; ++Index)
    {
        const FVector Location((Index % Columns) * Spacing, (Index / Columns) * Spacing, 92.0);
        const FRotator Rotation = FRotator::ZeroRotator;
        auto* Pawn = Cast<ACharacter>(World->SpawnActor(ACharacter::StaticClass(), &Location, &Rotation));
        AAIController* Controller = World->SpawnActor<AAIController>();
        // The timed component is installed as the brain before RunBehaviorTree, which then uses it
        // instead of creating a plain behaviour tree component that would record nothing.
        auto* Brain = NewObject<UBenchBTComponent>(Controller);
        Brain->Crowd = Crowd;
        Brain->RegisterComponent();
        Controller->SetBrainComponent(Brain);
        // Possession comes before the tree starts, because the goal service needs the pawn's
        // location.
        Controller->Possess(Pawn);
        Controller->RunBehaviorTree(Tree);
    }
}

UWorld* MakeCrowdWorld(UGameInstance* GameInstance, UBehaviorTree* Tree, int32 Crowd)
{
    UWorld* World =
        UWorld::CreateWorld(EWorldType::Game, FString::Printf(TEXT("/Temp/AIBench_%d"), CrowdSizes[Crowd]),
                            nullptr, GameInstance);
    if (!World)
    {
        return nullptr;
    }
    World->InitializeActorsForPlay(FURL());
    World->BeginPlay();
    // The level goes first: the agents' trees query the navigation mesh that SpawnLevel builds.
    SpawnLevel(World);
    SpawnAgents(World, Tree, Crowd);
    return World;
}

double MicrosecondsPerPathQuery(UWorld* World)
{
    const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(World);
    TArray<FVector> Points;
    bool bPartial = false;
    constexpr int32 Queries = 200;
    const FClockType::time_point Start = FClockType::now();
    for (int32 Index = 0; Index < Queries; ++Index)
    {
        // The pattern repeats after 24 queries, the least common multiple of 8 and 6. Index 5 goes
        // from (2000, 2000) to (0, 1200): columns 5 to 0 and rows 5 to 3.
        const FVector From((Index % 8) * Spacing, (Index % 6) * Spacing, 0.0);
        const FVector To(((Index + 3) % 8) * Spacing, ((Index + 4) % 6) * Spacing, 0.0);
        NavSys->FindPathSync(From, To, Points, bPartial);
        benchmark::DoNotOptimize(Points);
    }
    return std::chrono::duration<double, std::micro>(FClockType::now() - Start).count() / Queries;
}

void BM_AIFrame(benchmark::State& State)
{
    constexpr int32 NumCrowds = UBenchBTComponent::NumCrowds;
    FEngineLoop Loop;
    FEngineLoopInitParams Params;
    Params.bUseConfiguredStartMap = false;
    if (!Loop.Init(Params) || !Loop.GetWorld())
    {
        State.SkipWithError("no world");
        return;
    }
    UBehaviorTree* Tree = MakeTree(MakeBlackboard());
    UWorld* Worlds[NumCrowds] = {};
    for (int32 Crowd = 0; Crowd < NumCrowds; ++Crowd)
    {
        Worlds[Crowd] = MakeCrowdWorld(Loop.GetGameInstance(), Tree, Crowd);
        if (!Worlds[Crowd])
        {
            State.SkipWithError("no crowd world");
            Loop.Exit();
            return;
        }
    }
    const double Step = Loop.GetFixedStep();
    // First chooses which world ticks first: 2 gives the order 2, 0, 1. A null OutMicroseconds
    // runs the frame without recording it. The engine loop's own tick happens before the clock
    // starts and is in no crowd's time.
    auto Frame = [&](int32 First, double* OutMicroseconds)
    {
        Loop.Tick(Step);
        for (int32 Turn = 0; Turn < NumCrowds; ++Turn)
        {
            const int32 Crowd = (First + Turn) % NumCrowds;
            const FClockType::time_point Start = FClockType::now();
            Worlds[Crowd]->Tick(LEVELTICK_All, Step);
            if (OutMicroseconds)
            {
                OutMicroseconds[Crowd] +=
                    std::chrono::duration<double, std::micro>(FClockType::now() - Start).count();
            }
        }
    };
    for (int32 WarmUp = 0; WarmUp < WarmUpFrames; ++WarmUp)
    {
        Frame(WarmUp, nullptr);
    }
    // Warm-up frames skip the frame times, but the components still add to their static totals.
    // Clearing them also drops what an earlier call of this function left behind.
    for (int32 Crowd = 0; Crowd < NumCrowds; ++Crowd)
    {
        UBenchBTComponent::TotalMicroseconds[Crowd] = 0.0;
        UBenchBTComponent::Ticks[Crowd] = 0;
    }
    double FrameMicroseconds[NumCrowds] = {};
    int64 Frames = 0;
    for (auto _ : State)
    {
        Frame(static_cast<int32>(Frames % NumCrowds), FrameMicroseconds);
        ++Frames;
    }
    const double PerFrame = Frames ? 1.0 / static_cast<double>(Frames) : 0.0;
    for (int32 Crowd = 0; Crowd < NumCrowds; ++Crowd)
    {
        const int32 Size = CrowdSizes[Crowd];
        // Counts component ticks, not frames, so the figure below is the average for one
        // character's tree.
        const int64 Ticks = UBenchBTComponent::Ticks[Crowd];
        State.counters["FrameMicroseconds" + std::to_string(Size)] = FrameMicroseconds[Crowd] * PerFrame;
        State.counters["TreeTickMicroseconds" + std::to_string(Size)] =
            Ticks ? UBenchBTComponent::TotalMicroseconds[Crowd] / static_cast<double>(Ticks) : 0.0;
    }
    // Runs after the measured frames, so it adds nothing to them, and before the worlds are
    // destroyed.
    State.counters["PathQueryMicroseconds"] = MicrosecondsPerPathQuery(Worlds[1]);
    // Sums can be divided directly because the crowds ran the same number of frames: 1200 over 300
    // gives 4.
    State.counters["Ratio48To12"] =
        FrameMicroseconds[0] > 0.0 ? FrameMicroseconds[1] / FrameMicroseconds[0] : 0.0;
    State.counters["Ratio192To48"] =
        FrameMicroseconds[1] > 0.0 ? FrameMicroseconds[2] / FrameMicroseconds[1] : 0.0;
    // The worlds were created with the loop's game instance, so they are destroyed before the loop
    // exits.
    for (UWorld* World : Worlds)
    {
        World->DestroyWorld();
    }
    Loop.Exit();
}
} // namespace

// To reach the minimum time the library may call the function again with more iterations, and each
// call starts the engine and builds the worlds anew.
BENCHMARK(BM_AIFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();

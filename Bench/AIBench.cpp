// AI characters running behaviour trees over a navigation mesh: each has a tree of about 40
// nodes (a service that picks a new goal, blackboard decorators with aborts, move-to and wait
// tasks) and walks where it leads. 12 characters are measured first in the same run, then the
// crowd grows to 48 and the benchmark loop measures that. Counters: microseconds per frame,
// per tree tick and per path query for both sizes, and Ratio48To12 of the frame times, which
// should stay near 4.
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

using FClockType = std::chrono::steady_clock;

// Picks a new reachable goal near the pawn at its interval.
class UBenchGoalService : public UBTService
{
    DECLARE_CLASS(UBenchGoalService, UBTService)
protected:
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

// A behaviour-tree component that adds up the time its ticks take.
class UBenchBTComponent : public UBehaviorTreeComponent
{
    DECLARE_CLASS(UBenchBTComponent, UBehaviorTreeComponent)
public:
    static inline double TotalMicroseconds = 0.0;
    static inline int64 Ticks = 0;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override
    {
        const FClockType::time_point Start = FClockType::now();
        UBehaviorTreeComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
        TotalMicroseconds += std::chrono::duration<double, std::micro>(FClockType::now() - Start).count();
        ++Ticks;
    }
};
IMPLEMENT_CLASS(UBenchBTComponent, "/Script/Bench") {}

namespace
{
constexpr double Spacing = 400.0;
constexpr int32 WarmUpFrames = 30;
constexpr int32 BaselineFrames = 240;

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
    Service->bCallTickOnSearchStart = true;
    for (int32 Index = 0; Index < 6; ++Index)
    {
        auto* Branch = Builder.AddComposite<UBTComposite_Sequence>(Root);
        auto* Guard = Builder.AddDecorator<UBTDecorator_Blackboard>(Root);
        Guard->BlackboardKey.SelectedKeyName = FName(*FString::Printf(TEXT("Flag%d"), Index));
        Guard->FlowAbortMode = EBTFlowAbortMode::LowerPriority;
        Builder.AddTask<UBTTask_Wait>(Branch)->WaitTime = 0.2f;
        Builder.AddTask<UBTTask_MoveTo>(Branch)->BlackboardKey.SelectedKeyName = FName(TEXT("Goal"));
        Builder.AddTask<UBTTask_Wait>(Branch)->WaitTime = 0.2f;
        auto* Inner = Builder.AddDecorator<UBTDecorator_Blackboard>(Branch, 1);
        Inner->BlackboardKey.SelectedKeyName = FName(TEXT("Goal"));
    }
    auto* Patrol = Builder.AddComposite<UBTComposite_Sequence>(Root);
    auto* Move = Builder.AddTask<UBTTask_MoveTo>(Patrol);
    Move->BlackboardKey.SelectedKeyName = FName(TEXT("Goal"));
    Move->AcceptableRadius = 30.0f;
    Builder.AddTask<UBTTask_Wait>(Patrol)->WaitTime = 0.3f;
    return Builder.Finish();
}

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
    AddBox(FVector(1400, 1400, -10), FVector(2000, 2000, 10));
    for (int32 Cell = 0; Cell < 48; ++Cell)
    {
        AddBox(FVector((Cell % 8) * Spacing + 200.0, (Cell / 8) * Spacing + 200.0, 100.0),
               FVector(40, 40, 100));
    }
    UNavigationSystemV1::GetCurrent(World)->Build();
}

void SpawnAgents(UWorld* World, UBehaviorTree* Tree, int32 From, int32 To)
{
    for (int32 Index = From; Index < To; ++Index)
    {
        const FVector Location((Index % 8) * Spacing, (Index / 8) * Spacing, 92.0);
        const FRotator Rotation = FRotator::ZeroRotator;
        auto* Pawn = Cast<ACharacter>(World->SpawnActor(ACharacter::StaticClass(), &Location, &Rotation));
        AAIController* Controller = World->SpawnActor<AAIController>();
        auto* Brain = NewObject<UBenchBTComponent>(Controller);
        Brain->RegisterComponent();
        Controller->SetBrainComponent(Brain);
        Controller->Possess(Pawn);
        Controller->RunBehaviorTree(Tree);
    }
}

struct FFigures
{
    double Frame = 0.0;
    double TreeTick = 0.0;
};

FFigures Measure(FEngineLoop& Loop, int32 Frames)
{
    UBenchBTComponent::TotalMicroseconds = 0.0;
    UBenchBTComponent::Ticks = 0;
    const FClockType::time_point Start = FClockType::now();
    Loop.TickFrames(Frames);
    FFigures Figures;
    Figures.Frame = std::chrono::duration<double, std::micro>(FClockType::now() - Start).count() / Frames;
    Figures.TreeTick =
        UBenchBTComponent::Ticks ? UBenchBTComponent::TotalMicroseconds / UBenchBTComponent::Ticks : 0.0;
    return Figures;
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
        const FVector From((Index % 8) * Spacing, (Index % 6) * Spacing, 0.0);
        const FVector To(((Index + 3) % 8) * Spacing, ((Index + 4) % 6) * Spacing, 0.0);
        NavSys->FindPathSync(From, To, Points, bPartial);
        benchmark::DoNotOptimize(Points);
    }
    return std::chrono::duration<double, std::micro>(FClockType::now() - Start).count() / Queries;
}

void BM_AIFrame(benchmark::State& State)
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
    SpawnLevel(World);
    UBehaviorTree* Tree = MakeTree(MakeBlackboard());
    SpawnAgents(World, Tree, 0, 12);
    Loop.TickFrames(WarmUpFrames);
    const FFigures Twelve = Measure(Loop, BaselineFrames);
    SpawnAgents(World, Tree, 12, 48);
    Loop.TickFrames(WarmUpFrames);

    UBenchBTComponent::TotalMicroseconds = 0.0;
    UBenchBTComponent::Ticks = 0;
    const FClockType::time_point Start = FClockType::now();
    int64 Frames = 0;
    for (auto _ : State)
    {
        Loop.TickFrames(1);
        ++Frames;
    }
    const double Frame48 =
        std::chrono::duration<double, std::micro>(FClockType::now() - Start).count() / (Frames ? Frames : 1);
    const double Tree48 =
        UBenchBTComponent::Ticks ? UBenchBTComponent::TotalMicroseconds / UBenchBTComponent::Ticks : 0.0;
    State.counters["FrameMicroseconds12"] = Twelve.Frame;
    State.counters["FrameMicroseconds48"] = Frame48;
    State.counters["TreeTickMicroseconds12"] = Twelve.TreeTick;
    State.counters["TreeTickMicroseconds48"] = Tree48;
    State.counters["PathQueryMicroseconds"] = MicrosecondsPerPathQuery(World);
    State.counters["Ratio48To12"] = Twelve.Frame > 0.0 ? Frame48 / Twelve.Frame : 0.0;
    Loop.Exit();
}
} // namespace

BENCHMARK(BM_AIFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();

// The game's decorator, service and task bases in a running tree: each engine entry reaches its AI
// operation with the controller and pawn, the decorator re-checks its condition every tick by its
// flow-abort mode, the service ticks every frame after its first interval, and a task that
// overrides nothing succeeds and reports Aborted.
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Adds to the log while a test has one (nodes may still be told things as the world ends).
void Record(FEventLog* Log, const FString& Event)
{
    // TearDown sets the pointers to null, and a node called after that simply records nothing.
    if (Log)
    {
        Log->Add(Event);
    }
}

// Turns the two pointers into text such as "controller/pawn" or "controller/none", so one string
// comparison checks both arguments.
FString Who(const AAIController* Controller, const APawn* Pawn)
{
    return FString::Printf(TEXT("%s/%s"), Controller ? TEXT("controller") : TEXT("none"),
                           Pawn ? TEXT("pawn") : TEXT("none"));
}

// A decorator whose raw condition is *Condition; it records its AI operations.
class UBaseTestDecorator : public UBTDecoratorBase
{
    DECLARE_CLASS(UBaseTestDecorator, UBTDecoratorBase)
public:
    // Shared by all instances of the class. The fixture sets it in SetUp and clears it in
    // TearDown.
    static inline FEventLog* Log = nullptr;
    // Points at a bool owned by the test, which can therefore flip the condition while the tree
    // runs. A null pointer counts as false. Inversion is not applied here, so this is the value
    // before SetIsInversed has its effect.
    const bool* Condition = nullptr;
    // Off by default, since a decorator that re-checks its condition each tick would otherwise add
    // an entry per frame to the exact lists the tests compare.
    bool bLogTicks = false;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) const override
    {
        return Condition && *Condition;
    }
    void OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController* Controller, APawn* Pawn) override
    {
        Record(Log, TEXT("BecomeRelevant ") + Who(Controller, Pawn));
    }
    void OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController* Controller, APawn* Pawn) override
    {
        Record(Log, TEXT("CeaseRelevant ") + Who(Controller, Pawn));
    }
    void OnNodeActivationAI(UBehaviorTreeComponent&, uint8*, AAIController* Controller, APawn* Pawn,
                            FBehaviorTreeSearchData&) override
    {
        Record(Log, TEXT("Activation ") + Who(Controller, Pawn));
    }
    void OnNodeDeactivationAI(UBehaviorTreeComponent&, uint8*, AAIController* Controller, APawn* Pawn,
                              FBehaviorTreeSearchData&, EBTNodeResult::Type Result) override
    {
        Record(Log, TEXT("Deactivation ") + UBehaviorTreeTypes::DescribeNodeResult(Result) + TEXT(" ") +
                        Who(Controller, Pawn));
    }
    // Result is a reference, so an override could change the branch's outcome. This one reads it
    // and leaves it as it was.
    void OnNodeProcessedAI(UBehaviorTreeComponent&, uint8*, AAIController* Controller, APawn* Pawn,
                           FBehaviorTreeSearchData&, EBTNodeResult::Type& Result) override
    {
        Record(Log, TEXT("Processed ") + UBehaviorTreeTypes::DescribeNodeResult(Result) + TEXT(" ") +
                        Who(Controller, Pawn));
    }
    void TickNodeAI(UBehaviorTreeComponent&, uint8*, AAIController* Controller, APawn* Pawn, float) override
    {
        if (bLogTicks)
        {
            Record(Log, TEXT("Tick ") + Who(Controller, Pawn));
        }
    }
};

// A task that records its run and waits (InProgress), or succeeds at once with bSucceed.
class UBaseTestTask : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBaseTestTask, UBTTaskNodeBase)
public:
    static inline FEventLog* Log = nullptr;
    bool bSucceed = false;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController* Controller,
                                      APawn* Pawn) override
    {
        Record(Log, NodeName + TEXT(" Execute ") + Who(Controller, Pawn));
        // Nothing in this class finishes a task that returned InProgress. Such a task stays active
        // until it is aborted or the logic is stopped.
        return bSucceed ? EBTNodeResult::Succeeded : EBTNodeResult::InProgress;
    }
    void OnTaskFinishedAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                          EBTNodeResult::Type Result) override
    {
        Record(Log, NodeName + TEXT(" Finished ") + UBehaviorTreeTypes::DescribeNodeResult(Result));
    }
};

// A task that overrides nothing.
class UBasePlainTask : public UBTTaskNodeBase
{
    // Left empty on purpose for the tests, so that what it does when run is the base's own
    // behaviour.
    DECLARE_CLASS(UBasePlainTask, UBTTaskNodeBase)
};

// A task that only waits: its abort is the base's.
class UBaseWaitingTask : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBaseWaitingTask, UBTTaskNodeBase)
public:
    static inline FEventLog* Log = nullptr;

protected:
    // Execution has to be overridden because the base succeeds at once, which would leave nothing
    // to abort. Aborting itself is not overridden.
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) override
    {
        return EBTNodeResult::InProgress;
    }
    void OnTaskFinishedAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                          EBTNodeResult::Type Result) override
    {
        Record(Log, TEXT("Waiting Finished ") + UBehaviorTreeTypes::DescribeNodeResult(Result));
    }
};

// A service that records the world time of its becoming relevant and of each tick.
class UBaseTestService : public UBTServiceBase
{
    DECLARE_CLASS(UBaseTestService, UBTServiceBase)
public:
    // These three pointers are used without a null check, unlike the log. A test must set all of
    // them before a tree with this service runs, and may clear them only after the logic has
    // stopped.
    static inline TArray<double>* Ticks = nullptr;
    static inline double* RelevantAt = nullptr;
    static inline TArray<float>* Deltas = nullptr;

protected:
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*, APawn*) override
    {
        *RelevantAt = OwnerComp.GetWorld()->GetTimeSeconds();
    }
    void TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*, APawn*,
                    float DeltaSeconds) override
    {
        // One entry goes into each array per tick, so equal indices describe the same tick.
        Ticks->Add(OwnerComp.GetWorld()->GetTimeSeconds());
        Deltas->Add(DeltaSeconds);
    }
};

class BTNodeBasesTest : public ::testing::Test
{
protected:
    static FEngineTestOptions Options()
    {
        FEngineTestOptions Result;
        // World times are then sums of 1/64 without rounding error, which lets the service test
        // compare the gaps between ticks as exact doubles.
        Result.FixedStep = 1.0 / 64.0; // exact in binary
        return Result;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        UBaseTestDecorator::Log = &Log;
        UBaseTestTask::Log = &Log;
        UBaseWaitingTask::Log = &Log;
        Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Game.World()->SpawnActor<APawn>());
    }
    // Runs before the fixture's members are destroyed. Log is declared after Game and so dies
    // before it. If the pointers stayed set, nodes notified while the world ends would write into
    // a destroyed log.
    void TearDown() override
    {
        UBaseTestDecorator::Log = nullptr;
        UBaseTestTask::Log = nullptr;
        UBaseWaitingTask::Log = nullptr;
    }

    // The name becomes the prefix of the task's log entries, such as "High Execute
    // controller/pawn".
    UBaseTestTask* AddTask(FBehaviorTreeBuilder& Builder, UBTCompositeNode* Parent, const TCHAR* Name)
    {
        UBaseTestTask* Task = Builder.AddTask<UBaseTestTask>(Parent);
        Task->NodeName = Name;
        return Task;
    }
    // Selector [High (under the decorator), Low], both waiting.
    UBaseTestDecorator* RunGuardedTree(EBTFlowAbortMode::Type Mode, bool bInversed = false)
    {
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Selector>();
        High = AddTask(Builder, Root, TEXT("High"));
        // Must follow High and precede Low, because a decorator guards the child added last. High
        // comes first in the selector and so has the higher priority.
        auto* Decorator = Builder.AddDecorator<UBaseTestDecorator>(Root);
        Decorator->FlowAbortMode = Mode;
        Decorator->SetIsInversed(bInversed);
        // Binds the fixture's member, not its present value. Later writes to bCondition reach the
        // running tree.
        Decorator->Condition = &bCondition;
        Low = AddTask(Builder, Root, TEXT("Low"));
        EXPECT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        Tree = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
        // The returned node is the one in the running tree, so a test can still change its flags
        // before the first frame.
        return Decorator;
    }
    // Yields null until RunGuardedTree or a test has set Tree.
    const UBTNode* Active() const { return Tree ? Tree->GetActiveNode() : nullptr; }

    FEngineTestFixture Game{Options()};
    FEventLog Log;
    AAIController* Controller = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
    UBaseTestTask* High = nullptr;
    UBaseTestTask* Low = nullptr;
    bool bCondition = false;
};
} // namespace

IMPLEMENT_CLASS(UBaseTestDecorator, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UBaseTestTask, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UBasePlainTask, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UBaseWaitingTask, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UBaseTestService, "/Script/ProductionTests") {}

TEST_F(BTNodeBasesTest, DecoratorReChecksItsConditionEveryTickByItsFlowAbortMode)
{
    enum class EBranch
    {
        Own,
        Lower
    };
    // Running and RunningAfter name the expected branch: Own is High, under the decorator, and
    // Lower is Low.
    struct FCase
    {
        const char* Name;
        EBTFlowAbortMode::Type Mode;
        bool bInversed;
        // The raw condition at the start (which decides the branch that runs) and after.
        bool bBefore;
        bool bAfter;
        EBranch Running;
        EBranch RunningAfter;
    };
    // Self and Both leave High when the condition fails; LowerPriority and Both take over from Low
    // when it passes. In the inversed case a raw false passes, so High runs first, and the change
    // to true fails and hands over to Low. With None, neither change moves the tree.
    const FCase Cases[] = {
        {"Self aborts its branch", EBTFlowAbortMode::Self, false, true, false, EBranch::Own, EBranch::Lower},
        {"Both aborts its branch", EBTFlowAbortMode::Both, false, true, false, EBranch::Own, EBranch::Lower},
        {"Self inversed aborts its branch", EBTFlowAbortMode::Self, true, false, true, EBranch::Own,
         EBranch::Lower},
        {"None keeps its branch", EBTFlowAbortMode::None, false, true, false, EBranch::Own, EBranch::Own},
        {"LowerPriority keeps its own branch", EBTFlowAbortMode::LowerPriority, false, true, false,
         EBranch::Own, EBranch::Own},
        {"LowerPriority takes over", EBTFlowAbortMode::LowerPriority, false, false, true, EBranch::Lower,
         EBranch::Own},
        {"Both takes over", EBTFlowAbortMode::Both, false, false, true, EBranch::Lower, EBranch::Own},
        {"None waits", EBTFlowAbortMode::None, false, false, true, EBranch::Lower, EBranch::Lower},
        {"Self ignores a lower branch", EBTFlowAbortMode::Self, false, false, true, EBranch::Lower,
         EBranch::Lower},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Set before the tree starts, as the first search reads it to choose between High and Low.
        bCondition = Case.bBefore;
        RunGuardedTree(Case.Mode, Case.bInversed);
        Game.TickFrames(1);
        ASSERT_EQ(Active(), Case.Running == EBranch::Own ? High : Low);

        bCondition = Case.bAfter;
        // A single frame has to be enough, because the condition is re-checked each tick and not
        // at some interval.
        Game.TickFrames(1);
        EXPECT_EQ(Active(), Case.RunningAfter == EBranch::Own ? High : Low) << "on the next tick";
        // The extra frames show that the result is stable: a branch just left isn't entered again
        // and a kept one isn't dropped late.
        Game.TickFrames(3);
        EXPECT_EQ(Active(), Case.RunningAfter == EBranch::Own ? High : Low) << "and after";
        // The next case starts a new tree on the same controller, so this one is stopped and its
        // entries are thrown away.
        Controller->GetBrainComponent()->StopLogic(TEXT("next case"));
        Log.Reset();
    }
}

TEST_F(BTNodeBasesTest, EachEngineEntryReachesItsAIOperationWithTheControllerAndPawn)
{
    bCondition = true;
    UBaseTestDecorator* Decorator = RunGuardedTree(EBTFlowAbortMode::Self);
    // The flags are set after the tree was started but before the first frame. The entries
    // expected below show that this is early enough for the first activation.
    Decorator->bNotifyBecomeRelevant = true;
    Decorator->bNotifyCeaseRelevant = true;
    Decorator->bNotifyProcessed = true;
    Decorator->bLogTicks = true;
    // The first frame enters the branch and the second ticks it, which is why two frames give a
    // single Tick entry.
    Game.TickFrames(2);
    EXPECT_EQ(Log.Events,
              (TArray<FString>{TEXT("Activation controller/pawn"), TEXT("BecomeRelevant controller/pawn"),
                               TEXT("High Execute controller/pawn"), TEXT("Tick controller/pawn")}));
    Log.Reset();

    // The decorator's own tick notices the failed condition, so Tick comes first. The task then
    // ends before its decorator is deactivated and ceases to be relevant, and Low starts last, all
    // within one frame. No Processed entry appears, although it is switched on, because the branch
    // was aborted.
    bCondition = false;
    Game.TickFrames(1);
    EXPECT_EQ(Log.Events,
              (TArray<FString>{TEXT("Tick controller/pawn"), TEXT("High Finished Aborted"),
                               TEXT("Deactivation Aborted controller/pawn"),
                               TEXT("CeaseRelevant controller/pawn"), TEXT("Low Execute controller/pawn")}));
    Log.Reset();

    // Processed comes when the branch finishes on its own; an unpossessed controller has no pawn.
    Controller->GetBrainComponent()->StopLogic(TEXT("restart"));
    // Unpossessing after the stop leaves the controller without a pawn for the second tree, so the
    // entries below must read "controller/none".
    Controller->UnPossess();
    // Drops whatever stopping the first tree recorded, so the exact comparison below starts from
    // an empty log.
    Log.Reset();
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    AddTask(Builder, Root, TEXT("Quick"))->bSucceed = true;
    auto* Gate = Builder.AddDecorator<UBaseTestDecorator>(Root);
    Gate->Condition = &bCondition;
    // bCondition is still false from the step above, so inverting the check is what lets Quick
    // run.
    Gate->SetIsInversed(true);
    Gate->bNotifyProcessed = true;
    ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
    Game.TickFrames(1);
    EXPECT_EQ(Log.Events,
              (TArray<FString>{TEXT("Activation controller/none"), TEXT("Quick Execute controller/none"),
                               TEXT("Quick Finished Succeeded")}));
    // Quick finished in the first frame, but the tree deals with its result in the next one. The
    // checks then look for single entries instead of the whole list.
    Game.TickFrames(1);
    EXPECT_TRUE(Log.Contains(TEXT("Processed Succeeded controller/none"))) << Log.Join().ToStdString();
    EXPECT_TRUE(Log.Contains(TEXT("Deactivation Succeeded controller/none")));
}

TEST_F(BTNodeBasesTest, DecoratorPrefixNamesItsAbortModeInLowerCaseAndItsInversion)
{
    // The expected prefix depends on the mode, the inversion and bShowInverse together. An
    // inversion with bShowInverse off leaves no trace, and bShowInverse without an inversion adds
    // nothing. When nothing is left to say the prefix is empty, without brackets or a line break.
    struct FCase
    {
        EBTFlowAbortMode::Type Mode;
        bool bInversed;
        bool bShowInverse;
        const TCHAR* Prefix;
    };
    const FCase Cases[] = {
        {EBTFlowAbortMode::None, false, true, TEXT("")},
        {EBTFlowAbortMode::None, true, false, TEXT("")},
        {EBTFlowAbortMode::None, true, true, TEXT("( inversed )\n")},
        {EBTFlowAbortMode::Self, true, true, TEXT("( aborts self, inversed )\n")},
        {EBTFlowAbortMode::LowerPriority, false, true, TEXT("( aborts lower priority )\n")},
        {EBTFlowAbortMode::Both, false, true, TEXT("( aborts both )\n")},
    };
    for (const FCase& Case : Cases)
    {
        // A node outside any tree is enough, since the prefix comes from its settings alone.
        auto* Decorator = NewObject<UBaseTestDecorator>();
        Decorator->FlowAbortMode = Case.Mode;
        Decorator->SetIsInversed(Case.bInversed);
        Decorator->bShowInverseConditionDesc = Case.bShowInverse;
        EXPECT_EQ(Decorator->GetBaseStaticDescription(), FString(Case.Prefix));
        Decorator->MarkAsGarbage();
    }
}

TEST_F(BTNodeBasesTest, ServiceTicksOnceItsFirstIntervalHasPassedThenEveryFrame)
{
    TArray<double> Ticks;
    TArray<float> Deltas;
    // A value no world time takes, so the check further down can tell that the service really
    // became relevant in this run.
    double RelevantAt = -1.0;
    UBaseTestService::Ticks = &Ticks;
    UBaseTestService::Deltas = &Deltas;
    UBaseTestService::RelevantAt = &RelevantAt;
    // The first interval varies randomly, so one run would test a single value. Eight runs sample
    // more of the range.
    for (int32 Run = 0; Run < 8; ++Run)
    {
        SCOPED_TRACE(Run);
        FBehaviorTreeBuilder Builder;
        UBaseTestTask* Task = AddTask(Builder, Builder.Root<UBTComposite_Sequence>(), TEXT("Busy"));
        UBaseTestService* Service = Builder.AddTaskService<UBaseTestService>(Task);
        // The bounds below are worked out from these two defaults, so a changed default fails here
        // first, with a clear cause.
        ASSERT_FLOAT_EQ(Service->Interval, 0.5f);
        ASSERT_FLOAT_EQ(Service->RandomDeviation, 0.1f);
        ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        // One second is 64 frames. The first tick comes after about 0.62 seconds at the latest,
        // which leaves over twenty frames for the checks of the later ticks.
        Game.AdvanceSeconds(1.0);
        ASSERT_GE(RelevantAt, 0.0);
        ASSERT_GE(Ticks.Num(), 2);
        const double FirstAfter = Ticks[0] - RelevantAt;
        // The interval of 0.5 less the deviation of 0.1 gives 0.4, with a tiny allowance for
        // rounding.
        EXPECT_GE(FirstAfter, 0.4 - 1e-9);
        // The upper end is 0.5 plus 0.1, and one more frame because a tick can only fall on a
        // frame boundary.
        EXPECT_LE(FirstAfter, 0.6 + 1.0 / 64.0);
        EXPECT_NEAR(Deltas[0], FirstAfter, 1e-5) << "the first tick gets the time since activation";
        for (int32 Index = 1; Index < Ticks.Num(); ++Index)
        {
            // Once the first interval has passed, the gap is one frame, 0.015625 seconds, and not
            // another half second.
            EXPECT_DOUBLE_EQ(Ticks[Index] - Ticks[Index - 1], 1.0 / 64.0) << "tick " << Index;
            EXPECT_FLOAT_EQ(Deltas[Index], 1.0f / 64.0f);
        }
        // The service must stop before the arrays are reset, so that each run's index 0 is its own
        // first tick.
        Controller->GetBrainComponent()->StopLogic(TEXT("next run"));
        Ticks.Reset();
        Deltas.Reset();
        RelevantAt = -1.0;
    }
    // The pointers refer to locals of this test, so they are cleared before those go out of scope.
    UBaseTestService::Ticks = nullptr;
    UBaseTestService::Deltas = nullptr;
    UBaseTestService::RelevantAt = nullptr;
}

TEST_F(BTNodeBasesTest, TaskWithoutOverridesSucceedsAtOnceAndReportsAbortedWhenCutShort)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Selector>();
    auto* Waiting = Builder.AddTask<UBaseWaitingTask>(Root);
    auto* Gate = Builder.AddDecorator<UBaseTestDecorator>(Root);
    // Self lets the branch abort its own waiting task when the condition turns false. The selector
    // then goes on to the sequence.
    Gate->FlowAbortMode = EBTFlowAbortMode::Self;
    Gate->Condition = &bCondition;
    auto* Sequence = Builder.AddComposite<UBTComposite_Sequence>(Root);
    Builder.AddTask<UBasePlainTask>(Sequence);
    AddTask(Builder, Sequence, TEXT("After"));
    // Condition is bound to this member, so it has to be true before the first search, or the
    // waiting task would never start.
    bCondition = true;
    ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
    Tree = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
    Game.TickFrames(1);
    ASSERT_EQ(Active(), Waiting);

    bCondition = false;
    // One frame suffices for the finish entry, so the base's abort completes at once rather than
    // staying in progress.
    Game.TickFrames(1);
    EXPECT_EQ(Log.Filter(TEXT("Waiting")), (TArray<FString>{TEXT("Waiting Finished Aborted")}))
        << "the abort is not waited for";
    Game.TickFrames(1);
    // After follows the plain task in a sequence and can start only if that task succeeded, so its
    // entry stands in for a result the plain task does not log itself.
    EXPECT_TRUE(Log.Contains(TEXT("After Execute controller/pawn"))) << "the plain task succeeded at once";
}

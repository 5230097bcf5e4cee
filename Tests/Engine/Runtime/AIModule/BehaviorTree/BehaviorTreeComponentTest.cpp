/*
 * Builds small behaviour trees in code, runs them on a possessed AI controller and compares the
 * logged node events with the expected ones, mostly as exact ordered lists. A test adds nodes
 * through a builder, starts the tree with Run, advances the world frame by frame and checks the
 * shared log after each step. Since searches happen on ticks, the number of frames between two
 * checks is part of what is tested. Blackboard writes, delegates and stop calls provide the
 * outside events that abort, finish or restart branches.
 */
#include "../AITestNodes.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Composites/BTComposite_SimpleParallel.h"
#include "BehaviorTree/Decorators/BTDecorator_Blackboard.h"
#include "BehaviorTree/Tasks/BTTask_RunBehavior.h"
#include "BehaviorTree/Tasks/BTTask_RunBehaviorDynamic.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameplayTagsManager.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// An instanced decorator that records, each tick, whether the tree says its branch runs.
class UTestBTBranchProbe : public UBTDecorator
{
    DECLARE_CLASS(UTestBTBranchProbe, UBTDecorator)
public:
    UTestBTBranchProbe()
    {
        // Each component gets its own copy of this node, so the index and branch queries below are
        // asked by an instance and not by the node the builder made.
        bCreateNodeInstance = true;
        bNotifyTick = true;
    }
    FEventLog* Log = nullptr;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override
    {
        // Only reflected settings reach the instance: take the log from the template.
        Log = Cast<UTestBTBranchProbe>(OwnerComp.FindTemplateNode(this))->Log;
    }

protected:
    // The condition never holds, so the decorated child cannot start and a lower branch gets to
    // run while the probe watches.
    bool CalculateRawConditionValue(UBehaviorTreeComponent&, uint8*) const override { return false; }
    void TickNode(UBehaviorTreeComponent& OwnerComp, uint8*, float) override
    {
        // The instance's own child index goes into both the text and the query, so a wrong index
        // shows up in the log as well as in the answer.
        Log->Add(FString::Printf(TEXT("child %d %s"), GetChildIndex(),
                                 OwnerComp.IsExecutingBranch(this, GetChildIndex()) ? TEXT("runs")
                                                                                    : TEXT("waits")));
    }
};
IMPLEMENT_CLASS(UTestBTBranchProbe, "/Script/AIModuleTests") {}

namespace
{
// A world with one AI controller possessing a pawn, and helpers that make logging nodes.
class FBehaviorTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FEngineTestOptions Options;
        Options.FixedStep = 0.125; // exact in binary, so interval arithmetic is exact
        Game = MakeUnique<FEngineTestFixture>(Options);
        ASSERT_TRUE(Game->IsReady());
        World = Game->World();
        Controller = World->SpawnActor<AAIController>();
        Pawn = World->SpawnActor<APawn>();
        ASSERT_NE(Controller, nullptr);
        Controller->Possess(Pawn);

        Blackboard = NewObject<UBlackboardData>();
        Blackboard->AddKey<UBlackboardKeyType_Bool>(FName(TEXT("Alert")));
    }

    void TearDown() override
    {
        // The generator is global and one test installs a lambda that refers to a local variable;
        // left in place, a later draw would reach a variable that no longer exists.
        FMath::SetRandomGenerator({});
        Game.Reset();
    }

    // Adds a logging task as the next child of Parent. With the default result it ends as soon as
    // it executes; with InProgress it stays active until a signal, an abort or a stop.
    UTestBTTask* Task(FBehaviorTreeBuilder& Builder, UBTCompositeNode* Parent, const TCHAR* Name,
                      EBTNodeResult::Type Result = EBTNodeResult::Succeeded)
    {
        auto* Node = Builder.AddTask<UTestBTTask>(Parent);
        Node->NodeName = Name;
        Node->Log = &Log;
        Node->ExecuteResult = Result;
        return Node;
    }

    // With ChildIndex at -1 the decorator goes to the child added last, so call this straight
    // after the Task call it is meant to guard. Condition is read through the pointer while the
    // tree runs, so the bool must live as long as the tree does.
    UTestBTDecorator* Decorator(FBehaviorTreeBuilder& Builder, UBTCompositeNode* Parent, const TCHAR* Name,
                                const bool* Condition = nullptr, int32 ChildIndex = -1)
    {
        auto* Node = Builder.AddDecorator<UTestBTDecorator>(Parent, ChildIndex);
        Node->NodeName = Name;
        Node->Log = &Log;
        Node->Condition = Condition;
        return Node;
    }

    // Guards the child added last with the Alert key: the branch is open while Alert is true,
    // unless the caller inverts it. The builder also needs SetBlackboard, since the key is given
    // by name only and has to be found in the tree's blackboard.
    UBTDecorator_Blackboard* AlertDecorator(FBehaviorTreeBuilder& Builder, UBTCompositeNode* Parent,
                                            EBTFlowAbortMode::Type Mode)
    {
        auto* Node = Builder.AddDecorator<UBTDecorator_Blackboard>(Parent);
        Node->BlackboardKey.SelectedKeyName = FName(TEXT("Alert"));
        Node->FlowAbortMode = Mode;
        return Node;
    }

    // Finishes the builder, so all nodes must be added before this call. Starting the tree
    // executes no task yet: the first search happens on the next tick, which lets a test write a
    // key in between.
    UBehaviorTreeComponent* Run(FBehaviorTreeBuilder& Builder)
    {
        UBehaviorTree* Tree = Builder.Finish();
        EXPECT_TRUE(Controller->RunBehaviorTree(Tree));
        return Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
    }

    void SetAlert(bool bValue)
    {
        Controller->GetBlackboardComponent()->SetValueAsBool(FName(TEXT("Alert")), bValue);
    }

    // Compares the whole log, order included, and then empties it. Each call therefore covers only
    // the events since the log was last emptied, and an empty list asserts that nothing happened.
    void ExpectLog(std::initializer_list<const char*> Expected)
    {
        TArray<FString> ExpectedEvents;
        for (const char* Event : Expected)
        {
            ExpectedEvents.Add(Event);
        }
        EXPECT_EQ(Log.Events, ExpectedEvents) << Log.Join().ToStdString();
        Log.Reset();
    }

    TUniquePtr<FEngineTestFixture> Game;
    // The world and the two actors are borrowed from the running engine and must not be used once
    // Game is reset.
    UWorld* World = nullptr;
    AAIController* Controller = nullptr;
    APawn* Pawn = nullptr;
    UBlackboardData* Blackboard = nullptr;
    FEventLog Log;
};

TEST_F(FBehaviorTreeTest, SequenceRunsItsChildrenInOrderOneStepPerTickAndLoops)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    Task(Builder, Root, TEXT("First"));
    Task(Builder, Root, TEXT("Second"));
    Run(Builder);

    // Tick 1 runs First, tick 2 runs Second, tick 3 finds no child left and ends the pass, and
    // tick 4 starts again with First: four ticks, three executions.
    Game->TickFrames(4);
    ExpectLog({"First:Execute", "First:Finished Succeeded", "Second:Execute", "Second:Finished Succeeded",
               "First:Execute", "First:Finished Succeeded"});
}

TEST_F(FBehaviorTreeTest, SelectorSkipsChildrenWhoseDecoratorFailsAndStopsAtTheFirstSuccess)
{
    const bool bNever = false;
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Selector>();
    Task(Builder, Root, TEXT("Guarded"));
    Decorator(Builder, Root, TEXT("Gate"), &bNever);
    Task(Builder, Root, TEXT("Fails"), EBTNodeResult::Failed);
    Task(Builder, Root, TEXT("Works"));
    Task(Builder, Root, TEXT("Never"));
    Run(Builder);

    // Passing over Guarded costs no tick, so tick 1 executes Fails and tick 2 executes Works. Gate
    // logs nothing, because a decorator whose branch is refused is not activated.
    Game->TickFrames(2);
    ExpectLog({"Fails:Execute", "Fails:Finished Failed", "Works:Execute", "Works:Finished Succeeded"});
}

TEST_F(FBehaviorTreeTest, InverseFlagAppliesAfterTheRawCondition)
{
    struct FCase
    {
        bool bRaw;
        bool bInversed;
        bool bRuns;
        // The gate is a blackboard decorator whose key takes the raw value only once a lower
        // branch runs, so the outcome comes from the key's change notification.
        bool bFromKeyChange = false;
    };
    // The expected outcome is bRaw != bInversed: raw true with inversion gives false, raw false
    // with inversion gives true. The first four rows leave bFromKeyChange at false.
    const FCase Cases[] = {
        {true, false, true}, {true, true, false},       {false, false, false},
        {false, true, true}, {false, true, true, true}, // the inversion holds when the key changes
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(::testing::Message() << "raw " << Case.bRaw << " inversed " << Case.bInversed
                                          << " from key change " << Case.bFromKeyChange);
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Selector>();
        Task(Builder, Root, TEXT("Guarded"));
        if (Case.bFromKeyChange)
        {
            Builder.SetBlackboard(Blackboard);
            AlertDecorator(Builder, Root, EBTFlowAbortMode::LowerPriority)->SetIsInversed(Case.bInversed);
            Task(Builder, Root, TEXT("Idle"), EBTNodeResult::InProgress);
        }
        else
        {
            Decorator(Builder, Root, TEXT("Gate"), &Case.bRaw)->SetIsInversed(Case.bInversed);
        }
        Run(Builder);
        if (Case.bFromKeyChange)
        {
            // The key starts at the opposite of the raw value so that the later write is a real
            // change. In the last row Alert is first true, which closes the inverted gate and lets
            // Idle start; setting it to false then opens the gate and has to abort Idle.
            SetAlert(!Case.bRaw);
            Game->TickFrames(1);
            ASSERT_TRUE(Log.Contains(TEXT("Idle:Execute")));
            Log.Reset();
            SetAlert(Case.bRaw);
        }
        Game->TickFrames(1);
        EXPECT_EQ(Log.Contains(TEXT("Guarded:Execute")), Case.bRuns);
        if (!Case.bFromKeyChange)
        {
            EXPECT_EQ(Log.Contains(TEXT("Gate:Activation")), Case.bRuns);
        }
        // All cases share one controller and one log. The tree is stopped before the log is
        // cleared, otherwise the events of the stop would be counted in the next case.
        Controller->GetBrainComponent()->StopLogic(TEXT("next case"));
        Log.Reset();
    }
}

TEST_F(FBehaviorTreeTest, LowerPriorityAbortStopsTheRunningTaskBeforeTheHigherBranchStarts)
{
    FBehaviorTreeBuilder Builder;
    Builder.SetBlackboard(Blackboard);
    auto* Root = Builder.Root<UBTComposite_Selector>();
    Task(Builder, Root, TEXT("React"), EBTNodeResult::InProgress);
    AlertDecorator(Builder, Root, EBTFlowAbortMode::LowerPriority);
    Decorator(Builder, Root, TEXT("ReactGate"));
    auto* Idle = Task(Builder, Root, TEXT("Idle"), EBTNodeResult::InProgress);
    Decorator(Builder, Root, TEXT("IdleGate"));
    auto* Service = Builder.AddTaskService<UTestBTService>(Idle);
    Service->NodeName = TEXT("IdleService");
    Service->Log = &Log;
    // Without search notifications the service adds only its relevance changes to the lists below.
    // Its first tick cannot interfere either: the interval is at least 0.4 seconds and the test
    // runs two frames of 0.125.
    Service->bNotifyOnSearch = false;
    UBehaviorTreeComponent* BT = Run(Builder);

    Game->TickFrames(1);
    ExpectLog({"IdleGate:Activation", "IdleService:BecomeRelevant", "Idle:Execute"});

    SetAlert(true);
    EXPECT_TRUE(Log.Events.IsEmpty()) << "the abort waits for the tick";
    Game->TickFrames(1);
    // The old branch is unwound completely, with the task first, then its decorator, then its
    // service, before anything of the new branch is activated. All of it fits in the one tick
    // after the key change.
    ExpectLog({"Idle:Abort", "Idle:Finished Aborted", "IdleGate:Deactivation Aborted",
               "IdleService:CeaseRelevant", "ReactGate:Activation", "React:Execute"});
    EXPECT_EQ(BT->GetActiveNode()->NodeName, TEXT("React"));
}

TEST_F(FBehaviorTreeTest, SelfAbortEndsItsOwnBranchAndTheCompositeGoesOnAsIfItFailed)
{
    FBehaviorTreeBuilder Builder;
    Builder.SetBlackboard(Blackboard);
    auto* Root = Builder.Root<UBTComposite_Selector>();
    Task(Builder, Root, TEXT("Chase"), EBTNodeResult::InProgress);
    AlertDecorator(Builder, Root, EBTFlowAbortMode::Self);
    Decorator(Builder, Root, TEXT("ChaseGate"));
    Task(Builder, Root, TEXT("Search"), EBTNodeResult::InProgress);
    Run(Builder);
    // Alert is set after the start but before the first tick, so the first search already finds
    // the way to Chase open.
    SetAlert(true);
    Game->TickFrames(1);
    ExpectLog({"ChaseGate:Activation", "Chase:Execute"});

    SetAlert(true); // no change: nobody is told
    Game->TickFrames(1);
    ExpectLog({});

    SetAlert(false);
    Game->TickFrames(1);
    // ChaseGate is told Aborted and not Failed, yet the selector treats the branch as failed and
    // reaches Search within the same tick.
    ExpectLog({"Chase:Abort", "Chase:Finished Aborted", "ChaseGate:Deactivation Aborted", "Search:Execute"});
}

TEST_F(FBehaviorTreeTest, DecoratorWithoutAbortModeIsNeverRelevantButSeesActivationAndResult)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    Task(Builder, Root, TEXT("Step"));
    Decorator(Builder, Root, TEXT("Watch"));
    Run(Builder);
    Game->TickFrames(2);
    // The decorator has its relevance notifications switched on, but none appears because its
    // abort mode is left at the default. Step finishes on tick 1; Watch hears of the result on
    // tick 2, when the search takes it up, first as Processed and then as Deactivation.
    ExpectLog({"Watch:Activation", "Step:Execute", "Step:Finished Succeeded", "Watch:Processed Succeeded",
               "Watch:Deactivation Succeeded"});
}

TEST_F(FBehaviorTreeTest, ProcessedNotificationCanChangeTheResultTheCompositeSees)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    Task(Builder, Root, TEXT("Risky"), EBTNodeResult::Failed);
    Decorator(Builder, Root, TEXT("ForceSuccess"))->bForceSuccess = true;
    Task(Builder, Root, TEXT("After"));
    Run(Builder);
    Game->TickFrames(3);
    // A sequence stops at a failed child, so After can run only if the sequence was given the
    // changed result. The deactivation that follows the processed step carries the changed value
    // too.
    EXPECT_TRUE(Log.Contains(TEXT("ForceSuccess:Deactivation Succeeded"))) << Log.Join().ToStdString();
    EXPECT_TRUE(Log.Contains(TEXT("After:Execute"))) << Log.Join().ToStdString();
}

TEST_F(FBehaviorTreeTest, ServiceTicksOnceItsRandomIntervalHasPassedAndThenAtTheNextInterval)
{
    // The service's interval draws 0.4 (fraction 0), then 0.6 (fraction 1).
    int32 Draw = 0;
    FMath::SetRandomGenerator([&Draw] { return (Draw++ % 2) == 0 ? 0 : 0x7FFF; });
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Service = Builder.AddService<UTestBTService>(Root);
    Service->NodeName = TEXT("Sense");
    Service->Log = &Log;
    Service->bNotifyOnSearch = false;
    Service->bNotifyBecomeRelevant = false;
    // A task that does not finish keeps the sequence, and with it the service, active for the
    // whole run.
    Task(Builder, Root, TEXT("Wait"), EBTNodeResult::InProgress);
    Run(Builder);

    // Ten frames of 0.125 end at 1.25. Armed at 0.125 with 0.4, the service is due at 0.525 and
    // ticks on the next frame, 0.625, which is 0.5 later. Re-armed there with 0.6, it is due at
    // 1.225 and ticks at 1.25, 0.625 later.
    Game->TickFrames(10); // armed at 0.125
    EXPECT_EQ(Log.Filter(TEXT("Sense:")), (TArray<FString>{TEXT("Sense:Tick 0.6250 after 0.5000"),
                                                           TEXT("Sense:Tick 1.2500 after 0.6250")}));
}

TEST_F(FBehaviorTreeTest, ServiceThatDoesNotReArmTicksEveryFrameAfterItsFirstInterval)
{
    FMath::SetRandomGenerator([] { return 0; }); // interval 0.4
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Service = Builder.AddService<UTestBTService>(Root);
    Service->NodeName = TEXT("Sense");
    Service->Log = &Log;
    Service->bReArm = false;
    Service->bNotifyOnSearch = false;
    Service->bNotifyBecomeRelevant = false;
    Task(Builder, Root, TEXT("Wait"), EBTNodeResult::InProgress);
    Run(Builder);

    // Seven frames end at 0.875. The first interval runs out at 0.525, so the first tick falls on
    // the frame at 0.625; with no new interval set, the frames at 0.75 and 0.875 tick as well,
    // each reporting just its own 0.125.
    Game->TickFrames(7);
    EXPECT_EQ(Log.Filter(TEXT("Sense:")),
              (TArray<FString>{TEXT("Sense:Tick 0.6250 after 0.5000"), TEXT("Sense:Tick 0.7500 after 0.1250"),
                               TEXT("Sense:Tick 0.8750 after 0.1250")}));
}

TEST_F(FBehaviorTreeTest, LatentTaskFinishedFromADelegateIsToldAtOnceAndTheFlowGoesOnNextTick)
{
    FTestSignal Signal;
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Wait = Task(Builder, Root, TEXT("WaitSignal"), EBTNodeResult::InProgress);
    Wait->Signal = &Signal;
    Task(Builder, Root, TEXT("Next"), EBTNodeResult::InProgress);
    Run(Builder);
    // Several ticks pass to show that a waiting task is neither executed again nor passed over.
    Game->TickFrames(3);
    ExpectLog({"WaitSignal:Execute"});

    Signal.Broadcast();
    // No tick has run since the broadcast, so the finish notification came from inside it. Next
    // appears only after the following tick, because finishing a task does not itself run the
    // search.
    ExpectLog({"WaitSignal:Finished Succeeded"});
    Game->TickFrames(1);
    ExpectLog({"Next:Execute"});
}

TEST_F(FBehaviorTreeTest, LatentAbortHoldsTheNewBranchUntilTheAbortIsConfirmed)
{
    FBehaviorTreeBuilder Builder;
    Builder.SetBlackboard(Blackboard);
    auto* Root = Builder.Root<UBTComposite_Selector>();
    Task(Builder, Root, TEXT("React"), EBTNodeResult::InProgress);
    AlertDecorator(Builder, Root, EBTFlowAbortMode::LowerPriority);
    auto* Idle = Task(Builder, Root, TEXT("Idle"), EBTNodeResult::InProgress);
    // Answering InProgress to the abort leaves it pending until FinishLatentAbort is called.
    Idle->AbortResult = EBTNodeResult::InProgress;
    UBehaviorTreeComponent* BT = Run(Builder);
    Game->TickFrames(1);
    Log.Reset();

    SetAlert(true);
    // Over three ticks the abort is asked for once and not repeated, and React stays held back
    // although its condition already passes.
    Game->TickFrames(3);
    ExpectLog({"Idle:Abort"});

    // Idle is not instanced, so the node built above is the very one the component runs and can
    // confirm the abort directly; BT says for which component.
    Idle->FinishLatentAbort(*BT);
    ExpectLog({"Idle:Finished Aborted"});
    Game->TickFrames(1);
    ExpectLog({"React:Execute"});
}

TEST_F(FBehaviorTreeTest, SubtreeRunsInTheSameSearchAndItsResultEndsTheRunBehaviourTask)
{
    FBehaviorTreeBuilder SubBuilder;
    auto* SubRoot = SubBuilder.Root<UBTComposite_Sequence>();
    Task(SubBuilder, SubRoot, TEXT("Inner"), EBTNodeResult::Failed);
    UBehaviorTree* Subtree = SubBuilder.Finish();

    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Selector>();
    Builder.AddTask<UBTTask_RunBehavior>(Root)->BehaviorAsset = Subtree;
    Decorator(Builder, Root, TEXT("SubGate"));
    Task(Builder, Root, TEXT("Fallback"), EBTNodeResult::InProgress);
    UBehaviorTreeComponent* BT = Run(Builder);

    Game->TickFrames(1);
    ExpectLog({"SubGate:Activation", "Inner:Execute", "Inner:Finished Failed"});
    // Inner has already failed, but the subtree is left only when the next tick searches on, so it
    // is still the current tree here.
    EXPECT_EQ(BT->GetCurrentTree(), Subtree);
    Game->TickFrames(1);
    // The failure of Inner fails the subtree's sequence, and that result reaches SubGate as if the
    // task it guards had failed. The selector then tries Fallback, which belongs to the root tree.
    ExpectLog({"SubGate:Processed Failed", "SubGate:Deactivation Failed", "Fallback:Execute"});
    EXPECT_EQ(BT->GetCurrentTree(), BT->GetRootTree());
}

TEST_F(FBehaviorTreeTest, SimpleParallelEndsWithItsMainTaskAndAbortsTheBackground)
{
    FTestSignal MainDone;
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Parallel = Builder.AddComposite<UBTComposite_SimpleParallel>(Root);
    // The order of the two Task calls on the parallel sets their roles: the first child is the
    // main task, the second the background.
    auto* Main = Task(Builder, Parallel, TEXT("Main"), EBTNodeResult::InProgress);
    Main->Signal = &MainDone;
    Task(Builder, Parallel, TEXT("Background"), EBTNodeResult::InProgress);
    Task(Builder, Root, TEXT("After"), EBTNodeResult::InProgress);
    Run(Builder);
    Game->TickFrames(1);
    ExpectLog({"Main:Execute", "Background:Execute"});

    MainDone.Broadcast();
    // The broadcast finishes Main alone. Background keeps running until the next tick, where it is
    // aborted before After may execute.
    ExpectLog({"Main:Finished Succeeded"});
    Game->TickFrames(1);
    ExpectLog({"Background:Abort", "Background:Finished Aborted", "After:Execute"});
}

TEST_F(FBehaviorTreeTest, InstancedNodesKeepStatePerComponentAndAreDestroyedWithTheTree)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Counter = Builder.AddTask<UTestBTInstancedTask>(Root);
    Counter->NodeName = TEXT("Counter");
    Counter->Log = &Log;
    UBehaviorTree* Tree = Builder.Finish();

    AAIController* Other = World->SpawnActor<AAIController>();
    Other->Possess(World->SpawnActor<APawn>());
    ASSERT_TRUE(Controller->RunBehaviorTree(Tree));
    ASSERT_TRUE(Other->RunBehaviorTree(Tree));
    Game->TickFrames(3); // Counter runs on ticks 1 and 3 (the loop restarts on tick 2)
    // Both controllers run the same tree and write to the same log, so each event comes twice. The
    // counts 1, 1, 2, 2 prove separate members; a shared counter would give 1, 2, 3, 4.
    EXPECT_EQ(Log.Filter(TEXT("Counter:")),
              (TArray<FString>{TEXT("Counter:InstanceCreated"), TEXT("Counter:InstanceCreated"),
                               TEXT("Counter:Execute 1"), TEXT("Counter:Execute 1"),
                               TEXT("Counter:Execute 2"), TEXT("Counter:Execute 2")}));
    EXPECT_EQ(Counter->Executions, 0) << "the template is never run";
    Log.Reset();

    Controller->GetBrainComponent()->StopLogic(TEXT("test"));
    // A single event is expected: stopping one controller's tree must leave the instance of the
    // other alone.
    ExpectLog({"Counter:InstanceDestroyed"});
}

TEST_F(FBehaviorTreeTest, InstancedDecoratorAnswersForTheChildItsTemplateDecorates)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Selector>();
    Task(Builder, Root, TEXT("High"), EBTNodeResult::InProgress);
    auto* Probe = Builder.AddDecorator<UTestBTBranchProbe>(Root);
    // This abort mode keeps the probe relevant while the lower branch runs, so it ticks although
    // its own child was never entered.
    Probe->FlowAbortMode = EBTFlowAbortMode::LowerPriority;
    Probe->Log = &Log;
    Task(Builder, Root, TEXT("Low"), EBTNodeResult::InProgress);
    Run(Builder);
    Game->TickFrames(2);
    // Tick 1 starts Low and makes the probe relevant; tick 2 is the first on which it reports.
    // Index 0 is High, the child the probe was added to.
    ExpectLog({"Low:Execute", "child 0 waits"});
}

TEST_F(FBehaviorTreeTest, StopAbortsTheRunningTaskAndEndsEveryRelevantNode)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Service = Builder.AddService<UTestBTService>(Root);
    Service->NodeName = TEXT("Sense");
    Service->Log = &Log;
    Service->bNotifyOnSearch = false;
    Task(Builder, Root, TEXT("Work"), EBTNodeResult::InProgress);
    Decorator(Builder, Root, TEXT("Gate"));
    UBehaviorTreeComponent* BT = Run(Builder);
    Game->TickFrames(1);
    Log.Reset();

    Controller->UnPossess();
    // The list is complete without a tick, so losing the pawn stops the tree at once. Events run
    // from the inside out: the task, its decorator, then the service on the root.
    ExpectLog({"Work:Abort", "Work:Finished Aborted", "Gate:Deactivation Aborted", "Sense:CeaseRelevant"});
    EXPECT_FALSE(BT->IsRunning());
    Game->TickFrames(2);
    ExpectLog({});
}

TEST_F(FBehaviorTreeTest, DynamicSubtreeRunsTheInjectedTreeAndRestartsWhenItChanges)
{
    // The tag manager is global and a tag must be registered before it can be requested, so the
    // manager is rebuilt here from an empty configuration plus one row.
    GConfig->LoadConfigFromString(GGameplayTagsIni, FString());
    UGameplayTagsManager::ShutdownManager();
    UGameplayTagsManager::InitializeManager();
    UGameplayTagsManager::Get().AddTagsFromRows({FGameplayTagTableRow("AI.Attack")}, FName("TestRows"));
    const FGameplayTag AttackTag = FGameplayTag::RequestGameplayTag(FName("AI.Attack"));

    auto MakeSubtree = [this](const TCHAR* Name)
    {
        FBehaviorTreeBuilder SubBuilder;
        // The subtree's task stays in progress, so only the injection below can replace it.
        Task(SubBuilder, SubBuilder.Root<UBTComposite_Sequence>(), Name, EBTNodeResult::InProgress);
        return SubBuilder.Finish();
    };
    UBehaviorTree* Slash = MakeSubtree(TEXT("Slash"));
    UBehaviorTree* Thrust = MakeSubtree(TEXT("Thrust"));

    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Dynamic = Builder.AddTask<UBTTask_RunBehaviorDynamic>(Root);
    Dynamic->InjectionTag = AttackTag;
    // Runs as long as no other tree has been injected for the tag.
    Dynamic->DefaultBehaviorAsset = Slash;
    UBehaviorTreeComponent* BT = Run(Builder);
    Game->TickFrames(1);
    ExpectLog({"Slash:Execute"});

    BT->SetDynamicSubtree(AttackTag, Thrust);
    // Injecting a tree only takes effect on this tick, which aborts the running subtree before it
    // enters the new one.
    Game->TickFrames(1);
    ExpectLog({"Slash:Abort", "Slash:Finished Aborted", "Thrust:Execute"});
    EXPECT_EQ(BT->GetCurrentTree(), Thrust);

    // The tree is stopped first, so that its task, which holds the tag, is no longer running when
    // the manager is shut down.
    BT->StopTree(EBTStopMode::Forced);
    UGameplayTagsManager::ShutdownManager();
    GConfig->UnloadConfig(GGameplayTagsIni);
}

TEST(BTDecoratorDescription, PrefixNamesTheAbortModeAndTheInversion)
{
    struct FCase
    {
        EBTFlowAbortMode::Type Mode;
        bool bInversed;
        bool bShowInverse;
        const char* Expected;
    };
    // The bracketed prefix takes its own line and disappears when there is nothing to put in it.
    // In the last row the decorator is inversed, but with bShowInverse false only the abort mode
    // is named.
    const FCase Cases[] = {
        {EBTFlowAbortMode::None, false, true, "Gate"},
        {EBTFlowAbortMode::LowerPriority, false, true, "( aborts lower priority )\nGate"},
        {EBTFlowAbortMode::Self, true, true, "( aborts self, inversed )\nGate"},
        {EBTFlowAbortMode::None, true, true, "( inversed )\nGate"},
        {EBTFlowAbortMode::Both, true, false, "( aborts both )\nGate"},
    };
    for (const FCase& Case : Cases)
    {
        auto* Node = NewObject<UTestBTDecorator>();
        Node->NodeName = TEXT("Gate");
        Node->FlowAbortMode = Case.Mode;
        Node->SetIsInversed(Case.bInversed);
        Node->bShowInverseConditionDesc = Case.bShowInverse;
        EXPECT_EQ(Node->GetStaticDescription(), FString(Case.Expected));
        // The node belongs to no tree, so each round gives up its own one here.
        Node->MarkAsGarbage();
    }
}
} // namespace

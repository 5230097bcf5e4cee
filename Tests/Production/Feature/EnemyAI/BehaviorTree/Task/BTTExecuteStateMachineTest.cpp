// The state-machine task in a running tree: it makes the machine once with the pawn as context and
// restarts it later, waits for its end state or its time-out (the end wins in the same tick), and
// stops it on abort and when its node instance goes.
#include "Feature/EnemyAI/BehaviorTree/Task/BTTExecuteStateMachine.h"
#include "../BTTestNodes.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"

#include "AIController.h"
#include "Authoring/SMGeneratedClassBuilder.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Instance/SMInstance.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A decorator that passes while *Pass is set (a branch the test can cut short).
class UStateMachineTestGuard : public UBTDecoratorBase
{
    DECLARE_CLASS(UStateMachineTestGuard, UBTDecoratorBase)
public:
    // Static because the builder creates the decorator, while the test only holds the flag it
    // reads. Null counts as not passing.
    static inline const bool* Pass = nullptr;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) const override
    {
        return Pass && *Pass;
    }
};

// 1/64 is exact in binary floating point, so summed frame times hit a time-out of 2 * Step exactly
// and the tick it fires in is not left to rounding.
constexpr double Step = 1.0 / 64.0;

class BTTExecuteStateMachineTest : public ::testing::Test
{
protected:
    static FEngineTestOptions Options()
    {
        FEngineTestOptions Result;
        Result.FixedStep = Step;
        return Result;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        UStateMachineTestGuard::Pass = &bGuard;
        Pawn = Game.World()->SpawnActor<APawn>();
        Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Pawn);
    }
    // Both statics outlive the fixture: Pass would point at a dead bGuard, and a bEndNow left set
    // would end the next test's machine at once.
    void TearDown() override
    {
        UStateMachineTestGuard::Pass = nullptr;
        bEndNow = false;
    }

    // Run -> End, taken once bEndNow is set; updated only when the test says (Advance).
    static UClass* MachineClass(bool bTicksItself = false)
    {
        FSMGeneratedClassBuilder B(bTicksItself ? TEXT("BP_TaskMachineTicking") : TEXT("BP_TaskMachine"));
        const FSMNodeHandle Run = B.AddState(TEXT("Run"), B.Root());
        const FSMNodeHandle End = B.AddState(TEXT("End"), B.Root());
        // This function is static and has no fixture to capture, so the condition reads the static
        // bEndNow whenever the transition is evaluated.
        B.Entry(Run).Condition(B.AddTransition(Run, End), [](USMInstance&) { return bEndNow; });
        // Set on the defaults, so an instance made from the class starts with it. A ticking
        // machine updates with the game's frames, the other kind through Advance.
        B.EditDefaults([bTicksItself](USMInstance& Defaults) { Defaults.SetCanEverTick(bTicksItself); });
        return B.Build();
    }

    // Selector [Sequence [the task, Succeeded] while bGuard (Self), Failed]; the names record the
    // task's result.
    UBTTExecuteStateMachine* Run(TFunction<void(UBTTExecuteStateMachine&)> SetUpTask)
    {
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Selector>();
        auto* Sequence = Builder.AddComposite<UBTComposite_Sequence>(Root);
        // Added while the Sequence is Root's only child, so it guards the Sequence. Self lets a
        // false check abort the running branch, after which the selector goes on to Failed.
        Builder.AddDecorator<UStateMachineTestGuard>(Root)->FlowAbortMode = EBTFlowAbortMode::Self;
        auto* Template = Builder.AddTask<UBTTExecuteStateMachine>(Sequence);
        SetUpTask(*Template);
        // The recording tasks keep bSucceed off, so they stay in progress once they have logged.
        // The tree rests there, and the log holds one entry instead of gaining more as the tree
        // loops.
        Builder.AddTask<UBTRecordingTestTask>(Sequence)->NodeName = TEXT("Succeeded");
        Builder.AddTask<UBTRecordingTestTask>(Root)->NodeName = TEXT("Failed");
        EXPECT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        Tree = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
        // Template is the node in the tree asset, while the state machine belongs to the instance
        // the tree component makes from it; Instance() finds the one from the other.
        TaskTemplate = Template;
        Game.TickFrames(1); // the task executes and ticks once
        return Instance();
    }
    UBTTExecuteStateMachine* Instance() const
    {
        return Tree ? Cast<UBTTExecuteStateMachine>(Tree->FindNodeInstance(TaskTemplate)) : nullptr;
    }
    // The active node is reported as the template, so the comparison is with TaskTemplate and not
    // with Instance().
    bool IsWaiting() const { return Tree && Tree->GetActiveNode() == TaskTemplate; }
    // Updates the machine as its own tick would.
    static void Advance(USMInstance* Machine) { Machine->Update(float(Step)); }

    static inline bool bEndNow = false;
    bool bGuard = true;
    FEngineTestFixture Game{Options()};
    FEventLog Log;
    // Members are destroyed in reverse order: LogScope takes the log away before Log goes, and
    // both are gone before Game is destroyed, so a task that runs late can't write to a dead log.
    FScopedBTTestLog LogScope{Log};
    APawn* Pawn = nullptr;
    AAIController* Controller = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
    const UBTTExecuteStateMachine* TaskTemplate = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UStateMachineTestGuard, "/Script/ProductionTests") {}

TEST_F(BTTExecuteStateMachineTest, TheMachineIsMadeWithThePawnAndTheEndSucceedsTheTask)
{
    UBTTExecuteStateMachine* Task =
        Run([](UBTTExecuteStateMachine& Node) { Node.StateMachineAIClass = MachineClass(true); });
    ASSERT_NE(Task, nullptr);
    USMInstance* Machine = Task->StateMachine;
    ASSERT_NE(Machine, nullptr);
    EXPECT_EQ(Machine->GetContext(), Pawn);
    EXPECT_TRUE(Machine->IsActive());
    Game.AdvanceSeconds(5.0);
    EXPECT_TRUE(IsWaiting()) << "no end, no time-out";

    bEndNow = true;
    Game.TickFrames(3);
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("Succeeded")}));
    EXPECT_FALSE(Machine->IsActive()) << "stopped at its end";
}

TEST_F(BTTExecuteStateMachineTest, TheEndBeatsATimeOutInTheSameTick)
{
    struct FCase
    {
        const char* Name;
        // Seconds (after the tick of the execution, Step has passed).
        double Timeout;
        bool bEndsBeforeTheSecondTick;
        bool bWaitingAfterSecondTick;
        const TCHAR* Result;
    };
    // Run has already used one frame, so 2 * Step falls due in the second tick. With 3 * Step only
    // 2/64 s of 3/64 s have passed by then and the task still waits; a Timeout of 0 sets none.
    const FCase Cases[] = {
        {"end and time-out in one tick", 2 * Step, true, false, TEXT("Succeeded")},
        {"time-out alone", 2 * Step, false, false, TEXT("Failed")},
        {"end alone", 0.0, true, false, TEXT("Succeeded")},
        {"neither", 3 * Step, false, true, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UBTTExecuteStateMachine* Task = Run(
            [&Case](UBTTExecuteStateMachine& Node)
            {
                Node.StateMachineAIClass = MachineClass();
                Node.Timeout = float(Case.Timeout);
            });
        ASSERT_TRUE(Task && Task->StateMachine);
        ASSERT_TRUE(IsWaiting());
        bEndNow = Case.bEndsBeforeTheSecondTick;
        // With bEndNow set, this puts the machine in its end state before the frame in which the
        // time-out falls due, so the task meets both in one tick.
        Advance(Task->StateMachine);
        Game.TickFrames(1);
        EXPECT_EQ(IsWaiting(), Case.bWaitingAfterSecondTick);
        if (Case.Result)
        {
            EXPECT_FALSE(Task->StateMachine->IsActive()) << "stopped either way";
            // One more frame lets the tree reach the recording task before the log is read.
            Game.TickFrames(1);
            EXPECT_EQ(Log.Events, (TArray<FString>{Case.Result}));
        }
        // Stops the old tree and with it the node instance, so the next Run starts with a new task
        // and machine on the same pawn.
        Controller->GetBrainComponent()->StopLogic(TEXT("next case"));
        Log.Reset();
        bEndNow = false;
    }
}

TEST_F(BTTExecuteStateMachineTest, WithoutATimeOutTheTaskWaitsUntilAnAbortStopsTheMachine)
{
    UBTTExecuteStateMachine* Task =
        Run([](UBTTExecuteStateMachine& Node) { Node.StateMachineAIClass = MachineClass(); });
    ASSERT_TRUE(Task && Task->StateMachine);
    USMInstance* Machine = Task->StateMachine;
    Game.AdvanceSeconds(30.0);
    EXPECT_TRUE(IsWaiting());
    EXPECT_TRUE(Machine->IsActive());

    bGuard = false;
    Game.TickFrames(1);
    EXPECT_FALSE(IsWaiting());
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("Failed")})) << "the branch was aborted";
    EXPECT_FALSE(Machine->IsActive()) << "the abort stopped the machine";
    EXPECT_EQ(Task->StateMachine, Machine) << "the node instance keeps it";
}

TEST_F(BTTExecuteStateMachineTest, ASecondRunRestartsTheSameMachine)
{
    UBTTExecuteStateMachine* Task =
        Run([](UBTTExecuteStateMachine& Node) { Node.StateMachineAIClass = MachineClass(); });
    ASSERT_TRUE(Task && Task->StateMachine);
    USMInstance* Machine = Task->StateMachine;
    bEndNow = true;
    Advance(Machine);
    // Reset before the restart, so that the machine stays in Run the second time and does not
    // leave for End again.
    bEndNow = false;
    Game.TickFrames(1);
    ASSERT_FALSE(Machine->IsActive());

    // A restart keeps the node instance, so the task finds its machine again and starts it from
    // the top.
    Tree->RestartTree();
    Game.TickFrames(1);
    ASSERT_TRUE(IsWaiting());
    EXPECT_EQ(Task->StateMachine, Machine);
    EXPECT_TRUE(Machine->IsActive());
    EXPECT_FALSE(Machine->IsInEndState()) << "started again from its entry state";
}

TEST_F(BTTExecuteStateMachineTest, WithoutWaitingTheTaskSucceedsAndTheMachineRunsOn)
{
    UBTTExecuteStateMachine* Task = Run(
        [](UBTTExecuteStateMachine& Node)
        {
            Node.StateMachineAIClass = MachineClass();
            Node.bWaitForStateMachineEnd = false;
        });
    ASSERT_TRUE(Task && Task->StateMachine);
    Game.TickFrames(1);
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("Succeeded")}));
    // With bWaitForStateMachineEnd off nothing ties the task's end to the machine's, so the
    // sequence moves on while the machine is still active.
    EXPECT_TRUE(Task->StateMachine->IsActive());
}

TEST_F(BTTExecuteStateMachineTest, DestroyingTheNodeInstanceStopsAndFreesTheMachine)
{
    UBTTExecuteStateMachine* Task =
        Run([](UBTTExecuteStateMachine& Node) { Node.StateMachineAIClass = MachineClass(); });
    ASSERT_TRUE(Task && Task->StateMachine);
    // A weak pointer doesn't keep the machine alive, so IsValid() tells whether it is gone. No
    // frame passes after StopLogic, so the machine has to go within that call.
    TWeakObjectPtr<USMInstance> Machine = Task->StateMachine;
    Controller->GetBrainComponent()->StopLogic(TEXT("gone"));
    EXPECT_FALSE(Machine.IsValid());
}

TEST_F(BTTExecuteStateMachineTest, NothingToRunFailsAtOnceWithAWarning)
{
    struct FCase
    {
        const char* Name;
        bool bClass;
        bool bPawn;
        const TCHAR* Line;
    };
    const FCase Cases[] = {
        {"no class", false, true, TEXT("no StateMachineAIClass")},
        {"no pawn", true, false, TEXT("no pawn")},
    };
    // The case without a pawn has to come last: UnPossess isn't undone, so a case after it would
    // have no pawn either.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        if (!Case.bPawn)
        {
            Controller->UnPossess();
        }
        UBTTExecuteStateMachine* Task =
            Run([&Case](UBTTExecuteStateMachine& Node)
                { Node.StateMachineAIClass = Case.bClass ? MachineClass() : nullptr; });
        ASSERT_NE(Task, nullptr);
        EXPECT_EQ(Task->StateMachine, nullptr);
        Game.TickFrames(1);
        EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("Failed")}));
        EXPECT_TRUE(Game.Log().Contains(Case.Line));
        Controller->GetBrainComponent()->StopLogic(TEXT("next case"));
        Log.Reset();
    }
}

TEST_F(BTTExecuteStateMachineTest, DescriptionNamesTheClass)
{
    auto* Task = NewObject<UBTTExecuteStateMachine>();
    EXPECT_EQ(Task->GetStaticDescription(), FString(TEXT("State Machine: None")));
    Task->StateMachineAIClass = MachineClass();
    EXPECT_EQ(Task->GetStaticDescription(), TEXT("State Machine: ") + Task->StateMachineAIClass->GetName());
    // No tree owns this node, so the test discards it itself.
    Task->MarkAsGarbage();
}

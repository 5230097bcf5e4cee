// Event-log tests of the running machine: every begin, update, end, transition entered and
// conduit entered is recorded in order and compared with the expected sequence.
#include "../SMTestSupport.h"

#include "Instance/SMConduitInstance.h"
#include "Instance/SMStateInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "UObject/UnrealType.h"

using SMTest::Node;

namespace
{
// Logged events and test bodies meet in Log: the classes made by MakeLoggedClasses append to it
// and each test drains it with TakeLog, so an expected sequence covers only what happened since
// the last drain. MakeLoggedClasses must run before State, Link or Conduit, because these hand the
// class pointers on and the pointers start as null.
class SMStateSwitching : public FSMTest
{
protected:
    // Node classes that write "<Node>.<Event>" into Log. Class names carry Tag so that every
    // test builds its own classes.
    void MakeLoggedClasses(const TCHAR* Tag)
    {
        // Tag "Cycle" gives BP_LogCycleState, BP_LogCycleTransition and BP_LogCycleConduit. Tests
        // that loop over cases pass a numbered tag, since every round builds the three classes
        // again.
        const FString Prefix = FString(TEXT("BP_Log")) + Tag;
        // The handlers capture this, so instances of these classes may fire events only while the
        // fixture of the same test is alive.
        StateClass = FSMNodeClassBuilder(*(Prefix + TEXT("State")), USMStateInstance::StaticClass())
                         .Event(TEXT("OnStateBegin"), [this](USMNodeInstance& S) { Add(S, TEXT("Begin")); })
                         .EventWithDelta(TEXT("OnStateUpdate"),
                                         [this](USMNodeInstance& S, float) { Add(S, TEXT("Update")); })
                         .Event(TEXT("OnStateEnd"), [this](USMNodeInstance& S) { Add(S, TEXT("End")); })
                         .Build();
        TransitionClass =
            FSMNodeClassBuilder(*(Prefix + TEXT("Transition")), USMTransitionInstance::StaticClass())
                .Event(TEXT("OnTransitionEntered"), [this](USMNodeInstance& T) { Add(T, TEXT("Entered")); })
                .Build();
        // Conduits log their entry but no end, so a sequence that leaves a conduit has no "End"
        // line for it.
        ConduitClass =
            FSMNodeClassBuilder(*(Prefix + TEXT("Conduit")), USMConduitInstance::StaticClass())
                .Event(TEXT("OnConduitEntered"), [this](USMNodeInstance& C) { Add(C, TEXT("Entered")); })
                .Build();
    }

    // State A beginning gives "A.Begin". No test names its transitions: names such as "A_to_C1"
    // come from the names of the two end nodes, and the expected sequences rely on that pattern.
    void Add(USMNodeInstance& Instance, const TCHAR* Event)
    {
        Log.Add(Instance.GetNodeName() + TEXT(".") + Event);
    }

    FSMNodeHandle State(FSMGeneratedClassBuilder& B, const TCHAR* Name, FSMNodeHandle Owner = {})
    {
        // The default Owner has no valid guid, which places the state directly in the root state
        // machine.
        return B.AddState(Name, Owner.Guid.IsValid() ? Owner : B.Root(), StateClass);
    }
    // A transition whose condition is the flag (always true without one).
    FSMNodeHandle Link(FSMGeneratedClassBuilder& B, FSMNodeHandle From, FSMNodeHandle To, int32 Priority = 0,
                       const bool* bFlag = nullptr)
    {
        const FSMNodeHandle Transition = B.AddTransition(From, To, Priority, TransitionClass);
        // The pointer is captured, not the value, so the flag is read at each evaluation and a
        // test can open or close the link between updates. The flag must therefore outlive the
        // last update of the instance.
        B.Condition(Transition, [bFlag](USMInstance&) { return !bFlag || *bFlag; });
        return Transition;
    }
    FSMNodeHandle Conduit(FSMGeneratedClassBuilder& B, const TCHAR* Name)
    {
        const FSMNodeHandle Handle = B.AddConduit(Name, B.Root(), ConduitClass);
        B.Condition(Handle, [](USMInstance&) { return true; });
        // With this flag the conduit is evaluated as part of the transition that leads to it, so
        // it can be crossed within one update. Its own condition passes every time, which leaves
        // the outcome to its outgoing links.
        B.Edit<FSMConduit>(Handle, [](FSMConduit& C) { C.bEvalWithTransitions = true; });
        return Handle;
    }

    TArray<FString> TakeLog()
    {
        TArray<FString> Taken = MoveTemp(Log);
        // Makes Log empty whatever the move left behind, so the next comparison starts from
        // nothing.
        Log.Empty();
        return Taken;
    }

    TArray<FString> Log;
    UClass* StateClass = nullptr;
    UClass* TransitionClass = nullptr;
    UClass* ConduitClass = nullptr;
};

TArray<FString> Seq(std::initializer_list<const char*> Items)
{
    TArray<FString> Result;
    for (const char* Item : Items)
    {
        Result.Add(FString(Item));
    }
    return Result;
}

// The sequence as one line, so that a failure shows it.
std::string Join(const TArray<FString>& Items)
{
    // The std::string copies the characters before the joined temporary is destroyed at the end of
    // the statement. An empty list gives an empty string.
    return std::string(*FString::Join(Items, ", "));
}

// Keeps the order of GetActiveStates, so comparing several names, such as P and Q, checks their
// order as well.
TArray<FString> ActiveNames(USMInstance* Instance)
{
    TArray<FString> Names;
    for (const FSMState_Base* State : Instance->GetRootStateMachine().GetActiveStates())
    {
        Names.Add(State->GetNodeName());
    }
    return Names;
}
} // namespace

// A reaches B over C1 and C2, and only the first link has a flag. Closing that one link is enough
// to hold A, and opening it must carry the machine through both conduits in a single update.
TEST_F(SMStateSwitching, ChainThroughTwoConduitsEntersTheStateBehindThem)
{
    MakeLoggedClasses(TEXT("TwoConduits"));
    bool bGo = false;
    FSMGeneratedClassBuilder B(TEXT("BP_TwoConduits"));
    const FSMNodeHandle A = State(B, TEXT("A")), Target = State(B, TEXT("B"));
    const FSMNodeHandle C1 = Conduit(B, TEXT("C1")), C2 = Conduit(B, TEXT("C2"));
    B.Entry(A);
    Link(B, A, C1, 0, &bGo);
    Link(B, C1, C2);
    Link(B, C2, Target);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());

    Instance->Start();
    Instance->Update(0.1f);
    // Start logs A.Begin. With bGo still false the way out fails, so the update falls to A itself.
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.Begin", "A.Update"})));

    bGo = true;
    Instance->Update(0.1f);
    // A ends first, then each transition and conduit is entered in path order, and B begins last.
    // There is no A.Update, since a state that leaves is not updated in that pass.
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.End", "A_to_C1.Entered", "C1.Entered", "C1_to_C2.Entered",
                                         "C2.Entered", "C2_to_B.Entered", "B.Begin"})));
    EXPECT_EQ(Join(ActiveNames(Instance)), Join(Seq({"B"})));
    // Both conduits were only passed through, so neither may remain among the active nodes.
    EXPECT_FALSE(Node(Instance, C1)->IsActive());
    EXPECT_FALSE(Node(Instance, C2)->IsActive());

    // The state entered in a pass is first updated in the next one.
    Instance->Update(0.1f);
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"B.Update"})));
}

// All three links out of A pass, so only priority and bRunParallel decide. From a state, A_to_P
// (0, parallel) is taken and lets the search go on, A_to_Q (1) is taken and ends it, and A_to_R
// (2) is never taken.
TEST_F(SMStateSwitching, ParallelTransitionsAreTakenUpToTheFirstPassingNonParallelOne)
{
    struct FCase
    {
        // The node left is a conduit entered as a state rather than a state.
        bool bFromConduit;
        // Events of the single update that follows Start.
        TArray<FString> Expected;
        TArray<FString> Active;
    };
    const FCase Cases[] = {
        {false, Seq({"A.End", "A_to_P.Entered", "A_to_Q.Entered", "P.Begin", "Q.Begin"}), Seq({"P", "Q"})},
        // A conduit follows only its first passing transition, parallel or not.
        {true, Seq({"A_to_P.Entered", "P.Begin"}), Seq({"P"})},
    };
    // Gives the tags Parallel0 and Parallel1, which keep the class names of the two cases apart.
    int32 Ordinal = 0;
    for (const FCase& Case : Cases)
    {
        const FString Tag = FString::Printf(TEXT("Parallel%d"), Ordinal++);
        MakeLoggedClasses(*Tag);
        FSMGeneratedClassBuilder B(*(TEXT("BP_") + Tag));
        const FSMNodeHandle A = Case.bFromConduit ? Conduit(B, TEXT("A")) : State(B, TEXT("A"));
        const FSMNodeHandle P = State(B, TEXT("P")), Q = State(B, TEXT("Q")), R = State(B, TEXT("R"));
        if (Case.bFromConduit)
        {
            // Undoes what Conduit() set, so that A is entered as a state of its own and waits
            // there for the next update instead of being crossed during another node's evaluation.
            B.Edit<FSMConduit>(A, [](FSMConduit& C) { C.bEvalWithTransitions = false; });
        }
        B.Entry(A);
        // Only this link is parallel. If Q's were too, the search would go on to R and the first
        // case would expect three states.
        B.Edit<FSMTransition>(Link(B, A, P, 0), [](FSMTransition& T) { T.bRunParallel = true; });
        Link(B, A, Q, 1);
        Link(B, A, R, 2);
        USMInstance* Instance = MakeInstance(B.Build());
        ASSERT_TRUE(Instance->IsInitialized());
        Instance->Start();
        // Drops whatever Start logged, so that just the switch is compared.
        TakeLog();

        Instance->Update(0.1f);
        EXPECT_EQ(Join(TakeLog()), Join(Case.Expected)) << "from a conduit " << Case.bFromConduit;
        EXPECT_EQ(Join(ActiveNames(Instance)), Join(Case.Active)) << "from a conduit " << Case.bFromConduit;
    }
}

// P and Q are both active when Q takes its link to P. The switch itself happens in either case;
// the flag decides only whether P begins a second time.
TEST_F(SMStateSwitching, ReenteringAnActiveStateRestartsItOnlyWithParallelReentry)
{
    struct FCase
    {
        bool bAllowParallelReentry;
        TArray<FString> Expected;
    };
    // P comes first in the pass and is updated before Q leaves. In the restarting case P begins
    // again without a P.End, so a second Begin is not preceded by an End here.
    const FCase Cases[] = {
        {true, Seq({"P.Update", "Q.End", "Q_to_P.Entered", "P.Begin"})},
        {false, Seq({"P.Update", "Q.End", "Q_to_P.Entered"})},
    };
    int32 Ordinal = 0;
    for (const FCase& Case : Cases)
    {
        const FString Tag = FString::Printf(TEXT("Reentry%d"), Ordinal++);
        MakeLoggedClasses(*Tag);
        bool bGo = false;
        FSMGeneratedClassBuilder B(*(TEXT("BP_") + Tag));
        const FSMNodeHandle P = State(B, TEXT("P")), Q = State(B, TEXT("Q"));
        // Two entry points make both states active from Start, in the order in which they are
        // added.
        B.Entry(P).Entry(Q);
        B.Edit<FSMState>(P, [&Case](FSMState& S) { S.bAllowParallelReentry = Case.bAllowParallelReentry; });
        Link(B, Q, P, 0, &bGo);
        USMInstance* Instance = MakeInstance(B.Build());
        ASSERT_TRUE(Instance->IsInitialized());
        Instance->Start();
        EXPECT_EQ(Join(TakeLog()), Join(Seq({"P.Begin", "Q.Begin"})));

        bGo = true;
        Instance->Update(0.1f);
        EXPECT_EQ(Join(TakeLog()), Join(Case.Expected))
            << "bAllowParallelReentry " << Case.bAllowParallelReentry;
        // P is listed once although it was already active when Q's transition led to it.
        EXPECT_EQ(Join(ActiveNames(Instance)), Join(Seq({"P"})));
        // The mark for a pending re-entry must not outlive the pass, whether or not the state was
        // restarted.
        EXPECT_FALSE(Node<FSMState_Base>(Instance, P)->bReentryPending);
    }
}

TEST_F(SMStateSwitching, StateRestartedWhileQueuedIsSkippedInThatPass)
{
    // P and Q run side by side; P's way to R restarts Q (from the transition's entered graph)
    // while Q waits in the pass's queue behind P. The restart falls within one update, so Q's start
    // time is the same as before: the pass still sees that Q started again and leaves it.
    MakeLoggedClasses(TEXT("RestartQueued"));
    bool bGo = false;
    // The node exists only once the instance is made, but the graph is attached before that. The
    // lambda therefore captures the pointer variable by reference, and it must be filled before
    // the transition can fire.
    FSMState_Base* QNode = nullptr;
    FSMGeneratedClassBuilder B(TEXT("BP_RestartQueued"));
    const FSMNodeHandle P = State(B, TEXT("P")), Q = State(B, TEXT("Q")), R = State(B, TEXT("R"));
    B.Entry(P).Entry(Q);
    const FSMNodeHandle PToR = Link(B, P, R, 0, &bGo);
    B.OnGraph(PToR, ESMGraphHook::Entered,
              [&QNode](USMInstance&, float)
              {
                  // Ends and begins Q directly on the node, outside the machine's own switching,
                  // so Q stays active but has a new start behind it.
                  QNode->EndState(0.0f);
                  QNode->BeginState();
              });
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    QNode = Node<FSMState_Base>(Instance, Q);
    Instance->Start();
    Instance->Update(0.1f);
    // Baseline: while bGo is false both states are updated in the same pass, P before Q.
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"P.Begin", "Q.Begin", "P.Update", "Q.Update"})));

    bGo = true;
    Instance->Update(0.1f);
    const TArray<FString> Restarting = TakeLog();
    // Confirms that the restart really took place; without it the missing Q.Update below would
    // prove nothing. Containment is enough, as the order relative to P's events is not the point.
    EXPECT_TRUE(Restarting.Contains(TEXT("Q.End")) && Restarting.Contains(TEXT("Q.Begin")))
        << Join(Restarting);
    // Q was still queued when it restarted. Had the pass gone on with that entry, Q would have
    // been updated in the very pass in which it began.
    EXPECT_FALSE(Restarting.Contains(TEXT("Q.Update"))) << Join(Restarting);

    Instance->Update(0.1f);
    // The skip lasts for one pass only. Q is updated again, ahead of R, which became active when P
    // left.
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"Q.Update", "R.Update"})));
}

// C2 tries its link back to C1 first (priority 0). C1 is already part of the path being searched,
// so that branch fails and the link to Out (priority 1) is used. Without the cycle check the
// search would run between C1 and C2 without end.
TEST_F(SMStateSwitching, ConduitCycleIsBrokenAndTheWayOutIsFound)
{
    MakeLoggedClasses(TEXT("Cycle"));
    FSMGeneratedClassBuilder B(TEXT("BP_Cycle"));
    const FSMNodeHandle A = State(B, TEXT("A")), Out = State(B, TEXT("Out"));
    const FSMNodeHandle C1 = Conduit(B, TEXT("C1")), C2 = Conduit(B, TEXT("C2"));
    B.Entry(A);
    Link(B, A, C1);
    Link(B, C1, C2);
    Link(B, C2, C1, 0);
    Link(B, C2, Out, 1);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->Start();
    TakeLog();

    Instance->Update(0.1f);
    // The rejected branch leaves no trace: C2_to_C1 is not logged, because transitions are entered
    // only along the path that was finally found.
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.End", "A_to_C1.Entered", "C1.Entered", "C1_to_C2.Entered",
                                         "C2.Entered", "C2_to_Out.Entered", "Out.Begin"})));
    // The marks belong to one search. One left set would make a later search take the conduit for
    // part of its own path.
    EXPECT_FALSE(Node<FSMConduit>(Instance, C1)->bIsVisiting);
    EXPECT_FALSE(Node<FSMConduit>(Instance, C2)->bIsVisiting);
}

// Every link passes, yet no path reaches a state. The search has to fail as a whole, before A is
// ended or any transition entered; otherwise the machine would be left without an active state.
TEST_F(SMStateSwitching, ConduitCycleWithoutWayOutLeavesTheStateRunning)
{
    MakeLoggedClasses(TEXT("Loop"));
    FSMGeneratedClassBuilder B(TEXT("BP_Loop"));
    const FSMNodeHandle A = State(B, TEXT("A"));
    const FSMNodeHandle C1 = Conduit(B, TEXT("C1")), C2 = Conduit(B, TEXT("C2"));
    B.Entry(A);
    Link(B, A, C1);
    Link(B, C1, C2);
    Link(B, C2, C1);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->Start();
    TakeLog();

    Instance->Update(0.1f);
    // A is updated just as if its transition had failed.
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.Update"})));
    EXPECT_EQ(Join(ActiveNames(Instance)), Join(Seq({"A"})));
}

TEST_F(SMStateSwitching, AlwaysFalseTransitionPassesOnceThroughTheEventShortcut)
{
    MakeLoggedClasses(TEXT("Shortcut"));
    FSMGeneratedClassBuilder B(TEXT("BP_Shortcut"));
    const FSMNodeHandle A = State(B, TEXT("A")), Target = State(B, TEXT("B"));
    B.Entry(A);
    // Made without Link, so no condition is attached and the evaluation type alone decides.
    const FSMNodeHandle Never = B.AddTransition(A, Target, 0, TransitionClass);
    B.Edit<FSMTransition>(Never, [](FSMTransition& T)
                          { T.ConditionalEvaluationType = ESMConditionalEvaluationType::SM_AlwaysFalse; });
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->Start();
    Instance->Update(0.1f);
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.Begin", "A.Update"})));

    FSMTransition* Transition = Node<FSMTransition>(Instance, Never);
    // Stands in for an event that fires the transition: it lets the transition through although
    // its evaluation type says false.
    Transition->bCanEnterTransitionFromEvent = true;
    Instance->Update(0.1f);
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.End", "A_to_B.Entered", "B.Begin"})));
    // The shortcut is used up by the switch it allowed, so the next evaluation is back to false.
    // If it stayed set, returning to A would leave again at once.
    EXPECT_FALSE(Transition->bCanEnterTransitionFromEvent);
    EXPECT_FALSE(Transition->DoesTransitionPass());
}

// The links from A to B and from B to C both pass at all times, so the number of updates needed to
// reach C depends only on the flag of B.
TEST_F(SMStateSwitching, EvalTransitionsOnStartLetsAnEnteredStateLeaveInTheSamePass)
{
    struct FCase
    {
        bool bEvalTransitionsOnStart;
        TArray<FString> FirstUpdate;
        TArray<FString> SecondUpdate;
    };
    // Without the flag each update makes one step. With it B begins and leaves within the first
    // update, so the second has only C to update. B is never updated in either case, because its
    // transitions are tried before its update.
    const FCase Cases[] = {
        {false, Seq({"A.End", "A_to_B.Entered", "B.Begin"}), Seq({"B.End", "B_to_C.Entered", "C.Begin"})},
        {true, Seq({"A.End", "A_to_B.Entered", "B.Begin", "B.End", "B_to_C.Entered", "C.Begin"}),
         Seq({"C.Update"})},
    };
    int32 Ordinal = 0;
    for (const FCase& Case : Cases)
    {
        const FString Tag = FString::Printf(TEXT("OnStart%d"), Ordinal++);
        MakeLoggedClasses(*Tag);
        FSMGeneratedClassBuilder B(*(TEXT("BP_") + Tag));
        // Mid is the state named "B"; the variable B is the class builder.
        const FSMNodeHandle A = State(B, TEXT("A")), Mid = State(B, TEXT("B")), C = State(B, TEXT("C"));
        B.Entry(A);
        B.Edit<FSMState>(Mid,
                         [&Case](FSMState& S) { S.bEvalTransitionsOnStart = Case.bEvalTransitionsOnStart; });
        Link(B, A, Mid);
        Link(B, Mid, C);
        USMInstance* Instance = MakeInstance(B.Build());
        ASSERT_TRUE(Instance->IsInitialized());
        Instance->Start();
        TakeLog();

        Instance->Update(0.1f);
        EXPECT_EQ(Join(TakeLog()), Join(Case.FirstUpdate))
            << "bEvalTransitionsOnStart " << Case.bEvalTransitionsOnStart;
        Instance->Update(0.1f);
        EXPECT_EQ(Join(TakeLog()), Join(Case.SecondUpdate))
            << "bEvalTransitionsOnStart " << Case.bEvalTransitionsOnStart;
    }
}

// The link out of A passes at all times, so A staying put shows that the gate held and not that a
// condition failed.
TEST_F(SMStateSwitching, TickGateTriesTransitionsOnlyAfterAnEvent)
{
    MakeLoggedClasses(TEXT("Gate"));
    FSMGeneratedClassBuilder B(TEXT("BP_Gate"));
    const FSMNodeHandle A = State(B, TEXT("A")), Target = State(B, TEXT("B"));
    B.Entry(A);
    B.Edit<FSMState>(A, [](FSMState& S) { S.bDisableTickTransitionEvaluation = true; });
    const FSMNodeHandle Open = Link(B, A, Target);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->Start();
    TakeLog();

    FSMTransition* Transition = Node<FSMTransition>(Instance, Open);
    // Set by hand so that the check below can see the update clear it, even though the gated state
    // does not try the transition.
    Transition->bIsEvaluating = true;
    Instance->Update(0.1f);
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.Update"})));
    EXPECT_FALSE(Transition->bIsEvaluating);

    // The event flag opens the gate for this transition, and the same kind of update that did
    // nothing before now makes the switch.
    Transition->bCanEnterTransitionFromEvent = true;
    Instance->Update(0.1f);
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.End", "A_to_B.Entered", "B.Begin"})));
}

// Hold is entered twice with a visit to Away in between. Each entry records Counter and then
// spoils it, so the second recorded value tells whether the variables were restored from the
// template.
TEST_F(SMStateSwitching, NodeVariablesResetFromTheirTemplateWhenTheStateStarts)
{
    struct FCase
    {
        bool bResetVariablesOnInitialize;
        int32 SecondEntryValue;
    };
    // Counter starts at 5 and becomes 99 on the first entry. With the reset the second entry sees
    // 5 again, without it the leftover 99.
    const FCase Cases[] = {{true, 5}, {false, 99}};
    int32 Ordinal = 0;
    for (const FCase& Case : Cases)
    {
        const FString Tag = FString::Printf(TEXT("Reset%d"), Ordinal++);
        MakeLoggedClasses(*Tag);
        TArray<int32> SeenOnBegin;
        // Hold needs a variable and a begin handler of its own, so it uses this class in place of
        // StateClass. Its events do not go to Log.
        UClass* Counting = FSMNodeClassBuilder(*(TEXT("BP_Counting") + Tag), USMStateInstance::StaticClass())
                               .Property<int32>(TEXT("Counter"), 5)
                               .Event(TEXT("OnStateBegin"),
                                      [&SeenOnBegin](USMNodeInstance& S)
                                      {
                                          // The property exists only in the class built here and
                                          // has no C++ member, so it is looked up by name and its
                                          // address taken inside the instance.
                                          int32* Counter = S.GetClass()
                                                               ->FindPropertyByName(TEXT("Counter"))
                                                               ->ContainerPtrToValuePtr<int32>(&S);
                                          // Must come before the write, or both entries would
                                          // record 99.
                                          SeenOnBegin.Add(*Counter);
                                          *Counter = 99;
                                      })
                               .Build();
        bool bForward = false;
        bool bBack = false;
        FSMGeneratedClassBuilder B(*(TEXT("BP_") + Tag));
        const FSMNodeHandle Hold = B.AddState(TEXT("Hold"), B.Root(), Counting);
        const FSMNodeHandle Away = State(B, TEXT("Away"));
        B.Entry(Hold);
        // Set on the template, from which the node instance takes its values.
        B.EditTemplate(Hold, [&Case](USMNodeInstance& T)
                       { T.bResetVariablesOnInitialize = Case.bResetVariablesOnInitialize; });
        Link(B, Hold, Away, 0, &bForward);
        Link(B, Away, Hold, 0, &bBack);
        USMInstance* Instance = MakeInstance(B.Build());
        ASSERT_TRUE(Instance->IsInitialized());
        // Read before the first reset, to compare with the value after two entries.
        const FGuid TemplateGuid = Node(Instance, Hold)->GetNodeInstance()->GetTemplateGuid();

        Instance->Start();
        // Only one flag is open at a time, so each update makes exactly one switch: Hold to Away,
        // then Away to Hold.
        bForward = true;
        Instance->Update(0.1f);
        bForward = false;
        bBack = true;
        Instance->Update(0.1f);

        EXPECT_EQ(SeenOnBegin, TArray<int32>({5, Case.SecondEntryValue}))
            << "bResetVariablesOnInitialize " << Case.bResetVariablesOnInitialize;
        // A reset restores variables but must leave the guid that ties the instance to its
        // template.
        EXPECT_EQ(Node(Instance, Hold)->GetNodeInstance()->GetTemplateGuid(), TemplateGuid);
        EXPECT_TRUE(TemplateGuid.IsValid());
    }
}

// The state B has no link to it and is never active, so it serves as the case where nothing is
// removed.
TEST_F(SMStateSwitching, RemovingAnActiveStateAnswersTheNumberRemoved)
{
    MakeLoggedClasses(TEXT("Remove"));
    FSMGeneratedClassBuilder B(TEXT("BP_Remove"));
    const FSMNodeHandle A = State(B, TEXT("A")), Other = State(B, TEXT("B"));
    B.Entry(A);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->Start();
    TakeLog();

    FSMStateMachine& Root = Instance->GetRootStateMachine();
    // Removing an inactive state answers 0 and logs nothing: the log read after the next call
    // holds A.End alone.
    EXPECT_EQ(Root.RemoveActiveState(Node<FSMState_Base>(Instance, Other)), 0);
    EXPECT_EQ(Root.RemoveActiveState(Node<FSMState_Base>(Instance, A)), 1);
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.End"})));
    EXPECT_TRUE(Root.GetActiveStates().IsEmpty());
    // Removing the last active state leaves the machine empty and counts as its end.
    EXPECT_TRUE(Root.bHasNotifiedEndState);
}

// Both links share bGo, closed for the direct switch and opened for the manual evaluation. No
// Update runs between a call and the check of its log, so the switch must happen inside the call.
TEST_F(SMStateSwitching, LinkedSwitchesAndManualEvaluationTakeTheTransitionAtOnce)
{
    MakeLoggedClasses(TEXT("Linked"));
    bool bGo = false;
    FSMGeneratedClassBuilder B(TEXT("BP_Linked"));
    const FSMNodeHandle A = State(B, TEXT("A")), Target = State(B, TEXT("B")), Other = State(B, TEXT("C"));
    B.Entry(A);
    const FSMNodeHandle AToB = Link(B, A, Target, 0, &bGo);
    const FSMNodeHandle BToC = Link(B, Target, Other, 0, &bGo);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->Start();
    TakeLog();

    auto* StateA = Cast<USMStateInstance_Base>(Node(Instance, A)->GetNodeInstance());
    auto* StateB = Cast<USMStateInstance_Base>(Node(Instance, Target)->GetNodeInstance());
    auto* StateC = Cast<USMStateInstance_Base>(Node(Instance, Other)->GetNodeInstance());
    ASSERT_TRUE(StateA && StateB && StateC);
    // Not linked, and a failing transition when it must pass.
    EXPECT_FALSE(StateA->SwitchToLinkedState(StateC));
    EXPECT_FALSE(StateA->SwitchToLinkedState(StateB, true));
    // With the second argument false the link only has to exist; its closed condition is ignored.
    EXPECT_TRUE(StateA->SwitchToLinkedState(StateB, false, true));
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.End", "A_to_B.Entered", "B.Begin"})));

    // Manual evaluation takes a transition that may not evaluate on its own, and restores that.
    auto* Manual = Cast<USMTransitionInstance>(Node(Instance, BToC)->GetNodeInstance());
    ASSERT_NE(Manual, nullptr);
    // Bars the transition from normal evaluation, so with bGo open the update below still logs
    // only B.Update.
    Manual->SetCanEvaluate(false);
    bGo = true;
    Instance->Update(0.1f);
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"B.Update"})));
    EXPECT_TRUE(Manual->EvaluateFromManuallyBoundEvent());
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"B.End", "B_to_C.Entered", "C.Begin"})));
    // The node's flag and the instance's getter are checked separately, since manual evaluation
    // has to leave both as they were.
    EXPECT_FALSE(Node<FSMTransition>(Instance, BToC)->bCanEvaluate);
    EXPECT_FALSE(Manual->GetCanEvaluate());
    // The condition of A_to_B passes by now, but A is no longer active, so there is nothing to
    // leave.
    EXPECT_FALSE(Cast<USMTransitionInstance>(Node(Instance, AToB)->GetNodeInstance())
                     ->EvaluateFromManuallyBoundEvent());
}

TEST_F(SMStateSwitching, LinkedSwitchesByNameFoldCaseAndRefuseTransitionsThatLeaveAnotherState)
{
    MakeLoggedClasses(TEXT("LinkedByName"));
    FSMGeneratedClassBuilder B(TEXT("BP_LinkedByName"));
    const FSMNodeHandle A = State(B, TEXT("A")), Target = State(B, TEXT("B")), Other = State(B, TEXT("C"));
    B.Entry(A);
    // Never set to true, so every switch that succeeds below does so by ignoring the condition.
    bool bNever = false;
    Link(B, A, Target, 0, &bNever);
    const FSMNodeHandle BToC = Link(B, Target, Other, 0, &bNever);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->Start();
    TakeLog();
    auto* StateA = Cast<USMStateInstance_Base>(Node(Instance, A)->GetNodeInstance());
    auto* StateB = Cast<USMStateInstance_Base>(Node(Instance, Target)->GetNodeInstance());
    ASSERT_TRUE(StateA && StateB);

    // A transition of another state is refused even though this state is active.
    auto* Foreign = Cast<USMTransitionInstance>(Node(Instance, BToC)->GetOrCreateNodeInstance());
    // B_to_C is a real link, but it starts at B. Taking it from A would end a state that the link
    // does not leave.
    EXPECT_FALSE(StateA->SwitchToLinkedStateByTransition(Foreign, false, true));
    EXPECT_FALSE(StateA->SwitchToLinkedStateByTransition(nullptr, false, true));
    EXPECT_FALSE(StateA->SwitchToLinkedStateByName(TEXT("C"), false, true)) << "not linked";
    EXPECT_FALSE(StateA->SwitchToLinkedStateByTransitionName(TEXT("A_to_C"), false, true));
    // "b" does find the link to B, as the same name succeeds further down; the refusal comes from
    // the closed condition.
    EXPECT_FALSE(StateA->SwitchToLinkedStateByName(TEXT("b"), true, true)) << "the transition must pass";
    // After five refusals A must still be running, with no end or transition event logged along
    // the way.
    EXPECT_EQ(ActiveNames(Instance), Seq({"A"}));
    EXPECT_TRUE(Log.IsEmpty());

    EXPECT_TRUE(StateA->SwitchToLinkedStateByName(TEXT("b"), false, true));
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"A.End", "A_to_B.Entered", "B.Begin"})));
    // Transition names ignore case in the same way as state names.
    EXPECT_TRUE(StateB->SwitchToLinkedStateByTransitionName(TEXT("b_TO_c"), false, true));
    EXPECT_EQ(Join(TakeLog()), Join(Seq({"B.End", "B_to_C.Entered", "C.Begin"})));
}

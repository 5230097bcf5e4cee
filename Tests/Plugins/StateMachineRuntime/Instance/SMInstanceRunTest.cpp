// A running instance: the tick interval, stop on end state, the state history, loading saved
// states and the operations reached by name through the object model.
#include "../SMTestSupport.h"

#include "Instance/SMStateInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UnrealType.h"

using SMTest::Node;

namespace
{
// Records the initial states loaded and the instance's state changes.
class USMTestLoadingInstance : public USMInstance
{
    // Pairs with the IMPLEMENT_CLASS line further down, which has to name the same class and
    // parent.
    DECLARE_CLASS(USMTestLoadingInstance, USMInstance)

public:
    // Guids in the order they were announced. Duplicates are kept, so the count equals the number
    // of notifications and Last() is the latest one.
    TArray<FGuid> Loaded;
    // A counter rather than a flag, so that a second stop would show up.
    int32 Stops = 0;

protected:
    void OnStateMachineInitialStateLoaded_Implementation(const FGuid& StateGuid) override
    {
        Loaded.Add(StateGuid);
    }
    void OnStateMachineStop_Implementation() override { ++Stops; }
};

// Fixture shared by the instance tests. The handles and the two flags are plain members: each
// MakeClass call overwrites the handles, while the flags are read whenever a condition runs, so
// changing one also affects instances that already exist.
class SMInstanceRun : public FSMTest
{
public:
    // Root: A (entry) -> B -> C (end state, no way out); Combat (nested: Idle (entry), Attack).
    UClass* MakeClass(const TCHAR* Name)
    {
        // The recording class is the parent of the generated one, which is what lets Make cast the
        // instance and read Loaded and Stops.
        FSMGeneratedClassBuilder B(Name, USMTestLoadingInstance::StaticClass());
        A = B.AddState(TEXT("A"), B.Root());
        Mid = B.AddState(TEXT("B"), B.Root());
        End = B.AddState(TEXT("C"), B.Root());
        Combat = B.AddStateMachine(TEXT("Combat"), B.Root());
        Idle = B.AddState(TEXT("Idle"), Combat);
        Attack = B.AddState(TEXT("Attack"), Combat);
        B.Entry(A).Entry(Idle);
        // The condition captures the fixture, not the flag's value. A test can therefore build and
        // start an instance first and open the transition later, but the fixture must outlive
        // every evaluation.
        B.Condition(B.AddTransition(A, Mid), [this](USMInstance&) { return bAToB; });
        B.Condition(B.AddTransition(Mid, End), [this](USMInstance&) { return bBToC; });
        return B.Build();
    }

    // Builds a new class on every call, so tests that loop over cases put the case number into the
    // name. The result is null if the cast fails.
    USMTestLoadingInstance* Make(const TCHAR* Name)
    {
        return Cast<USMTestLoadingInstance>(MakeInstance(MakeClass(Name)));
    }

    // Loading, the history and the announcements identify a state by the PathGuid of its runtime
    // node, so tests go from handle to node to guid and never compare handles with them.
    FGuid PathOf(USMInstance* Instance, FSMNodeHandle Handle) { return Node(Instance, Handle)->PathGuid; }

    // Name of the innermost active state: with Combat active and Attack active inside it, the
    // answer is "Attack". With nothing active it gives "none", so a failed comparison prints
    // readable text instead of following a null pointer.
    FString ActiveName(USMInstance* Instance)
    {
        const FSMState_Base* Active = Instance->GetSingleActiveState(true);
        return Active ? Active->GetNodeName() : FString(TEXT("none"));
    }

    FSMNodeHandle A, Mid, End, Combat, Idle, Attack;
    bool bAToB = false;
    bool bBToC = false;
};
} // namespace

// Has to stand at file scope; the class is still visible here because names in an unnamed
// namespace can be used in the scope around it.
IMPLEMENT_CLASS(USMTestLoadingInstance, "/Script/StateMachineRuntimeTests", CLASS_ThreadSafe) {}

TEST_F(SMInstanceRun, TickIntervalAccumulatesEngineTicksIntoOneUpdate)
{
    USMTestLoadingInstance* Instance = Make(TEXT("BP_RunInterval"));
    ASSERT_TRUE(Instance->IsInitialized());
    // The interval is deliberately not a multiple of the 0.1 tick. The sums run 0.1, 0.2, 0.3, and
    // 0.3 is the first to reach 0.25.
    Instance->SetTickInterval(0.25f);
    Instance->Start();
    // Both flags are false, so A stays active for all six ticks and its TimeInState is the total
    // of the time passed on by updates.
    FSMState_Base* StateA = Node<FSMState_Base>(Instance, A);
    TArray<float> TimeAfterTick;
    for (int32 Tick = 0; Tick < 6; ++Tick)
    {
        Instance->Tick(0.1f);
        TimeAfterTick.Add(StateA->TimeInState);
    }
    // Updates on the third and sixth tick, each with the whole accumulated time.
    EXPECT_FLOAT_EQ(TimeAfterTick[1], 0.0f);
    EXPECT_NEAR(TimeAfterTick[2], 0.3f, 1e-5f);
    // The fifth tick still shows the first update's value, so the count restarted from zero. Had
    // the surplus 0.05 been carried over, the fifth tick would have come to about 0.25, right at
    // the interval.
    EXPECT_NEAR(TimeAfterTick[4], 0.3f, 1e-5f);
    EXPECT_NEAR(TimeAfterTick[5], 0.6f, 1e-5f);
}

TEST_F(SMInstanceRun, StopOnEndStateStopsAtTheEndOfTheUpdateThatReachedIt)
{
    USMTestLoadingInstance* Instance = Make(TEXT("BP_RunStopOnEnd"));
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->SetStopOnEndState(true);
    Instance->Start();
    // Both transitions are open at once, yet the first update goes no further than B. An update
    // here takes one step, which is why C needs a second one.
    bAToB = bBToC = true;
    Instance->Update(0.1f);
    EXPECT_EQ(ActiveName(Instance), FString(TEXT("B")));
    EXPECT_TRUE(Instance->HasStarted());
    Instance->Update(0.1f);
    // C has no way out, so it is an end state. The machine stops within the update that entered it
    // and does not wait for a third.
    EXPECT_FALSE(Instance->HasStarted());
    EXPECT_EQ(Instance->Stops, 1);
    // Stopped: later updates do nothing.
    Instance->Update(0.1f);
    EXPECT_EQ(Instance->Stops, 1);
}

TEST_F(SMInstanceRun, HistoryKeepsTheNewestEntriesUpToTheMaximum)
{
    struct FCase
    {
        int32 MaxCount;
        int32 Expected;
    };
    // Two updates leave A and then B, while C is still active and not yet in the history. A
    // maximum of 20 keeps both, 1 keeps just B, and a negative maximum behaves like 0 and keeps
    // nothing.
    const FCase Cases[] = {{20, 2}, {1, 1}, {0, 0}, {-3, 0}};
    int32 Ordinal = 0;
    for (const FCase& Case : Cases)
    {
        USMTestLoadingInstance* Instance = Make(*FString::Printf(TEXT("BP_RunHistory%d"), Ordinal++));
        ASSERT_TRUE(Instance->IsInitialized());
        Instance->SetStateHistoryMaxCount(Case.MaxCount);
        Instance->Start();
        bAToB = bBToC = true;
        Instance->Update(0.1f);
        Instance->Update(0.1f);
        // The next case's instance reads the same flags, so they are closed again before it
        // starts.
        bAToB = bBToC = false;
        const TArray<FSMStateHistory>& History = Instance->GetStateHistory();
        ASSERT_EQ(History.Num(), Case.Expected) << "max " << Case.MaxCount;
        // Last() must not be called on an empty array, which is what the cases with a maximum of 0
        // and -3 produce.
        if (Case.Expected > 0)
        {
            EXPECT_EQ(History.Last().StateGuid, PathOf(Instance, Mid)) << "max " << Case.MaxCount;
        }
    }
}

// A ring of four states that moves on at every update: the history wraps round its maximum many
// times, is read between updates and has its maximum raised and lowered, and always answers the
// newest left states, oldest first.
TEST_F(SMInstanceRun, HistoryPastTheMaximumKeepsTheNewestLeftStatesOldestFirst)
{
    // Uses its own builder instead of MakeClass, so the fixture's flags play no part and every
    // update moves on.
    FSMGeneratedClassBuilder B(TEXT("BP_RunHistoryRing"));
    TArray<FSMNodeHandle> Ring;
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Ring.Add(B.AddState(*FString::Printf(TEXT("R%d"), Index), B.Root()));
    }
    B.Entry(Ring[0]);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        // The remainder closes the ring: for Index 3 the target is (3 + 1) % 4 = 0, so R3 leads
        // back to R0.
        B.AlwaysTrue(B.AddTransition(Ring[Index], Ring[(Index + 1) % 4]));
    }
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->SetStateHistoryMaxCount(3);
    Instance->Start();
    // Lives outside the case loop because all cases continue with one instance. UpdatesBefore is a
    // running total and must never fall from one case to the next.
    int32 Updates = 0;
    struct FCase
    {
        int32 UpdatesBefore;
        int32 MaxCount;
        // The ring indices of the expected entries, oldest first (update N leaves state (N - 1) % 4).
        TArray<int32> Expected;
    };
    // After 7 updates the states left are 0, 1, 2, 3, 0, 1, 2, and a maximum of 3 keeps the last
    // three. Raising it to 5 brings nothing back, so the same three remain until updates 8 and 9
    // add 3 and 0. Lowering it to 2 cuts the list to {3, 0} at once, with no update in between.
    const FCase Cases[] = {{2, 3, {0, 1}},    {4, 3, {1, 2, 3}},       {7, 3, {0, 1, 2}},
                           {7, 5, {0, 1, 2}}, {9, 5, {0, 1, 2, 3, 0}}, {9, 2, {3, 0}},
                           {12, 2, {2, 3}},   {12, 4, {2, 3}},         {17, 4, {1, 2, 3, 0}}};
    for (const FCase& Case : Cases)
    {
        for (; Updates < Case.UpdatesBefore; ++Updates)
        {
            Instance->Update(0.1f);
        }
        // Set after the updates, so those ran under the previous case's maximum. Updates 13 to 17,
        // for example, run under the 4 set by the case before.
        Instance->SetStateHistoryMaxCount(Case.MaxCount);
        const TArray<FSMStateHistory>& History = Instance->GetStateHistory();
        // Must end the test on a mismatch, since the loop below indexes Expected with positions
        // taken from History.
        ASSERT_EQ(History.Num(), Case.Expected.Num())
            << "after " << Updates << " updates, max " << Case.MaxCount;
        for (int32 Index = 0; Index < History.Num(); ++Index)
        {
            EXPECT_EQ(History[Index].StateGuid, PathOf(Instance, Ring[Case.Expected[Index]]))
                << "entry " << Index << " after " << Updates << " updates, max " << Case.MaxCount;
        }
    }
}

TEST_F(SMInstanceRun, LoadingSavedStatesReplacesTheEntryStatesAtStart)
{
    struct FCase
    {
        bool bAllParents;
        bool bNotify;
        int32 ExpectedAnnouncements;
        bool bExpectedLoadedMark;
    };
    // Attack lies inside Combat. Loading it alone announces nothing unless notification is asked
    // for; loading its parents as well announces Combat in any case. In all three cases the loaded
    // mark is set exactly when something was announced.
    const FCase Cases[] = {{false, false, 0, false}, {false, true, 1, true}, {true, false, 1, true}};
    int32 Ordinal = 0;
    for (const FCase& Case : Cases)
    {
        USMTestLoadingInstance* Instance = Make(*FString::Printf(TEXT("BP_RunLoad%d"), Ordinal++));
        ASSERT_TRUE(Instance->IsInitialized());
        // Comes before Start, because the loaded states take the place of the entry states at the
        // moment the machine starts.
        Instance->LoadFromState(PathOf(Instance, Attack), Case.bAllParents, Case.bNotify);
        EXPECT_EQ(Instance->Loaded.Num(), Case.ExpectedAnnouncements);
        EXPECT_EQ(Instance->AreInitialStatesSetFromLoad(), Case.bExpectedLoadedMark);
        if (Case.bAllParents)
        {
            // The nested machine is announced even without notification; its guid came last.
            EXPECT_EQ(Instance->Loaded.Last(), PathOf(Instance, Combat));
            Instance->Start();
            // Both levels were redirected: the root starts in Combat instead of A, and Combat
            // starts in Attack instead of Idle.
            EXPECT_EQ(ActiveName(Instance), FString(TEXT("Attack")));
            EXPECT_FALSE(Node<FSMState_Base>(Instance, A)->IsActive());
        }
        else
        {
            // Without the parents, Attack is recorded in the machine that directly contains it.
            EXPECT_EQ(Node<FSMStateMachine>(Instance, Combat)->GetLoadedInitialStates().Num(), 1);
        }
    }
}

TEST_F(SMInstanceRun, LoadingSeveralStatesSkipsUnknownGuidsAndVisitsNoParents)
{
    USMTestLoadingInstance* Instance = Make(TEXT("BP_RunLoadMany"));
    ASSERT_TRUE(Instance->IsInitialized());
    Instance->LoadFromMultipleStates(
        {FGuid(), FGuid(9, 9, 9, 9), PathOf(Instance, Mid), PathOf(Instance, Attack)}, true);
    // The empty guid and the one matching no node leave no trace, and the other two are announced
    // in the order given.
    EXPECT_EQ(Instance->Loaded, TArray<FGuid>({PathOf(Instance, Mid), PathOf(Instance, Attack)}));
    Instance->Start();
    EXPECT_TRUE(Node<FSMState_Base>(Instance, Mid)->IsActive());
    EXPECT_FALSE(Node<FSMState_Base>(Instance, A)->IsActive());
    // Combat itself was not loaded, so Attack waits in its machine's loaded states.
    EXPECT_FALSE(Node<FSMState_Base>(Instance, Attack)->IsActive());
    EXPECT_EQ(Node<FSMStateMachine>(Instance, Combat)->GetLoadedInitialStates().Num(), 1);
}

TEST_F(SMInstanceRun, OperationsAreReachableByNameWithTheirParameterNames)
{
    struct FCase
    {
        const char* Function;
        std::initializer_list<const char*> Parameters;
    };
    // Parameter names are compared along with the function name. Renaming a parameter would not
    // disturb C++ callers but would fail here, as code that looks up parameters by name depends on
    // it.
    const FCase Cases[] = {
        {"Initialize", {"Context"}},
        {"Start", {}},
        {"Update", {"DeltaSeconds"}},
        {"SwitchActiveStateByQualifiedName", {"InFullPath", "bDeactivateOtherStates"}},
        {"EvaluateAndFindTransitionChain",
         {"InFirstTransitionInstance", "OutTransitionChain", "OutDestinationState",
          "bRequirePreviousStateActive"}},
        {"LoadFromState", {"FromGuid", "bAllParents", "bNotify"}},
        {"LoadFromMultipleStates", {"FromGuids", "bNotify"}},
        {"SetStateHistoryMaxCount", {"NewSize"}},
        {"GetStateInstanceByQualifiedName", {"InFullPath"}},
        {"Internal_EvaluateAndTakeTransitionChainByGuid", {"PathGuid"}},
        {"TryGetStateInfo", {"Guid", "StateInfo", "bSuccess"}},
        {"TryGetTransitionInfo", {"Guid", "TransitionInfo", "bSuccess"}},
    };
    for (const FCase& Case : Cases)
    {
        const UFunction* Function = USMInstance::StaticClass()->FindFunctionByName(FName(Case.Function));
        // Ends the test before the null pointer could be dereferenced in the next line.
        ASSERT_NE(Function, nullptr) << Case.Function;
        EXPECT_EQ(SMTest::ParameterNames(*Function), SMTest::Names(Case.Parameters)) << Case.Function;
    }
}

TEST_F(SMInstanceRun, SwitchingByQualifiedNameFoldsCaseAndIgnoresUnknownPaths)
{
    struct FCase
    {
        const char* Path;
        // A pointer to member instead of a handle, because the handles are filled in by Make
        // inside the loop. A handle copied into the table would hold its value from before that.
        FSMNodeHandle SMInstanceRun::*Expected;
    };
    // A path may begin with the root's name or leave it out, and case does not matter. The last
    // two name nothing inside Combat, so the switch does nothing and A, the entry state, stays
    // active.
    const FCase Cases[] = {
        {"root.combat.ATTACK", &SMInstanceRun::Attack},
        {"B", &SMInstanceRun::Mid},
        {"Combat.Missing", &SMInstanceRun::A},
        {"Combat.Combat", &SMInstanceRun::A},
    };
    int32 Ordinal = 0;
    for (const FCase& Case : Cases)
    {
        USMTestLoadingInstance* Instance = Make(*FString::Printf(TEXT("BP_RunSwitch%d"), Ordinal++));
        ASSERT_TRUE(Instance->IsInitialized());
        Instance->Start();
        // Confirms that the function was found and called, not that the path matched; it also
        // holds for the unknown paths.
        ASSERT_TRUE(
            CallFunctionByName(Instance, FName("SwitchActiveStateByQualifiedName"), FString(Case.Path), true))
            << Case.Path;
        EXPECT_TRUE(Node<FSMState_Base>(Instance, this->*Case.Expected)->IsActive()) << Case.Path;
        // A is left only if the path resolved, since the second argument asks for the other states
        // to be deactivated.
        const bool bLeftA = Case.Expected != &SMInstanceRun::A;
        EXPECT_EQ(Node<FSMState_Base>(Instance, A)->IsActive(), !bLeftA) << Case.Path;
    }
}

TEST_F(SMInstanceRun, MirroredSettersWriteTheNodeAndGettersReadIt)
{
    USMTestLoadingInstance* Instance = Make(TEXT("BP_RunMirrors"));
    ASSERT_TRUE(Instance->IsInitialized());
    FSMState_Base* StateNode = Node<FSMState_Base>(Instance, A);
    UObject* StateInstance = StateNode->GetOrCreateNodeInstance();
    ASSERT_NE(StateInstance, nullptr);
    struct FCase
    {
        const char* Setter;
        const char* Getter;
        bool FSMState_Base::*Field;
    };
    const FCase Cases[] = {
        {"SetAlwaysUpdate", "GetAlwaysUpdate", &FSMState_Base::bAlwaysUpdate},
        {"SetDisableTickTransitionEvaluation", "GetDisableTickTransitionEvaluation",
         &FSMState_Base::bDisableTickTransitionEvaluation},
        {"SetEvalTransitionsOnStart", "GetEvalTransitionsOnStart", &FSMState_Base::bEvalTransitionsOnStart},
        {"SetAllowParallelReentry", "GetAllowParallelReentry", &FSMState_Base::bAllowParallelReentry},
        {"SetStayActiveOnStateChange", "GetStayActiveOnStateChange",
         &FSMState_Base::bStayActiveOnStateChange},
        {"SetCanBeEndState", "GetCanBeEndState", &FSMState_Base::bCanBeEndState},
    };
    for (const FCase& Case : Cases)
    {
        // The test flips whatever value the field has, so it does not depend on the defaults.
        const bool bBefore = StateNode->*Case.Field;
        ASSERT_TRUE(CallFunctionByName(StateInstance, FName(Case.Setter), !bBefore)) << Case.Setter;
        EXPECT_EQ(StateNode->*Case.Field, !bBefore) << Case.Setter;
        // Puts the old value back directly on the node, behind the instance's back. A getter that
        // returned a copy remembered by the setter would now give the wrong answer.
        StateNode->*Case.Field = bBefore;
        // Starts as the opposite of the expected value, so a getter that wrote no result would
        // fail.
        bool bRead = !bBefore;
        ASSERT_TRUE(CallFunctionByNameWithResult(StateInstance, FName(Case.Getter), bRead)) << Case.Getter;
        EXPECT_EQ(bRead, bBefore) << Case.Getter;
    }
}

TEST_F(SMInstanceRun, PreloadingMakesEveryNodeInstanceAndANewContextBecomesTheOuter)
{
    USMTestLoadingInstance* Instance = Make(TEXT("BP_RunPreload"));
    ASSERT_TRUE(Instance->IsInitialized());
    // Nodes of the default classes get their instance on first use only.
    EXPECT_EQ(Node(Instance, Attack)->GetNodeInstance(), nullptr);
    Instance->PreloadAllNodeInstances();
    TArray<FSMNode_Base*> Nodes;
    Instance->GetRootStateMachine().CollectNodes(Nodes, true, false, false);
    for (FSMNode_Base* Each : Nodes)
    {
        EXPECT_NE(Each->GetNodeInstance(), nullptr) << *Each->GetNodeName();
    }

    USMTestContext* Other = NewObject<USMTestContext>();
    Instance->StartWithNewContext(Other);
    EXPECT_EQ(Instance->GetContext(), Other);
    EXPECT_EQ(Instance->GetOuter(), Other);
    EXPECT_TRUE(Instance->HasStarted());
    // Done after the last check, because by now this object is the outer of the running instance.
    Other->MarkAsGarbage();
}

TEST_F(SMInstanceRun, AMachineIsInItsEndStateOnlyAfterReportingItAndNeighboursNeedALink)
{
    USMTestLoadingInstance* Instance = Make(TEXT("BP_RunEndReport"));
    ASSERT_TRUE(Instance->IsInitialized());
    auto* CombatInstance = Cast<USMStateMachineInstance>(Node(Instance, Combat)->GetOrCreateNodeInstance());
    ASSERT_NE(CombatInstance, nullptr);
    // No active state counts as an end state, but the machine has not reported one yet.
    EXPECT_TRUE(Node<FSMStateMachine>(Instance, Combat)->IsInEndState());
    EXPECT_FALSE(CombatInstance->IsStateMachineInEndState());
    Instance->Start();
    // Attack has no outgoing transition, so switching to it brings Combat into an end state and
    // makes the machine report it.
    Instance->SwitchActiveStateByQualifiedName(TEXT("Combat.Attack"), true);
    EXPECT_TRUE(CombatInstance->IsStateMachineInEndState());

    auto* StateA = Cast<USMStateInstance_Base>(Node(Instance, A)->GetOrCreateNodeInstance());
    ASSERT_NE(StateA, nullptr);
    // Looks one transition ahead and ignores case: A links to B, so "b" is found. C exists but is
    // two links away, so it gives null just like a name that does not exist.
    EXPECT_EQ(StateA->GetNextStateByName(TEXT("b")), Node(Instance, Mid)->GetOrCreateNodeInstance());
    EXPECT_EQ(StateA->GetNextStateByName(TEXT("C")), nullptr);
    EXPECT_EQ(StateA->GetNextStateByName(TEXT("Missing")), nullptr);
}

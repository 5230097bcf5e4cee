/*
 * Builds small state machine classes with FSMGeneratedClassBuilder, instantiates them and checks
 * the node graph that initialisation produces. A builder hands out node handles while the class is
 * put together, and Node later turns a handle into the matching node of a given instance, so one
 * handle serves several instances. The tests cover path guids, the order of lists and transitions,
 * referenced machines, failing builds, and what later instances take over from their class. Edits
 * to a class's nodes go in before Build or onto its default object, and have to be made before the
 * instance under test is initialised.
 */
#include "../SMTestSupport.h"

#include "Logging/LogCapture.h"

#include <algorithm>
#include <string>
#include <vector>

using SMTest::ExpectedPathGuid;
using SMTest::Node;

namespace
{
// Inner: Root -> X (entry) -> Y.
struct FInnerClass
{
    // The handles outlive the builder, which is local to the constructor, so that tests can look
    // up these nodes in any instance of Class.
    FSMNodeHandle Root, X, Y, XToY;
    USMBlueprintGeneratedClass* Class = nullptr;

    explicit FInnerClass(const TCHAR* Name)
    {
        FSMGeneratedClassBuilder B(Name);
        Root = B.Root();
        X = B.AddState(TEXT("X"), Root);
        Y = B.AddState(TEXT("Y"), Root);
        XToY = B.AddTransition(X, Y);
        B.Entry(X);
        Class = B.Build();
    }
};

// Outer: Root -> A (entry) -> Combat (nested: Idle (entry) -> Attack) -> Ref (Inner).
struct FOuterClass
{
    FSMNodeHandle Root, A, Combat, Idle, Attack, Ref, AToCombat, CombatToRef, IdleToAttack;
    USMBlueprintGeneratedClass* Class = nullptr;

    // InnerClass must already be built, since the reference node stores it. Tests therefore
    // construct an FInnerClass first and pass its Class in.
    FOuterClass(const TCHAR* Name, UClass* InnerClass)
    {
        FSMGeneratedClassBuilder B(Name);
        Root = B.Root();
        A = B.AddState(TEXT("A"), Root);
        Combat = B.AddStateMachine(TEXT("Combat"), Root);
        Idle = B.AddState(TEXT("Idle"), Combat);
        Attack = B.AddState(TEXT("Attack"), Combat);
        Ref = B.AddReference(TEXT("Ref"), Root, InnerClass);
        AToCombat = B.AddTransition(A, Combat);
        CombatToRef = B.AddTransition(Combat, Ref);
        IdleToAttack = B.AddTransition(Idle, Attack);
        // Each machine has its own entry: A belongs to the root and Idle to Combat. Marking Idle
        // does not make it an entry of the root.
        B.Entry(A).Entry(Idle);
        Class = B.Build();
    }
};

// Adds nothing to FSMTest; it gives these tests their own suite name while MakeInstance stays
// available to them.
class SMGraphConstruction : public FSMTest
{
};
} // namespace

// A path guid is derived from the guids of all machines from the outermost root down to the node.
// The table spells out that chain for each kind of node, and the loop checks both the stored guid
// and the look-up by it.
TEST_F(SMGraphConstruction, PathGuidsFollowTheGuidChainThroughNestedAndReferencedMachines)
{
    const FInnerClass Inner(TEXT("BP_PathInner"));
    const FOuterClass Outer(TEXT("BP_PathOuter"), Inner.Class);
    ASSERT_NE(Outer.Class, nullptr);
    USMInstance* Instance = MakeInstance(Outer.Class);
    ASSERT_TRUE(Instance->IsInitialized());

    // The referenced machine is a separate instance with a root and nodes of its own, so inner
    // handles have to be resolved against Referenced and not against Instance.
    USMInstance* Referenced = Node<FSMStateMachine>(Instance, Outer.Ref)->ReferencedStateMachine;
    ASSERT_NE(Referenced, nullptr);
    EXPECT_EQ(Referenced->GetReferenceOwner(), Instance);
    EXPECT_EQ(Referenced->GetOuter(), Instance);

    const FGuid R = Outer.Root.Guid;
    struct FCase
    {
        const char* Label;
        FSMNode_Base* Actual;
        FGuid Expected;
    };
    // The chain follows containment, not links: Idle_to_Attack is {R, Combat, Idle_to_Attack},
    // without the guids of the two states it joins. Crossing a reference adds both the reference
    // node and the inner root, so Inner X has four links: {R, Ref, Inner Root, X}.
    const FCase Cases[] = {
        {"Root", &Instance->GetRootStateMachine(), ExpectedPathGuid({R})},
        {"A", Node(Instance, Outer.A), ExpectedPathGuid({R, Outer.A.Guid})},
        {"Combat", Node(Instance, Outer.Combat), ExpectedPathGuid({R, Outer.Combat.Guid})},
        {"Idle", Node(Instance, Outer.Idle), ExpectedPathGuid({R, Outer.Combat.Guid, Outer.Idle.Guid})},
        {"Idle_to_Attack", Node(Instance, Outer.IdleToAttack),
         ExpectedPathGuid({R, Outer.Combat.Guid, Outer.IdleToAttack.Guid})},
        {"Ref", Node(Instance, Outer.Ref), ExpectedPathGuid({R, Outer.Ref.Guid})},
        {"A_to_Combat", Node(Instance, Outer.AToCombat), ExpectedPathGuid({R, Outer.AToCombat.Guid})},
        {"Inner Root", &Referenced->GetRootStateMachine(),
         ExpectedPathGuid({R, Outer.Ref.Guid, Inner.Root.Guid})},
        {"Inner X", Node(Referenced, Inner.X),
         ExpectedPathGuid({R, Outer.Ref.Guid, Inner.Root.Guid, Inner.X.Guid})},
        {"Inner X_to_Y", Node(Referenced, Inner.XToY),
         ExpectedPathGuid({R, Outer.Ref.Guid, Inner.Root.Guid, Inner.XToY.Guid})},
    };
    for (const FCase& Case : Cases)
    {
        ASSERT_NE(Case.Actual, nullptr) << Case.Label;
        EXPECT_EQ(Case.Actual->PathGuid, Case.Expected) << Case.Label;
        // The outer instance is asked even for the inner rows, so its look-up has to reach nodes
        // that live in the referenced instance.
        EXPECT_EQ(Instance->FindNodeByGuid(Case.Expected), Case.Actual) << Case.Label;
    }
}

TEST_F(SMGraphConstruction, TheSameClassGraphGivesTheSamePathGuidsWhenBuiltAgain)
{
    // Both classes are built afresh on each call under the same names, so equal results can't come
    // from one class object being used twice. The guids are returned in collection order, which
    // the comparison below relies on too.
    const auto CollectPathGuids = [this](const TCHAR* InnerName)
    {
        const FInnerClass Inner(InnerName);
        const FOuterClass Outer(TEXT("BP_StableOuter"), Inner.Class);
        USMInstance* Instance = MakeInstance(Outer.Class);
        TArray<FSMNode_Base*> Nodes;
        Instance->GetRootStateMachine().CollectNodes(Nodes, true, false, true);
        TArray<FGuid> Guids;
        for (const FSMNode_Base* Each : Nodes)
        {
            Guids.Add(Each->PathGuid);
        }
        return Guids;
    };
    const TArray<FGuid> First = CollectPathGuids(TEXT("BP_StableInner"));
    const TArray<FGuid> Second = CollectPathGuids(TEXT("BP_StableInner"));
    // The outer class gives nine nodes: the root, A, Combat, Idle, Attack, Ref and three
    // transitions. The inner class adds its root, X, Y and one transition, which makes 9 + 4 = 13.
    // Adding a node to either helper struct changes this number.
    ASSERT_EQ(First.Num(), 13);
    EXPECT_EQ(First, Second);
    // Two equal lists could still hold the same collision, so the guids are also checked to differ
    // from one another. AddUnique drops repeats, and a collision would leave fewer than 13.
    TArray<FGuid> Unique;
    for (const FGuid& Guid : First)
    {
        Unique.AddUnique(Guid);
    }
    EXPECT_EQ(Unique.Num(), First.Num());
}

TEST_F(SMGraphConstruction, NodesWithTheSameGuidChainGetRepeatSuffixes)
{
    FSMGeneratedClassBuilder B(TEXT("BP_Repeats"));
    const FSMNodeHandle First = B.AddState(TEXT("First"), B.Root());
    const FSMNodeHandle Second = B.AddState(TEXT("Second"), B.Root());
    const FSMNodeHandle Third = B.AddState(TEXT("Third"), B.Root());
    // Copying First's guid onto the other two gives all three states the same chain {Root, First},
    // which alone could not tell them apart.
    B.Edit<FSMState>(Second, [&](FSMState& State) { State.Guid = First.Guid; });
    B.Edit<FSMState>(Third, [&](FSMState& State) { State.Guid = First.Guid; });
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());

    const FGuid Root = B.Root().Guid;
    // The earliest node keeps the plain guid and each repeat mixes in its running number: First
    // has none, Second takes 1 and Third takes 2. The numbers follow the order in which the states
    // were added, so reordering equal nodes would change their path guids.
    EXPECT_EQ(Node(Instance, First)->PathGuid, ExpectedPathGuid({Root, First.Guid}));
    EXPECT_EQ(Node(Instance, Second)->PathGuid, ExpectedPathGuid({Root, First.Guid}, 1));
    EXPECT_EQ(Node(Instance, Third)->PathGuid, ExpectedPathGuid({Root, First.Guid}, 2));
}

// Transitions of equal priority come out in whatever order Core's sort leaves them, and that sort
// is not stable. The test repeats the sort on plain pairs and expects the graph build to match it
// exactly.
TEST_F(SMGraphConstruction, EqualPrioritiesKeepTheOrderOfTheEnginesSort)
{
    FSMGeneratedClassBuilder B(TEXT("BP_Priorities"));
    const FSMNodeHandle Source = B.AddState(TEXT("Source"), B.Root());
    // Two pairs of ties: T2 and T4 share priority 0, and T1 and T3 share priority 1. Lower numbers
    // come first.
    const int32 Priorities[] = {1, 0, 1, 0};
    TArray<FSMNodeHandle> Transitions;
    for (int32 Index = 0; Index < 4; ++Index)
    {
        const FSMNodeHandle Target = B.AddState(*FString::Printf("T%d", Index + 1), B.Root());
        Transitions.Add(B.AddTransition(Source, Target, Priorities[Index]));
    }
    B.Entry(Source);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());

    std::vector<std::string> Actual;
    for (const FSMTransition* Transition : Node<FSMState>(Instance, Source)->GetOutgoingTransitions())
    {
        Actual.push_back(*Transition->GetToState()->NodeName);
    }

    // The same priorities in compiled order, sorted by Core's sort and by the standard library.
    TArray<TPair<int32, std::string>> Mirror;
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Mirror.Add(TPair<int32, std::string>(Priorities[Index], "T" + std::to_string(Index + 1)));
    }
    // The copy has to be taken before Mirror is sorted in place, because a stable sort must start
    // from the compiled order T1, T2, T3, T4 to be a meaningful contrast.
    std::vector<TPair<int32, std::string>> Stable(Mirror.begin(), Mirror.end());
    std::stable_sort(Stable.begin(), Stable.end(),
                     [](const auto& X, const auto& Y) { return X.Key < Y.Key; });
    Mirror.Sort([](const TPair<int32, std::string>& X, const TPair<int32, std::string>& Y)
                { return X.Key < Y.Key; });
    std::vector<std::string> Expected;
    std::vector<std::string> StableOrder;
    for (const auto& Pair : Mirror)
    {
        Expected.push_back(Pair.Value);
    }
    for (const auto& Pair : Stable)
    {
        StableOrder.push_back(Pair.Value);
    }

    // A stable sort would give T2, T4, T1, T3. Core's sort swaps the last two, and that swap is
    // what the graph has to reproduce. The literal list pins the result, so a change in the sort
    // itself shows up here rather than passing unnoticed in both lists.
    EXPECT_EQ(Expected, (std::vector<std::string>{"T2", "T4", "T3", "T1"}));
    // If the two orders agreed, the final comparison could not show which kind of sort the graph
    // build uses.
    EXPECT_NE(Expected, StableOrder);
    EXPECT_EQ(Actual, Expected);
}

// When the graph can't be built, the instance still comes back from MakeInstance, but it is not
// initialised, has no node registered under its root's path guid and has logged no warning or
// error. The classes derive from USMTestRecordingInstance so that the events they received can be
// read afterwards.
TEST_F(SMGraphConstruction, AFailingBuildLeavesTheInstanceUninitialisedAndSilent)
{
    struct FCase
    {
        const char* Label;
        // A function rather than a finished class, so that each class is built inside the loop,
        // just before its own log capture begins.
        TFunction<UClass*()> MakeClass;
    };
    const FCase Cases[] = {
        {"transition into another machine",
         []
         {
             FSMGeneratedClassBuilder B(TEXT("BP_CrossMachine"), USMTestRecordingInstance::StaticClass());
             const FSMNodeHandle Outside = B.AddState(TEXT("Outside"), B.Root());
             const FSMNodeHandle Nested = B.AddStateMachine(TEXT("Nested"), B.Root());
             const FSMNodeHandle Inside = B.AddState(TEXT("Inside"), Nested);
             // Outside lies in the root and Inside in Nested, so the two ends have different
             // owning machines. That alone makes this graph fail.
             B.AddTransition(Outside, Inside);
             return B.Build();
         }},
        {"class without nodes",
         [] {
             return FSMGeneratedClassBuilder(TEXT("BP_Empty"), USMTestRecordingInstance::StaticClass())
                 .Build();
         }},
        {"missing dynamic reference variable",
         []
         {
             const FInnerClass Inner(TEXT("BP_DynamicInnerMissing"));
             FSMGeneratedClassBuilder B(TEXT("BP_DynamicMissing"), USMTestRecordingInstance::StaticClass());
             const FSMNodeHandle Ref = B.AddReference(TEXT("Ref"), B.Root(), Inner.Class);
             // The reference has a valid compiled class, yet naming a variable the class lacks
             // fails the build instead of falling back to Inner. A variable that exists but holds
             // null does fall back, as ADynamicReferenceVariableChoosesTheReferencedClass shows.
             B.Edit<FSMStateMachine>(
                 Ref, [](FSMStateMachine& Machine)
                 { Machine.DynamicStateMachineReferenceVariable = TEXT("NoSuchVariable"); });
             return B.Build();
         }},
    };
    for (const FCase& Case : Cases)
    {
        UClass* Class = Case.MakeClass();
        ASSERT_NE(Class, nullptr) << Case.Label;
        // Opened after MakeClass, so only messages from creating and initialising the instance are
        // counted, not those from building the class.
        FScopedLogCapture Capture;
        USMTestRecordingInstance* Instance = Cast<USMTestRecordingInstance>(MakeInstance(Class));
        ASSERT_NE(Instance, nullptr) << Case.Label;
        EXPECT_FALSE(Instance->IsInitialized()) << Case.Label;
        // PreInitialized comes before the graph is built, so it is the one event a failed instance
        // has seen. Any later event in the list would mean that initialisation went on past the
        // failure.
        EXPECT_EQ(Instance->Events, TArray<FString>{TEXT("PreInitialized")}) << Case.Label;
        // The root is asked for under its own path guid, so a null result shows that a failed
        // build leaves not even the root in the look-up.
        EXPECT_EQ(Instance->FindNodeByGuid(Instance->GetRootStateMachine().PathGuid), nullptr) << Case.Label;
        EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Warning), 0) << Case.Label << "\n" << *Capture.Text();
    }
}

TEST_F(SMGraphConstruction, AReferenceCycleStopsWithALogLine)
{
    // BP_CycleA references BP_CycleB, which references BP_CycleA; BP_CycleSelf references itself.
    const FInnerClass Placeholder(TEXT("BP_CyclePlaceholder"));
    FSMGeneratedClassBuilder BuilderA(TEXT("BP_CycleA"));
    const FSMNodeHandle RefToB = BuilderA.AddReference(TEXT("ToB"), BuilderA.Root(), Placeholder.Class);
    UClass* ClassA = BuilderA.Build();
    FSMGeneratedClassBuilder BuilderB(TEXT("BP_CycleB"));
    BuilderB.AddReference(TEXT("ToA"), BuilderB.Root(), ClassA);
    UClass* ClassB = BuilderB.Build();
    // A cycle can't be built in one pass, because each class would need the other to exist first.
    // ClassA is therefore built with a placeholder, and its default object's node is pointed at
    // ClassB afterwards. New instances start from the default object, so this must happen before
    // MakeInstance.
    SMTest::Node<FSMStateMachine>(ClassA->GetDefaultObject<USMInstance>(), RefToB)
        ->ReferencedStateMachineClass = ClassB;

    FSMGeneratedClassBuilder BuilderSelf(TEXT("BP_CycleSelf"));
    const FSMNodeHandle RefToSelf =
        BuilderSelf.AddReference(TEXT("ToSelf"), BuilderSelf.Root(), Placeholder.Class);
    UClass* ClassSelf = BuilderSelf.Build();
    SMTest::Node<FSMStateMachine>(ClassSelf->GetDefaultObject<USMInstance>(), RefToSelf)
        ->ReferencedStateMachineClass = ClassSelf;

    struct FCase
    {
        UClass* Class;
        const char* ExpectedLine;
    };
    // The error names the class whose reference closes the loop. Starting from BP_CycleA, the
    // reference ToB is still accepted, and it is ToA inside BP_CycleB that meets BP_CycleA again.
    // A self-reference is caught one level earlier, in BP_CycleSelf itself.
    const FCase Cases[] = {
        {ClassA,
         "LogStateMachineRuntime: Error: BP_CycleB: reference ToA to BP_CycleA refused: BP_CycleA already "
         "occurs among its reference owners (a reference cycle)."},
        {ClassSelf, "LogStateMachineRuntime: Error: BP_CycleSelf: reference ToSelf to BP_CycleSelf refused: "
                    "BP_CycleSelf already occurs among its reference owners (a reference cycle)."},
    };
    for (const FCase& Case : Cases)
    {
        FScopedLogCapture Capture;
        USMInstance* Instance = MakeInstance(Case.Class);
        // The refusal may happen in a nested instance, but the outermost one fails with it. An
        // inner class that merely has no nodes is treated differently and leaves its owner
        // initialised.
        EXPECT_FALSE(Instance->IsInitialized()) << Case.ExpectedLine;
        // Exactly one match is required: none would hide the cycle, and more would mean that the
        // refusal was reported again on the way out.
        EXPECT_EQ(Capture.Count(FString(Case.ExpectedLine)), 1) << *Capture.Text();
    }
}

TEST_F(SMGraphConstruction, EntryStatesAndListsFollowPropertyOrder)
{
    FSMGeneratedClassBuilder B(TEXT("BP_Entries"));
    const FSMNodeHandle First = B.AddState(TEXT("First"), B.Root());
    const FSMNodeHandle Gate = B.AddConduit(TEXT("Gate"), B.Root());
    const FSMNodeHandle Second = B.AddState(TEXT("Second"), B.Root());
    const FSMNodeHandle ToGate = B.AddTransition(First, Gate);
    const FSMNodeHandle ToSecond = B.AddTransition(Gate, Second);
    // Marked out of order and with First named twice, so the entry list below, First then Second,
    // shows that neither the order of these calls nor the repeat has an effect.
    B.Entry(Second).Entry(First).Entry(First);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());

    const FSMStateMachine& Root = Instance->GetRootStateMachine();
    FSMState_Base* FirstNode = Node<FSMState_Base>(Instance, First);
    FSMState_Base* GateNode = Node<FSMState_Base>(Instance, Gate);
    FSMState_Base* SecondNode = Node<FSMState_Base>(Instance, Second);
    // A conduit counts as a state here: Gate stands in the state list between the two states, in
    // the order they were added.
    EXPECT_EQ(Root.GetStates(), (TArray<FSMState_Base*>{FirstNode, GateNode, SecondNode}));
    EXPECT_EQ(Root.GetEntryStates(), (TArray<FSMState_Base*>{FirstNode, SecondNode}));
    EXPECT_EQ(Root.GetTransitions(), (TArray<FSMTransition*>{Node<FSMTransition>(Instance, ToGate),
                                                             Node<FSMTransition>(Instance, ToSecond)}));
    EXPECT_EQ(GateNode->GetIncomingTransitions(),
              TArray<FSMTransition*>{Node<FSMTransition>(Instance, ToGate)});
    EXPECT_EQ(GateNode->GetOwnerNode(), &Instance->GetRootStateMachine());
    EXPECT_EQ(Node<FSMTransition>(Instance, ToSecond)->GetFromState(), GateNode);
    // The state was added as "Gate", so finding it as "gate" shows that the look-up by name
    // ignores case.
    EXPECT_EQ(Root.FindContainedStateByName(TEXT("gate")), GateNode);
    EXPECT_EQ(FirstNode->GetOwningInstance(), Instance);
}

// With no nodes of its own, the child takes the parent's root guid and its two states. The path
// guid of X is built from the parent's guids alone, so the child class leaves no trace in it.
TEST_F(SMGraphConstruction, AChildClassWithoutNodesBuildsItsParentsGraph)
{
    const FInnerClass Parent(TEXT("BP_GraphParent"));
    USMBlueprintGeneratedClass* Child = FSMGeneratedClassBuilder(TEXT("BP_GraphChild"), Parent.Class).Build();
    ASSERT_NE(Child, nullptr);
    USMInstance* Instance = MakeInstance(Child);
    ASSERT_TRUE(Instance->IsInitialized());
    EXPECT_EQ(Instance->RootStateMachineGuid, Parent.Root.Guid);
    EXPECT_EQ(Instance->GetRootStateMachine().GetStates().Num(), 2);
    EXPECT_NE(Instance->FindNodeByGuid(ExpectedPathGuid({Parent.Root.Guid, Parent.X.Guid})), nullptr);
}

// A reference instance that is already present under the right path guid has to be adopted, not
// replaced by a second one. The match is made on the path {Root, Ref}, which can be worked out
// before the graph exists.
TEST_F(SMGraphConstruction, AReplicatedReferenceWithTheSamePathGuidIsReused)
{
    const FInnerClass Inner(TEXT("BP_ReuseInner"));
    const FOuterClass Outer(TEXT("BP_ReuseOuter"), Inner.Class);
    // Passing false holds back initialisation, because the existing reference has to be in
    // ReplicatedReferences before Initialize builds the graph and looks for it.
    USMInstance* Instance = MakeInstance(Outer.Class, false);
    USMInstance* Existing = NewObject<USMInstance>(Context, Inner.Class);
    const FGuid ReferencePath = ExpectedPathGuid({Outer.Root.Guid, Outer.Ref.Guid});
    Instance->ReplicatedReferences.Add(FSMReferenceContainer(ReferencePath, Existing));
    Instance->Initialize(Context);
    ASSERT_TRUE(Instance->IsInitialized());
    EXPECT_EQ(Instance->GetReferencedInstanceByGuid(ReferencePath), Existing);
    // Existing was created with Context as its outer, so adoption also moves it under the owning
    // instance.
    EXPECT_EQ(Existing->GetOuter(), Instance);
    EXPECT_EQ(Existing->GetReferenceOwner(), Instance);
    EXPECT_TRUE(Existing->IsInitialized());
}

TEST_F(SMGraphConstruction, ADynamicReferenceVariableChoosesTheReferencedClass)
{
    const FInnerClass Compiled(TEXT("BP_DynamicCompiled"));
    const FInnerClass Chosen(TEXT("BP_DynamicChosen"));
    // Builds the same outer class with a different default value for the variable each time. The
    // handle is returned with the class, because the builder that issued it ends with the call.
    const auto Build = [&](UClass* Stored)
    {
        FSMGeneratedClassBuilder B(TEXT("BP_Dynamic"));
        B.Variable<TSubclassOf<USMInstance>>(TEXT("ChosenMachine"), TSubclassOf<USMInstance>(Stored));
        const FSMNodeHandle Ref = B.AddReference(TEXT("Ref"), B.Root(), Compiled.Class);
        B.Edit<FSMStateMachine>(Ref, [](FSMStateMachine& Machine)
                                { Machine.DynamicStateMachineReferenceVariable = TEXT("ChosenMachine"); });
        return TPair<UClass*, FSMNodeHandle>(B.Build(), Ref);
    };
    struct FCase
    {
        UClass* Stored;
        UClass* Expected;
    };
    // A null variable leaves the compiled class in force, while a set one overrides it. Both rows
    // name Compiled on the node, so the variable is the only difference.
    const FCase Cases[] = {{nullptr, Compiled.Class}, {Chosen.Class, Chosen.Class}};
    for (const FCase& Case : Cases)
    {
        const TPair<UClass*, FSMNodeHandle> Made = Build(Case.Stored);
        USMInstance* Instance = MakeInstance(Made.Key);
        ASSERT_TRUE(Instance->IsInitialized());
        USMInstance* Referenced = Node<FSMStateMachine>(Instance, Made.Value)->ReferencedStateMachine;
        ASSERT_NE(Referenced, nullptr);
        EXPECT_EQ(Referenced->GetClass(), Case.Expected);
    }
}

// All three references share one compiled class and one variable, so nothing but their place in
// the graph tells them apart. Each must still end up with an instance of the chosen class.
TEST_F(SMGraphConstruction, ManyDynamicReferencesOfOneCompiledClassAllBuild)
{
    const FInnerClass Compiled(TEXT("BP_ManyDynamicCompiled"));
    const FInnerClass Chosen(TEXT("BP_ManyDynamicChosen"));
    FSMGeneratedClassBuilder B(TEXT("BP_ManyDynamic"));
    B.Variable<TSubclassOf<USMInstance>>(TEXT("ChosenMachine"), TSubclassOf<USMInstance>(Chosen.Class));
    TArray<FSMNodeHandle> References;
    for (const TCHAR* Name : {TEXT("First"), TEXT("Second"), TEXT("Third")})
    {
        References.Add(B.AddReference(Name, B.Root(), Compiled.Class));
        B.Edit<FSMStateMachine>(References.Last(), [](FSMStateMachine& Machine)
                                { Machine.DynamicStateMachineReferenceVariable = TEXT("ChosenMachine"); });
    }
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    for (const FSMNodeHandle& Reference : References)
    {
        USMInstance* Referenced = Node<FSMStateMachine>(Instance, Reference)->ReferencedStateMachine;
        ASSERT_NE(Referenced, nullptr);
        EXPECT_EQ(Referenced->GetClass(), Chosen.Class);
    }
}

// A referenced class without nodes yields an instance that exists but stays uninitialised, and the
// owner carries on. Code that follows ReferencedStateMachine therefore has to check IsInitialized
// as well as null.
TEST_F(SMGraphConstruction, AReferenceToAClassWithoutNodesDoesNotFailTheOwner)
{
    UClass* Empty = FSMGeneratedClassBuilder(TEXT("BP_ReferencedEmpty")).Build();
    FSMGeneratedClassBuilder B(TEXT("BP_OwnsEmptyReference"));
    const FSMNodeHandle Idle = B.AddState(TEXT("Idle"), B.Root());
    const FSMNodeHandle Ref = B.AddReference(TEXT("Ref"), B.Root(), Empty);
    B.Entry(Idle);
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    USMInstance* Referenced = Node<FSMStateMachine>(Instance, Ref)->ReferencedStateMachine;
    ASSERT_NE(Referenced, nullptr);
    EXPECT_FALSE(Referenced->IsInitialized());
    EXPECT_NE(Instance->GetStateInstanceByQualifiedName(TEXT("Idle")), nullptr);
}

TEST_F(SMGraphConstruction, LaterInstancesOfAClassTakeTheirPathGuidsFromTheClassCache)
{
    const FInnerClass Inner(TEXT("BP_CachedInner"));
    FSMGeneratedClassBuilder B(TEXT("BP_CachedOuter"));
    const FSMNodeHandle Idle = B.AddState(TEXT("Idle"), B.Root());
    const FSMNodeHandle Ref = B.AddReference(TEXT("Ref"), B.Root(), Inner.Class);
    B.Entry(Idle);
    UClass* Class = B.Build();
    // The cache lives on the class's default object, which all instances of the class share. It
    // starts empty and is filled when the first instance is initialised.
    USMInstance* Defaults = Class->GetDefaultObject<USMInstance>();
    ASSERT_TRUE(Defaults->RootPathGuidCache.IsEmpty());

    USMInstance* First = MakeInstance(Class);
    ASSERT_TRUE(First->IsInitialized());
    EXPECT_FALSE(Defaults->RootPathGuidCache.IsEmpty());
    USMInstance* FirstInner = Node<FSMStateMachine>(First, Ref)->ReferencedStateMachine;

    // A later instance reads the cache instead of hashing: a marked entry shows through.
    const FGuid Marker(1, 2, 3, 4);
    // The cache has two levels: the path guid of a root leads to an entry, and that entry maps
    // plain node guids to path guids. Both levels are checked for null before the subscript below
    // uses them.
    FSMGuidMap* RootEntry = Defaults->RootPathGuidCache.Find(First->GetRootStateMachine().PathGuid);
    ASSERT_NE(RootEntry, nullptr);
    ASSERT_NE(RootEntry->NodeToPathGuids.Find(Idle.Guid), nullptr);
    const FGuid IdlePath = RootEntry->NodeToPathGuids[Idle.Guid];
    RootEntry->NodeToPathGuids[Idle.Guid] = Marker;
    USMInstance* Second = MakeInstance(Class);
    ASSERT_TRUE(Second->IsInitialized());
    EXPECT_EQ(Node(Second, Idle)->PathGuid, Marker);
    // The real guid has to go back before Third is made, or Third would read the marker as well
    // and its comparison with First would fail.
    RootEntry->NodeToPathGuids[Idle.Guid] = IdlePath;

    USMInstance* Third = MakeInstance(Class);
    ASSERT_TRUE(Third->IsInitialized());
    USMInstance* ThirdInner = Node<FSMStateMachine>(Third, Ref)->ReferencedStateMachine;
    EXPECT_EQ(Node(Third, Idle)->PathGuid, Node(First, Idle)->PathGuid);
    EXPECT_EQ(Third->GetRootStateMachine().PathGuid, First->GetRootStateMachine().PathGuid);
    EXPECT_EQ(ThirdInner->GetRootStateMachine().PathGuid, FirstInner->GetRootStateMachine().PathGuid);
    EXPECT_EQ(Node(ThirdInner, Inner.X)->PathGuid, Node(FirstInner, Inner.X)->PathGuid);
    // The guid comes from First's inner node but is looked up in Third and finds Third's own node.
    // Path guids can thus be carried from one instance of a class to another.
    EXPECT_EQ(Third->FindNodeByGuid(Node(FirstInner, Inner.X)->PathGuid), Node(ThirdInner, Inner.X));
}

TEST_F(SMGraphConstruction, AReferenceTakesItsSettingsAndTemplateFromTheReferenceNode)
{
    const FInnerClass Inner(TEXT("BP_SettingsInner"));
    FSMGeneratedClassBuilder B(TEXT("BP_SettingsOuter"));
    const FSMNodeHandle Ref = B.AddReference(TEXT("Ref"), B.Root(), Inner.Class);
    // These flags sit on the reference node in the outer class, and the checks below read them
    // from the referenced instance: bReuseCurrentState arrives on its root, and the other two
    // decide how it ticks.
    B.Edit<FSMStateMachine>(Ref,
                            [](FSMStateMachine& Machine)
                            {
                                Machine.bReuseCurrentState = true;
                                Machine.bAllowIndependentTick = false;
                                Machine.bCallReferenceTickOnManualUpdate = false;
                            });
    // The history limit comes by another route, through the template kept for this reference and
    // not through the node. The value 7 only has to be recognisable in the new instance.
    B.EditReferenceTemplate(Ref, [](USMInstance& Template) { Template.StateHistoryMaxCount = 7; });
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());

    const FSMStateMachine* RefNode = Node<FSMStateMachine>(Instance, Ref);
    USMInstance* Referenced = RefNode->ReferencedStateMachine;
    ASSERT_NE(Referenced, nullptr);
    EXPECT_EQ(Referenced->StateHistoryMaxCount, 7);
    EXPECT_TRUE(Referenced->GetRootStateMachine().bReuseCurrentState);
    EXPECT_FALSE(Referenced->bTickRegistered);
    EXPECT_FALSE(Referenced->CanEverTick());
    EXPECT_FALSE(Referenced->CanTickOnManualUpdate());
    // The inner root's owner is a node of the outer instance, so walking up the owners from an
    // inner node passes over the instance boundary.
    EXPECT_EQ(Referenced->GetRootStateMachine().GetOwnerNode(), RefNode);
    EXPECT_EQ(Referenced->GetRootStateMachine().IsReferencedByInstance, Instance);
    EXPECT_TRUE(Referenced->IsInitialized());
}

namespace
{
// Every link and look-up the graph build makes, one line a node in collection order, with nodes
// named by their path guids: two instances with equal descriptions were linked alike.
TArray<FString> DescribeGraph(USMInstance* Instance)
{
    // A missing link is written as "-", so a null owner or end state shows up as a difference
    // between descriptions instead of crashing the helper.
    const auto Name = [](const FSMNode_Base* Linked)
    { return Linked ? SMTest::Hex(Linked->PathGuid) : FString(TEXT("-")); };
    const auto Names = [&Name](const auto& List)
    {
        FString Text;
        for (const FSMNode_Base* Linked : List)
        {
            Text += Name(Linked) + TEXT(",");
        }
        return Text;
    };
    TArray<FSMNode_Base*> Nodes;
    Instance->GetRootStateMachine().CollectNodes(Nodes, true, false, true);
    TArray<FString> Lines;
    for (FSMNode_Base* Each : Nodes)
    {
        FString Line =
            Each->GetNodeName() + TEXT(" ") + Name(Each) + TEXT(" in ") + Name(Each->GetOwnerNode());
        // This word and the next are written side by side because a test searches for " own found"
        // as one piece. Putting text between them would break that search.
        Line += Each->GetOwningInstance() == Instance ? TEXT(" own") : TEXT(" foreign");
        Line += Instance->FindNodeByGuid(Each->PathGuid) == Each ? TEXT(" found") : TEXT(" lost");
        if (const FSMTransition* Transition = Each->AsTransition())
        {
            Line += TEXT(" ") + Name(Transition->GetFromState()) + TEXT(">") + Name(Transition->GetToState());
        }
        if (const FSMState_Base* State = Each->AsStateBase())
        {
            Line += TEXT(" out ") + Names(State->GetOutgoingTransitions()) + TEXT(" in ") +
                    Names(State->GetIncomingTransitions());
        }
        if (const FSMStateMachine* Machine = Each->AsStateMachine())
        {
            Line += TEXT(" states ") + Names(Machine->GetStates()) + TEXT(" transitions ") +
                    Names(Machine->GetTransitions()) + TEXT(" entries ") + Names(Machine->GetEntryStates());
            for (const FSMState_Base* State : Machine->GetStates())
            {
                // Each contained state is looked up by name in its machine: " +" means that the
                // look-up returned this very state, and " ?" that it returned another or none.
                Line += Machine->FindContainedStateByName(State->GetNodeName()) == State ? TEXT(" +")
                                                                                         : TEXT(" ?");
            }
        }
        Lines.Add(Line);
    }
    return Lines;
}

// The names of the active nodes, innermost last.
FString ActivePath(USMInstance* Instance)
{
    TArray<FSMNode_Base*> Nodes;
    Instance->GetRootStateMachine().CollectNodes(Nodes, true, false, true);
    FString Path;
    for (const FSMNode_Base* Each : Nodes)
    {
        // Transitions are left out, and inactive nodes too. The path reads from outside in only
        // because CollectNodes lists a machine before its contents, as in "Root/Combat/Idle/".
        if (Each->IsActive() && Each->AsStateBase())
        {
            Path += Each->GetNodeName() + TEXT("/");
        }
    }
    return Path;
}

// Root: A (entry) -> Combat (nested: Idle (entry) -> Gate (a conduit, entered as a state) -> Attack
// -> Idle).
USMBlueprintGeneratedClass* BuildCombatClass(const TCHAR* Name)
{
    FSMGeneratedClassBuilder B(Name);
    const FSMNodeHandle A = B.AddState(TEXT("A"), B.Root());
    const FSMNodeHandle Combat = B.AddStateMachine(TEXT("Combat"), B.Root());
    const FSMNodeHandle Idle = B.AddState(TEXT("Idle"), Combat);
    const FSMNodeHandle Gate = B.AddConduit(TEXT("Gate"), Combat);
    const FSMNodeHandle Attack = B.AddState(TEXT("Attack"), Combat);
    // Gate and all four transitions always pass, so an update is never held up by a condition and
    // two instances of this class move in step.
    B.AlwaysTrue(Gate);
    B.AlwaysTrue(B.AddTransition(A, Combat));
    B.AlwaysTrue(B.AddTransition(Idle, Gate));
    B.AlwaysTrue(B.AddTransition(Gate, Attack));
    B.AlwaysTrue(B.AddTransition(Attack, Idle));
    B.Entry(A).Entry(Idle);
    return B.Build();
}
} // namespace

TEST_F(SMGraphConstruction, ALaterInstanceLinksTheClassGraphWithoutBuildingItAndRunsTheSame)
{
    USMBlueprintGeneratedClass* Class = BuildCombatClass(TEXT("BP_SharedGraph"));
    ASSERT_NE(Class, nullptr);
    USMInstance* First = MakeInstance(Class);
    ASSERT_TRUE(First->IsInitialized());
    // The first instance pays for one full build. The count must still be 1 after the second,
    // which shows that its links came from the class.
    EXPECT_EQ(Class->GetFullGraphBuildCount(), 1);
    USMInstance* Second = MakeInstance(Class);
    ASSERT_TRUE(Second->IsInitialized());
    EXPECT_EQ(Class->GetFullGraphBuildCount(), 1);

    const TArray<FString> Described = DescribeGraph(First);
    // Six state nodes, namely the root, A, Combat, Idle, Gate and Attack, and four transitions
    // make ten lines.
    ASSERT_EQ(Described.Num(), 10);
    EXPECT_EQ(DescribeGraph(Second), Described);
    for (const FString& Line : Described)
    {
        EXPECT_TRUE(Line.Contains(TEXT(" own found"))) << *Line;
        EXPECT_FALSE(Line.Contains(TEXT(" ?"))) << *Line;
    }
    EXPECT_EQ(First->GetRootStateMachine().GetStates().Num(), 2);

    First->Start();
    Second->Start();
    TArray<FString> FirstPaths;
    TArray<FString> SecondPaths;
    // The path is recorded before each update, so the starting state is the first entry and the
    // result of the last update is not recorded. Moving from A into Combat also enters Idle within
    // the same update, so no entry shows Combat alone.
    for (int32 Step = 0; Step < 4; ++Step)
    {
        FirstPaths.Add(ActivePath(First));
        SecondPaths.Add(ActivePath(Second));
        First->Update(0.1f);
        Second->Update(0.1f);
    }
    EXPECT_EQ(FString::Join(FirstPaths, TEXT(" ")),
              TEXT("Root/A/ Root/Combat/Idle/ Root/Combat/Gate/ Root/Combat/Attack/"));
    EXPECT_EQ(SecondPaths, FirstPaths);

    // Initialised again after a shutdown, an instance keeps the links it has.
    Second->Shutdown();
    Second->Initialize(Context);
    ASSERT_TRUE(Second->IsInitialized());
    EXPECT_EQ(DescribeGraph(Second), Described);
}

TEST_F(SMGraphConstruction, OnlyAGraphThatStaysInsideItsInstanceIsLinkedFromItsClass)
{
    const FInnerClass Inner(TEXT("BP_LinkInner"));
    const FOuterClass Outer(TEXT("BP_LinkOuter"), Inner.Class);
    USMBlueprintGeneratedClass* Parent = BuildCombatClass(TEXT("BP_LinkParent"));
    USMBlueprintGeneratedClass* Child = FSMGeneratedClassBuilder(TEXT("BP_LinkChild"), Parent).Build();
    ASSERT_NE(Child, nullptr);
    struct FCase
    {
        const char* Label;
        USMBlueprintGeneratedClass* Class;
        int32 ExpectedFullBuilds;
    };
    // Three instances each; a reference builds its own and the referenced graph every time.
    const FCase Cases[] = {
        {"plain inner", Inner.Class, 1},
        {"child without nodes", Child, 1},
        {"outer with a reference", Outer.Class, 3},
    };
    for (const FCase& Case : Cases)
    {
        TArray<FString> Described;
        for (int32 Made = 0; Made < 3; ++Made)
        {
            USMInstance* Instance = MakeInstance(Case.Class);
            ASSERT_TRUE(Instance->IsInitialized()) << Case.Label;
            // The first instance of each class sets the standard for the rest. For the two reusing
            // classes, this compares a fully built graph with linked ones.
            if (Made == 0)
            {
                Described = DescribeGraph(Instance);
            }
            EXPECT_EQ(DescribeGraph(Instance), Described) << Case.Label;
        }
        EXPECT_EQ(Case.Class->GetFullGraphBuildCount(), Case.ExpectedFullBuilds) << Case.Label;
    }
    // The referenced class was built in full by each outer instance besides its own three.
    EXPECT_EQ(Inner.Class->GetFullGraphBuildCount(), 1 + 3);
}

TEST_F(SMGraphConstruction, AnInstanceWhoseTemplateChangesTheGraphIsBuiltFromItsOwnNodes)
{
    FSMGeneratedClassBuilder B(TEXT("BP_TemplateGraph"));
    const FSMNodeHandle First = B.AddState(TEXT("First"), B.Root());
    const FSMNodeHandle Second = B.AddState(TEXT("Second"), B.Root());
    B.AddTransition(First, Second);
    B.Entry(First);
    USMBlueprintGeneratedClass* Class = B.Build();
    ASSERT_NE(Class, nullptr);
    USMInstance* Plain = MakeInstance(Class);
    ASSERT_TRUE(Plain->IsInitialized());
    ASSERT_EQ(Class->GetFullGraphBuildCount(), 1);

    // A template of the class whose entry is Second instead of First.
    USMInstance* Template = NewObject<USMInstance>(Context, Class);
    // Both flags have to change. Setting only Second would leave two entry states, which a machine
    // accepts, and First would still be entered.
    Node<FSMState_Base>(Template, First)->bIsRootNode = false;
    Node<FSMState_Base>(Template, Second)->bIsRootNode = true;
    USMInstance* FromTemplate =
        USMBlueprintUtils::CreateStateMachineInstanceFromTemplate(Class, Context, Template, true);
    ASSERT_NE(FromTemplate, nullptr);
    ASSERT_TRUE(FromTemplate->IsInitialized());
    // The template's entry differs from that of the class, so the class's links don't fit and a
    // second full build is made from the instance's own nodes.
    EXPECT_EQ(Class->GetFullGraphBuildCount(), 2);
    EXPECT_EQ(FromTemplate->GetRootStateMachine().GetEntryStates(),
              TArray<FSMState_Base*>{Node<FSMState_Base>(FromTemplate, Second)});
    FromTemplate->Start();
    EXPECT_TRUE(Node<FSMState_Base>(FromTemplate, Second)->IsActive());

    // The class's own later instances still start at First.
    USMInstance* Later = MakeInstance(Class);
    EXPECT_EQ(Later->GetRootStateMachine().GetEntryStates(),
              TArray<FSMState_Base*>{Node<FSMState_Base>(Later, First)});
    // The count stays at 2, so Later was linked without a build, and with First as its entry. The
    // build made for the template has therefore not replaced what the class shares with its plain
    // instances.
    EXPECT_EQ(Class->GetFullGraphBuildCount(), 2);
}

/*
 * Checks how the objects that wrap state machine nodes are created, found and queried. A test
 * typically describes a small graph with a builder, makes an instance of the resulting class, then
 * goes from the builder's handles to runtime nodes and from there to node instances. Creation on
 * demand is set against preloading, which is switched by a setting on a shared default object and
 * therefore reset after each test. Other tests cover stacks, links by index and functions reached
 * by name, and some use instances that belong to no node.
 */
#include "../SMTestSupport.h"

#include "Instance/SMConduitInstance.h"
#include "Instance/SMStateInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "SMRuntimeSettings.h"

using SMTest::Node;

namespace
{
class SMNodeInstances : public FSMTest
{
protected:
    // Runs even when an ASSERT has ended the test early. The settings object is shared by the
    // whole process, so a preload flag left on would give plain nodes their instances in later
    // tests, where null is expected.
    void TearDown() override
    {
        GetMutableDefault<USMRuntimeSettings>()->bPreloadDefaultNodes = false;
        FSMTest::TearDown();
    }
};
} // namespace

TEST_F(SMNodeInstances, DefaultClassNodesGetTheirInstanceOnFirstRequest)
{
    FSMGeneratedClassBuilder B(TEXT("BP_OnDemand"));
    const FSMNodeHandle Plain = B.AddState(TEXT("Plain"), B.Root());
    const FSMNodeHandle Input = B.AddState(TEXT("Input"), B.Root());
    // A state with input events needs its instance from the start, so it is made at initialisation
    // although its class is the default one.
    B.Edit<FSMState>(Input, [](FSMState& State) { State.bHasInputEvents = true; });
    UClass* Class = B.Build();

    USMInstance* Instance = MakeInstance(Class);
    FSMNode_Base* PlainNode = Node(Instance, Plain);
    // GetNodeInstance just reports what exists and creates nothing, so it can be used to check
    // that the node is still without an instance.
    EXPECT_EQ(PlainNode->GetNodeInstance(), nullptr);
    EXPECT_NE(Node(Instance, Input)->GetNodeInstance(), nullptr);

    // Asking by guid creates the missing instance, stores it on the node and returns it. Later
    // requests get the same object back, as the checks below confirm.
    USMNodeInstance* Made = Instance->GetNodeInstanceByGuid(PlainNode->PathGuid);
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->GetClass(), USMStateInstance::StaticClass());
    EXPECT_EQ(Made->GetOuter(), Instance);
    EXPECT_EQ(Made->GetOwningNode(), PlainNode);
    EXPECT_EQ(PlainNode->GetNodeInstance(), Made);
    EXPECT_EQ(Instance->GetNodeInstanceByGuid(PlainNode->PathGuid), Made);

    // The class is already built at this point. The setting is read when an instance is
    // initialised, so the same class now yields a node that has its instance at once.
    GetMutableDefault<USMRuntimeSettings>()->bPreloadDefaultNodes = true;
    USMInstance* Preloaded = MakeInstance(Class);
    EXPECT_NE(Node(Preloaded, Plain)->GetNodeInstance(), nullptr);
}

TEST_F(SMNodeInstances, NodeClassesAndStacksAreMadeFromTheirTemplatesAtInitialisation)
{
    UClass* StateClass =
        FSMNodeClassBuilder(TEXT("BP_TemplateState"), USMStateInstance::StaticClass()).Build();
    UClass* StackClass = FSMNodeClassBuilder(TEXT("BP_StackState"), USMStateInstance::StaticClass()).Build();
    FSMGeneratedClassBuilder B(TEXT("BP_Templates"));
    const FSMNodeHandle Custom = B.AddState(TEXT("Custom"), B.Root(), StateClass);
    const FSMNodeHandle Stacked = B.AddState(TEXT("Stacked"), B.Root());
    // The template belongs to the class. The 7 set here must turn up on the instance's own node
    // object, which shows that the object is made from the template and not from the class
    // defaults.
    B.EditTemplate(Custom, [](USMNodeInstance& Template) { Template.InputPriority = 7; });
    // The same class is added twice on purpose: the entries must become two separate objects,
    // which the last check of this test compares.
    B.AddStack(Stacked, StackClass).AddStack(Stacked, StackClass);
    USMInstance* Instance = MakeInstance(B.Build());

    USMNodeInstance* CustomInstance = Node(Instance, Custom)->GetNodeInstance();
    ASSERT_NE(CustomInstance, nullptr);
    // A state with its own node class has its instance right after initialisation, without being
    // requested, unlike a state of the default class.
    EXPECT_EQ(CustomInstance->GetClass(), StateClass);
    EXPECT_EQ(CustomInstance->InputPriority, 7);
    EXPECT_TRUE(CustomInstance->GetTemplateGuid().IsValid());

    FSMNode_Base* StackedNode = Node(Instance, Stacked);
    ASSERT_NE(StackedNode->GetNodeInstance(), nullptr); // stack templates make the main instance too
    ASSERT_EQ(StackedNode->StackNodeInstances.Num(), 2);
    for (USMNodeInstance* Stack : StackedNode->StackNodeInstances)
    {
        EXPECT_EQ(Stack->GetClass(), StackClass);
        EXPECT_EQ(Stack->GetOwningNode(), StackedNode);
        EXPECT_EQ(Stack->GetOuter(), Instance);
    }
    EXPECT_NE(StackedNode->StackNodeInstances[0], StackedNode->StackNodeInstances[1]);
}

TEST_F(SMNodeInstances, QueriesReadTheWrappedNode)
{
    // The condition is always true, so CanEnterTransition can be checked below without any setup.
    UClass* PassClass = FSMNodeClassBuilder(TEXT("BP_Pass"), USMTransitionInstance::StaticClass())
                            .Condition([](USMNodeInstance&) { return true; })
                            .Build();
    // A second, independent class that the outer one refers to. Handles from this builder are
    // looked up in the inner instance, not in the outer one.
    FSMGeneratedClassBuilder InnerBuilder(TEXT("BP_QueryInner"));
    const FSMNodeHandle Deep = InnerBuilder.AddState(TEXT("Deep"), InnerBuilder.Root());
    UClass* InnerClass = InnerBuilder.Build();

    FSMGeneratedClassBuilder B(TEXT("BP_Queries"));
    const FSMNodeHandle Idle = B.AddState(TEXT("Idle"), B.Root());
    const FSMNodeHandle Walk = B.AddState(TEXT("Walk"), B.Root());
    const FSMNodeHandle Lonely = B.AddState(TEXT("Lonely"), B.Root());
    const FSMNodeHandle Away = B.AddReference(TEXT("Away"), B.Root(), InnerClass);
    const FSMNodeHandle ToWalk = B.AddTransition(Idle, Walk, 3, PassClass);
    // Has a valid target but is marked always false below, so it separates the two forms of the
    // outgoing query.
    const FSMNodeHandle Never = B.AddTransition(Idle, Away, 5);
    B.Edit<FSMTransition>(Never, [](FSMTransition& T) { T.bAlwaysFalse = true; });
    B.Edit<FSMState>(Idle, [](FSMState& State) { State.NodePosition = FVector2D(3.0, 4.0); });
    B.Entry(Idle);
    USMInstance* Instance = MakeInstance(B.Build());
    USMStateInstance_Base* IdleInstance =
        Cast<USMStateInstance_Base>(Instance->GetNodeInstanceByGuid(Node(Instance, Idle)->PathGuid));
    ASSERT_NE(IdleInstance, nullptr);

    EXPECT_EQ(IdleInstance->GetNodeName(), FString(TEXT("Idle")));
    EXPECT_EQ(IdleInstance->GetGuid(), Node(Instance, Idle)->PathGuid);
    EXPECT_EQ(IdleInstance->GetNodePosition(), FVector2D(3.0, 4.0));
    EXPECT_EQ(IdleInstance->GetContext(), Context);
    EXPECT_TRUE(IdleInstance->IsEntryState());
    EXPECT_FALSE(IdleInstance->IsEndState());
    EXPECT_FALSE(IdleInstance->IsStateMachine());
    EXPECT_EQ(IdleInstance->GetStateMachineInstance(false), Instance);
    EXPECT_EQ(IdleInstance->GetOwningStateMachineNodeInstance(), Instance->GetRootStateMachineNodeInstance());

    TArray<USMTransitionInstance*> Outgoing;
    // With true as the second argument, the transition that can never pass is left out and one
    // remains.
    EXPECT_TRUE(IdleInstance->GetOutgoingTransitions(Outgoing, true));
    ASSERT_EQ(Outgoing.Num(), 1);
    EXPECT_EQ(Outgoing[0]->GetClass(), PassClass);
    EXPECT_TRUE(Outgoing[0]->CanEnterTransition());
    EXPECT_TRUE(IdleInstance->GetOutgoingTransitions(Outgoing, false));
    // The array still held one entry from the call before. A count of 2 and not 3 shows that the
    // query empties it first.
    EXPECT_EQ(Outgoing.Num(), 2);
    // No name was given to the transition. It answers to the names of its two states joined by
    // "_to_", whatever the case.
    EXPECT_EQ(IdleInstance->GetOutgoingTransitionByName(TEXT("IDLE_TO_WALK")), Outgoing[0]);
    EXPECT_EQ(IdleInstance->GetNextStateByName(TEXT("walk"))->GetNodeName(), FString(TEXT("Walk")));
    // Lonely is in the same machine but no transition leads to it, so the state cannot find it
    // while the machine itself can.
    EXPECT_EQ(IdleInstance->GetNextStateByName(TEXT("Lonely")), nullptr);
    EXPECT_NE(Instance->GetRootStateMachineNodeInstance()->GetContainedStateByName(TEXT("lonely")), nullptr);
    (void)Lonely;

    USMTransitionInstance* WalkTransition = Outgoing[0];
    EXPECT_EQ(WalkTransition->GetPreviousStateInstance(), IdleInstance);
    EXPECT_EQ(WalkTransition->GetNextStateInstance()->GetNodeName(), FString(TEXT("Walk")));
    FSMTransitionInfo Info;
    WalkTransition->GetTransitionInfo(Info);
    EXPECT_EQ(Info.Priority, 3);
    EXPECT_EQ(Info.FromStateGuid, Node(Instance, Idle)->PathGuid);
    EXPECT_EQ(Info.ToStateGuid, Node(Instance, Walk)->PathGuid);
    EXPECT_EQ(Info.Guid, Node(Instance, ToWalk)->PathGuid);
    // The text names the transition by its class, here BP_Pass, and not by the states it joins.
    EXPECT_EQ(Info.ToString(), FString(TEXT("from (Idle) to (Walk) by transition BP_Pass with priority 3.")));
    FSMStateInfo IdleInfo;
    IdleInstance->GetStateInfo(IdleInfo);
    EXPECT_EQ(IdleInfo.ToString(), FString(TEXT("(Idle)")));
    EXPECT_EQ(FSMStateInfo().ToString(), FString(TEXT("(null)")));
    EXPECT_EQ(FSMTransitionInfo().ToString(), FString()) << "no transition, no text";

    // The root of the referenced instance speaks through its reference node.
    USMInstance* Inner = Node<FSMStateMachine>(Instance, Away)->ReferencedStateMachine;
    USMNodeInstance* AwayInstance = Node(Instance, Away)->GetOrCreateNodeInstance();
    ASSERT_NE(AwayInstance, nullptr);
    // Both sides share one object: the inner root has no node instance of its own but hands out
    // that of the reference node.
    EXPECT_EQ(Inner->GetRootStateMachine().GetOrCreateNodeInstance(), AwayInstance);
    USMStateMachineInstance* AwayMachine = Cast<USMStateMachineInstance>(AwayInstance);
    EXPECT_EQ(AwayMachine->GetStateMachineReference(), Inner);
    EXPECT_NE(AwayMachine->GetContainedStateByName(TEXT("Deep")), nullptr);
    USMNodeInstance* DeepInstance = Inner->GetNodeInstanceByGuid(Node(Inner, Deep)->PathGuid);
    // With false the search stops at the instance that directly contains the state; with true it
    // climbs through the reference to the outermost one.
    EXPECT_EQ(DeepInstance->GetStateMachineInstance(false), Inner);
    EXPECT_EQ(DeepInstance->GetStateMachineInstance(true), Instance);
}

TEST_F(SMNodeInstances, AnInstanceWithoutANodeAnswersNeutralValues)
{
    // The context is given as the outer, yet GetContext answers null below. The context is reached
    // through the node, and there is none.
    USMStateMachineInstance* Loose = NewObject<USMStateMachineInstance>(Context);
    USMTransitionInstance* LooseTransition = NewObject<USMTransitionInstance>(Context);
    EXPECT_FALSE(Loose->GetGuid().IsValid());
    EXPECT_TRUE(Loose->GetNodeName().IsEmpty());
    EXPECT_EQ(Loose->GetNodePosition(), FVector2D(0.0, 0.0));
    EXPECT_EQ(Loose->GetStartTime(), FDateTime());
    EXPECT_EQ(Loose->GetStateMachineReference(), nullptr);
    EXPECT_FALSE(Loose->IsEntryState());
    EXPECT_FALSE(Loose->IsActive());
    EXPECT_EQ(Loose->GetTimeInState(), 0.0f);
    EXPECT_EQ(Loose->GetContext(), nullptr);
    EXPECT_EQ(Loose->GetStateMachineInstance(true), nullptr);
    // Filled beforehand so that the check can tell an emptied array from one that was never
    // touched.
    TArray<USMTransitionInstance*> Transitions = {LooseTransition};
    EXPECT_FALSE(Loose->GetOutgoingTransitions(Transitions, false));
    EXPECT_TRUE(Transitions.IsEmpty());
    EXPECT_EQ(LooseTransition->GetServerTimestamp(), FDateTime());
    // Without a node the transition cannot be entered, although GetCanEvaluate still gives true.
    // The two answers are independent.
    EXPECT_FALSE(LooseTransition->CanEnterTransition());
    EXPECT_TRUE(LooseTransition->GetCanEvaluate());
    FSMTransitionInfo Info;
    // A value other than the default, so the 0 expected afterwards proves that the whole struct
    // was reset.
    Info.Priority = 4;
    LooseTransition->GetTransitionInfo(Info);
    EXPECT_EQ(Info.Priority, 0);
    // Starts as false so that the true expected below must have been written by the call.
    bool bUsedLocalTime = false;
    EXPECT_EQ(Loose->GetServerTimeInState(bUsedLocalTime), 0.0f);
    EXPECT_TRUE(bUsedLocalTime);
}

TEST_F(SMNodeInstances, StateStackQueriesMatchByExactClassOrByChildren)
{
    UClass* Guard = FSMNodeClassBuilder(TEXT("BP_StackGuard"), USMStateInstance::StaticClass()).Build();
    FSMGeneratedClassBuilder B(TEXT("BP_StackQueries"));
    const FSMNodeHandle Hold = B.AddState(TEXT("Hold"), B.Root());
    // Entries keep the order in which they are added: Guard gets index 0 and the plain state class
    // index 1. The checks below rely on this.
    B.Entry(Hold).AddStack(Hold, Guard).AddStack(Hold, USMStateInstance::StaticClass());
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    FSMNode_Base* HoldNode = SMTest::Node(Instance, Hold);
    auto* Main = Cast<USMStateInstance>(HoldNode->GetOrCreateNodeInstance());
    ASSERT_NE(Main, nullptr);
    ASSERT_EQ(Main->GetStateStackCount(), 2);
    auto* First = Cast<USMStateInstance>(Main->GetStateInStack(0));
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->GetClass(), Guard);
    EXPECT_EQ(First->GetStackOwnerInstance(), Main);
    // The main instance owns the stack but is not an entry in it, so it has no index.
    EXPECT_EQ(Main->GetStateIndexInStack(Main), INDEX_NONE);
    EXPECT_EQ(Main->GetStateIndexInStack(Main->GetStateInStack(1)), 1);
    // Two entries occupy 0 and 1, so 2 is the first index past the end and gives null.
    EXPECT_EQ(Main->GetStateInStack(2), nullptr);

    struct FCase
    {
        UClass* StateClass;
        bool bIncludeChildren;
        int32 Expected;
    };
    // Guard derives from USMStateInstance. An exact search for the base class finds just the
    // second entry, while including children finds both. An unrelated class or null finds nothing.
    const FCase Cases[] = {
        {USMStateInstance::StaticClass(), false, 1},
        {USMStateInstance::StaticClass(), true, 2},
        {Guard, false, 1},
        {USMTransitionInstance::StaticClass(), true, 0},
        {nullptr, true, 0},
    };
    for (const FCase& Case : Cases)
    {
        TArray<USMStateInstance_Base*> Found;
        Main->GetAllStatesInStackOfClass(Case.StateClass, Found, Case.bIncludeChildren);
        // The name is printed only for a class that exists, because the last case passes null.
        EXPECT_EQ(Found.Num(), Case.Expected) << (Case.StateClass ? *Case.StateClass->GetName() : "null");
    }
    // The exact search passes over Guard at index 0, which is merely a child class, and returns
    // the entry at index 1.
    EXPECT_EQ(Main->GetStateInStackByClass(USMStateInstance::StaticClass(), false), Main->GetStateInStack(1));
    // At run time a stack keeps the size it was built with: the call returns null and the count
    // stays at 2.
    EXPECT_EQ(Main->AddStateToStack(Guard, 0), nullptr);
    EXPECT_EQ(Main->GetStateStackCount(), 2);
}

TEST_F(SMNodeInstances, TransitionStackQueriesMatchByExactClassOrByChildren)
{
    UClass* Check = FSMNodeClassBuilder(TEXT("BP_StackCheck"), USMTransitionInstance::StaticClass()).Build();
    FSMGeneratedClassBuilder B(TEXT("BP_TransitionStackQueries"));
    const FSMNodeHandle From = B.AddState(TEXT("From"), B.Root()), To = B.AddState(TEXT("To"), B.Root());
    const FSMNodeHandle Link = B.AddTransition(From, To);
    // As with states, the order of adding fixes the index: Check is at 0 and the plain transition
    // class at 1.
    B.Entry(From).AddStack(Link, Check).AddStack(Link, USMTransitionInstance::StaticClass());
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    auto* Main = Cast<USMTransitionInstance>(SMTest::Node(Instance, Link)->GetOrCreateNodeInstance());
    ASSERT_NE(Main, nullptr);
    ASSERT_EQ(Main->GetTransitionStackCount(), 2);
    USMTransitionInstance* First = Main->GetTransitionInStack(0);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->GetClass(), Check);
    EXPECT_EQ(Main->GetTransitionInStack(2), nullptr);
    // A negative index is answered with null like one past the end.
    EXPECT_EQ(Main->GetTransitionInStack(-1), nullptr);
    EXPECT_EQ(Main->GetTransitionIndexInStack(Main->GetTransitionInStack(1)), 1);
    EXPECT_EQ(Main->GetTransitionIndexInStack(Main), INDEX_NONE);
    EXPECT_EQ(Main->GetTransitionIndexInStack(nullptr), INDEX_NONE);
    // Starts with an entry that is not in the stack. The comparison below fails if the call
    // appends instead of replacing the contents.
    TArray<USMTransitionInstance*> All = {Main};
    Main->GetAllTransitionStackInstances(All);
    EXPECT_EQ(All, (TArray<USMTransitionInstance*>{First, Main->GetTransitionInStack(1)}));

    struct FCase
    {
        UClass* TransitionClass;
        bool bIncludeChildren;
        int32 Expected;
    };
    // Check derives from USMTransitionInstance, so the base class matches one entry exactly and
    // two with children. A state class never matches a transition, even with children included.
    const FCase Cases[] = {
        {USMTransitionInstance::StaticClass(), false, 1},
        {USMTransitionInstance::StaticClass(), true, 2},
        {Check, false, 1},
        {USMStateInstance::StaticClass(), true, 0},
        {nullptr, true, 0},
    };
    for (const FCase& Case : Cases)
    {
        // Filled in advance again, which matters most for the cases that expect 0: the array has
        // to be emptied even when nothing matches or the class is null.
        TArray<USMTransitionInstance*> Found = {Main};
        Main->GetAllTransitionsInStackOfClass(Case.TransitionClass, Found, Case.bIncludeChildren);
        EXPECT_EQ(Found.Num(), Case.Expected)
            << (Case.TransitionClass ? *Case.TransitionClass->GetName() : "null");
    }
    // With children included, the entry at index 0 already qualifies and the search stops there.
    // The exact search has to go on to index 1.
    EXPECT_EQ(Main->GetTransitionInStackByClass(USMTransitionInstance::StaticClass(), true), First);
    EXPECT_EQ(Main->GetTransitionInStackByClass(USMTransitionInstance::StaticClass(), false),
              Main->GetTransitionInStack(1));
    EXPECT_EQ(Main->GetTransitionInStackByClass(USMStateInstance::StaticClass(), true), nullptr);

    // A transition without a node has an empty stack, and looking up a foreign instance in it
    // gives INDEX_NONE.
    USMTransitionInstance* Loose = NewObject<USMTransitionInstance>(Context);
    EXPECT_EQ(Loose->GetTransitionStackCount(), 0);
    EXPECT_EQ(Loose->GetTransitionIndexInStack(Main), INDEX_NONE);
}

TEST_F(SMNodeInstances, OutgoingTransitionsByIndexAndTheAnyStateTests)
{
    FSMGeneratedClassBuilder B(TEXT("BP_TransitionsByIndex"));
    const FSMNodeHandle Hub = B.AddState(TEXT("Hub"), B.Root());
    const FSMNodeHandle Left = B.AddState(TEXT("Left"), B.Root()),
                        Right = B.AddState(TEXT("Right"), B.Root());
    const FSMNodeHandle Lone = B.AddState(TEXT("Lone"), B.Root());
    const FSMNodeHandle ToLeft = B.AddTransition(Hub, Left);
    const FSMNodeHandle ToRight = B.AddTransition(Hub, Right, 1);
    const FSMNodeHandle Back = B.AddTransition(Right, Hub);
    B.Entry(Hub);
    // Marks both ways out of Hub but leaves the way back from Right plain. The table of any-state
    // cases further down is built on this difference.
    for (const FSMNodeHandle& FromAny : {ToLeft, ToRight})
    {
        B.Edit<FSMTransition>(FromAny, [](FSMTransition& T) { T.bFromAnyState = true; });
    }
    USMInstance* Instance = MakeInstance(B.Build());
    ASSERT_TRUE(Instance->IsInitialized());
    // Creates the node's instance if it does not exist yet, so the comparisons below do not depend
    // on which state was asked for first.
    const auto StateOf = [&](FSMNodeHandle H)
    { return Cast<USMStateInstance_Base>(Node(Instance, H)->GetOrCreateNodeInstance()); };
    USMStateInstance_Base* HubState = StateOf(Hub);
    ASSERT_NE(HubState, nullptr);

    struct FIndexCase
    {
        int32 Index;
        // An empty pair of braces leaves the guid invalid, which marks a case that expects null.
        FSMNodeHandle Transition; // invalid: null expected
        FSMNodeHandle Next;
    };
    const FIndexCase IndexCases[] = {
        {0, ToLeft, Left},
        {1, ToRight, Right},
        {-1, {}, {}},
        {2, {}, {}},
    };
    for (const FIndexCase& Case : IndexCases)
    {
        SCOPED_TRACE(Case.Index);
        const bool bFound = Case.Transition.Guid.IsValid();
        // The handle is resolved only when it is valid; the cases for -1 and 2 have no node to
        // look up and compare with null directly.
        EXPECT_EQ(HubState->GetTransitionByIndex(Case.Index),
                  bFound ? Node(Instance, Case.Transition)->GetOrCreateNodeInstance() : nullptr);
        // Goes one step further than the line above, from the transition at that index to the
        // state it leads to.
        EXPECT_EQ(HubState->GetNextStateByTransitionIndex(Case.Index), bFound ? StateOf(Case.Next) : nullptr);
    }

    struct FAnyCase
    {
        FSMNodeHandle State;
        bool bAllIncoming;
        bool bAllOutgoing;
    };
    // Having no transitions counts as false, not as trivially true. Left has none going out and
    // Lone none at all, and each gets false for that direction.
    const FAnyCase AnyCases[] = {
        {Hub, false, true},   // the one incoming transition is a plain one
        {Left, true, false},  // no outgoing transition at all
        {Right, true, false}, // its way back is a plain transition
        {Lone, false, false}, // nothing either way
    };
    for (const FAnyCase& Case : AnyCases)
    {
        USMStateInstance_Base* State = StateOf(Case.State);
        SCOPED_TRACE(*State->GetNodeName());
        EXPECT_EQ(State->AreAllIncomingTransitionsFromAnAnyState(), Case.bAllIncoming);
        EXPECT_EQ(State->AreAllOutgoingTransitionsFromAnAnyState(), Case.bAllOutgoing);
    }
    (void)Back;
}

TEST_F(SMNodeInstances, EditorPresentationOperationsAnswerFixedValuesByName)
{
    struct FCase
    {
        UClass* Class;
        const char* Function;
        std::initializer_list<const char*> Parameters;
    };
    // Each entry pairs a function with the class it is looked up on and its parameter names. These
    // names can be used from outside C++, so a renamed parameter has to fail here.
    const FCase Cases[] = {
        {USMNodeInstance::StaticClass(), "IsEditorExecution", {}},
        {USMNodeInstance::StaticClass(), "WithExecutionEnvironment", {"ExecutionEnvironment"}},
        {USMNodeInstance::StaticClass(), "GetNodeDescriptionText", {}},
        {USMNodeInstance::StaticClass(), "SetDisplayName", {"NewDisplayName"}},
        {USMNodeInstance::StaticClass(), "SetNodeColor", {"NewColor"}},
        {USMNodeInstance::StaticClass(), "SetNodeDescriptionText", {"NewDescription"}},
        {USMNodeInstance::StaticClass(), "SetUseCustomColor", {"bValue"}},
        {USMNodeInstance::StaticClass(), "SetUseCustomIcon", {"bValue"}},
        {USMNodeInstance::StaticClass(), "SetVariableHidden", {"VariableName", "bSetHidden"}},
        {USMNodeInstance::StaticClass(), "SetVariableReadOnly", {"VariableName", "bSetIsReadOnly"}},
        {USMNodeInstance::StaticClass(), "IsInitializedAndReadyForInputEvents", {}},
        {USMNodeInstance::StaticClass(), "OnContextPawnControllerChanged", {"Pawn", "NewController"}},
        {USMStateInstance_Base::StaticClass(),
         "SwitchToLinkedStateByName",
         {"NextStateName", "bRequireTransitionToPass", "bActivateNow"}},
        {USMStateInstance_Base::StaticClass(),
         "SwitchToLinkedStateByTransitionName",
         {"TransitionName", "bRequireTransitionToPass", "bActivateNow"}},
        {USMStateInstance_Base::StaticClass(), "GetTransitionByIndex", {"Index"}},
        {USMStateInstance_Base::StaticClass(), "GetNextStateByTransitionIndex", {"Index"}},
        {USMTransitionInstance::StaticClass(),
         "GetAllTransitionsInStackOfClass",
         {"TransitionClass", "TransitionStackInstances", "bIncludeChildren"}},
        {USMTransitionInstance::StaticClass(), "GetTransitionIndexInStack", {"TransitionInstance"}},
    };
    for (const FCase& Case : Cases)
    {
        const UFunction* Function = Case.Class->FindFunctionByName(FName(Case.Function));
        // Stops before the function is dereferenced, and prints the name since the loop gives no
        // other hint of the case.
        ASSERT_NE(Function, nullptr) << Case.Function;
        EXPECT_EQ(SMTest::ParameterNames(*Function), SMTest::Names(Case.Parameters)) << Case.Function;
    }

    // No node is needed: the operations called below give the same answer for every instance.
    USMStateInstance* State = NewObject<USMStateInstance>(Context);
    // Starts as true so that the false expected below has to come from the call.
    bool bEditor = true;
    EXPECT_TRUE(CallFunctionByNameWithResult(State, FName("IsEditorExecution"), bEditor));
    EXPECT_FALSE(bEditor);
    // The parameter is also an output. It goes in as EditorExecution and must come back as
    // GameExecution, which shows that a call by name writes the changed argument back to the
    // caller's variable.
    ESMExecutionEnvironment Environment = ESMExecutionEnvironment::EditorExecution;
    EXPECT_TRUE(CallFunctionByName(State, FName("WithExecutionEnvironment"), Environment));
    EXPECT_EQ(Environment, ESMExecutionEnvironment::GameExecution);
    EXPECT_TRUE(State->GetNodeDescriptionText().IsEmpty());
}

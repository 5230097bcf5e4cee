/*
 * Checks the plain data of the state machine runtime: the defaults of fresh nodes and class
 * default objects, the names types are reflected under, and what survives when a node is copied or
 * described by an info record. The first three tests only build values or read shared objects, so
 * they need no fixture. The SMNodeRecords tests describe a graph with a builder, make an instance
 * of the built class and find the running nodes again through the handles the builder gave out. A
 * handle carries the node's Guid, while lookups on the instance go by PathGuid, so the two must
 * not be mixed up.
 */
#include "../SMTestSupport.h"

#include "Blueprint/SMConnectionValidator.h"
#include "Component/SMStateMachineComponent.h"
#include "Component/SMTransaction_Base.h"
#include "Instance/SMConduitInstance.h"
#include "Instance/SMStateInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "SMRuntimeSettings.h"
#include "UObject/UObjectGlobals.h"

TEST(SMNodeStructures, FreshNodesHaveTheirDocumentedDefaults)
{
    const FSMTransition Transition;
    // Flags with the same default share one expectation. Those expected true are joined with
    // "and", those expected false with "or", so a single wrong flag fails the line.
    EXPECT_TRUE(Transition.bCanEvaluate && Transition.bCanEvaluateFromEvent &&
                Transition.bEvalIfNextStateActive && Transition.bCanEvalWithStartState);
    EXPECT_FALSE(Transition.bCanEnterTransition || Transition.bRunParallel || Transition.bAlwaysFalse);
    EXPECT_EQ(Transition.Priority, 0);
    EXPECT_EQ(Transition.ConditionalEvaluationType, ESMConditionalEvaluationType::SM_Graph);
    EXPECT_EQ(Transition.GetServerTimeInState(), -1.0f);

    const FSMState State;
    EXPECT_FALSE(State.bIsRootNode);
    EXPECT_TRUE(State.bCanBeEndState);
    EXPECT_TRUE(State.bCanExecuteLogic);
    // A fresh state has no outgoing transitions and may be an end state, so it already counts as
    // one. Adding a transition ends that, as the Start record shows further down.
    EXPECT_TRUE(State.IsEndState());

    const FSMConduit Conduit;
    EXPECT_TRUE(Conduit.bCanEvaluate);
    EXPECT_FALSE(Conduit.bEvalWithTransitions);

    const FSMStateMachine Machine;
    EXPECT_FALSE(Machine.bReuseCurrentState || Machine.bOnlyReuseIfNotEndState || Machine.bWaitForEndState);
    EXPECT_TRUE(Machine.bCallReferenceTickOnManualUpdate);
    EXPECT_TRUE(Machine.bCanEvaluateTransitions && Machine.bCanTakeTransitions);
    EXPECT_FALSE(Machine.bHasNotifiedEndState);

    // The default start time is one tick, not zero, so a zero check does not recognise an unused
    // history entry.
    EXPECT_EQ(FSMStateHistory().StartTime.GetTicks(), 1);
    EXPECT_EQ(FSMGraphProperty().GuidIndex, -1);
    // The base leaves its type unknown and each of the four kinds below sets its own, so the type
    // is right without the caller filling it in.
    EXPECT_EQ(FSMTransaction_Base().TransactionType, ESMTransactionType::SM_Unknown);
    EXPECT_EQ(FSMTransitionTransaction().ActiveTime, -1.0f);
    EXPECT_EQ(FSMTransitionTransaction().TransactionType, ESMTransactionType::SM_Transition);
    EXPECT_EQ(FSMInitializeTransaction().TransactionType, ESMTransactionType::SM_Initialize);
    EXPECT_EQ(FSMActivateStateTransaction().TransactionType, ESMTransactionType::SM_State);
    EXPECT_EQ(FSMFullSyncTransaction().TransactionType, ESMTransactionType::SM_FullSync);

    const FSMStateMachineNodePlacementValidator Placement;
    EXPECT_TRUE(Placement.bAllowReferences && Placement.bAllowParents && Placement.bAllowSubStateMachines);
    const FSMStateClassRule Rule;
    EXPECT_TRUE(Rule.bIncludeChildren);
    EXPECT_FALSE(Rule.bNOT);
    // A fresh rule names no class at all, although it would include children once it has one.
    EXPECT_TRUE(Rule.GetClass().IsNull());
}

TEST(SMNodeStructures, FreshObjectsHaveTheirDocumentedDefaults)
{
    // GetDefault returns the class default object, which the whole program shares and new objects
    // take their values from. The test therefore reads it through const pointers and changes
    // nothing.
    const USMInstance* Instance = GetDefault<USMInstance>();
    EXPECT_TRUE(Instance->bTickRegistered && Instance->bCanEverTick && Instance->bAutoManageTime);
    EXPECT_EQ(Instance->TickInterval, 0.0f);
    EXPECT_EQ(Instance->StateHistoryMaxCount, 20);
    EXPECT_FALSE(Instance->bStopOnEndState);
    EXPECT_EQ(Instance->AutoReceiveInput, ESMStateMachineInput::Disabled);
    EXPECT_FALSE(Instance->bEnableLogging);
    EXPECT_TRUE(Instance->bLogStateChange && Instance->bLogTransitionTaken);
    EXPECT_FALSE(Instance->CanTickOnManualUpdate());
    EXPECT_EQ(Instance->InputPriority, 3);

    const USMStateInstance* State = GetDefault<USMStateInstance>();
    EXPECT_TRUE(State->bEvalGraphsOnStart);
    // Of these graph evaluation flags only the one for starting is on, so the other moments have
    // to be switched on by choice.
    EXPECT_FALSE(State->bEvalGraphsOnUpdate || State->bEvalGraphsOnEnd ||
                 State->bEvalGraphsOnRootStateMachineStart || State->bEvalGraphsOnRootStateMachineStop);
    EXPECT_TRUE(State->bIsThreadSafe && State->bHasGameConstructionScripts &&
                State->bAutoEvalExposedProperties);
    EXPECT_EQ(State->NodeIconTintColor, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    const USMConduitInstance* Conduit = GetDefault<USMConduitInstance>();
    EXPECT_TRUE(Conduit->bEvalGraphsOnInitialize && Conduit->bEvalGraphsOnTransitionEval);
    // Default objects belong to no running node, so this also shows that the question can be asked
    // without one and is answered with false.
    EXPECT_FALSE(Conduit->CanEnterTransition());
    EXPECT_FALSE(GetDefault<USMTransitionInstance>()->CanEnterTransition());
    const USMStateMachineComponent* Component = GetDefault<USMStateMachineComponent>();
    EXPECT_TRUE(Component->bInitializeOnBeginPlay);
    EXPECT_FALSE(Component->bStartOnBeginPlay || Component->bStopOnEndPlay);
    EXPECT_EQ(Component->BeginPlayInitializationMode, ESMThreadMode::Blocking);
    EXPECT_EQ(Component->StateChangeAuthority, ESMNetworkConfigurationType::SM_Client);
    EXPECT_EQ(Component->NetworkTickConfiguration, ESMNetworkConfigurationType::SM_Client);
    EXPECT_EQ(Component->NetworkStateExecution, ESMNetworkConfigurationType::SM_ClientAndServer);
    EXPECT_EQ(Component->NetworkTransitionEnteredConfiguration,
              ESMNetworkConfigurationType::SM_ClientAndServer);
    EXPECT_TRUE(Component->bUseOwnerNetUpdateFrequency);
    EXPECT_EQ(Component->ServerNetUpdateFrequency, 100.0f);
    EXPECT_EQ(Component->ClientNetUpdateFrequency, 100.0f);
    EXPECT_TRUE(Component->GetIsReplicated());
    EXPECT_TRUE(Component->PrimaryComponentTick.bCanEverTick);
    EXPECT_TRUE(Component->bCanInstanceNetworkTick);
    EXPECT_FALSE(GetDefault<USMRuntimeSettings>()->bPreloadDefaultNodes);
    // The config name chooses the ini family the settings are read from, here the Engine one.
    EXPECT_EQ(USMRuntimeSettings::StaticClass()->GetConfigName(), FName(TEXT("Engine")));
}

TEST(SMNodeStructures, TypesAreReflectedUnderTheirPlainNames)
{
    struct FCase
    {
        const char* Path;
        UClass* Expected;
    };
    // Reflected paths leave out the U prefix: USMInstance is found as SMInstance. The comparison
    // is by pointer, so the lookup must give the very class object that StaticClass returns.
    const FCase Cases[] = {
        {"/Script/StateMachineRuntime.SMInstance", USMInstance::StaticClass()},
        {"/Script/StateMachineRuntime.SMStateMachineInstance", USMStateMachineInstance::StaticClass()},
        {"/Script/StateMachineRuntime.SMBlueprintUtils", USMBlueprintUtils::StaticClass()},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(UClass::FindByPath(FString(Case.Path)), Case.Expected) << Case.Path;
    }
    // Structs lose their F prefix in the same way.
    EXPECT_EQ(FSMStateMachine::StaticStruct()->GetName(), FString(TEXT("SMStateMachine")));
    EXPECT_TRUE(FSMStateMachine::StaticStruct()->IsChildOf(FSMNode_Base::StaticStruct()));
    EXPECT_NE(FSMStateMachine::StaticStruct()->FindPropertyByName(TEXT("Guid")), nullptr);
    // These pin the numbers behind the names. An enumerator inserted ahead of SM_AlwaysTrue or
    // Player7 would shift the value and fail here.
    EXPECT_EQ(StaticEnum<ESMConditionalEvaluationType>()->GetValueByNameString(TEXT("SM_AlwaysTrue")), 3);
    EXPECT_EQ(StaticEnum<ESMNodeInput>()->GetValueByNameString(TEXT("Player7")), 10);
    // Events are reflected functions, so handlers bound by name find them.
    for (const char* Event :
         {"OnStateBegin", "OnStateUpdate", "OnStateEnd", "OnStateInitialized", "OnRootStateMachineStart"})
    {
        // Expectations rather than assertions, with the name streamed in, so one run reports every
        // event that is missing.
        EXPECT_NE(USMStateInstance::StaticClass()->FindFunctionByName(FName(Event)), nullptr) << Event;
    }
    EXPECT_NE(USMInstance::StaticClass()->FindFunctionByName(TEXT("OnStateMachineStateChanged")), nullptr);
}

namespace
{
// Adds nothing to FSMTest; it groups these tests under a name of their own and gives them
// MakeInstance.
class SMNodeRecords : public FSMTest
{
};
} // namespace

TEST_F(SMNodeRecords, CopiedNodesKeepTheirObjectLinksButNotTheirGraphLinks)
{
    FSMGeneratedClassBuilder B(TEXT("BP_Copies"));
    const FSMNodeHandle From = B.AddState(TEXT("From"), B.Root());
    const FSMNodeHandle To = B.AddState(TEXT("To"), B.Root());
    const FSMNodeHandle Link = B.AddTransition(From, To);
    USMInstance* Instance = MakeInstance(B.Build());
    FSMState_Base* Source = SMTest::Node<FSMState_Base>(Instance, From);
    // Makes the node instance first, so that the comparison with the copy is between real objects
    // and not between two nulls.
    Source->GetOrCreateNodeInstance();
    ASSERT_NE(Source->NodeInstance, nullptr);
    // The source must have a link, or the copy's empty list would prove nothing.
    ASSERT_EQ(Source->OutgoingTransitions.Num(), 1);

    // The node is fetched as its base type, so it is cast back to FSMState to copy the whole node.
    const FSMState Copy = *static_cast<FSMState*>(Source);
    EXPECT_EQ(Copy.NodeInstance, Source->NodeInstance);
    EXPECT_EQ(Copy.OwningInstance, Instance);
    EXPECT_EQ(Copy.PathGuid, Source->PathGuid);
    EXPECT_EQ(Copy.NodeName, FString(TEXT("From")));
    // Outgoing transitions are pointers to nodes of the instance's graph. The copy is not part of
    // that graph, so it starts without them and without an owner node.
    EXPECT_TRUE(Copy.OutgoingTransitions.IsEmpty());
    EXPECT_EQ(Copy.GetOwnerNode(), nullptr);

    const FSMTransition CopiedLink = *SMTest::Node<FSMTransition>(Instance, Link);
    EXPECT_EQ(CopiedLink.GetFromState(), nullptr);
    // The guid is a plain value and survives, so a copied transition can still tell which state it
    // came from although its pointer is null.
    EXPECT_EQ(CopiedLink.FromGuid, From.Guid);

    // Declared first and assigned afterwards, so this goes through copy assignment, where the two
    // copies above used the copy constructor.
    FSMStateMachine CopiedRoot;
    CopiedRoot = Instance->GetRootStateMachine();
    EXPECT_TRUE(CopiedRoot.States.IsEmpty());
    EXPECT_TRUE(CopiedRoot.StatesByName.IsEmpty());
    EXPECT_EQ(CopiedRoot.Guid, Instance->GetRootStateMachine().Guid);
}

TEST_F(SMNodeRecords, InfoRecordsCopyPathGuidsAndOwnerGuids)
{
    FSMGeneratedClassBuilder B(TEXT("BP_Infos"));
    const FSMNodeHandle Start = B.AddState(TEXT("Start"), B.Root());
    const FSMNodeHandle Finish = B.AddState(TEXT("Finish"), B.Root());
    // Added in the reverse of their priorities, 4 before 1. The record must list Early first,
    // which shows that it follows priority and not the order of adding.
    const FSMNodeHandle Late = B.AddTransition(Start, Finish, 4);
    const FSMNodeHandle Early = B.AddTransition(Start, Finish, 1);
    USMInstance* Instance = MakeInstance(B.Build());

    FSMStateInfo StartInfo;
    ASSERT_TRUE(Instance->TryGetStateInfo(SMTest::Node(Instance, Start)->PathGuid, StartInfo));
    EXPECT_EQ(StartInfo.NodeName, FString(TEXT("Start")));
    EXPECT_EQ(StartInfo.NodeGuid, Start.Guid);
    // The owner appears twice: OwnerNodeGuid is its Guid, OwnerGuid its PathGuid.
    EXPECT_EQ(StartInfo.OwnerNodeGuid, B.Root().Guid);
    EXPECT_EQ(StartInfo.OwnerGuid, Instance->GetRootStateMachine().PathGuid);
    EXPECT_FALSE(StartInfo.bIsEndState);
    ASSERT_EQ(StartInfo.OutgoingTransitions.Num(), 2);
    EXPECT_EQ(StartInfo.OutgoingTransitions[0].NodeGuid, Early.Guid);
    EXPECT_EQ(StartInfo.OutgoingTransitions[1].NodeGuid, Late.Guid);
    // This leads back to the running node itself, not to a copy.
    EXPECT_EQ(StartInfo.GetOwnerState(), SMTest::Node(Instance, Start));

    // Built straight from the node, without the instance's lookup by path guid.
    FSMStateInfo FinishInfo(*SMTest::Node<FSMState_Base>(Instance, Finish));
    EXPECT_TRUE(FinishInfo.OutgoingTransitions.IsEmpty());
    EXPECT_TRUE(FinishInfo.bIsEndState);
    EXPECT_EQ(FinishInfo.NodeInstance, nullptr); // no node instance is made for a record

    FSMStateInfo RootInfo(Instance->GetRootStateMachine());
    EXPECT_FALSE(RootInfo.OwnerGuid.IsValid());

    FSMState Orphan;
    // The node names an owner but is linked to none. The stored guid is copied to OwnerNodeGuid,
    // while OwnerGuid needs the owner node's path and stays invalid.
    Orphan.OwnerGuid = FGuid(5, 6, 7, 8);
    const FSMStateInfo OrphanInfo(Orphan);
    EXPECT_FALSE(OrphanInfo.OwnerGuid.IsValid());
    EXPECT_EQ(OrphanInfo.OwnerNodeGuid, FGuid(5, 6, 7, 8));
    FSMTransitionInfo Missing;
    // No node has this path guid, so the lookup reports failure by its return value.
    EXPECT_FALSE(Instance->TryGetTransitionInfo(FGuid(1, 1, 1, 1), Missing));
}

TEST_F(SMNodeRecords, ScriptBodiesOfNodeClassesRunThroughTheEvents)
{
    // The script bodies below capture this by reference, so they may run only while this test is
    // on the stack.
    TArray<FString> Log;
    UClass* Logged = FSMNodeClassBuilder(TEXT("BP_LoggedState"), USMStateInstance::StaticClass())
                         .Event(TEXT("OnStateBegin"), [&Log](USMNodeInstance& Self)
                                { Log.Add(Self.GetNodeName() + TEXT(".Begin")); })
                         .EventWithDelta(TEXT("OnStateUpdate"), [&Log](USMNodeInstance&, float Delta)
                                         { Log.Add(FString::SanitizeFloat(Delta)); })
                         .Property<int32>(TEXT("Hits"), 4)
                         .ThreadSafe(false)
                         .Build();
    ASSERT_NE(Logged, nullptr);
    // ThreadSafe(false) has to reach both the class and its default object. The class built
    // without that call is the counterpart and stays thread safe.
    EXPECT_FALSE(Logged->IsThreadSafeToCreate());
    EXPECT_FALSE(Cast<USMNodeInstance>(Logged->GetDefaultObject())->bIsThreadSafe);
    EXPECT_TRUE(FSMNodeClassBuilder(TEXT("BP_SafeState"), USMStateInstance::StaticClass())
                    .Build()
                    ->IsThreadSafeToCreate());

    FSMGeneratedClassBuilder B(TEXT("BP_Logging"));
    const FSMNodeHandle Door = B.AddState(TEXT("Door"), B.Root(), Logged);
    USMInstance* Instance = MakeInstance(B.Build());
    USMStateInstance_Base* DoorInstance =
        Cast<USMStateInstance_Base>(SMTest::Node(Instance, Door)->GetNodeInstance());
    ASSERT_NE(DoorInstance, nullptr);
    // The events are called directly and the machine is never started, so the log holds just these
    // two calls.
    DoorInstance->OnStateBegin();
    DoorInstance->OnStateUpdate(0.5f);
    // The outer parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(Log, (TArray<FString>{TEXT("Door.Begin"), TEXT("0.5")}));
    // The property belongs to the built class and has no C++ member, so it is read by name through
    // reflection. The default of 4 must have arrived in the node's own instance.
    EXPECT_EQ(*Logged->FindPropertyByName(TEXT("Hits"))->ContainerPtrToValuePtr<int32>(DoorInstance), 4);

    // The compiled handler records name the node-instance events.
    const FSMExposedNodeFunctions* Functions = Instance->NodeExposedFunctions.Find(Door.Guid);
    // The map is keyed by the node's Guid from the handle, not by its path guid.
    ASSERT_NE(Functions, nullptr);
    ASSERT_EQ(Functions->FSMState_FunctionHandlers.Num(), 1);
    const FSMState_FunctionHandlers& Handlers = Functions->FSMState_FunctionHandlers[0];
    ASSERT_EQ(Handlers.BeginStateGraphEvaluator.Num(), 1);
    EXPECT_EQ(Handlers.BeginStateGraphEvaluator[0].BoundFunction, FName(TEXT("OnStateBegin")));
    EXPECT_EQ(Handlers.BeginStateGraphEvaluator[0].ExecutionType,
              ESMExposedFunctionExecutionType::SM_NodeInstance);
    // Compares addresses: the node uses the record stored in the instance's map, not a copy, so
    // that record has to stay in place while the node refers to it.
    EXPECT_EQ(SMTest::Node(Instance, Door)->GetFunctionHandlers(), &Handlers);
}

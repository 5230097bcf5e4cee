// The instance's notifications of started states, state changes and transitions taken: every
// kind of listener hears them with records of the nodes, and the state history is kept whether
// anyone listens or not.
#include "../SMTestSupport.h"

#include "UObject/Reflection.h"

namespace
{
// The events one listener heard, as text: "Started A", "Changed B from A", "Taken A_to_B".
TArray<FString>& Heard()
{
    // The function-local static is created on first use and lives until the program ends, so one
    // test's events would still be there in the next. That is why the fixture empties it on both
    // sides of each test.
    static TArray<FString> Events;
    return Events;
}

FString ChangeText(const FSMStateInfo& NewState, const FSMStateInfo& PreviousState)
{
    // PreviousState may have an empty name: entering the first state gives "Changed A from " with
    // a trailing space, and the expected list spells it that way.
    return FString::Printf("Changed %s from %s", *NewState.NodeName, *PreviousState.NodeName);
}

// A native machine class that hears the notifications through its native hooks.
class USMTestHearingInstance : public USMInstance
{
    DECLARE_CLASS(USMTestHearingInstance, USMInstance)

protected:
    // The three hooks write the same texts as the delegate handlers below, so one expected list
    // serves both kinds of listener.
    void OnStateMachineStateStarted_Implementation(const FSMStateInfo& State) override
    {
        Heard().Add(TEXT("Started ") + State.NodeName);
    }
    void OnStateMachineStateChanged_Implementation(const FSMStateInfo& ToState,
                                                   const FSMStateInfo& FromState) override
    {
        Heard().Add(ChangeText(ToState, FromState));
    }
    void OnStateMachineTransitionTaken_Implementation(const FSMTransitionInfo& Transition) override
    {
        Heard().Add(TEXT("Taken ") + Transition.NodeName);
    }
};

// Hears the notifications through the instance's delegates.
class USMTestNotificationListener : public UObject
{
    DECLARE_CLASS(USMTestNotificationListener, UObject)

public:
    void HandleStarted(USMInstance* /*Instance*/, const FSMStateInfo& State)
    {
        Heard().Add(TEXT("Started ") + State.NodeName);
    }
    void HandleChanged(USMInstance* /*Instance*/, const FSMStateInfo& NewState,
                       const FSMStateInfo& PreviousState)
    {
        Heard().Add(ChangeText(NewState, PreviousState));
    }
    void HandleTaken(USMInstance* /*Instance*/, const FSMTransitionInfo& Transition)
    {
        Heard().Add(TEXT("Taken ") + Transition.NodeName);
        // The record arrives by reference, so it is copied to be readable after Update has
        // returned.
        LastTransition = Transition;
    }
    // Adds nothing to Heard(); it keeps the record itself, for tests that look at fields rather
    // than at the order of events.
    void HandleChangedRecord(USMInstance* /*Instance*/, const FSMStateInfo& NewState,
                             const FSMStateInfo& /*PreviousState*/)
    {
        LastNewState = NewState;
    }

    // Each call overwrites these two, so they describe only the latest event of their kind.
    FSMTransitionInfo LastTransition;
    FSMStateInfo LastNewState;
};
} // namespace

IMPLEMENT_CLASS(USMTestHearingInstance, "/Script/StateMachineRuntimeTests") {}
IMPLEMENT_CLASS(USMTestNotificationListener, "/Script/StateMachineRuntimeTests")
{
    // AddDynamic binds to reflected functions, so every handler passed to it needs an entry here,
    // with its parameter names in declaration order.
    REFLECT_FUNCTION(Class, HandleStarted, {"Instance", "State"});
    REFLECT_FUNCTION(Class, HandleChanged, {"Instance", "NewState", "PreviousState"});
    REFLECT_FUNCTION(Class, HandleTaken, {"Instance", "Transition"});
    REFLECT_FUNCTION(Class, HandleChangedRecord, {"Instance", "NewState", "PreviousState"});
}

namespace
{
class SMNotification : public FSMTest
{
protected:
    void SetUp() override
    {
        FSMTest::SetUp();
        // Emptied after the base set-up, so the list is empty when the test body begins.
        Heard().Reset();
    }
    void TearDown() override
    {
        Heard().Reset();
        FSMTest::TearDown();
    }

    // Root: A (entry) -> B -> C (an end state), every transition always true.
    UClass* MakeClass(const TCHAR* Name, UClass* Parent)
    {
        // Every caller passes its own class name. Parent is the native class whose hooks should
        // hear the events, or null when delegates or nobody listens.
        FSMGeneratedClassBuilder B(Name, Parent);
        const FSMNodeHandle A = B.AddState(TEXT("A"), B.Root());
        const FSMNodeHandle Mid = B.AddState(TEXT("B"), B.Root());
        const FSMNodeHandle End = B.AddState(TEXT("C"), B.Root());
        B.Entry(A);
        // With every condition true, each Update takes one transition: A is left on the first and
        // B on the second.
        B.AlwaysTrue(B.AddTransition(A, Mid));
        B.AlwaysTrue(B.AddTransition(Mid, End));
        return B.Build();
    }
};

TEST_F(SMNotification, EveryKindOfListenerHearsStartsChangesAndTransitions)
{
    // The order within a switch is fixed: the transition is taken, the change is told, then the
    // new state starts. The root is itself heard as a started state but brings no change entry.
    const TArray<FString> Expected = {
        TEXT("Started Root"), TEXT("Changed A from "),  TEXT("Started A"),
        TEXT("Taken A_to_B"), TEXT("Changed B from A"), TEXT("Started B"),
        TEXT("Taken B_to_C"), TEXT("Changed C from B"), TEXT("Started C"),
    };
    struct FCase
    {
        const TCHAR* Name;
        bool bNativeHooks;
    };
    for (const FCase& Case : {FCase{TEXT("native hooks"), true}, FCase{TEXT("delegates"), false}})
    {
        SCOPED_TRACE(Case.Name);
        // Both cases run inside one test, so SetUp does not separate them. Without this the second
        // would compare eighteen entries with nine.
        Heard().Reset();
        UClass* Parent = Case.bNativeHooks ? USMTestHearingInstance::StaticClass() : nullptr;
        USMInstance* Instance = MakeInstance(
            MakeClass(Case.bNativeHooks ? TEXT("BP_HeardNative") : TEXT("BP_HeardDelegates"), Parent));
        ASSERT_NE(Instance, nullptr);
        USMTestNotificationListener* Listener = NewObject<USMTestNotificationListener>();
        // The listener is bound only when the class has no native hooks; with both in place every
        // event would be logged twice.
        if (!Case.bNativeHooks)
        {
            Instance->OnStateMachineStateStartedEvent.AddDynamic(Listener,
                                                                 &USMTestNotificationListener::HandleStarted);
            Instance->OnStateMachineStateChangedEvent.AddDynamic(Listener,
                                                                 &USMTestNotificationListener::HandleChanged);
            Instance->OnStateMachineTransitionTakenEvent.AddDynamic(
                Listener, &USMTestNotificationListener::HandleTaken);
        }
        // The bindings come before Start because the expected list opens with the root and A
        // starting.
        Instance->Start();
        Instance->Update(0.1f);
        Instance->Update(0.1f);
        // Joining the lists checks texts, order and count at once, and a failure prints both
        // sequences whole.
        EXPECT_EQ(FString::Join(Heard(), TEXT("; ")), FString::Join(Expected, TEXT("; ")));
        Listener->MarkAsGarbage();
    }
}

TEST_F(SMNotification, RecordsDescribeTheNodesAsTheyAreWhenHeard)
{
    USMInstance* Instance = MakeInstance(MakeClass(TEXT("BP_HeardRecords"), nullptr));
    ASSERT_NE(Instance, nullptr);
    USMTestNotificationListener* Listener = NewObject<USMTestNotificationListener>();
    // Only changes and taken transitions are bound, since the test reads the two stored records
    // and not the text list.
    Instance->OnStateMachineStateChangedEvent.AddDynamic(Listener,
                                                         &USMTestNotificationListener::HandleChangedRecord);
    Instance->OnStateMachineTransitionTakenEvent.AddDynamic(Listener,
                                                            &USMTestNotificationListener::HandleTaken);
    Instance->Start();
    Instance->Update(0.1f);

    FSMState_Base* StateB = Instance->GetRootStateMachine().FindContainedStateByName(TEXT("B"));
    FSMState_Base* StateC = Instance->GetRootStateMachine().FindContainedStateByName(TEXT("C"));
    ASSERT_TRUE(StateB && StateC);
    EXPECT_EQ(Listener->LastNewState.NodeName, TEXT("B"));
    // The Guid of a record is the path guid of its node, and so is the ToStateGuid of its
    // transitions.
    EXPECT_EQ(Listener->LastNewState.Guid, StateB->GetPathGuid());
    EXPECT_FALSE(Listener->LastNewState.bIsEndState);
    ASSERT_EQ(Listener->LastNewState.OutgoingTransitions.Num(), 1);
    EXPECT_EQ(Listener->LastNewState.OutgoingTransitions[0].ToStateGuid, StateC->GetPathGuid());
    EXPECT_EQ(Listener->LastTransition.NodeName, TEXT("A_to_B"));
    EXPECT_EQ(Listener->LastTransition.ToStateGuid, StateB->GetPathGuid());

    // The same nodes heard again: the records follow what changed on them since.
    FSMTransition* BToC = StateB->GetOutgoingTransitions()[0];
    // Changed between two updates, before B_to_C is taken. A record made earlier and reused would
    // still carry the old priority and fail the check for 7 below.
    BToC->Priority = 7;
    Instance->Update(0.1f);
    EXPECT_EQ(Listener->LastTransition.NodeName, TEXT("B_to_C"));
    EXPECT_EQ(Listener->LastTransition.Priority, 7);
    EXPECT_EQ(Listener->LastNewState.NodeName, TEXT("C"));
    // C has no outgoing transitions, so its record is an end state with an empty list, where B's
    // had one entry.
    EXPECT_TRUE(Listener->LastNewState.bIsEndState);
    EXPECT_TRUE(Listener->LastNewState.OutgoingTransitions.IsEmpty());
    Listener->MarkAsGarbage();
}

TEST_F(SMNotification, HistoryIsKeptWithoutListeners)
{
    USMInstance* Instance = MakeInstance(MakeClass(TEXT("BP_HistoryUnheard"), nullptr));
    ASSERT_NE(Instance, nullptr);
    Instance->Start();
    Instance->Update(0.1f);
    Instance->Update(0.1f);
    const TArray<FSMStateHistory>& History = Instance->GetStateHistory();
    // The history holds states that were left, oldest first: two updates leave A and then B, while
    // C is still active and has no entry.
    ASSERT_EQ(History.Num(), 2);
    EXPECT_EQ(History[0].StateGuid,
              Instance->GetRootStateMachine().FindContainedStateByName(TEXT("A"))->GetPathGuid());
    EXPECT_EQ(History[1].StateGuid,
              Instance->GetRootStateMachine().FindContainedStateByName(TEXT("B"))->GetPathGuid());
}
} // namespace

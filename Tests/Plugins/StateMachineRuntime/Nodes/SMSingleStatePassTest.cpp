// The pass over a machine's one running state takes its switch in place when nothing the switch
// reaches runs code; an instance that hears its switches sends the same steps through the general
// pass. Both must leave every node, the active list and the history alike.
#include "../SMTestSupport.h"

#include "Nodes/SMState_Base.h"
#include "Nodes/SMTransition.h"

#include <iterator>

namespace
{
// Hears state changes through its native hook (and so never takes the switch in place).
class USMTestChangeHearingInstance : public USMInstance
{
    DECLARE_CLASS(USMTestChangeHearingInstance, USMInstance)

public:
    int32 ChangesHeard = 0;

protected:
    void OnStateMachineStateChanged_Implementation(const FSMStateInfo& /*ToState*/,
                                                   const FSMStateInfo& /*FromState*/) override
    {
        ++ChangesHeard;
    }
};
} // namespace

IMPLEMENT_CLASS(USMTestChangeHearingInstance, "/Script/StateMachineRuntimeTests") {}

namespace
{
FString NameOf(const FSMNode_Base* Node)
{
    return Node ? Node->GetNodeName() : FString(TEXT("-"));
}

class SMSingleStatePass : public FSMTest
{
protected:
    // Root: A (entry) -> B (priority 0) and A -> C (priority 1), B -> C, C -> A; every transition
    // always true.
    UClass* MakeRing(const TCHAR* Name, UClass* Parent)
    {
        FSMGeneratedClassBuilder B(Name, Parent);
        const FSMNodeHandle A = B.AddState(TEXT("A"), B.Root());
        const FSMNodeHandle StateB = B.AddState(TEXT("B"), B.Root());
        const FSMNodeHandle C = B.AddState(TEXT("C"), B.Root());
        B.Entry(A);
        B.AlwaysTrue(B.AddTransition(A, StateB, 0));
        B.AlwaysTrue(B.AddTransition(A, C, 1));
        B.AlwaysTrue(B.AddTransition(StateB, C));
        B.AlwaysTrue(B.AddTransition(C, A));
        return B.Build();
    }

    FSMState_Base* State(USMInstance* Instance, const TCHAR* Name)
    {
        return Instance->GetRootStateMachine().FindContainedStateByName(Name);
    }

    // What a pass leaves on the nodes (times as durations: the two instances run at different
    // moments).
    FString Snapshot(USMInstance* Instance)
    {
        FString Text;
        for (const FSMState_Base* Active : Instance->GetRootStateMachine().GetActiveStates())
        {
            Text += TEXT("active ") + NameOf(Active) + TEXT("\n");
        }
        for (const TCHAR* Name : {TEXT("A"), TEXT("B"), TEXT("C")})
        {
            const FSMState_Base* Node = State(Instance, Name);
            Text += FString::Printf("%s on=%d starts=%u time=%.3f updated=%d end=%d server=%.3f init=%d "
                                    "previous=%s leaving=%s ending=%d reentry=%d stamps=%d\n",
                                    *Node->GetNodeName(), Node->IsActive(), Node->StartCount,
                                    Node->TimeInState, Node->bHasUpdated, Node->bIsInEndState,
                                    Node->GetServerTimeInState(), Node->IsNodeInitialized(),
                                    *NameOf(Node->PreviousActiveState), *NameOf(Node->GetTransitionToTake()),
                                    Node->bIsEnding, Node->bReentryPending,
                                    Node->StartTime == Node->ServerStartTime);
            for (const FSMTransition* Transition : Node->GetOutgoingTransitions())
            {
                Text += FString::Printf("  %s on=%d init=%d enter=%d evaluating=%d event=%d taken=%s>%s "
                                        "time=%.3f\n",
                                        *Transition->GetNodeName(), Transition->IsActive(),
                                        Transition->IsNodeInitialized(), Transition->bCanEnterTransition,
                                        Transition->bIsEvaluating, Transition->bCanEnterTransitionFromEvent,
                                        *NameOf(Transition->TakenSourceState),
                                        *NameOf(Transition->TakenDestinationState), Transition->TimeInState);
            }
        }
        for (const FSMStateHistory& Entry : Instance->GetStateHistory())
        {
            FString Left = TEXT("?");
            for (const TCHAR* Name : {TEXT("A"), TEXT("B"), TEXT("C")})
            {
                Left = State(Instance, Name)->GetPathGuid() == Entry.StateGuid ? FString(Name) : Left;
            }
            Text += FString::Printf("left %s after %.3f\n", *Left, Entry.TimeInState);
        }
        return Text;
    }
};

TEST_F(SMSingleStatePass, TheSwitchInPlaceLeavesTheNodesAsTheGeneralPassDoes)
{
    USMInstance* InPlace = MakeInstance(MakeRing(TEXT("BP_PassInPlace"), nullptr));
    USMInstance* General =
        MakeInstance(MakeRing(TEXT("BP_PassGeneral"), USMTestChangeHearingInstance::StaticClass()));
    ASSERT_TRUE(InPlace && General);
    for (USMInstance* Instance : {InPlace, General})
    {
        // A's first transition never passes (A -> C is taken), B has its one update when it ends
        // before any, and the history keeps three entries.
        State(Instance, TEXT("A"))->GetOutgoingTransitions()[0]->bCanEvaluate = false;
        State(Instance, TEXT("B"))->bAlwaysUpdate = true;
        Instance->SetStateHistoryMaxCount(3);
        Instance->Start();
    }
    ASSERT_EQ(Snapshot(InPlace), Snapshot(General));
    const float Deltas[] = {0.1f, 0.25f, 0.0f, 0.5f, 0.1f, 0.2f, 0.3f, 0.05f};
    for (int32 Step = 0; Step < static_cast<int32>(std::size(Deltas)); ++Step)
    {
        SCOPED_TRACE(Step);
        for (USMInstance* Instance : {InPlace, General})
        {
            // From the fourth update C evaluates nothing on tick (it stays and is updated), from
            // the sixth it does again, and A's first transition passes.
            State(Instance, TEXT("C"))->bDisableTickTransitionEvaluation = Step >= 3 && Step < 5;
            State(Instance, TEXT("A"))->GetOutgoingTransitions()[0]->bCanEvaluate = Step >= 5;
            Instance->Update(Deltas[Step]);
        }
        EXPECT_EQ(Snapshot(InPlace), Snapshot(General));
    }
    // The general pass really ran for the hearing instance: it heard every switch.
    EXPECT_GT(static_cast<USMTestChangeHearingInstance*>(General)->ChangesHeard, 4);
    EXPECT_EQ(InPlace->GetStateHistory().Num(), 3);
}
} // namespace

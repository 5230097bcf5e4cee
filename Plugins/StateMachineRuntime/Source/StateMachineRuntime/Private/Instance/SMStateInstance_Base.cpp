/*
 * Connects a state instance to the runtime node behind it: it answers questions about the node's
 * links and history, mirrors settings onto it and requests state changes. Most methods resolve the
 * node first and return null, false or a default when there is none. Nodes refer to nodes, so
 * results are turned into instances on the way out, which may create them. The switch methods that
 * take a state or a name all narrow down to one outgoing transition and end in
 * SwitchToLinkedStateByTransition, which checks it, moves the machine and can begin the
 * destination at once. SetActive takes another route, through the owning instance or its network
 * interface.
 */
#include "Instance/SMStateInstance_Base.h"

#include "Instance/SMAnyStateInstance.h"
#include "Instance/SMEntryStateInstance.h"
#include "Instance/SMInstance.h"
#include "Instance/SMStateInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "Nodes/SMStateMachine.h"
#include "Nodes/SMTransition.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMStateInstance_Base, "/Script/StateMachineRuntime", CLASS_Abstract | CLASS_ThreadSafe)
{
    REFLECT_PROPERTY(Class, bEvalGraphsOnStart, CPF_Edit);
    REFLECT_PROPERTY(Class, bEvalGraphsOnUpdate, CPF_Edit);
    REFLECT_PROPERTY(Class, bEvalGraphsOnEnd, CPF_Edit);
    REFLECT_PROPERTY(Class, bEvalGraphsOnRootStateMachineStart, CPF_Edit);
    REFLECT_PROPERTY(Class, bEvalGraphsOnRootStateMachineStop, CPF_Edit);
    REFLECT_PROPERTY(Class, bDisableTickTransitionEvaluation, CPF_Edit);
    REFLECT_PROPERTY(Class, bEvalTransitionsOnStart, CPF_Edit);
    REFLECT_PROPERTY(Class, bAlwaysUpdate, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanBeEndState, CPF_Edit);
    REFLECT_PROPERTY(Class, bDefaultToParallel, CPF_Edit);
    REFLECT_PROPERTY(Class, bAllowParallelReentry, CPF_Edit);
    REFLECT_PROPERTY(Class, bStayActiveOnStateChange, CPF_Edit);
    REFLECT_PROPERTY(Class, bExcludeFromAnyState, CPF_Edit);
    REFLECT_PROPERTY(Class, OnStateBeginEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPostStateBeginEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateUpdateEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateEndEvent, CPF_BlueprintAssignable);

    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    REFLECT_FUNCTION(Class, OnStateBegin, {}, Event);
    REFLECT_FUNCTION(Class, OnStateUpdate, {TEXT("DeltaSeconds")}, Event);
    REFLECT_FUNCTION(Class, OnStateEnd, {}, Event);
    REFLECT_FUNCTION(Class, GetAlwaysUpdate, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetAlwaysUpdate, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetDisableTickTransitionEvaluation, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetDisableTickTransitionEvaluation, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetEvalTransitionsOnStart, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetEvalTransitionsOnStart, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetAllowParallelReentry, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetAllowParallelReentry, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetStayActiveOnStateChange, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetStayActiveOnStateChange, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SwitchToLinkedState,
                     {TEXT("NextStateInstance"), TEXT("bRequireTransitionToPass"), TEXT("bActivateNow")},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SwitchToLinkedStateByTransition,
                     {TEXT("TransitionInstance"), TEXT("bRequireTransitionToPass"), TEXT("bActivateNow")},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SwitchToLinkedStateByTransitionName,
                     {TEXT("TransitionName"), TEXT("bRequireTransitionToPass"), TEXT("bActivateNow")},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SwitchToLinkedStateByName,
                     {TEXT("NextStateName"), TEXT("bRequireTransitionToPass"), TEXT("bActivateNow")},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AreAllIncomingTransitionsFromAnAnyState, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, AreAllOutgoingTransitionsFromAnAnyState, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTransitionByIndex, {TEXT("Index")}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetNextStateByTransitionIndex, {TEXT("Index")}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetActive, {TEXT("bValue"), TEXT("bSetAllParents"), TEXT("bActivateNow")},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetCanBeEndState, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetExcludeFromAnyState, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetExcludeFromAnyState, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCanBeEndState, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetDefaultToParallel, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetDefaultToParallel, {}, FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(USMAnyStateInstance, "/Script/StateMachineRuntime", CLASS_Transient | CLASS_ThreadSafe) {}

IMPLEMENT_CLASS(USMEntryStateInstance, "/Script/StateMachineRuntime", CLASS_Transient | CLASS_ThreadSafe) {}

namespace
{
// Turns a node into its instance, creating the instance if needed, so even const getters built on
// this can create objects. A null node or an instance of another type gives null, which lets
// callers pass lookup results straight in.
template <class TInstance, class TNode> TInstance* InstanceOf(TNode* Node)
{
    return Node ? Cast<TInstance>(Node->GetOrCreateNodeInstance()) : nullptr;
}

// Replaces the contents of Out and returns whether anything was collected. Skipped transitions
// leave no gap, so positions in Out need not match positions in Source: with three transitions of
// which the first is bAlwaysFalse and excluded, Out[0] is Source[1].
bool CollectTransitionInstances(const TArray<FSMTransition*>& Source, TArray<USMTransitionInstance*>& Out,
                                bool bExcludeAlwaysFalse)
{
    Out.Empty();
    for (FSMTransition* Transition : Source)
    {
        if (bExcludeAlwaysFalse && Transition->bAlwaysFalse)
        {
            continue;
        }
        if (USMTransitionInstance* Instance = InstanceOf<USMTransitionInstance>(Transition))
        {
            Out.Add(Instance);
        }
    }
    return !Out.IsEmpty();
}

// Ignores case, so "ToIdle" also finds "toidle". If names repeat, the first in array order is
// returned.
FSMTransition* FindTransitionByName(const TArray<FSMTransition*>& Source, const FString& Name)
{
    for (FSMTransition* Transition : Source)
    {
        if (Transition->NodeName.Equals(Name, ESearchCase::IgnoreCase))
        {
            return Transition;
        }
    }
    return nullptr;
}
} // namespace

// Script has priority: the native implementation runs only if DispatchScriptEvent reports that
// script did not handle the event. OnStateUpdate and OnStateEnd follow the same pattern.
void USMStateInstance_Base::OnStateBegin()
{
    if (DispatchScriptEvent(this, TEXT("OnStateBegin")))
    {
        return;
    }
    OnStateBegin_Implementation();
}

void USMStateInstance_Base::OnStateUpdate(float DeltaSeconds)
{
    if (DispatchScriptEvent(this, TEXT("OnStateUpdate"), DeltaSeconds))
    {
        return;
    }
    OnStateUpdate_Implementation(DeltaSeconds);
}

void USMStateInstance_Base::OnStateEnd()
{
    if (DispatchScriptEvent(this, TEXT("OnStateEnd")))
    {
        return;
    }
    OnStateEnd_Implementation();
}

// Starts from GetOwningNodeContainer, whereas queries such as IsEntryState and GetStartTime read
// OwningNode directly. The two can differ: USMStateMachineInstance has a GetOwningNodeContainer
// that may answer with the node referencing its machine. Keep this in mind before replacing one
// form with the other.
FSMState_Base* USMStateInstance_Base::GetOwningStateNode() const
{
    FSMNode_Base* Node = GetOwningNodeContainer();
    return Node ? Node->AsStateBase() : nullptr;
}

void USMStateInstance_Base::GetStateInfo(FSMStateInfo& State) const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    // State is overwritten even without a node, so a caller reusing the struct does not keep
    // details of an earlier state.
    State = Node ? FSMStateInfo(*Node) : FSMStateInfo();
}

bool USMStateInstance_Base::IsEntryState() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    return Node && Node->bIsRootNode;
}

bool USMStateInstance_Base::IsEndState() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    return Node && Node->IsEndState();
}

bool USMStateInstance_Base::IsStateMachine() const
{
    // Tests the kind of node, not the class of this instance.
    return OwningNode && OwningNode->AsStateMachine();
}

FDateTime USMStateInstance_Base::GetStartTime() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    return Node ? Node->StartTime : FDateTime();
}

// A negative ServerTimeInState means no server value is available. With -1 and a TimeInState of
// 2.5 the result is 2.5 and bOutUsedLocalTime is true; with 0 the result is 0 and the flag is
// false, since zero is a valid server time. Without a node the result is 0 and counts as local.
float USMStateInstance_Base::GetServerTimeInState(bool& bOutUsedLocalTime) const
{
    bOutUsedLocalTime = true;
    if (!OwningNode)
    {
        return 0.0f;
    }
    if (OwningNode->ServerTimeInState >= 0.0f)
    {
        bOutUsedLocalTime = false;
        return OwningNode->ServerTimeInState;
    }
    return OwningNode->TimeInState;
}

USMStateInstance_Base* USMStateInstance_Base::GetPreviousActiveState() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    // A node with no previous state gives null through InstanceOf; otherwise the earlier state's
    // instance is created here if it does not exist yet.
    return Node ? InstanceOf<USMStateInstance_Base>(Node->PreviousActiveState.Get()) : nullptr;
}

USMTransitionInstance* USMStateInstance_Base::GetPreviousActiveTransition() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    return Node ? InstanceOf<USMTransitionInstance>(Node->PreviousActiveTransition.Get()) : nullptr;
}

USMTransitionInstance* USMStateInstance_Base::GetTransitionToTake() const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? InstanceOf<USMTransitionInstance>(Node->TransitionToTake.Get()) : nullptr;
}

bool USMStateInstance_Base::GetOutgoingTransitions(TArray<USMTransitionInstance*>& Transitions,
                                                   bool bExcludeAlwaysFalse) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    if (!Node)
    {
        // Cleared here because CollectTransitionInstances, which normally empties the array, is
        // not reached without a node.
        Transitions.Empty();
        return false;
    }
    return CollectTransitionInstances(Node->OutgoingTransitions, Transitions, bExcludeAlwaysFalse);
}

bool USMStateInstance_Base::GetIncomingTransitions(TArray<USMTransitionInstance*>& Transitions,
                                                   bool bExcludeAlwaysFalse) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    if (!Node)
    {
        Transitions.Empty();
        return false;
    }
    return CollectTransitionInstances(Node->IncomingTransitions, Transitions, bExcludeAlwaysFalse);
}

USMTransitionInstance* USMStateInstance_Base::GetOutgoingTransitionByName(const FString& Name) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? InstanceOf<USMTransitionInstance>(FindTransitionByName(Node->OutgoingTransitions, Name))
                : nullptr;
}

USMTransitionInstance* USMStateInstance_Base::GetIncomingTransitionByName(const FString& Name) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? InstanceOf<USMTransitionInstance>(FindTransitionByName(Node->IncomingTransitions, Name))
                : nullptr;
}

// Looks the name up in the whole owning machine first, then accepts the state only if an outgoing
// transition leads to it. A state that exists but is not linked directly gives null. Only the one
// state returned by the lookup is compared with the links.
USMStateInstance_Base* USMStateInstance_Base::GetNextStateByName(const FString& StateName) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    const FSMStateMachine* Owner = Node ? Node->GetOwnerNode() : nullptr;
    FSMState_Base* Named = Owner ? Owner->FindContainedStateByName(StateName) : nullptr;
    if (!Named)
    {
        return nullptr;
    }
    // Node needs no check of its own here: Named can only be set if Owner was, and Owner only if
    // Node was.
    for (const FSMTransition* Transition : Node->OutgoingTransitions)
    {
        if (Transition->ToState == Named)
        {
            return InstanceOf<USMStateInstance_Base>(Named);
        }
    }
    return nullptr;
}

// Mirror of GetNextStateByName over incoming links: the named state must be the FromState of a
// transition that enters this one.
USMStateInstance_Base* USMStateInstance_Base::GetPreviousStateByName(const FString& StateName) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    const FSMStateMachine* Owner = Node ? Node->GetOwnerNode() : nullptr;
    FSMState_Base* Named = Owner ? Owner->FindContainedStateByName(StateName) : nullptr;
    if (!Named)
    {
        return nullptr;
    }
    for (const FSMTransition* Transition : Node->IncomingTransitions)
    {
        if (Transition->FromState == Named)
        {
            return InstanceOf<USMStateInstance_Base>(Named);
        }
    }
    return nullptr;
}

// bAutoEvalExposedProperties is the master switch: when it is off, no event is allowed. When it is
// on, event 0 is always allowed, 1 to 5 each depend on their own flag, and a number such as 6 is
// refused. Callers pass bare numbers, so the cases must keep their values.
bool USMStateInstance_Base::AllowsGraphEvaluationEvent(uint32 Event) const
{
    if (!bAutoEvalExposedProperties)
    {
        return false;
    }
    switch (Event)
    {
    case 0:
        return true;
    case 1:
        return bEvalGraphsOnStart;
    case 2:
        return bEvalGraphsOnUpdate;
    case 3:
        return bEvalGraphsOnEnd;
    case 4:
        return bEvalGraphsOnRootStateMachineStart;
    case 5:
        return bEvalGraphsOnRootStateMachineStop;
    default:
        return false;
    }
}

namespace
{
// An empty list answers false, so a state without transitions is not reported as reached or left
// through Any State alone. One ordinary transition, or one without a node, is enough to make the
// answer false.
bool AllFromAnAnyState(const TArray<USMTransitionInstance*>& Transitions)
{
    if (Transitions.IsEmpty())
    {
        return false;
    }
    for (const USMTransitionInstance* Transition : Transitions)
    {
        const FSMTransition* Node = Transition ? Transition->GetOwningTransitionNode() : nullptr;
        if (!Node || !Node->bFromAnyState)
        {
            return false;
        }
    }
    return true;
}
} // namespace

bool USMStateInstance_Base::AreAllIncomingTransitionsFromAnAnyState() const
{
    TArray<USMTransitionInstance*> Transitions;
    // Passing true leaves out transitions that are always false, so a dead ordinary link does not
    // spoil the result.
    GetIncomingTransitions(Transitions, true);
    return AllFromAnAnyState(Transitions);
}

bool USMStateInstance_Base::AreAllOutgoingTransitionsFromAnAnyState() const
{
    TArray<USMTransitionInstance*> Transitions;
    GetOutgoingTransitions(Transitions, true);
    return AllFromAnAnyState(Transitions);
}

// Index counts the node's full OutgoingTransitions array, including always-false entries. It is
// therefore not interchangeable with an index into a filtered GetOutgoingTransitions result: if
// entry 0 is excluded there, that array's element 0 is index 1 here. Negative or too large values
// give null.
USMTransitionInstance* USMStateInstance_Base::GetTransitionByIndex(int32 Index) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    if (!Node || !Node->OutgoingTransitions.IsValidIndex(Index))
    {
        return nullptr;
    }
    return InstanceOf<USMTransitionInstance>(Node->OutgoingTransitions[Index]);
}

USMStateInstance_Base* USMStateInstance_Base::GetNextStateByTransitionIndex(int32 Index) const
{
    const USMTransitionInstance* Transition = GetTransitionByIndex(Index);
    return Transition ? Transition->GetNextStateInstance() : nullptr;
}

bool USMStateInstance_Base::SwitchToLinkedStateByTransitionName(const FString& TransitionName,
                                                                bool bRequireTransitionToPass,
                                                                bool bActivateNow)
{
    // Only the name is resolved here. Whether the state is active and the transition may be taken
    // is checked in SwitchToLinkedStateByTransition.
    USMTransitionInstance* Transition = GetOutgoingTransitionByName(TransitionName);
    return Transition && SwitchToLinkedStateByTransition(Transition, bRequireTransitionToPass, bActivateNow);
}

bool USMStateInstance_Base::SwitchToLinkedStateByName(const FString& NextStateName,
                                                      bool bRequireTransitionToPass, bool bActivateNow)
{
    USMStateInstance_Base* Next = GetNextStateByName(NextStateName);
    return Next && SwitchToLinkedState(Next, bRequireTransitionToPass, bActivateNow);
}

bool USMStateInstance_Base::SwitchToLinkedState(USMStateInstance_Base* NextStateInstance,
                                                bool bRequireTransitionToPass, bool bActivateNow)
{
    FSMState_Base* State = GetOwningStateNode();
    if (!State || !State->IsActive() || !NextStateInstance)
    {
        return false;
    }
    for (FSMTransition* Transition : State->OutgoingTransitions)
    {
        // Compares with GetNodeInstance, so the search creates no instances for destinations that
        // have none. The first transition leading to the wanted state decides: if two lead there
        // and the first is refused, the second is not tried.
        if (Transition->ToState && Transition->ToState->GetNodeInstance() == NextStateInstance)
        {
            return SwitchToLinkedStateByTransition(
                Cast<USMTransitionInstance>(Transition->GetOrCreateNodeInstance()), bRequireTransitionToPass,
                bActivateNow);
        }
    }
    return false;
}

bool USMStateInstance_Base::SwitchToLinkedStateByTransition(USMTransitionInstance* TransitionInstance,
                                                            bool bRequireTransitionToPass, bool bActivateNow)
{
    // The transition must name this very object as its previous state instance, which rejects
    // transitions that leave some other state.
    if (!TransitionInstance || TransitionInstance->GetPreviousStateInstance() != this)
    {
        return false;
    }
    FSMState_Base* State = GetOwningStateNode();
    FSMTransition* Transition = TransitionInstance->GetOwningTransitionNode();
    // The order matters: DoesTransitionPass runs last, and only if the caller requires it, so the
    // condition is not evaluated for an inactive state or a missing node.
    if (!State || !State->IsActive() || !Transition ||
        (bRequireTransitionToPass && !Transition->DoesTransitionPass()))
    {
        return false;
    }
    FSMStateMachine* Machine = Transition->GetOwnerNode();
    FSMState_Base* Destination = Transition->ToState;
    if (!Machine || !Destination || !Machine->bCanEvaluateTransitions)
    {
        return false;
    }
    // The switch is the left operand, so it is carried out whatever bActivateNow says. Without
    // bActivateNow the method stops here and does not begin the destination itself.
    if (!Machine->SwitchThroughTransition(*Transition, State, Destination, nullptr, 0.0f, nullptr) ||
        !bActivateNow)
    {
        return true;
    }
    // A destination that is already active with no re-entry pending has nothing left to begin, and
    // one that is ending must not be begun in the middle of that.
    if ((Destination->IsActive() && !Destination->bReentryPending) || Destination->bIsEnding)
    {
        return true;
    }
    // False only for an active destination with a pending re-entry that does not allow parallel
    // re-entry. An inactive destination gives true, and so does an active one with re-entry
    // pending and bAllowParallelReentry set, which is begun again.
    const bool bStart =
        !(Destination->IsActive() && Destination->bReentryPending && !Destination->bAllowParallelReentry);
    if (bStart)
    {
        Destination->BeginState();
    }
    // Cleared in both cases, so a re-entry that was not allowed to begin does not stay pending.
    Destination->bReentryPending = false;
    // Membership is tested after BeginState because beginning the state can itself change which
    // states are active; a destination that has already been left is not processed.
    if (bStart && Machine->GetActiveStates().Contains(Destination) && Destination->bEvalTransitionsOnStart)
    {
        FSMRunContext Context;
        Context.StatesToProcess.Add(Destination);
        // BeginState has just run, so the destination is entered as already started as well as
        // listed for processing.
        Context.AlreadyStarted.Add(Destination);
        Machine->ProcessStates(0.0f, true, FGuid(), Context);
    }
    return true;
}

// Does nothing without an owning instance. The state is identified by its path GUID, not by
// pointer, on both the network and the local route.
void USMStateInstance_Base::SetActive(bool bValue, bool bSetAllParents, bool bActivateNow)
{
    FSMState_Base* State = GetOwningStateNode();
    USMInstance* Owner = State ? State->GetOwningInstance() : nullptr;
    if (!Owner)
    {
        return;
    }
    const TScriptInterface<ISMStateMachineNetworkedInterface> Network = Owner->GetNetworkInterface();
    // With networking configured the request goes to the network interface alone; returning here
    // keeps the same change from also being applied directly through the owner.
    if (Network.GetInterface() && Network->IsConfiguredForNetworking())
    {
        Network->NetActivateState(State->GetPathGuid(), bValue, bSetAllParents, bActivateNow);
        return;
    }
    Owner->SetStateActiveByGuid(State->GetPathGuid(), bValue, bSetAllParents, bActivateNow);
}

// Writes both copies: the instance field, which remains the answer while there is no node, and the
// node's flag, which GetCanBeEndState prefers.
void USMStateInstance_Base::SetCanBeEndState(bool bValue)
{
    bCanBeEndState = bValue;
    if (FSMState_Base* State = GetOwningStateNode())
    {
        State->bCanBeEndState = bValue;
    }
}

// The node's value wins over the instance field, so a change made directly on the node is visible
// here. The other paired getters below follow the same rule.
bool USMStateInstance_Base::GetAlwaysUpdate() const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? Node->bAlwaysUpdate : bAlwaysUpdate;
}

// The field is set even without a node, so GetAlwaysUpdate returns the new value either way. A
// setter that wrote only the field would appear to have no effect once a node exists.
void USMStateInstance_Base::SetAlwaysUpdate(bool bValue)
{
    bAlwaysUpdate = bValue;
    if (FSMState_Base* Node = GetOwningStateNode())
    {
        Node->bAlwaysUpdate = bValue;
    }
}

bool USMStateInstance_Base::GetDisableTickTransitionEvaluation() const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? Node->bDisableTickTransitionEvaluation : bDisableTickTransitionEvaluation;
}

void USMStateInstance_Base::SetDisableTickTransitionEvaluation(bool bValue)
{
    bDisableTickTransitionEvaluation = bValue;
    if (FSMState_Base* Node = GetOwningStateNode())
    {
        Node->bDisableTickTransitionEvaluation = bValue;
    }
}

bool USMStateInstance_Base::GetEvalTransitionsOnStart() const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? Node->bEvalTransitionsOnStart : bEvalTransitionsOnStart;
}

// SwitchToLinkedStateByTransition reads the node's copy after BeginState, so a change to the
// destination made during its start still counts for that switch.
void USMStateInstance_Base::SetEvalTransitionsOnStart(bool bValue)
{
    bEvalTransitionsOnStart = bValue;
    if (FSMState_Base* Node = GetOwningStateNode())
    {
        Node->bEvalTransitionsOnStart = bValue;
    }
}

bool USMStateInstance_Base::GetAllowParallelReentry() const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? Node->bAllowParallelReentry : bAllowParallelReentry;
}

// The node's copy decides in SwitchToLinkedStateByTransition whether an active destination with a
// pending re-entry is begun again.
void USMStateInstance_Base::SetAllowParallelReentry(bool bValue)
{
    bAllowParallelReentry = bValue;
    if (FSMState_Base* Node = GetOwningStateNode())
    {
        Node->bAllowParallelReentry = bValue;
    }
}

bool USMStateInstance_Base::GetStayActiveOnStateChange() const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? Node->bStayActiveOnStateChange : bStayActiveOnStateChange;
}

void USMStateInstance_Base::SetStayActiveOnStateChange(bool bValue)
{
    bStayActiveOnStateChange = bValue;
    if (FSMState_Base* Node = GetOwningStateNode())
    {
        Node->bStayActiveOnStateChange = bValue;
    }
}

bool USMStateInstance_Base::GetCanBeEndState() const
{
    const FSMState_Base* State = GetOwningStateNode();
    return State ? State->bCanBeEndState : bCanBeEndState;
}

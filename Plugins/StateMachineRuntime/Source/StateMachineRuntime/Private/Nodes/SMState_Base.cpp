/*
 * Runs one activation of a state machine node, from begin through updates to end, and looks for
 * the transitions it can leave by. Beginning stamps times, clears the run values, marks the node
 * active, tells listeners and then readies the transitions; updating adds up the time; ending
 * records the transition taken and marks the node inactive. Begin, update and end share bIsActive
 * and bHasUpdated, so an update or end on an inactive node does nothing. Two free functions at
 * namespace level do the begin and end work in one pass for plain states with nothing listening.
 * Transition order comes from the sort in Initialize, which the search for valid chains depends
 * on.
 */
#include "Nodes/SMState_Base.h"

#include "Instance/SMInstance.h"
#include "Instance/SMStateInstance_Base.h"
#include "Nodes/SMConduit.h"
#include "Nodes/SMState.h"
#include "Nodes/SMTransition.h"
#include "SMNodeLogic.h"
#include "SMReflectionHelpers.h"
#include "SMScratch.h"

IMPLEMENT_STRUCT(FSMState_Base, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, bIsRootNode);
    REFLECT_PROPERTY(Struct, bAlwaysUpdate);
    REFLECT_PROPERTY(Struct, bEvalTransitionsOnStart);
    REFLECT_PROPERTY(Struct, bDisableTickTransitionEvaluation);
    REFLECT_PROPERTY(Struct, bStayActiveOnStateChange);
    REFLECT_PROPERTY(Struct, bAllowParallelReentry);
    REFLECT_PROPERTY(Struct, bCanBeEndState);
}

void FSMState_Base::Initialize(UObject* Instance)
{
    FSMNode_Base::Initialize(Instance);
    ResetRunValues();
    SortTransitions();
}

namespace
{
// StartCount and TransitionToTake are left alone here, so the count of starts runs on across
// activations. ServerTimeInState goes to -1 rather than 0, which keeps the reset value apart from
// any real elapsed time.
void ResetBaseRunValues(FSMState_Base& State)
{
    State.TimeInState = 0.0f;
    State.bIsInEndState = false;
    State.bHasUpdated = false;
    State.ServerTimeInState = -1.0f;
}

// The activation steps below make the calls a state machine overrides (start and end times, run
// values) through the table only for a state machine; the other kinds take the base steps in
// place.
bool IsMachine(const FSMState_Base& State)
{
    return State.GetNodeKind() == ESMNodeKind::StateMachine;
}

// The owning instance's stamp time (the node's GetStampTime, here without the call).
FDateTime StampTime(const FSMState_Base& State)
{
    // Without an owning instance the stamp falls back to the current UTC time, so a detached node
    // still gets usable times.
    return State.OwningInstance ? State.OwningInstance->GetNodeStampTime() : FDateTime::UtcNow();
}

// The initialise (shut-down) step of every transition the state can be left by (defined with the
// transition walks below).
void InitializeReachedTransitions(FSMState_Base& State);
void ShutdownReachedTransitions(FSMState_Base& State);
} // namespace

void FSMState_Base::ResetRunValues()
{
    ResetBaseRunValues(*this);
}

void FSMState_Base::SortTransitions()
{
    // The lowest number comes first: priorities 2, 0, 1 end up as 0, 1, 2. Equal priorities
    // compare as neither less, so nothing here fixes the order between them.
    const auto ByPriority = [](const FSMTransition& A, const FSMTransition& B)
    { return A.Priority < B.Priority; };
    OutgoingTransitions.Sort(ByPriority);
    IncomingTransitions.Sort(ByPriority);
}

FSMNode_FunctionHandlers* FSMState_Base::SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const
{
    // The emptiness test must come first because index 0 does not exist in an empty array. A null
    // result means no handlers.
    return Functions.FSMState_FunctionHandlers.IsEmpty() ? nullptr : &Functions.FSMState_FunctionHandlers[0];
}

bool FSMState_Base::IsEndState() const
{
    return IsEndStateByTransitions();
}

void FSMState_Base::RefreshReadStates()
{
    // Only a state machine answers IsInEndState otherwise than by its own end-state rule.
    RefreshStateReadStates();
}

void FSMState_Base::GetOutgoingTransitionsThroughConduits(TArray<FSMTransition*>& OutTransitions) const
{
    for (FSMTransition* Transition : OutgoingTransitions)
    {
        // This test drops duplicates and also ends the recursion when conduits loop, which works
        // because a transition is added before its conduit is entered. With t1 into conduit C, t2
        // elsewhere, and C holding t3 and t4 (t4 leading back into C), the result is t1, t3, t4,
        // t2. Entries already in the array are not followed, so callers should pass it empty.
        if (OutTransitions.Contains(Transition))
        {
            continue;
        }
        OutTransitions.Add(Transition);
        if (EntersConduitEvaluatedWithTransitions(*Transition))
        {
            Transition->ToState->GetOutgoingTransitionsThroughConduits(OutTransitions);
        }
    }
}

// ---- Activation ------------------------------------------------------------------------------

bool FSMState_Base::BeginState()
{
    // Cleared ahead of the active check, so a begin that is refused also drops the stored
    // transition.
    TransitionToTake = nullptr;
    // An active state may begin again only when a reentry is pending and parallel reentry is
    // allowed; either one alone gives false.
    if (bIsActive && !(bReentryPending && bAllowParallelReentry))
    {
        return false;
    }
    const FDateTime Now = StampTime(*this);
    if (IsMachine(*this))
    {
        SetStartTime(Now);
    }
    else
    {
        StartTime = Now;
    }
    ServerStartTime = Now;
    ++StartCount;
    if (IsMachine(*this))
    {
        ResetRunValues();
    }
    else
    {
        ResetBaseRunValues(*this);
    }
    if (HasAnyNodeInstance())
    {
        TryResetVariables();
        TryExecuteGraphProperties(1);
    }
    // Set before the event and the instance notification, so listeners find the state active. The
    // node and its transitions are initialised only after them.
    SetActive(true);
    if (USMStateInstance_Base* StateInstance = NodeInstance ? Cast<USMStateInstance_Base>(NodeInstance) : nullptr)
    {
        StateInstance->OnStateBeginEvent.Broadcast(StateInstance);
    }
    if (OwningInstance)
    {
        OwningInstance->NotifyStateStarted(*this);
    }
    if (IsPlainStateWithoutLogic(*this))
    {
        // Its initialise step would only mark it initialised.
        bIsNodeInitialized = true;
    }
    else
    {
        ExecuteInitializeNodes();
    }
    InitializeReachedTransitions(*this);
    return true;
}

bool FSMState_Base::UpdateState(float DeltaSeconds)
{
    if (!bIsActive)
    {
        return false;
    }
    // Time is added first so that read states, graph properties and the event all see this step
    // included: 0.5 with a delta of 0.1 reads as 0.6.
    TimeInState += DeltaSeconds;
    RefreshStateReadStates();
    if (HasAnyNodeInstance())
    {
        TryExecuteGraphProperties(2);
    }
    if (USMStateInstance_Base* StateInstance = NodeInstance ? Cast<USMStateInstance_Base>(NodeInstance) : nullptr)
    {
        StateInstance->OnStateUpdateEvent.Broadcast(StateInstance, DeltaSeconds);
    }
    bHasUpdated = true;
    return true;
}

// Transition may be null, which leaves ServerTimeInState as it was. The transitions are not shut
// down here; ShutdownTransitions is a separate call.
bool FSMState_Base::EndState(float DeltaSeconds, FSMTransition* Transition)
{
    if (!bIsActive)
    {
        return false;
    }
    if (IsMachine(*this))
    {
        SetEndTime(StampTime(*this));
    }
    else
    {
        EndTime = StampTime(*this);
    }
    TransitionToTake = Transition;
    if (Transition)
    {
        SetServerTimeInState(Transition->GetServerTimeInState());
    }
    // The delta is added exactly once on either path. A state ended before its first update, with
    // bAlwaysUpdate set, goes from 0 to 0.1 inside UpdateState; adding it here too would give 0.2.
    // The forced update needs bIsActive, so it has to precede SetActive(false).
    if (bAlwaysUpdate && !bHasUpdated)
    {
        UpdateState(DeltaSeconds);
    }
    else
    {
        TimeInState += DeltaSeconds;
    }
    RefreshStateReadStates();
    if (HasAnyNodeInstance())
    {
        TryExecuteGraphProperties(3);
    }
    if (USMStateInstance_Base* StateInstance = NodeInstance ? Cast<USMStateInstance_Base>(NodeInstance) : nullptr)
    {
        StateInstance->OnStateEndEvent.Broadcast(StateInstance);
    }
    // Comes after the end event, so its listeners still see the state as active.
    SetActive(false);
    return true;
}

namespace
{
// Calls Action on every transition GetOutgoingTransitionsThroughConduits lists, in its order.
// Without a conduit evaluated with transitions behind them that is the outgoing list itself
// (each transition once), walked without gathering.
// The gathering walk (through conduits), kept out of line: the common walk below then needs no
// set-up of its own.
template <class TAction>
[[gnu::noinline]] void ForEachTransitionThroughConduits(FSMState_Base& State, TAction& Action)
{
    TSMScratch<TArray<FSMTransition*>>::FScope Reached(SMRunScratchOf(State, &FSMRunScratch::Reached));
    // The gathering skips whatever the array already holds, so leftovers from an earlier use would
    // be acted on and could hide new entries.
    Reached->Reset();
    State.GetOutgoingTransitionsThroughConduits(*Reached);
    for (FSMTransition* Transition : *Reached)
    {
        Action(*Transition);
    }
}

template <class TAction> void ForEachReachedTransition(FSMState_Base& State, TAction&& Action)
{
    // The outgoing list is read by index: it is a graph link, set when the instance's graph is
    // built and never changed by a node's initialise or shut-down step.
    const int32 Num = State.OutgoingTransitions.Num();
    FSMTransition* const* Outgoing = State.OutgoingTransitions.GetData();
    // The whole list is checked before any action runs. If a conduit were found at index 2 after
    // acting on 0 and 1, the gathering walk would act on those two a second time.
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (EntersConduitEvaluatedWithTransitions(*Outgoing[Index]))
        {
            ForEachTransitionThroughConduits(State, Action);
            return;
        }
    }
    for (int32 Index = 0; Index < Num; ++Index)
    {
        Action(*Outgoing[Index]);
    }
}
} // namespace

namespace
{
// A transition without logic (HasNoTransitionLogic) is initialised and shut down by setting its
// flags here, without the calls.
void InitializeReachedTransitions(FSMState_Base& State)
{
    ForEachReachedTransition(State,
                             [](FSMTransition& Transition)
                             {
                                 if (!HasNoTransitionLogic(Transition))
                                 {
                                     Transition.ExecuteInitializeNodes();
                                 }
                                 else if (!Transition.bIsNodeInitialized)
                                 {
                                     // Cleared only on the first initialisation, so an event flag
                                     // raised on a transition that is already initialised survives
                                     // another call.
                                     Transition.bCanEnterTransitionFromEvent = false;
                                     Transition.bIsNodeInitialized = true;
                                 }
                             });
}

void ShutdownReachedTransitions(FSMState_Base& State)
{
    ForEachReachedTransition(State,
                             [](FSMTransition& Transition)
                             {
                                 if (!HasNoTransitionLogic(Transition))
                                 {
                                     Transition.ExecuteShutdownNodes();
                                 }
                                 else
                                 {
                                     Transition.bIsEvaluating = false;
                                     Transition.bCanEnterTransitionFromEvent = false;
                                     Transition.bIsNodeInitialized = false;
                                 }
                             });
}
} // namespace

// Makes no active check, sends no events and evaluates no graph properties. It walks only the
// direct outgoing list and just sets flags, so the caller must pass a plain state whose
// transitions have no logic and enter no conduit evaluated with them.
void BeginUnheardPlainState(FSMState_Base& State)
{
    // FSMState_Base::BeginState.
    State.TransitionToTake = nullptr;
    const FDateTime Now = StampTime(State);
    State.StartTime = Now;
    State.ServerStartTime = Now;
    ++State.StartCount;
    ResetBaseRunValues(State);
    State.SetActive(true);
    State.bIsNodeInitialized = true;
    const int32 Num = State.OutgoingTransitions.Num();
    FSMTransition* const* Outgoing = State.OutgoingTransitions.GetData();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        FSMTransition& Transition = *Outgoing[Index];
        if (!Transition.bIsNodeInitialized)
        {
            Transition.bCanEnterTransitionFromEvent = false;
            Transition.bIsNodeInitialized = true;
        }
    }
    // FSMState::BeginState.
    if (State.bCanExecuteLogic)
    {
        State.RefreshStateReadStates();
    }
}

// Has the same preconditions as BeginUnheardPlainState, and the state must still be active for the
// forced update to count. Unlike EndState it also shuts down the transitions and the node, so the
// next begin initialises them afresh.
void EndUnheardPlainState(FSMState_Base& State, float DeltaSeconds, FSMTransition* Transition)
{
    // FSMState_Base::EndState.
    State.EndTime = StampTime(State);
    State.TransitionToTake = Transition;
    if (Transition)
    {
        State.SetServerTimeInState(Transition->GetServerTimeInState());
    }
    if (State.bAlwaysUpdate && !State.bHasUpdated)
    {
        State.UpdateState(DeltaSeconds);
    }
    else
    {
        State.TimeInState += DeltaSeconds;
    }
    State.RefreshStateReadStates();
    State.SetActive(false);
    // FSMState::EndState: its ending mark is set around handlers it does not have.
    if (State.bCanExecuteLogic)
    {
        State.bIsEnding = false;
    }
    const int32 Num = State.OutgoingTransitions.Num();
    FSMTransition* const* Outgoing = State.OutgoingTransitions.GetData();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        FSMTransition& Leaving = *Outgoing[Index];
        Leaving.bIsEvaluating = false;
        Leaving.bCanEnterTransitionFromEvent = false;
        Leaving.bIsNodeInitialized = false;
    }
    State.bIsNodeInitialized = false;
}

void FSMState_Base::InitializeTransitions()
{
    InitializeReachedTransitions(*this);
}

void FSMState_Base::ShutdownTransitions()
{
    ShutdownReachedTransitions(*this);
}

const FSMStateInfo& FSMState_Base::GetNotificationRecord()
{
    return UseNotificationRecord(NotificationRecord.GetOrMake(), this);
}

// Event names the occasion: BeginState passes 1, UpdateState 2, EndState 3, OnStartedByInstance 4
// and OnStoppedByInstance 5.
bool FSMState_Base::TryExecuteGraphProperties(uint32 Event)
{
    return FSMNode_Base::TryExecuteGraphProperties(Event);
}

void FSMState_Base::OnStartedByInstance(USMInstance* Instance)
{
    // Calls for an instance other than the owner are ignored, as are calls while logic is
    // disabled. Read states are refreshed before the properties and handlers run, so those work
    // from current values.
    if (Instance != OwningInstance || !bCanExecuteLogic)
    {
        return;
    }
    RefreshReadStates();
    TryExecuteGraphProperties(4);
    if (FunctionHandlers)
    {
        ExecuteHandlers(FunctionHandlers->OnRootStateMachineStartedGraphEvaluator);
    }
}

void FSMState_Base::OnStoppedByInstance(USMInstance* Instance)
{
    if (Instance != OwningInstance || !bCanExecuteLogic)
    {
        return;
    }
    RefreshReadStates();
    TryExecuteGraphProperties(5);
    if (FunctionHandlers)
    {
        ExecuteHandlers(FunctionHandlers->OnRootStateMachineStoppedGraphEvaluator);
    }
}

// ---- Transition evaluation ---------------------------------------------------------------------

bool FSMState_Base::CanEvaluateTransitionsOnTick()
{
    if (!bDisableTickTransitionEvaluation)
    {
        return true;
    }
    bool bFromEvent = false;
    // There is no early exit because bIsEvaluating has to be cleared on every outgoing transition,
    // even after one with an event flag is found. An empty list gives false.
    for (FSMTransition* Transition : OutgoingTransitions)
    {
        Transition->bIsEvaluating = false;
        bFromEvent |= Transition->bCanEnterTransitionFromEvent;
    }
    return bFromEvent;
}

bool FSMState_Base::FindValidTransitionChains(FSMTransitionChains& OutChains)
{
    const bool bIsConduit = AsConduit() != nullptr;
    // OutChains may already hold chains from other states, so success is judged by growth and not
    // by being non-empty.
    const int32 Before = OutChains.Num();
    // The outgoing list is a graph link (never changed by a transition's evaluation): read by
    // index.
    const int32 Num = OutgoingTransitions.Num();
    FSMTransition* const* Outgoing = OutgoingTransitions.GetData();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        FSMTransition* Transition = Outgoing[Index];
        // The slot is added first so the chain is filled in place, and a failed attempt removes it
        // together with anything written to it.
        TArray<FSMTransition*>& Chain = OutChains.Add();
        if (!Transition->GetValidTransitionChain(Chain))
        {
            OutChains.RemoveLast();
            continue;
        }
        // A valid transition that is not parallel ends the search, and a conduit stops at its
        // first valid one. With 0 valid and parallel, 1 invalid, 2 valid and not parallel, and 3
        // valid, a state gets chains for 0 and 2 and never evaluates 3; a conduit gets only 0.
        if (bIsConduit || !Transition->bRunParallel)
        {
            break;
        }
    }
    return OutChains.Num() > Before;
}

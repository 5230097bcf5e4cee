/*
 * Evaluates transitions between states and takes them. GetValidTransitionChain asks
 * DoesTransitionPass first and, when the to-state is a conduit with bEvalWithTransitions, goes on
 * into that conduit, so one chain can hold several links. GetChainDestination reads where such a
 * chain ends, and TakeTransition runs the entered logic of a single link. Taking, initialising and
 * shutting down carry the same kind of conduit along. Function handlers, the main node instance
 * and the stacked instances are each optional, so the steps test for them separately.
 */
#include "Nodes/SMTransition.h"

#include "Instance/SMInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "Nodes/SMConduit.h"
#include "Nodes/SMStateMachine.h"
#include "SMReflectionHelpers.h"
#include "SMScratch.h"

IMPLEMENT_STRUCT(FSMTransition, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, Priority);
    REFLECT_PROPERTY(Struct, bCanEnterTransition);
    REFLECT_PROPERTY(Struct, bCanEnterTransitionFromEvent);
    REFLECT_PROPERTY(Struct, bIsEvaluating);
    REFLECT_PROPERTY(Struct, bCanEvaluate);
    REFLECT_PROPERTY(Struct, bCanEvaluateFromEvent);
    REFLECT_PROPERTY(Struct, bRunParallel);
    REFLECT_PROPERTY(Struct, bEvalIfNextStateActive);
    REFLECT_PROPERTY(Struct, bCanEvalWithStartState);
    REFLECT_PROPERTY(Struct, bAlwaysFalse);
    REFLECT_PROPERTY(Struct, bFromAnyState);
    REFLECT_PROPERTY(Struct, bFromLinkState);
    // The ends are registered by guid; the FromState and ToState pointers followed below are not
    // in this list.
    REFLECT_PROPERTY(Struct, FromGuid);
    REFLECT_PROPERTY(Struct, ToGuid);
    REFLECT_PROPERTY(Struct, ConditionalEvaluationType);
}

UClass* FSMTransition::GetDefaultNodeInstanceClass() const
{
    return USMTransitionInstance::StaticClass();
}

FSMNode_FunctionHandlers* FSMTransition::SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const
{
    // The result points into the array itself, so it holds only while that array keeps its
    // storage. Code below tests it for null before use.
    return Functions.FSMTransition_FunctionHandlers.IsEmpty() ? nullptr
                                                              : &Functions.FSMTransition_FunctionHandlers[0];
}

const FSMTransitionInfo& FSMTransition::GetNotificationRecord()
{
    return UseNotificationRecord(NotificationRecord.GetOrMake(), this);
}

namespace
{
// The read-only values graph functions read, from the from-state (RefreshReadStates, reached in
// place by the evaluation below: nothing derives from a transition).
void RefreshFromState(FSMTransition& Transition)
{
    const FSMState_Base* From = Transition.FromState;
    // Without a from-state the three values keep what they last held.
    if (!From)
    {
        return;
    }
    const FSMStateMachine* FromMachine = From->AsStateMachine();
    // False for any from-state that is not itself a state machine.
    Transition.bIsInEndState = FromMachine && FromMachine->IsInEndState();
    Transition.bHasUpdated = From->bHasUpdated;
    Transition.TimeInState = From->TimeInState;
}

// Spares the copying when no handlers were initialised. RefreshReadStates copies regardless.
void RefreshFromStateIfBound(FSMTransition& Transition)
{
    if (Transition.HaveHandlersBeenInitialized())
    {
        RefreshFromState(Transition);
    }
}
} // namespace

void FSMTransition::RefreshReadStates()
{
    RefreshFromState(*this);
}

namespace
{
// The cast is unchecked: it relies on SelectFunctionHandlers handing out this handler type. Null
// stays null.
FSMTransition_FunctionHandlers* TransitionHandlers(FSMNode_FunctionHandlers* Handlers)
{
    return static_cast<FSMTransition_FunctionHandlers*>(Handlers);
}

// Null for a missing state, a state that is not a conduit, or a conduit evaluated on its own.
// Chain building, taking, initialising and shutting down all ask here, so they agree on which
// conduits belong to the transition.
FSMConduit* ConduitEvaluatedWithTransitions(FSMState_Base* State)
{
    FSMConduit* Conduit = State ? State->AsConduit() : nullptr;
    return Conduit && Conduit->bEvalWithTransitions ? Conduit : nullptr;
}

// Calls Action on every stacked transition instance, in stack order.
template <class TAction> void ForEachStackTransition(const TArray<USMNodeInstance*>& Stack, TAction&& Action)
{
    for (USMNodeInstance* Instance : Stack)
    {
        // Null entries and instances of other classes are passed over.
        if (USMTransitionInstance* Transition = Cast<USMTransitionInstance>(Instance))
        {
            Action(*Transition);
        }
    }
}
} // namespace

// An event result is tried first, then the condition chosen by ConditionalEvaluationType;
// otherwise the transition is refused. The pre- and post-evaluate handlers run around whichever
// route is used, but not when one of the two early returns is hit.
bool FSMTransition::DoesTransitionPass()
{
    if (!ToState)
    {
        return false;
    }
    // A parallel transition to a state that is already active is refused unless
    // bEvalIfNextStateActive is set; one that is not parallel goes on. A pending re-entry of the
    // to-state refuses both.
    if ((bRunParallel && !bEvalIfNextStateActive && ToState->IsActive()) || ToState->bReentryPending)
    {
        return false;
    }
    RefreshFromStateIfBound(*this);
    FSMTransition_FunctionHandlers* Handlers = TransitionHandlers(FunctionHandlers);
    if (Handlers)
    {
        ExecuteHandlers(Handlers->TransitionPreEvaluateGraphEvaluator);
    }
    // The read-only values are refreshed again only after code ran that may have changed what
    // they read (with nothing run since the first refresh they hold what a refresh would give).
    bool bRanCode = Handlers != nullptr;
    bool bResult = false;
    // Tested before the condition, so an event passes even a transition set to SM_AlwaysFalse. The
    // flag is cleared on use, so one event passes one evaluation. With bCanEvaluateFromEvent off,
    // the flag stays set and the branches below decide.
    if (bCanEnterTransitionFromEvent && bCanEvaluateFromEvent)
    {
        bCanEnterTransitionFromEvent = false;
        bCanEnterTransition = true;
        bResult = true;
    }
    else if (bCanEvaluate && ConditionalEvaluationType != ESMConditionalEvaluationType::SM_AlwaysFalse)
    {
        // Stays set until the post-evaluate handlers have run. The event route does not set it.
        bIsEvaluating = true;
        switch (ConditionalEvaluationType)
        {
        case ESMConditionalEvaluationType::SM_AlwaysTrue:
            bCanEnterTransition = true;
            break;
        case ESMConditionalEvaluationType::SM_NodeInstance:
            if (const USMTransitionInstance* Instance =
                    Cast<USMTransitionInstance>(GetOrCreateNodeInstance()))
            {
                bRanCode = true;
                bCanEnterTransition = Instance->CanEnterTransition();
            }
            break;
        default:
            if (Handlers)
            {
                // The pre-evaluate handlers may have changed the from-state, so the condition
                // graph gets fresh values. It answers through bCanEnterTransition, which is read
                // after the switch.
                RefreshFromStateIfBound(*this);
                ExecuteHandlers(Handlers->CanEnterTransitionGraphEvaluator);
            }
            break;
        }
        // Copied before the post-evaluate handlers run, so a change they make to
        // bCanEnterTransition does not alter this result.
        bResult = bCanEnterTransition;
    }
    else
    {
        bCanEnterTransition = false;
    }
    if (bRanCode)
    {
        RefreshFromStateIfBound(*this);
    }
    if (Handlers)
    {
        ExecuteHandlers(Handlers->TransitionPostEvaluateGraphEvaluator);
    }
    bIsEvaluating = false;
    return bResult;
}

// Appends to OutChain only on success and never empties it, so links already there are kept.
bool FSMTransition::GetValidTransitionChain(TArray<FSMTransition*>& OutChain)
{
    if (!DoesTransitionPass())
    {
        return false;
    }
    if (FSMConduit* Conduit = ConduitEvaluatedWithTransitions(ToState))
    {
        TSMScratch<FSMTransitionChains>::FScope ConduitChains(
            SMRunScratchOf(*this, &FSMRunScratch::ConduitChains));
        // A pooled buffer still holds the chains of its last use.
        ConduitChains->Reset();
        if (!Conduit->FindValidTransitionChains(*ConduitChains))
        {
            return false;
        }
        OutChain.Add(this);
        // Only the first chain is followed, which relies on a true result leaving at least one. If
        // the conduit yields [B, C] and [D], this transition A adds A, B, C.
        OutChain.Append((*ConduitChains)[0]);
        return true;
    }
    OutChain.Add(this);
    return true;
}

// Finds the first to-state that is not a conduit: for links leading to a conduit and then to state
// S, the result is S. If every link ends at a conduit or at nothing, the last link's to-state is
// returned, which may be null. An empty chain gives null.
FSMState_Base* FSMTransition::GetChainDestination(const TArray<FSMTransition*>& Chain)
{
    const int32 Num = Chain.Num();
    const FSMTransition* const* Links = Chain.GetData();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        FSMState_Base* To = Links[Index]->ToState;
        if (To && !To->AsConduit())
        {
            return To;
        }
    }
    return Num == 0 ? nullptr : Links[Num - 1]->ToState.Get();
}

// The transition counts as active during its broadcasts and entered logic only. The broadcasts
// come before the network check, so they go out even when the entered logic is held back.
void FSMTransition::TakeTransition()
{
    SetActive(true);
    USMTransitionInstance* Instance = Cast<USMTransitionInstance>(NodeInstance);
    if (Instance)
    {
        Instance->OnTransitionEnteredEvent.Broadcast(Instance);
    }
    ForEachStackTransition(StackNodeInstances, [](USMTransitionInstance& Stack)
                           { Stack.OnTransitionEnteredEvent.Broadcast(&Stack); });
    // Only an interface configured for networking may hold the entered logic back (asked only
    // when there is entered logic to run).
    const bool bHasEnteredLogic = FunctionHandlers || !StackNodeInstances.IsEmpty();
    ISMStateMachineNetworkedInterface* const Network =
        bHasEnteredLogic && OwningInstance ? OwningInstance->TryGetNetworkInterface() : nullptr;
    // Without an owning instance or a network interface, nothing holds the logic back.
    const bool bMayRunLogic = bHasEnteredLogic && (!Network || Network->MayRunTransitionEnteredLogic());
    if (bMayRunLogic)
    {
        if (FunctionHandlers)
        {
            ExecuteHandlers(TransitionHandlers(FunctionHandlers)->TransitionEnteredGraphEvaluator);
        }
        ForEachStackTransition(StackNodeInstances,
                               [](USMTransitionInstance& Stack) { Stack.OnTransitionEntered(); });
    }
    SetActive(false);
    // The conduit is entered after this transition has gone inactive, and is itself active only
    // while EnterConduit runs.
    if (FSMConduit* Conduit = ConduitEvaluatedWithTransitions(ToState))
    {
        Conduit->SetActive(true);
        Conduit->EnterConduit();
        Conduit->SetActive(false);
    }
}

void FSMTransition::ExecuteInitializeNodes()
{
    // A repeated call stops here, before variables are reset or instances initialised a second
    // time.
    if (bIsNodeInitialized)
    {
        return;
    }
    // Resetting comes before the instances initialise, so it cannot undo what their initialisation
    // sets.
    if (HasAnyNodeInstance())
    {
        TryResetVariables();
    }
    bCanEnterTransitionFromEvent = false;
    if (NodeInstance)
    {
        NodeInstance->NativeInitialize();
    }
    FSMNode_Base::ExecuteInitializeNodes();
    // Stacked instances follow the base step, while the main instance's native part precedes it.
    ForEachStackTransition(StackNodeInstances,
                           [](USMTransitionInstance& Stack)
                           {
                               Stack.NativeInitialize();
                               Stack.OnTransitionInitialized();
                           });
    if (FSMConduit* Conduit = ConduitEvaluatedWithTransitions(ToState))
    {
        Conduit->ExecuteInitializeNodes();
    }
}

void FSMTransition::ExecuteShutdownNodes()
{
    bIsEvaluating = false;
    // Drops an event result that was never used, so it cannot pass the transition after a restart.
    bCanEnterTransitionFromEvent = false;
    FSMNode_Base::ExecuteShutdownNodes();
    if (NodeInstance)
    {
        NodeInstance->NativeShutdown();
    }
    // The reverse of initialising: the shutdown event comes first, while the native side is still
    // up.
    ForEachStackTransition(StackNodeInstances,
                           [](USMTransitionInstance& Stack)
                           {
                               Stack.OnTransitionShutdown();
                               Stack.NativeShutdown();
                           });
    if (FSMConduit* Conduit = ConduitEvaluatedWithTransitions(ToState))
    {
        Conduit->ExecuteShutdownNodes();
    }
}

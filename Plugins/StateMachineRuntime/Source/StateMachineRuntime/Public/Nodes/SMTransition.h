// FSMTransition: a transition from one state-like node to another of the same machine.
//
// Rules a caller must know:
// - FromGuid and ToGuid name the ends in the compiled class; FromState and ToState are the
//   resolved ends after graph construction.
// - Lower Priority values are tried first.
#pragma once

#include "Misc/DateTime.h"
#include "Nodes/SMNode_Base.h"
#include "SMRuntimeTypes.h"

struct STATEMACHINERUNTIME_API FSMTransition : public FSMNode_Base
{
    DECLARE_STRUCT(FSMTransition, FSMNode_Base)

    FSMTransition() { NodeKind = ESMNodeKind::Transition; }
    UClass* GetDefaultNodeInstanceClass() const override;
    FSMNode_FunctionHandlers* SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const override;
    // A transition reads the values of the state it leaves: in an end state only when that is a
    // state machine in an end state; has-updated and time in state as the from-state's.
    void RefreshReadStates() override;

    // The pass test: the parallel and re-entry refusals, pre-evaluate handlers, the event
    // shortcut before the evaluation type, the condition by type, post-evaluate handlers.
    bool DoesTransitionPass();
    // The chain this transition starts when it passes: the transition, followed through a
    // to-state conduit evaluated with transitions by that conduit's first passing chain.
    bool GetValidTransitionChain(TArray<FSMTransition*>& OutChain);
    // Enters the transition: entered events and handlers, then a to-state conduit evaluated with
    // transitions is passed through.
    void TakeTransition();
    void ExecuteInitializeNodes() override;
    void ExecuteShutdownNodes() override;
    // The destination of a chain: the to-state of its first transition that does not enter a
    // conduit (the last to-state when all do).
    static FSMState_Base* GetChainDestination(const TArray<FSMTransition*>& Chain);
    bool CanEnterTransition() const { return bCanEnterTransition; }

    FSMState_Base* GetFromState() const { return FromState; }
    FSMState_Base* GetToState() const { return ToState; }
    const FDateTime& GetLastNetworkTimestamp() const { return LastNetworkTimestamp; }
    // The record of this transition the notifications hand out by reference (see the state's).
    const FSMTransitionInfo& GetNotificationRecord();

    // ---- Reflected fields -------------------------------------------------------------------
    int32 Priority = 0;
    bool bCanEnterTransition = false;
    bool bCanEnterTransitionFromEvent = false;
    bool bIsEvaluating = false;
    bool bCanEvaluate = true;
    bool bCanEvaluateFromEvent = true;
    bool bRunParallel = false;
    bool bEvalIfNextStateActive = true;
    bool bCanEvalWithStartState = true;
    bool bAlwaysFalse = false;
    bool bFromAnyState = false;
    bool bFromLinkState = false;
    FGuid FromGuid;
    FGuid ToGuid;
    ESMConditionalEvaluationType ConditionalEvaluationType = ESMConditionalEvaluationType::SM_Graph;

    // ---- Run-time members --------------------------------------------------------------------
    TSMGraphPtr<FSMState_Base> FromState;
    TSMGraphPtr<FSMState_Base> ToState;
    // The ends of the chain this transition was last taken in (they differ from FromState and
    // ToState inside a conduit chain).
    TSMGraphPtr<FSMState_Base> TakenSourceState;
    TSMGraphPtr<FSMState_Base> TakenDestinationState;
    FDateTime LastNetworkTimestamp;
    TSMNodeRecordSlot<FSMTransitionInfo> NotificationRecord;
};

// USMStateInstance_Base: the node instance of every state-like node (states, state machines,
// conduits). It carries the state settings (six of them mirror the node's fields: getters read
// the node when one is bound), the graph-property evaluation switches and the state events.
//
// Rules a caller must know:
// - Transition and neighbour queries read the node the instance speaks for
//   (GetOwningNodeContainer); name comparisons ignore the case of ASCII letters.
// - Out-arrays are emptied first.
#pragma once

#include "Containers/Array.h"
#include "Instance/SMNodeInstance.h"
#include "Misc/DateTime.h"
#include "Nodes/SMInfo_Base.h"
#include "SMDelegates.h"

class USMTransitionInstance;
struct FSMState_Base;

class STATEMACHINERUNTIME_API USMStateInstance_Base : public USMNodeInstance
{
    DECLARE_CLASS(USMStateInstance_Base, USMNodeInstance)

public:
    // ---- Events -----------------------------------------------------------------------------
    void OnStateBegin();
    void OnStateUpdate(float DeltaSeconds);
    void OnStateEnd();

    // ---- Queries ----------------------------------------------------------------------------
    void GetStateInfo(FSMStateInfo& State) const;
    bool IsEntryState() const;
    bool IsEndState() const;
    bool IsStateMachine() const;
    FDateTime GetStartTime() const;
    // The server's time in state when one is known, else the local time (bOutUsedLocalTime).
    float GetServerTimeInState(bool& bOutUsedLocalTime) const;
    USMStateInstance_Base* GetPreviousActiveState() const;
    USMTransitionInstance* GetPreviousActiveTransition() const;
    USMTransitionInstance* GetTransitionToTake() const;
    // The transition instances of the outgoing (incoming) list in list order, skipping
    // transitions with bAlwaysFalse when asked; true when the array is not empty.
    bool GetOutgoingTransitions(TArray<USMTransitionInstance*>& Transitions,
                                bool bExcludeAlwaysFalse = true) const;
    bool GetIncomingTransitions(TArray<USMTransitionInstance*>& Transitions,
                                bool bExcludeAlwaysFalse = true) const;
    USMTransitionInstance* GetOutgoingTransitionByName(const FString& Name) const;
    USMTransitionInstance* GetIncomingTransitionByName(const FString& Name) const;
    // The state of that name in the same machine, when one of this state's outgoing (incoming)
    // transitions links them; else null.
    USMStateInstance_Base* GetNextStateByName(const FString& StateName) const;
    USMStateInstance_Base* GetPreviousStateByName(const FString& StateName) const;

    // Whether every incoming (outgoing) transition, always-false ones left out, comes from an
    // any state; false when there is none.
    bool AreAllIncomingTransitionsFromAnAnyState() const;
    bool AreAllOutgoingTransitionsFromAnAnyState() const;
    // Outgoing transition Index (0-based, list order) and its next state; null out of range.
    USMTransitionInstance* GetTransitionByIndex(int32 Index) const;
    USMStateInstance_Base* GetNextStateByTransitionIndex(int32 Index) const;

    // Whether graph properties are evaluated for an evaluation event (0 always; 1 start, 2
    // update, 3 end, 4 root start, 5 root stop by their switches), given bAutoEvalExposedProperties.
    virtual bool AllowsGraphEvaluationEvent(uint32 Event) const;

    // ---- Switching ----------------------------------------------------------------------------
    // Leaves this active state through its first outgoing transition into NextStateInstance's
    // state; false when none links them.
    bool SwitchToLinkedState(USMStateInstance_Base* NextStateInstance, bool bRequireTransitionToPass = true,
                             bool bActivateNow = true);
    // Leaves this active state through the transition (passing its evaluation when asked) and,
    // with bActivateNow, starts the destination at once. False for a transition that does not
    // leave this state.
    bool SwitchToLinkedStateByTransition(USMTransitionInstance* TransitionInstance,
                                         bool bRequireTransitionToPass = true, bool bActivateNow = true);
    // SwitchToLinkedStateByTransition through the outgoing transition of that name.
    bool SwitchToLinkedStateByTransitionName(const FString& TransitionName,
                                             bool bRequireTransitionToPass = true, bool bActivateNow = true);
    // SwitchToLinkedState to the next state of that name.
    bool SwitchToLinkedStateByName(const FString& NextStateName, bool bRequireTransitionToPass = true,
                                   bool bActivateNow = true);
    // Switches this state on or off (through the network interface when there is one).
    void SetActive(bool bValue, bool bSetAllParents = false, bool bActivateNow = true);
    void SetCanBeEndState(bool bValue);
    void SetExcludeFromAnyState(bool bValue) { bExcludeFromAnyState = bValue; }
    bool GetExcludeFromAnyState() const { return bExcludeFromAnyState; }
    bool GetCanBeEndState() const;
    void SetDefaultToParallel(bool bValue) { bDefaultToParallel = bValue; }
    bool GetDefaultToParallel() const { return bDefaultToParallel; }

    // The node as a state (the node the instance speaks for).
    FSMState_Base* GetOwningStateNode() const;

    // ---- Settings mirrored into the node (read from the node when one is bound) ----------
    bool GetAlwaysUpdate() const;
    void SetAlwaysUpdate(bool bValue);
    bool GetDisableTickTransitionEvaluation() const;
    void SetDisableTickTransitionEvaluation(bool bValue);
    bool GetEvalTransitionsOnStart() const;
    void SetEvalTransitionsOnStart(bool bValue);
    bool GetAllowParallelReentry() const;
    void SetAllowParallelReentry(bool bValue);
    bool GetStayActiveOnStateChange() const;
    void SetStayActiveOnStateChange(bool bValue);

    // ---- Reflected properties ---------------------------------------------------------------
    bool bEvalGraphsOnStart = true;
    bool bEvalGraphsOnUpdate = false;
    bool bEvalGraphsOnEnd = false;
    bool bEvalGraphsOnRootStateMachineStart = false;
    bool bEvalGraphsOnRootStateMachineStop = false;
    bool bDisableTickTransitionEvaluation = false;
    bool bEvalTransitionsOnStart = false;
    bool bAlwaysUpdate = false;
    bool bCanBeEndState = true;
    bool bDefaultToParallel = false;
    bool bAllowParallelReentry = false;
    bool bStayActiveOnStateChange = false;
    bool bExcludeFromAnyState = false;
    FOnStateBeginSignature OnStateBeginEvent;
    FOnStateBeginSignature OnPostStateBeginEvent;
    FOnStateUpdateSignature OnStateUpdateEvent;
    FOnStateEndSignature OnStateEndEvent;

protected:
    virtual void OnStateBegin_Implementation() {}
    virtual void OnStateUpdate_Implementation(float /*DeltaSeconds*/) {}
    virtual void OnStateEnd_Implementation() {}
};

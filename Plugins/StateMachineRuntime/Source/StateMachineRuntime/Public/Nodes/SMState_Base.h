// FSMState_Base: the common part of every state-like node (plain states, conduits, state
// machines): its settings, its outgoing and incoming transitions and the end-state rules.
//
// Rules a caller must know:
// - OutgoingTransitions and IncomingTransitions are sorted by ascending Priority with the
//   engine's unstable sort each time the node is initialised for its instance; equal priorities
//   keep the order that sort leaves them in, and every scan walks the lists in that order.
// - A state is an end state when bCanBeEndState is set and every outgoing transition has
//   bAlwaysFalse (or it has none); a plain state is in an end state when it is one.
#pragma once

#include "CoreTypes.h"
#include "Misc/DateTime.h"
#include "Nodes/SMNode_Base.h"

// The transition chains a scan found, in order. Reset keeps the storage of every chain, so a
// reused list does not allocate once warm.
struct STATEMACHINERUNTIME_API FSMTransitionChains
{
    int32 Num() const { return Count; }
    bool IsEmpty() const { return Count == 0; }
    const TArray<FSMTransition*>& operator[](int32 Index) const { return Chains[Index]; }
    // A new, empty chain at the end.
    TArray<FSMTransition*>& Add()
    {
        if (Count == Chains.Num())
        {
            Chains.AddDefaulted();
        }
        TArray<FSMTransition*>& Chain = Chains[Count++];
        Chain.Reset();
        return Chain;
    }
    void RemoveLast() { --Count; }
    void Reset() { Count = 0; }

private:
    TArray<TArray<FSMTransition*>> Chains;
    int32 Count = 0;
};

struct STATEMACHINERUNTIME_API FSMState_Base : public FSMNode_Base
{
    DECLARE_STRUCT(FSMState_Base, FSMNode_Base)

    FSMState_Base() { NodeKind = ESMNodeKind::StateBase; }

    void Initialize(UObject* Instance) override;
    void RefreshReadStates() override;
    FSMNode_FunctionHandlers* SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const override;

    // Clears the values of one activation: time in state, the read-only values, server time.
    virtual void ResetRunValues();
    // RefreshReadStates as every state kind answers it (none overrides it), without the call
    // through the table.
    void RefreshStateReadStates()
    {
        bIsInEndState =
            GetNodeKind() == ESMNodeKind::StateMachine ? IsInEndState() : IsEndStateByTransitions();
    }
    void ResetTimeInState() { TimeInState = 0.0f; }

    // ---- Activation ---------------------------------------------------------------------------
    // Starts the state: false when it is active and not re-entered with bAllowParallelReentry.
    // Sets the start times, resets the run values and node variables, evaluates the start graph
    // properties, marks the state active, announces it and initialises it and its transitions.
    virtual bool BeginState();
    // Adds the time, evaluates the update graph properties and announces the update; false when
    // the state is not active.
    virtual bool UpdateState(float DeltaSeconds);
    // Ends the state through Transition (or none): false when it is not active. Stamps the end
    // time, gives an unupdated bAlwaysUpdate state its one update, evaluates the end graph
    // properties, announces the end and marks the state inactive.
    virtual bool EndState(float DeltaSeconds, FSMTransition* Transition = nullptr);
    // The initialise (shut-down) step of every transition the state can be left by, through
    // conduits evaluated with transitions, each once.
    void InitializeTransitions();
    void ShutdownTransitions();
    void OnStartedByInstance(USMInstance* Instance) override;
    void OnStoppedByInstance(USMInstance* Instance) override;
    bool TryExecuteGraphProperties(uint32 Event) override;

    // ---- Transition evaluation ------------------------------------------------------------
    // The tick gate: with bDisableTickTransitionEvaluation the transitions are tried only when
    // an event set bCanEnterTransitionFromEvent on one of them (their bIsEvaluating is cleared).
    bool CanEvaluateTransitionsOnTick();
    // The passing chains of the outgoing transitions in order: every passing parallel chain up
    // to and including the first passing non-parallel one (a conduit stops at its first).
    virtual bool FindValidTransitionChains(FSMTransitionChains& OutChains);

    // ---- End states -------------------------------------------------------------------------
    virtual bool IsEndState() const;
    virtual bool IsInEndState() const { return IsEndState(); }
    // The end-state rule of a state that is not a state machine (IsEndState of plain states and
    // conduits), answered without a call.
    inline bool IsEndStateByTransitions() const;
    // IsEndState, with the call made only for a state machine (the one kind that overrides it).
    bool IsEndStateFast() const
    {
        return GetNodeKind() == ESMNodeKind::StateMachine ? IsEndState() : IsEndStateByTransitions();
    }

    // ---- Transitions ------------------------------------------------------------------------
    const TArray<FSMTransition*>& GetOutgoingTransitions() const { return OutgoingTransitions; }
    const TArray<FSMTransition*>& GetIncomingTransitions() const { return IncomingTransitions; }
    // The outgoing transitions in list order, each followed at once by the outgoing transitions
    // of its to-state when that is a conduit evaluated with transitions (recursively, each
    // transition once).
    void GetOutgoingTransitionsThroughConduits(TArray<FSMTransition*>& OutTransitions) const;
    // Sorts both lists by ascending Priority (the engine's unstable sort).
    void SortTransitions();

    bool IsRootNode() const { return bIsRootNode; }
    const FDateTime& GetStartTime() const { return StartTime; }
    const FDateTime& GetEndTime() const { return EndTime; }
    virtual void SetStartTime(const FDateTime& InTime) { StartTime = InTime; }
    virtual void SetEndTime(const FDateTime& InTime) { EndTime = InTime; }
    FSMTransition* GetTransitionToTake() const { return TransitionToTake; }
    // The record of this state the notifications hand out by reference: its name and guids are
    // filled once, the changing fields at each call.
    const FSMStateInfo& GetNotificationRecord();

    // ---- Reflected fields -------------------------------------------------------------------
    bool bIsRootNode = false;
    bool bAlwaysUpdate = false;
    bool bEvalTransitionsOnStart = false;
    bool bDisableTickTransitionEvaluation = false;
    bool bStayActiveOnStateChange = false;
    bool bAllowParallelReentry = false;
    bool bCanBeEndState = true;

    // ---- Run-time members --------------------------------------------------------------------
    // Made current again while already in its machine's active list.
    bool bReentryPending = false;
    // May run its begin, update and end logic (network permissions).
    bool bCanExecuteLogic = true;
    // Running its end handlers.
    bool bIsEnding = false;
    TSMGraphPtr<FSMState_Base> PreviousActiveState;
    TSMGraphPtr<FSMTransition> PreviousActiveTransition;
    TSMGraphPtr<FSMTransition> TransitionToTake;
    FDateTime StartTime;
    FDateTime ServerStartTime;
    FDateTime EndTime;
    // Starts counted: a pass drops a queued state that started again while it waited, also when
    // the clock shows the same time.
    uint32 StartCount = 0;
    // The newest processing pass (run record) whose list of updated (processed) states took this
    // state. Serials only grow and a list starts empty when its serial is drawn, so a list whose
    // serial is above the mark never took the state: it is not searched.
    uint64 UpdatedPassMark = 0;
    uint64 ProcessedRunMark = 0;
    TSMNodeRecordSlot<FSMStateInfo> NotificationRecord;
    TSMGraphArray<FSMTransition*> OutgoingTransitions;
    TSMGraphArray<FSMTransition*> IncomingTransitions;
};

// The end-state rule reads the transitions' settings.
#include "Nodes/SMTransition.h"

inline bool FSMState_Base::IsEndStateByTransitions() const
{
    if (!bCanBeEndState)
    {
        return false;
    }
    // Asked several times a step: the list is read by index (nothing in the loop changes it).
    const int32 Num = OutgoingTransitions.Num();
    const FSMTransition* const* Outgoing = OutgoingTransitions.GetData();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (!Outgoing[Index]->bAlwaysFalse)
        {
            return false;
        }
    }
    return true;
}

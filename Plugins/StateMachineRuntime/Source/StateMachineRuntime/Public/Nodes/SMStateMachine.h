// FSMStateMachine: a state machine node: the root machine of an instance, a nested machine, or a
// reference to another state-machine class (ReferencedStateMachineClass set).
//
// Rules a caller must know:
// - A reference node has no contents of its own: its referenced instance's root machine stands
//   in for it. GetEffectiveMachine follows references to the machine that holds the contents;
//   the list queries below answer the effective machine's lists.
// - States, Transitions and InitialStates are in compiled property order; ActiveStates is in
//   activation order without duplicates; StatesByName compares names ignoring case.
#pragma once

#include "Containers/Set.h"
#include "Nodes/SMState_Base.h"
#include "UObject/Interface.h"

class ISMStateMachineNetworkedInterface;
struct FSMTransitionTransaction;

// What one processing pass works on.
struct STATEMACHINERUNTIME_API FSMRunContext
{
    // The states to process, in order; empty: the machine's active (or loaded) states.
    TArray<FSMState_Base*> StatesToProcess;
    // States started outside the pass and processed at once; they may take transitions as if
    // they had been running.
    TSet<FSMState_Base*> AlreadyStarted;
};

struct STATEMACHINERUNTIME_API FSMStateMachine : public FSMState_Base
{
    DECLARE_STRUCT(FSMStateMachine, FSMState_Base)

    FSMStateMachine() { NodeKind = ESMNodeKind::StateMachine; }
    UClass* GetDefaultNodeInstanceClass() const override;
    bool CanHaveNodeInstance() const override { return IsReferencedByInstance == nullptr; }
    USMNodeInstance* GetOrCreateNodeInstance() override;

    // Links the referenced instance to this node, then initialises every contained node.
    void Initialize(UObject* Instance) override;
    void ResetRunValues() override;

    // ---- Activation ---------------------------------------------------------------------------
    // Starts the machine: a reference starts its referenced instance; otherwise the start set
    // (loaded initial states, else the entry states) becomes current unless current states are
    // reused, and one pass starts them.
    bool BeginState() override;
    // Updates the machine: a reference updates its referenced instance; otherwise one pass.
    bool UpdateState(float DeltaSeconds) override;
    // Ends the machine: its active states end; they leave the active list unless reused.
    bool EndState(float DeltaSeconds, FSMTransition* Transition = nullptr) override;
    void ExecuteInitializeNodes() override;
    void ExecuteShutdownNodes() override;
    void OnStartedByInstance(USMInstance* Instance) override;
    void OnStoppedByInstance(USMInstance* Instance) override;
    // Start and end times reach the states that start (end) with the machine.
    void SetStartTime(const FDateTime& InTime) override;
    void SetEndTime(const FDateTime& InTime) override;
    void SetServerTimeInStateForStates(float InTime);

    // ---- Processing and switching ------------------------------------------------------------
    // One processing pass over the active states (or Context's list): starts states that wait
    // in the list, tries transitions of each state at most once per run, takes passing chains
    // (entered states are handled next in the same pass) and updates the states that were
    // already running. A forced pass updates nothing and descends into running nested machines.
    void ProcessStates(float DeltaSeconds, bool bForceTransitionEvaluationIfActive, const FGuid& RunGuid,
                       const FSMRunContext& Context);
    // Takes one transition from Source towards Destination: ends its from-state, enters it and
    // makes its to-state current. Without local authority (and no transaction) it is only
    // reported to the network interface. True when the to-state is in the active list.
    bool SwitchThroughTransition(FSMTransition& Transition, FSMState_Base* Source, FSMState_Base* Destination,
                                 const FSMTransitionTransaction* Transaction, float DeltaSeconds,
                                 const FDateTime* CurrentTime);
    // A chain found by a pass: every transition must allow evaluation with a start state when the
    // source started in the same pass; an active destination needs bEvalIfNextStateActive on one
    // transition. True (and the destination) when any transition switched.
    bool TryTakeTransitionChain(const TArray<FSMTransition*>& Chain, float DeltaSeconds,
                                bool bRequireEvalWithStartState, FSMState_Base*& OutDestination);
    // A chain taken on request; the destination is processed at once when switched locally.
    bool TakeTransitionChain(const TArray<FSMTransition*>& Chain);
    // Moves membership of the active list from PreviousState to NewState (either may be null)
    // and reports the change.
    void MakeStateCurrent(FSMState_Base* NewState, FSMState_Base* PreviousState = nullptr,
                          FSMState_Base* ExplicitPrevious = nullptr);
    // Ends and removes an active state; answers the number of states removed (0 or 1).
    int32 RemoveActiveState(FSMState_Base* State);
    // Adds a state to the active list when missing (no start).
    void AddActiveState(FSMState_Base* State);
    // Replaces the active set by the loaded initial states (nested machines included).
    void ApplyLoadedInitialStates();
    // Announces a reached end state, upwards while machines wait for their end state.
    void NotifyEndStateReached();

    // ---- End states -------------------------------------------------------------------------
    // As a state, plus: with bWaitForEndState only after the machine announced its own end.
    bool IsEndState() const override;
    // One of the effective machine's active states is an end state, or none is active.
    bool IsInEndState() const override;

    // ---- Effective machine and its lists ---------------------------------------------------
    bool IsReference() const { return ReferencedStateMachine != nullptr; }
    FSMStateMachine& GetEffectiveMachine();
    const FSMStateMachine& GetEffectiveMachine() const;
    const TArray<FSMState_Base*>& GetStates() const { return GetEffectiveMachine().States; }
    const TArray<FSMTransition*>& GetTransitions() const { return GetEffectiveMachine().Transitions; }
    const TArray<FSMState_Base*>& GetEntryStates() const { return GetEffectiveMachine().InitialStates; }
    const TArray<FSMState_Base*>& GetActiveStates() const { return GetEffectiveMachine().ActiveStates; }
    const TArray<FSMState_Base*>& GetLoadedInitialStates() const
    {
        return GetEffectiveMachine().LoadedInitialStates;
    }
    bool HasActiveStates() const { return !GetActiveStates().IsEmpty(); }
    // A contained state by name (ignoring case), or null.
    FSMState_Base* FindContainedStateByName(const FString& StateName) const;
    // The first active state, else the first loaded initial state, else null.
    FSMState_Base* GetSingleActiveState() const;
    // Contained states then contained transitions; nested machines' nodes follow each nested
    // machine when bIncludeNested; a reference node's referenced contents are skipped with
    // bSkipReferencedContents; the machine itself comes first with bIncludeSelf.
    void CollectNodes(TArray<FSMNode_Base*>& OutNodes, bool bIncludeNested, bool bSkipReferencedContents,
                      bool bIncludeSelf);
    // The active states (or, when none is active, the loaded initial states), followed by the
    // same list of every contained state machine in state order, active or not.
    void GetAllActiveStates(TArray<FSMState_Base*>& OutStates) const;
    // Each loaded initial state in order, followed by its own nested loaded states when it is a
    // state machine.
    void GetAllNestedLoadedInitialStates(TArray<FSMState_Base*>& OutStates) const;
    // Empties the loaded initial states of this machine and of every machine nested in it,
    // following references.
    void ClearLoadedInitialStatesRecursive();

    // ---- Reflected fields -------------------------------------------------------------------
    bool bHasAdditionalLogic = false;
    bool bReuseCurrentState = false;
    bool bOnlyReuseIfNotEndState = false;
    bool bAllowIndependentTick = false;
    bool bCallReferenceTickOnManualUpdate = true;
    bool bWaitForEndState = false;
    TScriptInterface<ISMStateMachineNetworkedInterface> NetworkedInterface;
    TSubclassOf<USMInstance> ReferencedStateMachineClass;
    FName ReferencedTemplateName;
    FName DynamicStateMachineReferenceVariable;
    USMInstance* ReferencedStateMachine = nullptr;
    USMInstance* IsReferencedByInstance = nullptr;

    // ---- Run-time members --------------------------------------------------------------------
    TSMGraphArray<FSMState_Base*> States;
    TSMGraphArray<FSMTransition*> Transitions;
    TSMGraphArray<FSMState_Base*> InitialStates;
    // Start states chosen by loading (or the network); they stand in for InitialStates and count
    // as the active set before start.
    TSMGraphArray<FSMState_Base*> LoadedInitialStates;
    TSMGraphArray<FSMState_Base*> ActiveStates;
    TSMGraphMap<FString, FSMState_Base*> StatesByName;
    // For the root of a referenced instance: the reference node that references it.
    TSMGraphPtr<FSMStateMachine> IsReferencedByStateMachine;
    bool bWaitingForTransitionConfirmation = false;
    bool bCanEvaluateTransitions = true;
    bool bCanTakeTransitions = true;
    bool bHasNotifiedEndState = false;

private:
    // Per run of a processing pass on this machine, the states whose transitions it handled.
    // Records are reused once their pass ended.
    struct FRunRecord
    {
        FGuid Run;
        TArray<FSMState_Base*> Processed;
        // Drawn when the record is taken for a run (FSMState_Base::ProcessedRunMark).
        uint64 Serial = 0;
        bool bInUse = false;
    };
    // The pass over the one running state when it needs none of the pass's lists: the state is
    // updated when nothing is scanned, or its switch runs no code but the nodes' own (false when
    // neither holds: the general pass runs).
    bool ProcessSingleRunningState(float DeltaSeconds);
    // The general pass (ProcessStates), kept out of line so that the pass above needs none of its
    // set-up.
    [[gnu::noinline]] void ProcessQueuedStates(float DeltaSeconds, bool bForceTransitionEvaluationIfActive,
                                               const FGuid& RunGuid, const FSMRunContext& Context);
    // The index of the record of Run, made (or a free one reused) when there is none.
    int32 AcquireRunRecord(const FGuid& Run, bool& bOutCreated);
    TSMGraphArray<FRunRecord> RunRecords;
};

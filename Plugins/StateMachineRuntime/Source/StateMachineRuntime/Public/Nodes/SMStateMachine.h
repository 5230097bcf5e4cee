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

// What one processing pass works on.
struct FSMRunContext
{
    // The states to process, in order; empty: the machine's active (or loaded) states.
    TArray<FSMState_Base*> StatesToProcess;
    // States started outside the pass and processed at once; they may take transitions as if
    // they had been running.
    TSet<FSMState_Base*> AlreadyStarted;
};

struct FSMStateMachine : public FSMState_Base
{
    DECLARE_STRUCT(FSMStateMachine, FSMState_Base)

    FSMStateMachine() = default;

    FSMStateMachine* AsStateMachine() override { return this; }
    UClass* GetDefaultNodeInstanceClass() const override;
    bool CanHaveNodeInstance() const override { return IsReferencedByInstance == nullptr; }
    USMNodeInstance* GetOrCreateNodeInstance() override;

    // Links the referenced instance to this node, then initialises every contained node.
    void Initialize(UObject* Instance) override;
    void ResetRunValues() override;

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
};

// USMStateMachineInstance: the node instance of a state machine (root, nested or reference).
//
// Rules a caller must know:
// - Bound to the root of a referenced instance, it speaks for the referencing node
//   (GetOwningNodeContainer).
// - The lists and the name lookup use the effective machine: a reference node is replaced by its
//   referenced instance's root machine.
#pragma once

#include "Instance/SMStateInstance_Base.h"

struct FSMStateMachine;

class STATEMACHINERUNTIME_API USMStateMachineInstance : public USMStateInstance_Base
{
    DECLARE_CLASS(USMStateMachineInstance, USMStateInstance_Base)

public:
    // ---- Events -----------------------------------------------------------------------------
    void OnStateMachineCompleted();
    void OnEndStateReached();
    void OnStateInitialized();
    void OnStateShutdown();

    // ---- Queries ----------------------------------------------------------------------------
    FSMNode_Base* GetOwningNodeContainer() const override;
    USMInstance* GetStateMachineReference() const;
    void GetEntryStates(TArray<USMStateInstance_Base*>& EntryStates) const;
    void GetActiveStates(TArray<USMStateInstance_Base*>& ActiveStates) const;
    void GetAllStateInstances(TArray<USMStateInstance_Base*>& StateInstances) const;
    USMStateInstance_Base* GetContainedStateByName(const FString& StateName) const;
    // Reached and announced its end state, and still in an end state.
    bool IsStateMachineInEndState() const;
    bool GetWaitForEndState() const;
    // Mirror into the node (into the referenced root when the node references an instance).
    void SetReuseCurrentState(bool bValue);
    void SetReuseIfNotEndState(bool bValue);
    bool GetReuseCurrentState() const;
    bool GetReuseIfNotEndState() const;
    void SetWaitForEndState(bool bValue);

    // The node the instance speaks for, as a machine.
    FSMStateMachine* GetOwningStateMachineNode() const;

    // ---- Reflected properties ---------------------------------------------------------------
    bool bWaitForEndState = false;
    bool bReuseCurrentState = false;
    bool bReuseIfNotEndState = false;

protected:
    virtual void OnStateMachineCompleted_Implementation() {}
    virtual void OnEndStateReached_Implementation() {}
    virtual void OnStateInitialized_Implementation() {}
    virtual void OnStateShutdown_Implementation() {}
};

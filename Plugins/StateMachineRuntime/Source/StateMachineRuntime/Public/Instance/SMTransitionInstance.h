// USMTransitionInstance: the node instance of a transition. CanEnterTransition decides the
// transition when its evaluation type is SM_NodeInstance; its native default answers false. Five
// settings and PriorityOrder mirror the transition node's fields.
#pragma once

#include "Instance/SMNodeInstance.h"
#include "Misc/DateTime.h"
#include "Nodes/SMInfo_Base.h"
#include "SMDelegates.h"

class USMStateInstance_Base;
struct FSMTransition;

class STATEMACHINERUNTIME_API USMTransitionInstance : public USMNodeInstance
{
    DECLARE_CLASS(USMTransitionInstance, USMNodeInstance)

public:
    // ---- Events -----------------------------------------------------------------------------
    bool CanEnterTransition() const;
    void OnTransitionEntered();
    void OnTransitionInitialized();
    void OnTransitionShutdown();

    // ---- Queries ----------------------------------------------------------------------------
    void GetTransitionInfo(FSMTransitionInfo& Transition) const;
    USMStateInstance_Base* GetPreviousStateInstance() const;
    USMStateInstance_Base* GetNextStateInstance() const;
    FDateTime GetServerTimestamp() const;
    bool IsTransitionFromAnyState() const;
    bool IsTransitionFromLinkState() const;
    bool GetCanEvaluate() const;
    void SetCanEvaluate(bool bValue);
    // The pass test of the bound transition (false without one).
    bool DoesTransitionPass();
    // Evaluates and takes the chain this transition starts, with bCanEvaluate forced on for the
    // call; meant for handlers bound to delegates.
    bool EvaluateFromManuallyBoundEvent();

    FSMTransition* GetOwningTransitionNode() const;
    // The ends of the chain the transition was last taken in (null before it was taken).
    USMStateInstance_Base* GetSourceStateForActiveTransition() const;
    USMStateInstance_Base* GetDestinationStateForActiveTransition() const;

    // ---- The transition stack (fixed once the machine is initialised) ----------------------
    int32 GetTransitionStackCount() const;
    USMTransitionInstance* GetTransitionInStack(int32 Index) const;
    // -1 when absent (the main instance is no stack entry) or null.
    int32 GetTransitionIndexInStack(USMTransitionInstance* TransitionInstance) const;
    void GetAllTransitionStackInstances(TArray<USMTransitionInstance*>& TransitionStackInstances) const;
    // Entries of exactly TransitionClass, or with bIncludeChildren of it or a subclass; a class
    // that is no transition class matches nothing.
    void GetAllTransitionsInStackOfClass(UClass* TransitionClass,
                                         TArray<USMTransitionInstance*>& TransitionStackInstances,
                                         bool bIncludeChildren = false) const;
    USMTransitionInstance* GetTransitionInStackByClass(UClass* TransitionClass,
                                                       bool bIncludeChildren = false) const;

    // ---- Settings mirrored into the node (read from the node when one is bound) ----------
    bool GetRunParallel() const;
    void SetRunParallel(bool bValue);
    bool GetEvalIfNextStateActive() const;
    void SetEvalIfNextStateActive(bool bValue);
    bool GetCanEvaluateFromEvent() const;
    void SetCanEvaluateFromEvent(bool bValue);
    bool GetCanEvalWithStartState() const;
    void SetCanEvalWithStartState(bool bValue);
    int32 GetPriorityOrder() const;
    void SetPriorityOrder(int32 Value);

    // ---- Reflected properties ---------------------------------------------------------------
    int32 PriorityOrder = 0;
    bool bRunParallel = false;
    bool bEvalIfNextStateActive = true;
    bool bCanEvaluate = true;
    bool bCanEvaluateFromEvent = true;
    bool bCanEvalWithStartState = true;
    FOnTransitionEnteredSignature OnTransitionEnteredEvent;

protected:
    virtual bool CanEnterTransition_Implementation() const { return false; }
    virtual void OnTransitionEntered_Implementation() {}
    virtual void OnTransitionInitialized_Implementation() {}
    virtual void OnTransitionShutdown_Implementation() {}
};

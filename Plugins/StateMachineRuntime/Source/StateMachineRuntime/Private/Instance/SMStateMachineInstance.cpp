/*
 * Exposes a nested state machine to script: its events, the states it contains and its reuse and
 * waiting settings. Two nodes can be involved. State queries read OwningNode, the machine this
 * instance belongs to, while settings go through GetOwningStateMachineNode, which prefers the node
 * that references that machine. Setters write the instance field first and then the node, and
 * getters trust the node when there is one.
 */
#include "Instance/SMStateMachineInstance.h"

#include "Instance/SMInstance.h"
#include "Nodes/SMStateMachine.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMStateMachineInstance, "/Script/StateMachineRuntime", CLASS_ThreadSafe)
{
    REFLECT_PROPERTY(Class, bWaitForEndState, CPF_Edit);
    REFLECT_PROPERTY(Class, bReuseCurrentState, CPF_Edit);
    REFLECT_PROPERTY(Class, bReuseIfNotEndState, CPF_Edit);

    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    REFLECT_FUNCTION(Class, OnStateMachineCompleted, {}, Event);
    REFLECT_FUNCTION(Class, OnEndStateReached, {}, Event);
    REFLECT_FUNCTION(Class, OnStateInitialized, {}, Event);
    REFLECT_FUNCTION(Class, OnStateShutdown, {}, Event);
    REFLECT_FUNCTION(Class, SetReuseCurrentState, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetReuseIfNotEndState, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetReuseCurrentState, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetReuseIfNotEndState, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetWaitForEndState, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetWaitForEndState, {}, FUNC_BlueprintPure);
}

namespace
{
// Empties Out first and skips states whose instance is not a USMStateInstance_Base, so Out can be
// shorter than States. Missing instances are created along the way.
void CollectStateInstances(const TArray<FSMState_Base*>& States, TArray<USMStateInstance_Base*>& Out)
{
    Out.Empty();
    for (FSMState_Base* State : States)
    {
        if (USMStateInstance_Base* Instance = Cast<USMStateInstance_Base>(State->GetOrCreateNodeInstance()))
        {
            Out.Add(Instance);
        }
    }
}
} // namespace

void USMStateMachineInstance::OnStateMachineCompleted()
{
    if (DispatchScriptEvent(this, TEXT("OnStateMachineCompleted")))
    {
        return;
    }
    OnStateMachineCompleted_Implementation();
}

void USMStateMachineInstance::OnEndStateReached()
{
    if (DispatchScriptEvent(this, TEXT("OnEndStateReached")))
    {
        return;
    }
    OnEndStateReached_Implementation();
}

void USMStateMachineInstance::OnStateInitialized()
{
    if (DispatchScriptEvent(this, TEXT("OnStateInitialized")))
    {
        return;
    }
    OnStateInitialized_Implementation();
}

void USMStateMachineInstance::OnStateShutdown()
{
    if (DispatchScriptEvent(this, TEXT("OnStateShutdown")))
    {
        return;
    }
    OnStateShutdown_Implementation();
}

// If the owned machine is referenced by another state machine node, that referencing node is
// returned; otherwise, and for a node that is no state machine, it is OwningNode itself.
// Transitions and settings looked up through this thus belong to the place where the machine is
// used.
FSMNode_Base* USMStateMachineInstance::GetOwningNodeContainer() const
{
    FSMStateMachine* Machine = OwningNode ? OwningNode->AsStateMachine() : nullptr;
    if (Machine && Machine->IsReferencedByStateMachine)
    {
        return Machine->IsReferencedByStateMachine;
    }
    return OwningNode;
}

FSMStateMachine* USMStateMachineInstance::GetOwningStateMachineNode() const
{
    FSMNode_Base* Node = GetOwningNodeContainer();
    return Node ? Node->AsStateMachine() : nullptr;
}

// Null both when there is no machine node and when the node references no other state machine.
USMInstance* USMStateMachineInstance::GetStateMachineReference() const
{
    const FSMStateMachine* Machine = GetOwningStateMachineNode();
    return Machine ? Machine->ReferencedStateMachine : nullptr;
}

// Uses OwningNode rather than the container, so the states come from the machine itself even when
// another node references it. Without a machine the array is emptied, leaving no stale entries.
void USMStateMachineInstance::GetEntryStates(TArray<USMStateInstance_Base*>& EntryStates) const
{
    const FSMStateMachine* Machine = OwningNode ? OwningNode->AsStateMachine() : nullptr;
    if (!Machine)
    {
        EntryStates.Empty();
        return;
    }
    CollectStateInstances(Machine->GetEntryStates(), EntryStates);
}

void USMStateMachineInstance::GetActiveStates(TArray<USMStateInstance_Base*>& ActiveStates) const
{
    const FSMStateMachine* Machine = OwningNode ? OwningNode->AsStateMachine() : nullptr;
    if (!Machine)
    {
        ActiveStates.Empty();
        return;
    }
    CollectStateInstances(Machine->GetActiveStates(), ActiveStates);
}

void USMStateMachineInstance::GetAllStateInstances(TArray<USMStateInstance_Base*>& StateInstances) const
{
    const FSMStateMachine* Machine = OwningNode ? OwningNode->AsStateMachine() : nullptr;
    if (!Machine)
    {
        StateInstances.Empty();
        return;
    }
    CollectStateInstances(Machine->GetStates(), StateInstances);
}

USMStateInstance_Base* USMStateMachineInstance::GetContainedStateByName(const FString& StateName) const
{
    const FSMStateMachine* Machine = OwningNode ? OwningNode->AsStateMachine() : nullptr;
    FSMState_Base* Found = Machine ? Machine->FindContainedStateByName(StateName) : nullptr;
    return Found ? Cast<USMStateInstance_Base>(Found->GetOrCreateNodeInstance()) : nullptr;
}

// Both conditions are needed: a machine whose states qualify as ended still answers false until
// bHasNotifiedEndState is set.
bool USMStateMachineInstance::IsStateMachineInEndState() const
{
    const FSMStateMachine* Machine = OwningNode ? OwningNode->AsStateMachine() : nullptr;
    return Machine && Machine->bHasNotifiedEndState && Machine->IsInEndState();
}

bool USMStateMachineInstance::GetWaitForEndState() const
{
    const FSMStateMachine* Machine = GetOwningStateMachineNode();
    return Machine ? Machine->bWaitForEndState : bWaitForEndState;
}

// The settings live on the owning node and on its effective machine. Both reuse flags are brought
// into line on the latter, not just the changed one: if the owning node holds
// bOnlyReuseIfNotEndState true and the effective machine false, calling this with true leaves the
// effective machine with both true.
void USMStateMachineInstance::SetReuseCurrentState(bool bValue)
{
    bReuseCurrentState = bValue;
    if (FSMStateMachine* Machine = GetOwningStateMachineNode())
    {
        Machine->bReuseCurrentState = bValue;
        Machine->GetEffectiveMachine().bReuseCurrentState = bValue;
        Machine->GetEffectiveMachine().bOnlyReuseIfNotEndState = Machine->bOnlyReuseIfNotEndState;
    }
}

// Counterpart of SetReuseCurrentState, copying the other flag along. The node calls this setting
// bOnlyReuseIfNotEndState, while the instance field is bReuseIfNotEndState.
void USMStateMachineInstance::SetReuseIfNotEndState(bool bValue)
{
    bReuseIfNotEndState = bValue;
    if (FSMStateMachine* Machine = GetOwningStateMachineNode())
    {
        Machine->bOnlyReuseIfNotEndState = bValue;
        Machine->GetEffectiveMachine().bOnlyReuseIfNotEndState = bValue;
        Machine->GetEffectiveMachine().bReuseCurrentState = Machine->bReuseCurrentState;
    }
}

bool USMStateMachineInstance::GetReuseCurrentState() const
{
    const FSMStateMachine* Machine = GetOwningStateMachineNode();
    return Machine ? Machine->bReuseCurrentState : bReuseCurrentState;
}

bool USMStateMachineInstance::GetReuseIfNotEndState() const
{
    const FSMStateMachine* Machine = GetOwningStateMachineNode();
    return Machine ? Machine->bOnlyReuseIfNotEndState : bReuseIfNotEndState;
}

// Unlike the reuse setters, this writes only the owning node, which is also where
// GetWaitForEndState reads the value.
void USMStateMachineInstance::SetWaitForEndState(bool bValue)
{
    bWaitForEndState = bValue;
    if (FSMStateMachine* Machine = GetOwningStateMachineNode())
    {
        Machine->bWaitForEndState = bValue;
    }
}

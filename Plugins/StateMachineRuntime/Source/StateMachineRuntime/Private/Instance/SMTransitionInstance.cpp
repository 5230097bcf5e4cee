#include "Instance/SMTransitionInstance.h"

#include "Instance/SMInstance.h"
#include "Instance/SMNodeStack.h"

#include "Instance/SMStateInstance_Base.h"
#include "Nodes/SMState_Base.h"
#include "Nodes/SMTransition.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMTransitionInstance, "/Script/StateMachineRuntime", CLASS_ThreadSafe)
{
    REFLECT_PROPERTY(Class, PriorityOrder, CPF_Edit);
    REFLECT_PROPERTY(Class, bRunParallel, CPF_Edit);
    REFLECT_PROPERTY(Class, bEvalIfNextStateActive, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanEvaluate, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanEvaluateFromEvent, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanEvalWithStartState, CPF_Edit);
    REFLECT_PROPERTY(Class, OnTransitionEnteredEvent, CPF_BlueprintAssignable);

    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    REFLECT_FUNCTION(Class, CanEnterTransition, {}, Event | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnTransitionEntered, {}, Event);
    REFLECT_FUNCTION(Class, OnTransitionInitialized, {}, Event);
    REFLECT_FUNCTION(Class, OnTransitionShutdown, {}, Event);
    REFLECT_FUNCTION(Class, GetSourceStateForActiveTransition, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDestinationStateForActiveTransition, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetRunParallel, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetRunParallel, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetEvalIfNextStateActive, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetEvalIfNextStateActive, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetCanEvaluateFromEvent, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetCanEvaluateFromEvent, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetCanEvalWithStartState, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetCanEvalWithStartState, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetPriorityOrder, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetPriorityOrder, {TEXT("Value")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetCanEvaluate, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DoesTransitionPass, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EvaluateFromManuallyBoundEvent, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetTransitionStackCount, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTransitionInStack, {TEXT("Index")}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTransitionIndexInStack, {TEXT("TransitionInstance")}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetAllTransitionStackInstances, {TEXT("TransitionStackInstances")},
                     FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetAllTransitionsInStackOfClass,
                     {TEXT("TransitionClass"), TEXT("TransitionStackInstances"), TEXT("bIncludeChildren")},
                     FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTransitionInStackByClass, {TEXT("TransitionClass"), TEXT("bIncludeChildren")},
                     FUNC_BlueprintPure);
}

bool USMTransitionInstance::CanEnterTransition() const
{
    bool bResult = false;
    if (DispatchScriptEventWithResult(this, TEXT("CanEnterTransition"), bResult))
    {
        return bResult;
    }
    return CanEnterTransition_Implementation();
}

void USMTransitionInstance::OnTransitionEntered()
{
    if (DispatchScriptEvent(this, TEXT("OnTransitionEntered")))
    {
        return;
    }
    OnTransitionEntered_Implementation();
}

void USMTransitionInstance::OnTransitionInitialized()
{
    if (DispatchScriptEvent(this, TEXT("OnTransitionInitialized")))
    {
        return;
    }
    OnTransitionInitialized_Implementation();
}

void USMTransitionInstance::OnTransitionShutdown()
{
    if (DispatchScriptEvent(this, TEXT("OnTransitionShutdown")))
    {
        return;
    }
    OnTransitionShutdown_Implementation();
}

FSMTransition* USMTransitionInstance::GetOwningTransitionNode() const
{
    return OwningNode ? OwningNode->AsTransition() : nullptr;
}

void USMTransitionInstance::GetTransitionInfo(FSMTransitionInfo& Transition) const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    Transition = Node ? FSMTransitionInfo(*Node) : FSMTransitionInfo();
}

USMStateInstance_Base* USMTransitionInstance::GetPreviousStateInstance() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    FSMState_Base* State = Node ? Node->FromState.Get() : nullptr;
    return State ? Cast<USMStateInstance_Base>(State->GetOrCreateNodeInstance()) : nullptr;
}

USMStateInstance_Base* USMTransitionInstance::GetNextStateInstance() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    FSMState_Base* State = Node ? Node->ToState.Get() : nullptr;
    return State ? Cast<USMStateInstance_Base>(State->GetOrCreateNodeInstance()) : nullptr;
}

FDateTime USMTransitionInstance::GetServerTimestamp() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    return Node ? Node->LastNetworkTimestamp : FDateTime();
}

bool USMTransitionInstance::IsTransitionFromAnyState() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    return Node && Node->bFromAnyState;
}

bool USMTransitionInstance::IsTransitionFromLinkState() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    return Node && Node->bFromLinkState;
}

bool USMTransitionInstance::GetCanEvaluate() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    return Node ? Node->bCanEvaluate : bCanEvaluate;
}

void USMTransitionInstance::SetCanEvaluate(bool bValue)
{
    bCanEvaluate = bValue;
    if (FSMTransition* Transition = GetOwningTransitionNode())
    {
        Transition->bCanEvaluate = bValue;
    }
}

bool USMTransitionInstance::DoesTransitionPass()
{
    FSMTransition* Transition = GetOwningTransitionNode();
    return Transition && Transition->DoesTransitionPass();
}

bool USMTransitionInstance::EvaluateFromManuallyBoundEvent()
{
    FSMTransition* Transition = GetOwningTransitionNode();
    USMInstance* Owner = Cast<USMInstance>(GetOuter());
    if (!Transition || !Owner)
    {
        return false;
    }
    const bool bInstanceWas = bCanEvaluate;
    const bool bNodeWas = Transition->bCanEvaluate;
    bCanEvaluate = true;
    Transition->bCanEvaluate = true;
    const bool bTaken =
        USMInstance::TakeEvaluatedTransitionChain(*Owner->GetPrimaryReferenceOwner(), *Transition);
    bCanEvaluate = bInstanceWas;
    Transition->bCanEvaluate = bNodeWas;
    return bTaken;
}

bool USMTransitionInstance::GetRunParallel() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    return Node ? Node->bRunParallel : bRunParallel;
}

void USMTransitionInstance::SetRunParallel(bool bValue)
{
    bRunParallel = bValue;
    if (FSMTransition* Node = GetOwningTransitionNode())
    {
        Node->bRunParallel = bValue;
    }
}

bool USMTransitionInstance::GetEvalIfNextStateActive() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    return Node ? Node->bEvalIfNextStateActive : bEvalIfNextStateActive;
}

void USMTransitionInstance::SetEvalIfNextStateActive(bool bValue)
{
    bEvalIfNextStateActive = bValue;
    if (FSMTransition* Node = GetOwningTransitionNode())
    {
        Node->bEvalIfNextStateActive = bValue;
    }
}

bool USMTransitionInstance::GetCanEvaluateFromEvent() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    return Node ? Node->bCanEvaluateFromEvent : bCanEvaluateFromEvent;
}

void USMTransitionInstance::SetCanEvaluateFromEvent(bool bValue)
{
    bCanEvaluateFromEvent = bValue;
    if (FSMTransition* Node = GetOwningTransitionNode())
    {
        Node->bCanEvaluateFromEvent = bValue;
    }
}

bool USMTransitionInstance::GetCanEvalWithStartState() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    return Node ? Node->bCanEvalWithStartState : bCanEvalWithStartState;
}

void USMTransitionInstance::SetCanEvalWithStartState(bool bValue)
{
    bCanEvalWithStartState = bValue;
    if (FSMTransition* Node = GetOwningTransitionNode())
    {
        Node->bCanEvalWithStartState = bValue;
    }
}

int32 USMTransitionInstance::GetPriorityOrder() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    return Node ? Node->Priority : PriorityOrder;
}

void USMTransitionInstance::SetPriorityOrder(int32 Value)
{
    PriorityOrder = Value;
    if (FSMTransition* Node = GetOwningTransitionNode())
    {
        Node->Priority = Value;
    }
}

USMStateInstance_Base* USMTransitionInstance::GetSourceStateForActiveTransition() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    FSMState_Base* State = Node ? Node->TakenSourceState.Get() : nullptr;
    return State ? Cast<USMStateInstance_Base>(State->GetOrCreateNodeInstance()) : nullptr;
}

USMStateInstance_Base* USMTransitionInstance::GetDestinationStateForActiveTransition() const
{
    const FSMTransition* Node = GetOwningTransitionNode();
    FSMState_Base* State = Node ? Node->TakenDestinationState.Get() : nullptr;
    return State ? Cast<USMStateInstance_Base>(State->GetOrCreateNodeInstance()) : nullptr;
}

// ---- The transition stack ---------------------------------------------------------------------

int32 USMTransitionInstance::GetTransitionStackCount() const
{
    return SMNodeStack::Count(OwningNode);
}

USMTransitionInstance* USMTransitionInstance::GetTransitionInStack(int32 Index) const
{
    return SMNodeStack::At<USMTransitionInstance>(OwningNode, Index);
}

int32 USMTransitionInstance::GetTransitionIndexInStack(USMTransitionInstance* TransitionInstance) const
{
    return SMNodeStack::IndexOf(OwningNode, TransitionInstance);
}

void USMTransitionInstance::GetAllTransitionStackInstances(
    TArray<USMTransitionInstance*>& TransitionStackInstances) const
{
    SMNodeStack::Collect<USMTransitionInstance>(OwningNode, TransitionStackInstances);
}

void USMTransitionInstance::GetAllTransitionsInStackOfClass(
    UClass* TransitionClass, TArray<USMTransitionInstance*>& TransitionStackInstances,
    bool bIncludeChildren) const
{
    TransitionStackInstances.Empty();
    if (TransitionClass)
    {
        SMNodeStack::Collect<USMTransitionInstance>(OwningNode, TransitionStackInstances, TransitionClass,
                                                    bIncludeChildren);
    }
}

USMTransitionInstance* USMTransitionInstance::GetTransitionInStackByClass(UClass* TransitionClass,
                                                                          bool bIncludeChildren) const
{
    return SMNodeStack::FirstOfClass<USMTransitionInstance, USMTransitionInstance>(
        OwningNode, TransitionClass, bIncludeChildren);
}

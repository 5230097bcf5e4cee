#include "Instance/SMTransitionInstance.h"

#include "Instance/SMStateInstance_Base.h"
#include "Nodes/SMState_Base.h"
#include "Nodes/SMTransition.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMTransitionInstance, "/Script/StateMachineRuntime", CLASS_ThreadSafe)
{
    Class.Property(TEXT("PriorityOrder"), &USMTransitionInstance::PriorityOrder, CPF_Edit);
    Class.Property(TEXT("bRunParallel"), &USMTransitionInstance::bRunParallel, CPF_Edit);
    Class.Property(TEXT("bEvalIfNextStateActive"), &USMTransitionInstance::bEvalIfNextStateActive, CPF_Edit);
    Class.Property(TEXT("bCanEvaluate"), &USMTransitionInstance::bCanEvaluate, CPF_Edit);
    Class.Property(TEXT("bCanEvaluateFromEvent"), &USMTransitionInstance::bCanEvaluateFromEvent, CPF_Edit);
    Class.Property(TEXT("bCanEvalWithStartState"), &USMTransitionInstance::bCanEvalWithStartState, CPF_Edit);
    Class.Property(TEXT("OnTransitionEnteredEvent"), &USMTransitionInstance::OnTransitionEnteredEvent,
                   CPF_BlueprintAssignable);

    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    Class.Function(TEXT("CanEnterTransition"), &USMTransitionInstance::CanEnterTransition, {},
                   Event | FUNC_BlueprintPure);
    Class.Function(TEXT("OnTransitionEntered"), &USMTransitionInstance::OnTransitionEntered, {}, Event);
    Class.Function(TEXT("OnTransitionInitialized"), &USMTransitionInstance::OnTransitionInitialized, {},
                   Event);
    Class.Function(TEXT("OnTransitionShutdown"), &USMTransitionInstance::OnTransitionShutdown, {}, Event);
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

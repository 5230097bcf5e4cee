#include "Instance/SMStateInstance_Base.h"

#include "Instance/SMAnyStateInstance.h"
#include "Instance/SMEntryStateInstance.h"
#include "Instance/SMStateInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "Nodes/SMStateMachine.h"
#include "Nodes/SMTransition.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMStateInstance_Base, "/Script/StateMachineRuntime", CLASS_Abstract | CLASS_ThreadSafe)
{
    Class.Property(TEXT("bEvalGraphsOnStart"), &USMStateInstance_Base::bEvalGraphsOnStart, CPF_Edit);
    Class.Property(TEXT("bEvalGraphsOnUpdate"), &USMStateInstance_Base::bEvalGraphsOnUpdate, CPF_Edit);
    Class.Property(TEXT("bEvalGraphsOnEnd"), &USMStateInstance_Base::bEvalGraphsOnEnd, CPF_Edit);
    Class.Property(TEXT("bEvalGraphsOnRootStateMachineStart"),
                   &USMStateInstance_Base::bEvalGraphsOnRootStateMachineStart, CPF_Edit);
    Class.Property(TEXT("bEvalGraphsOnRootStateMachineStop"),
                   &USMStateInstance_Base::bEvalGraphsOnRootStateMachineStop, CPF_Edit);
    Class.Property(TEXT("bDisableTickTransitionEvaluation"),
                   &USMStateInstance_Base::bDisableTickTransitionEvaluation, CPF_Edit);
    Class.Property(TEXT("bEvalTransitionsOnStart"), &USMStateInstance_Base::bEvalTransitionsOnStart,
                   CPF_Edit);
    Class.Property(TEXT("bAlwaysUpdate"), &USMStateInstance_Base::bAlwaysUpdate, CPF_Edit);
    Class.Property(TEXT("bCanBeEndState"), &USMStateInstance_Base::bCanBeEndState, CPF_Edit);
    Class.Property(TEXT("bDefaultToParallel"), &USMStateInstance_Base::bDefaultToParallel, CPF_Edit);
    Class.Property(TEXT("bAllowParallelReentry"), &USMStateInstance_Base::bAllowParallelReentry, CPF_Edit);
    Class.Property(TEXT("bStayActiveOnStateChange"), &USMStateInstance_Base::bStayActiveOnStateChange,
                   CPF_Edit);
    Class.Property(TEXT("bExcludeFromAnyState"), &USMStateInstance_Base::bExcludeFromAnyState, CPF_Edit);
    Class.Property(TEXT("OnStateBeginEvent"), &USMStateInstance_Base::OnStateBeginEvent,
                   CPF_BlueprintAssignable);
    Class.Property(TEXT("OnPostStateBeginEvent"), &USMStateInstance_Base::OnPostStateBeginEvent,
                   CPF_BlueprintAssignable);
    Class.Property(TEXT("OnStateUpdateEvent"), &USMStateInstance_Base::OnStateUpdateEvent,
                   CPF_BlueprintAssignable);
    Class.Property(TEXT("OnStateEndEvent"), &USMStateInstance_Base::OnStateEndEvent, CPF_BlueprintAssignable);

    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    Class.Function(TEXT("OnStateBegin"), &USMStateInstance_Base::OnStateBegin, {}, Event);
    Class.Function(TEXT("OnStateUpdate"), &USMStateInstance_Base::OnStateUpdate, {TEXT("DeltaSeconds")},
                   Event);
    Class.Function(TEXT("OnStateEnd"), &USMStateInstance_Base::OnStateEnd, {}, Event);
}

IMPLEMENT_CLASS(USMStateInstance, "/Script/StateMachineRuntime", CLASS_ThreadSafe)
{
    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    Class.Function(TEXT("OnStateInitialized"), &USMStateInstance::OnStateInitialized, {}, Event);
    Class.Function(TEXT("OnStateShutdown"), &USMStateInstance::OnStateShutdown, {}, Event);
}

IMPLEMENT_CLASS(USMAnyStateInstance, "/Script/StateMachineRuntime", CLASS_Transient | CLASS_ThreadSafe) {}

IMPLEMENT_CLASS(USMEntryStateInstance, "/Script/StateMachineRuntime", CLASS_Transient | CLASS_ThreadSafe) {}

namespace
{
template <class TInstance, class TNode> TInstance* InstanceOf(TNode* Node)
{
    return Node ? Cast<TInstance>(Node->GetOrCreateNodeInstance()) : nullptr;
}

bool CollectTransitionInstances(const TArray<FSMTransition*>& Source, TArray<USMTransitionInstance*>& Out,
                                bool bExcludeAlwaysFalse)
{
    Out.Empty();
    for (FSMTransition* Transition : Source)
    {
        if (bExcludeAlwaysFalse && Transition->bAlwaysFalse)
        {
            continue;
        }
        if (USMTransitionInstance* Instance = InstanceOf<USMTransitionInstance>(Transition))
        {
            Out.Add(Instance);
        }
    }
    return !Out.IsEmpty();
}

FSMTransition* FindTransitionByName(const TArray<FSMTransition*>& Source, const FString& Name)
{
    for (FSMTransition* Transition : Source)
    {
        if (Transition->NodeName.Equals(Name, ESearchCase::IgnoreCase))
        {
            return Transition;
        }
    }
    return nullptr;
}
} // namespace

void USMStateInstance_Base::OnStateBegin()
{
    if (DispatchScriptEvent(this, TEXT("OnStateBegin")))
    {
        return;
    }
    OnStateBegin_Implementation();
}

void USMStateInstance_Base::OnStateUpdate(float DeltaSeconds)
{
    if (DispatchScriptEvent(this, TEXT("OnStateUpdate"), DeltaSeconds))
    {
        return;
    }
    OnStateUpdate_Implementation(DeltaSeconds);
}

void USMStateInstance_Base::OnStateEnd()
{
    if (DispatchScriptEvent(this, TEXT("OnStateEnd")))
    {
        return;
    }
    OnStateEnd_Implementation();
}

FSMState_Base* USMStateInstance_Base::GetOwningStateNode() const
{
    FSMNode_Base* Node = GetOwningNodeContainer();
    return Node ? Node->AsStateBase() : nullptr;
}

void USMStateInstance_Base::GetStateInfo(FSMStateInfo& State) const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    State = Node ? FSMStateInfo(*Node) : FSMStateInfo();
}

bool USMStateInstance_Base::IsEntryState() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    return Node && Node->bIsRootNode;
}

bool USMStateInstance_Base::IsEndState() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    return Node && Node->IsEndState();
}

bool USMStateInstance_Base::IsStateMachine() const
{
    return OwningNode && OwningNode->AsStateMachine();
}

FDateTime USMStateInstance_Base::GetStartTime() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    return Node ? Node->StartTime : FDateTime();
}

float USMStateInstance_Base::GetServerTimeInState(bool& bOutUsedLocalTime) const
{
    bOutUsedLocalTime = true;
    if (!OwningNode)
    {
        return 0.0f;
    }
    if (OwningNode->ServerTimeInState >= 0.0f)
    {
        bOutUsedLocalTime = false;
        return OwningNode->ServerTimeInState;
    }
    return OwningNode->TimeInState;
}

USMStateInstance_Base* USMStateInstance_Base::GetPreviousActiveState() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    return Node ? InstanceOf<USMStateInstance_Base>(Node->PreviousActiveState.Get()) : nullptr;
}

USMTransitionInstance* USMStateInstance_Base::GetPreviousActiveTransition() const
{
    const FSMState_Base* Node = OwningNode ? OwningNode->AsStateBase() : nullptr;
    return Node ? InstanceOf<USMTransitionInstance>(Node->PreviousActiveTransition.Get()) : nullptr;
}

USMTransitionInstance* USMStateInstance_Base::GetTransitionToTake() const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? InstanceOf<USMTransitionInstance>(Node->TransitionToTake.Get()) : nullptr;
}

bool USMStateInstance_Base::GetOutgoingTransitions(TArray<USMTransitionInstance*>& Transitions,
                                                   bool bExcludeAlwaysFalse) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    if (!Node)
    {
        Transitions.Empty();
        return false;
    }
    return CollectTransitionInstances(Node->OutgoingTransitions, Transitions, bExcludeAlwaysFalse);
}

bool USMStateInstance_Base::GetIncomingTransitions(TArray<USMTransitionInstance*>& Transitions,
                                                   bool bExcludeAlwaysFalse) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    if (!Node)
    {
        Transitions.Empty();
        return false;
    }
    return CollectTransitionInstances(Node->IncomingTransitions, Transitions, bExcludeAlwaysFalse);
}

USMTransitionInstance* USMStateInstance_Base::GetOutgoingTransitionByName(const FString& Name) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? InstanceOf<USMTransitionInstance>(FindTransitionByName(Node->OutgoingTransitions, Name))
                : nullptr;
}

USMTransitionInstance* USMStateInstance_Base::GetIncomingTransitionByName(const FString& Name) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    return Node ? InstanceOf<USMTransitionInstance>(FindTransitionByName(Node->IncomingTransitions, Name))
                : nullptr;
}

USMStateInstance_Base* USMStateInstance_Base::GetNextStateByName(const FString& StateName) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    const FSMStateMachine* Owner = Node ? Node->GetOwnerNode() : nullptr;
    FSMState_Base* Named = Owner ? Owner->FindContainedStateByName(StateName) : nullptr;
    if (!Named)
    {
        return nullptr;
    }
    for (const FSMTransition* Transition : Node->OutgoingTransitions)
    {
        if (Transition->ToState == Named)
        {
            return InstanceOf<USMStateInstance_Base>(Named);
        }
    }
    return nullptr;
}

USMStateInstance_Base* USMStateInstance_Base::GetPreviousStateByName(const FString& StateName) const
{
    const FSMState_Base* Node = GetOwningStateNode();
    const FSMStateMachine* Owner = Node ? Node->GetOwnerNode() : nullptr;
    FSMState_Base* Named = Owner ? Owner->FindContainedStateByName(StateName) : nullptr;
    if (!Named)
    {
        return nullptr;
    }
    for (const FSMTransition* Transition : Node->IncomingTransitions)
    {
        if (Transition->FromState == Named)
        {
            return InstanceOf<USMStateInstance_Base>(Named);
        }
    }
    return nullptr;
}

void USMStateInstance::OnStateInitialized()
{
    if (DispatchScriptEvent(this, TEXT("OnStateInitialized")))
    {
        return;
    }
    OnStateInitialized_Implementation();
}

void USMStateInstance::OnStateShutdown()
{
    if (DispatchScriptEvent(this, TEXT("OnStateShutdown")))
    {
        return;
    }
    OnStateShutdown_Implementation();
}

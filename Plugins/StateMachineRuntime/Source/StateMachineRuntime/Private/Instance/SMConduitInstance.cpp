/*
 * Exposes a conduit's events and settings to Blueprint and joins them to the conduit node that
 * runs them. Each event method offers the call to a script handler by name and falls back to its
 * native _Implementation when none took it. The eval-with-transitions flag exists on both the
 * instance and its node, and the accessors keep the two in step.
 */
#include "Instance/SMConduitInstance.h"

#include "Nodes/SMConduit.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMConduitInstance, "/Script/StateMachineRuntime", CLASS_ThreadSafe)
{
    REFLECT_PROPERTY(Class, bEvalGraphsOnInitialize, CPF_Edit);
    REFLECT_PROPERTY(Class, bEvalGraphsOnTransitionEval, CPF_Edit);
    REFLECT_PROPERTY(Class, bEvalWithTransitions, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanEvaluate, CPF_Edit);

    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    // The event names registered here are the same strings the methods below pass to the script
    // dispatch; change both together.
    REFLECT_FUNCTION(Class, CanEnterTransition, {}, Event | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnConduitEntered, {}, Event);
    REFLECT_FUNCTION(Class, OnConduitInitialized, {}, Event);
    REFLECT_FUNCTION(Class, OnConduitShutdown, {}, Event);
    REFLECT_FUNCTION(Class, GetEvalWithTransitions, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetEvalWithTransitions, {TEXT("bValue")}, FUNC_BlueprintCallable);
}

bool USMConduitInstance::CanEnterTransition() const
{
    // The script's answer is used only when the dispatch reports that it ran, so this initial
    // false never decides the result by itself.
    bool bResult = false;
    if (DispatchScriptEventWithResult(this, TEXT("CanEnterTransition"), bResult))
    {
        return bResult;
    }
    return CanEnterTransition_Implementation();
}

void USMConduitInstance::OnConduitEntered()
{
    if (DispatchScriptEvent(this, TEXT("OnConduitEntered")))
    {
        return;
    }
    OnConduitEntered_Implementation();
}

void USMConduitInstance::OnConduitInitialized()
{
    if (DispatchScriptEvent(this, TEXT("OnConduitInitialized")))
    {
        return;
    }
    OnConduitInitialized_Implementation();
}

void USMConduitInstance::OnConduitShutdown()
{
    if (DispatchScriptEvent(this, TEXT("OnConduitShutdown")))
    {
        return;
    }
    OnConduitShutdown_Implementation();
}

bool USMConduitInstance::AllowsGraphEvaluationEvent(uint32 Event) const
{
    // Both cases need the general bAutoEvalExposedProperties switch as well as their own flag; any
    // other event number is left to the base class.
    if (Event == 100)
    {
        return bAutoEvalExposedProperties && bEvalGraphsOnInitialize;
    }
    if (Event == 101)
    {
        return bAutoEvalExposedProperties && bEvalGraphsOnTransitionEval;
    }
    return USMStateInstance_Base::AllowsGraphEvaluationEvent(Event);
}

bool USMConduitInstance::GetEvalWithTransitions() const
{
    // The node's value wins when there is one; without an owning node, or with one that is no
    // conduit, the instance's own copy answers.
    const FSMConduit* Conduit = OwningNode ? OwningNode->AsConduit() : nullptr;
    return Conduit ? Conduit->bEvalWithTransitions : bEvalWithTransitions;
}

void USMConduitInstance::SetEvalWithTransitions(bool bValue)
{
    bEvalWithTransitions = bValue;
    if (FSMConduit* Conduit = OwningNode ? OwningNode->AsConduit() : nullptr)
    {
        Conduit->bEvalWithTransitions = bValue;
    }
}

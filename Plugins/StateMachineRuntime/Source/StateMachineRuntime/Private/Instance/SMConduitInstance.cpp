#include "Instance/SMConduitInstance.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMConduitInstance, "/Script/StateMachineRuntime", CLASS_ThreadSafe)
{
    Class.Property(TEXT("bEvalGraphsOnInitialize"), &USMConduitInstance::bEvalGraphsOnInitialize, CPF_Edit);
    Class.Property(TEXT("bEvalGraphsOnTransitionEval"), &USMConduitInstance::bEvalGraphsOnTransitionEval,
                   CPF_Edit);
    Class.Property(TEXT("bEvalWithTransitions"), &USMConduitInstance::bEvalWithTransitions, CPF_Edit);
    Class.Property(TEXT("bCanEvaluate"), &USMConduitInstance::bCanEvaluate, CPF_Edit);

    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    Class.Function(TEXT("CanEnterTransition"), &USMConduitInstance::CanEnterTransition, {},
                   Event | FUNC_BlueprintPure);
    Class.Function(TEXT("OnConduitEntered"), &USMConduitInstance::OnConduitEntered, {}, Event);
    Class.Function(TEXT("OnConduitInitialized"), &USMConduitInstance::OnConduitInitialized, {}, Event);
    Class.Function(TEXT("OnConduitShutdown"), &USMConduitInstance::OnConduitShutdown, {}, Event);
}

bool USMConduitInstance::CanEnterTransition() const
{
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

#include "Nodes/SMConduit.h"

#include "Instance/SMConduitInstance.h"
#include "Instance/SMInstance.h"
#include "Nodes/SMTransition.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMConduit, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, bCanEnterTransition);
    REFLECT_PROPERTY(Struct, bCanEvaluate);
    REFLECT_PROPERTY(Struct, bEvalWithTransitions);
    REFLECT_PROPERTY(Struct, ConditionalEvaluationType);
}

namespace
{
FSMConduit_FunctionHandlers* ConduitHandlers(FSMNode_FunctionHandlers* Handlers)
{
    return static_cast<FSMConduit_FunctionHandlers*>(Handlers);
}
} // namespace

UClass* FSMConduit::GetDefaultNodeInstanceClass() const
{
    return USMConduitInstance::StaticClass();
}

FSMNode_FunctionHandlers* FSMConduit::SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const
{
    return Functions.FSMConduit_FunctionHandlers.IsEmpty() ? nullptr
                                                           : &Functions.FSMConduit_FunctionHandlers[0];
}

void FSMConduit::EnterConduit()
{
    if (FunctionHandlers)
    {
        ExecuteHandlers(ConduitHandlers(FunctionHandlers)->ConduitEnteredGraphEvaluator);
    }
}

bool FSMConduit::BeginState()
{
    const bool bStarted = FSMState_Base::BeginState();
    EnterConduit();
    if (USMConduitInstance* Instance = Cast<USMConduitInstance>(NodeInstance))
    {
        Instance->OnStateBegin();
        Instance->OnPostStateBeginEvent.Broadcast(Instance);
    }
    return bStarted;
}

bool FSMConduit::UpdateState(float DeltaSeconds)
{
    if (!FSMState_Base::UpdateState(DeltaSeconds))
    {
        return false;
    }
    if (USMConduitInstance* Instance = Cast<USMConduitInstance>(NodeInstance))
    {
        Instance->OnStateUpdate(DeltaSeconds);
    }
    return true;
}

bool FSMConduit::EndState(float DeltaSeconds, FSMTransition* Transition)
{
    const bool bEnded = FSMState_Base::EndState(DeltaSeconds, Transition);
    if (USMConduitInstance* Instance = Cast<USMConduitInstance>(NodeInstance))
    {
        Instance->OnStateEnd();
    }
    ShutdownTransitions();
    ExecuteShutdownNodes();
    return bEnded;
}

void FSMConduit::ExecuteInitializeNodes()
{
    if (bIsNodeInitialized)
    {
        return;
    }
    if (bEvalWithTransitions)
    {
        TryResetVariables();
    }
    TryExecuteGraphProperties(100);
    if (NodeInstance)
    {
        NodeInstance->NativeInitialize();
    }
    FSMState_Base::ExecuteInitializeNodes();
}

void FSMConduit::ExecuteShutdownNodes()
{
    FSMState_Base::ExecuteShutdownNodes();
    if (NodeInstance)
    {
        NodeInstance->NativeShutdown();
    }
}

bool FSMConduit::CheckConduitCondition()
{
    bIsEvaluatingConduit = true;
    TryExecuteGraphProperties(101);
    switch (ConditionalEvaluationType)
    {
    case ESMConditionalEvaluationType::SM_AlwaysTrue:
        bCanEnterTransition = true;
        break;
    case ESMConditionalEvaluationType::SM_NodeInstance:
        if (const USMConduitInstance* Instance = Cast<USMConduitInstance>(GetOrCreateNodeInstance()))
        {
            bCanEnterTransition = Instance->CanEnterTransition();
        }
        break;
    default:
        RefreshReadStatesIfBound();
        if (FunctionHandlers)
        {
            ExecuteHandlers(ConduitHandlers(FunctionHandlers)->CanEnterConduitGraphEvaluator);
        }
        break;
    }
    bIsEvaluatingConduit = false;
    return bCanEnterTransition;
}

bool FSMConduit::FindValidTransitionChains(FSMTransitionChains& OutChains)
{
    if (bIsVisiting || !bCanEvaluate || !CheckConduitCondition())
    {
        return false;
    }
    bIsVisiting = true;
    const bool bFound = FSMState_Base::FindValidTransitionChains(OutChains);
    bIsVisiting = false;
    return bFound;
}

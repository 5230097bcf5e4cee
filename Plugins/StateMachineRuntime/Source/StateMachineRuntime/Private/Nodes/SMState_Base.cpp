#include "Nodes/SMState_Base.h"

#include "Instance/SMConduitInstance.h"
#include "Instance/SMStateInstance.h"
#include "Nodes/SMConduit.h"
#include "Nodes/SMState.h"
#include "Nodes/SMTransition.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMState_Base, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, bIsRootNode);
    REFLECT_PROPERTY(Struct, bAlwaysUpdate);
    REFLECT_PROPERTY(Struct, bEvalTransitionsOnStart);
    REFLECT_PROPERTY(Struct, bDisableTickTransitionEvaluation);
    REFLECT_PROPERTY(Struct, bStayActiveOnStateChange);
    REFLECT_PROPERTY(Struct, bAllowParallelReentry);
    REFLECT_PROPERTY(Struct, bCanBeEndState);
}

IMPLEMENT_STRUCT(FSMState, "/Script/StateMachineRuntime") {}

IMPLEMENT_STRUCT(FSMConduit, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, bCanEnterTransition);
    REFLECT_PROPERTY(Struct, bCanEvaluate);
    REFLECT_PROPERTY(Struct, bEvalWithTransitions);
    REFLECT_PROPERTY(Struct, ConditionalEvaluationType);
}

void FSMState_Base::Initialize(UObject* Instance)
{
    FSMNode_Base::Initialize(Instance);
    ResetRunValues();
    SortTransitions();
}

void FSMState_Base::ResetRunValues()
{
    TimeInState = 0.0f;
    bIsInEndState = false;
    bHasUpdated = false;
    ServerTimeInState = -1.0f;
}

void FSMState_Base::SortTransitions()
{
    const auto ByPriority = [](const FSMTransition& A, const FSMTransition& B)
    { return A.Priority < B.Priority; };
    OutgoingTransitions.Sort(ByPriority);
    IncomingTransitions.Sort(ByPriority);
}

FSMNode_FunctionHandlers* FSMState_Base::SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const
{
    return Functions.FSMState_FunctionHandlers.IsEmpty() ? nullptr : &Functions.FSMState_FunctionHandlers[0];
}

bool FSMState_Base::IsEndState() const
{
    if (!bCanBeEndState)
    {
        return false;
    }
    for (const FSMTransition* Transition : OutgoingTransitions)
    {
        if (!Transition->bAlwaysFalse)
        {
            return false;
        }
    }
    return true;
}

void FSMState_Base::RefreshReadStates()
{
    bIsInEndState = IsInEndState();
}

void FSMState_Base::GetOutgoingTransitionsThroughConduits(TArray<FSMTransition*>& OutTransitions) const
{
    for (FSMTransition* Transition : OutgoingTransitions)
    {
        if (OutTransitions.Contains(Transition))
        {
            continue;
        }
        OutTransitions.Add(Transition);
        const FSMConduit* Conduit = Transition->ToState ? Transition->ToState->AsConduit() : nullptr;
        if (Conduit && Conduit->bEvalWithTransitions)
        {
            Conduit->GetOutgoingTransitionsThroughConduits(OutTransitions);
        }
    }
}

UClass* FSMState::GetDefaultNodeInstanceClass() const
{
    return USMStateInstance::StaticClass();
}

UClass* FSMConduit::GetDefaultNodeInstanceClass() const
{
    return USMConduitInstance::StaticClass();
}

FSMNode_FunctionHandlers* FSMConduit::SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const
{
    return Functions.FSMConduit_FunctionHandlers.IsEmpty() ? nullptr
                                                           : &Functions.FSMConduit_FunctionHandlers[0];
}

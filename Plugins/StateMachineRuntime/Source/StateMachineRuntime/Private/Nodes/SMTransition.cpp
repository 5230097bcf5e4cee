#include "Nodes/SMTransition.h"

#include "Instance/SMTransitionInstance.h"
#include "Nodes/SMStateMachine.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMTransition, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, Priority);
    REFLECT_PROPERTY(Struct, bCanEnterTransition);
    REFLECT_PROPERTY(Struct, bCanEnterTransitionFromEvent);
    REFLECT_PROPERTY(Struct, bIsEvaluating);
    REFLECT_PROPERTY(Struct, bCanEvaluate);
    REFLECT_PROPERTY(Struct, bCanEvaluateFromEvent);
    REFLECT_PROPERTY(Struct, bRunParallel);
    REFLECT_PROPERTY(Struct, bEvalIfNextStateActive);
    REFLECT_PROPERTY(Struct, bCanEvalWithStartState);
    REFLECT_PROPERTY(Struct, bAlwaysFalse);
    REFLECT_PROPERTY(Struct, bFromAnyState);
    REFLECT_PROPERTY(Struct, bFromLinkState);
    REFLECT_PROPERTY(Struct, FromGuid);
    REFLECT_PROPERTY(Struct, ToGuid);
    REFLECT_PROPERTY(Struct, ConditionalEvaluationType);
}

UClass* FSMTransition::GetDefaultNodeInstanceClass() const
{
    return USMTransitionInstance::StaticClass();
}

FSMNode_FunctionHandlers* FSMTransition::SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const
{
    return Functions.FSMTransition_FunctionHandlers.IsEmpty() ? nullptr
                                                              : &Functions.FSMTransition_FunctionHandlers[0];
}

void FSMTransition::RefreshReadStates()
{
    if (!FromState)
    {
        return;
    }
    const FSMStateMachine* FromMachine = FromState->AsStateMachine();
    bIsInEndState = FromMachine && FromMachine->IsInEndState();
    bHasUpdated = FromState->bHasUpdated;
    TimeInState = FromState->TimeInState;
}

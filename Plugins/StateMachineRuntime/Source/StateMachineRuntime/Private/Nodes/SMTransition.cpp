#include "Nodes/SMTransition.h"

#include "Instance/SMTransitionInstance.h"
#include "Nodes/SMStateMachine.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMTransition, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("Priority"), &FSMTransition::Priority);
    Struct.Property(TEXT("bCanEnterTransition"), &FSMTransition::bCanEnterTransition);
    Struct.Property(TEXT("bCanEnterTransitionFromEvent"), &FSMTransition::bCanEnterTransitionFromEvent);
    Struct.Property(TEXT("bIsEvaluating"), &FSMTransition::bIsEvaluating);
    Struct.Property(TEXT("bCanEvaluate"), &FSMTransition::bCanEvaluate);
    Struct.Property(TEXT("bCanEvaluateFromEvent"), &FSMTransition::bCanEvaluateFromEvent);
    Struct.Property(TEXT("bRunParallel"), &FSMTransition::bRunParallel);
    Struct.Property(TEXT("bEvalIfNextStateActive"), &FSMTransition::bEvalIfNextStateActive);
    Struct.Property(TEXT("bCanEvalWithStartState"), &FSMTransition::bCanEvalWithStartState);
    Struct.Property(TEXT("bAlwaysFalse"), &FSMTransition::bAlwaysFalse);
    Struct.Property(TEXT("bFromAnyState"), &FSMTransition::bFromAnyState);
    Struct.Property(TEXT("bFromLinkState"), &FSMTransition::bFromLinkState);
    Struct.Property(TEXT("FromGuid"), &FSMTransition::FromGuid);
    Struct.Property(TEXT("ToGuid"), &FSMTransition::ToGuid);
    Struct.Property(TEXT("ConditionalEvaluationType"), &FSMTransition::ConditionalEvaluationType);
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

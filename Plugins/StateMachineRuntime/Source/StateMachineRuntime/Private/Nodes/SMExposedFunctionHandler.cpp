#include "Nodes/SMExposedFunctionHandler.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMExposedFunctionHandler, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, BoundFunction);
    REFLECT_PROPERTY(Struct, ExecutionType);
    REFLECT_PROPERTY(Struct, Function);
}

IMPLEMENT_STRUCT(FSMExposedFunctionContainer, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, ExposedFunctionHandlers);
}

IMPLEMENT_STRUCT(FSMNode_FunctionHandlers, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, NodeInitializedGraphEvaluators);
    REFLECT_PROPERTY(Struct, NodeShutdownGraphEvaluators);
    REFLECT_PROPERTY(Struct, OnRootStateMachineStartedGraphEvaluator);
    REFLECT_PROPERTY(Struct, OnRootStateMachineStoppedGraphEvaluator);
}

IMPLEMENT_STRUCT(FSMState_FunctionHandlers, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, BeginStateGraphEvaluator);
    REFLECT_PROPERTY(Struct, UpdateStateGraphEvaluator);
    REFLECT_PROPERTY(Struct, EndStateGraphEvaluator);
}

IMPLEMENT_STRUCT(FSMConduit_FunctionHandlers, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, CanEnterConduitGraphEvaluator);
    REFLECT_PROPERTY(Struct, ConduitEnteredGraphEvaluator);
}

IMPLEMENT_STRUCT(FSMTransition_FunctionHandlers, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, CanEnterTransitionGraphEvaluator);
    REFLECT_PROPERTY(Struct, TransitionEnteredGraphEvaluator);
    REFLECT_PROPERTY(Struct, TransitionPreEvaluateGraphEvaluator);
    REFLECT_PROPERTY(Struct, TransitionPostEvaluateGraphEvaluator);
}

IMPLEMENT_STRUCT(FSMExposedNodeFunctions, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, FSMState_FunctionHandlers);
    REFLECT_PROPERTY(Struct, FSMConduit_FunctionHandlers);
    REFLECT_PROPERTY(Struct, FSMTransition_FunctionHandlers);
    REFLECT_PROPERTY(Struct, GraphPropertyFunctionHandlers);
}

void FSMNode_FunctionHandlers::GetAllHandlerLists(TArray<TArray<FSMExposedFunctionHandler>*>& OutLists)
{
    OutLists.Append({&NodeInitializedGraphEvaluators, &NodeShutdownGraphEvaluators,
                     &OnRootStateMachineStartedGraphEvaluator, &OnRootStateMachineStoppedGraphEvaluator});
}

void FSMState_FunctionHandlers::GetAllHandlerLists(TArray<TArray<FSMExposedFunctionHandler>*>& OutLists)
{
    FSMNode_FunctionHandlers::GetAllHandlerLists(OutLists);
    OutLists.Append({&BeginStateGraphEvaluator, &UpdateStateGraphEvaluator, &EndStateGraphEvaluator});
}

void FSMConduit_FunctionHandlers::GetAllHandlerLists(TArray<TArray<FSMExposedFunctionHandler>*>& OutLists)
{
    FSMNode_FunctionHandlers::GetAllHandlerLists(OutLists);
    OutLists.Append({&CanEnterConduitGraphEvaluator, &ConduitEnteredGraphEvaluator});
}

void FSMTransition_FunctionHandlers::GetAllHandlerLists(TArray<TArray<FSMExposedFunctionHandler>*>& OutLists)
{
    FSMNode_FunctionHandlers::GetAllHandlerLists(OutLists);
    OutLists.Append({&CanEnterTransitionGraphEvaluator, &TransitionEnteredGraphEvaluator,
                     &TransitionPreEvaluateGraphEvaluator, &TransitionPostEvaluateGraphEvaluator});
}

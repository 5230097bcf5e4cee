#include "Nodes/SMExposedFunctionHandler.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMExposedFunctionHandler, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("BoundFunction"), &FSMExposedFunctionHandler::BoundFunction);
    Struct.Property(TEXT("ExecutionType"), &FSMExposedFunctionHandler::ExecutionType);
    Struct.Property(TEXT("Function"), &FSMExposedFunctionHandler::Function);
}

IMPLEMENT_STRUCT(FSMExposedFunctionContainer, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("ExposedFunctionHandlers"), &FSMExposedFunctionContainer::ExposedFunctionHandlers);
}

IMPLEMENT_STRUCT(FSMNode_FunctionHandlers, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("NodeInitializedGraphEvaluators"),
                    &FSMNode_FunctionHandlers::NodeInitializedGraphEvaluators);
    Struct.Property(TEXT("NodeShutdownGraphEvaluators"),
                    &FSMNode_FunctionHandlers::NodeShutdownGraphEvaluators);
    Struct.Property(TEXT("OnRootStateMachineStartedGraphEvaluator"),
                    &FSMNode_FunctionHandlers::OnRootStateMachineStartedGraphEvaluator);
    Struct.Property(TEXT("OnRootStateMachineStoppedGraphEvaluator"),
                    &FSMNode_FunctionHandlers::OnRootStateMachineStoppedGraphEvaluator);
}

IMPLEMENT_STRUCT(FSMState_FunctionHandlers, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("BeginStateGraphEvaluator"), &FSMState_FunctionHandlers::BeginStateGraphEvaluator);
    Struct.Property(TEXT("UpdateStateGraphEvaluator"), &FSMState_FunctionHandlers::UpdateStateGraphEvaluator);
    Struct.Property(TEXT("EndStateGraphEvaluator"), &FSMState_FunctionHandlers::EndStateGraphEvaluator);
}

IMPLEMENT_STRUCT(FSMConduit_FunctionHandlers, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("CanEnterConduitGraphEvaluator"),
                    &FSMConduit_FunctionHandlers::CanEnterConduitGraphEvaluator);
    Struct.Property(TEXT("ConduitEnteredGraphEvaluator"),
                    &FSMConduit_FunctionHandlers::ConduitEnteredGraphEvaluator);
}

IMPLEMENT_STRUCT(FSMTransition_FunctionHandlers, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("CanEnterTransitionGraphEvaluator"),
                    &FSMTransition_FunctionHandlers::CanEnterTransitionGraphEvaluator);
    Struct.Property(TEXT("TransitionEnteredGraphEvaluator"),
                    &FSMTransition_FunctionHandlers::TransitionEnteredGraphEvaluator);
    Struct.Property(TEXT("TransitionPreEvaluateGraphEvaluator"),
                    &FSMTransition_FunctionHandlers::TransitionPreEvaluateGraphEvaluator);
    Struct.Property(TEXT("TransitionPostEvaluateGraphEvaluator"),
                    &FSMTransition_FunctionHandlers::TransitionPostEvaluateGraphEvaluator);
}

IMPLEMENT_STRUCT(FSMExposedNodeFunctions, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("FSMState_FunctionHandlers"), &FSMExposedNodeFunctions::FSMState_FunctionHandlers);
    Struct.Property(TEXT("FSMConduit_FunctionHandlers"),
                    &FSMExposedNodeFunctions::FSMConduit_FunctionHandlers);
    Struct.Property(TEXT("FSMTransition_FunctionHandlers"),
                    &FSMExposedNodeFunctions::FSMTransition_FunctionHandlers);
    Struct.Property(TEXT("GraphPropertyFunctionHandlers"),
                    &FSMExposedNodeFunctions::GraphPropertyFunctionHandlers);
}

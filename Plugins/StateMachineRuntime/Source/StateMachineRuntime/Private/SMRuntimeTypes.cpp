/*
 * Registers the module's enums and three small structs with the reflection system. The blocks hold
 * no run-time logic: they pair each enumerator with its text and list the struct members that
 * reflection can reach. An enumerator or member added to a declaration needs its own line here
 * before it can be found by name. The texts repeat the enumerators' spelling, so a rename has to
 * change both.
 */
#include "SMRuntimeTypes.h"

#include "Instance/SMInstance.h"
#include "SMReflectionHelpers.h"

// FSMTransition::DoesTransitionPass acts on these. SM_AlwaysFalse is refused before its switch,
// SM_AlwaysTrue and SM_NodeInstance have their own cases, and SM_Graph falls to the default case,
// which runs the condition graph.
IMPLEMENT_ENUM(ESMConditionalEvaluationType, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMConditionalEvaluationType::SM_Graph, TEXT("SM_Graph"));
    Enum.Value(ESMConditionalEvaluationType::SM_NodeInstance, TEXT("SM_NodeInstance"));
    Enum.Value(ESMConditionalEvaluationType::SM_AlwaysFalse, TEXT("SM_AlwaysFalse"));
    Enum.Value(ESMConditionalEvaluationType::SM_AlwaysTrue, TEXT("SM_AlwaysTrue"));
}

// FSMUtils::ExecuteHandlerList picks its target by these: SM_NodeInstance calls the function on
// the node instance, SM_None skips the handler, and SM_Graph calls it on the state machine
// instance.
IMPLEMENT_ENUM(ESMExposedFunctionExecutionType, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMExposedFunctionExecutionType::SM_Graph, TEXT("SM_Graph"));
    Enum.Value(ESMExposedFunctionExecutionType::SM_NodeInstance, TEXT("SM_NodeInstance"));
    Enum.Value(ESMExposedFunctionExecutionType::SM_None, TEXT("SM_None"));
}

IMPLEMENT_ENUM(ESMThreadMode, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMThreadMode::Blocking, TEXT("Blocking"));
    Enum.Value(ESMThreadMode::Async, TEXT("Async"));
}

// Players run from 0 to 7, so eight can be named.
IMPLEMENT_ENUM(ESMStateMachineInput, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMStateMachineInput::Disabled, TEXT("Disabled"));
    Enum.Value(ESMStateMachineInput::UseContextController, TEXT("UseContextController"));
    Enum.Value(ESMStateMachineInput::Player0, TEXT("Player0"));
    Enum.Value(ESMStateMachineInput::Player1, TEXT("Player1"));
    Enum.Value(ESMStateMachineInput::Player2, TEXT("Player2"));
    Enum.Value(ESMStateMachineInput::Player3, TEXT("Player3"));
    Enum.Value(ESMStateMachineInput::Player4, TEXT("Player4"));
    Enum.Value(ESMStateMachineInput::Player5, TEXT("Player5"));
    Enum.Value(ESMStateMachineInput::Player6, TEXT("Player6"));
    Enum.Value(ESMStateMachineInput::Player7, TEXT("Player7"));
}

// Has one entry more than ESMStateMachineInput, UseOwningStateMachine, placed ahead of the shared
// ones. Convert between the two enums case by case; a cast would rest on numbers that need not
// match.
IMPLEMENT_ENUM(ESMNodeInput, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMNodeInput::Disabled, TEXT("Disabled"));
    Enum.Value(ESMNodeInput::UseOwningStateMachine, TEXT("UseOwningStateMachine"));
    Enum.Value(ESMNodeInput::UseContextController, TEXT("UseContextController"));
    Enum.Value(ESMNodeInput::Player0, TEXT("Player0"));
    Enum.Value(ESMNodeInput::Player1, TEXT("Player1"));
    Enum.Value(ESMNodeInput::Player2, TEXT("Player2"));
    Enum.Value(ESMNodeInput::Player3, TEXT("Player3"));
    Enum.Value(ESMNodeInput::Player4, TEXT("Player4"));
    Enum.Value(ESMNodeInput::Player5, TEXT("Player5"));
    Enum.Value(ESMNodeInput::Player6, TEXT("Player6"));
    Enum.Value(ESMNodeInput::Player7, TEXT("Player7"));
}

// Both sides together are an enumerator of their own, so a test for one side has to accept
// SM_ClientAndServer as well.
IMPLEMENT_ENUM(ESMNetworkConfigurationType, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMNetworkConfigurationType::SM_Client, TEXT("SM_Client"));
    Enum.Value(ESMNetworkConfigurationType::SM_Server, TEXT("SM_Server"));
    Enum.Value(ESMNetworkConfigurationType::SM_ClientAndServer, TEXT("SM_ClientAndServer"));
}

IMPLEMENT_ENUM(ESMTransactionType, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMTransactionType::SM_Unknown, TEXT("SM_Unknown"));
    Enum.Value(ESMTransactionType::SM_Transition, TEXT("SM_Transition"));
    Enum.Value(ESMTransactionType::SM_State, TEXT("SM_State"));
    Enum.Value(ESMTransactionType::SM_FullSync, TEXT("SM_FullSync"));
    Enum.Value(ESMTransactionType::SM_Start, TEXT("SM_Start"));
    Enum.Value(ESMTransactionType::SM_Stop, TEXT("SM_Stop"));
    Enum.Value(ESMTransactionType::SM_Initialize, TEXT("SM_Initialize"));
    Enum.Value(ESMTransactionType::SM_Shutdown, TEXT("SM_Shutdown"));
}

IMPLEMENT_ENUM(ESMExecutionEnvironment, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMExecutionEnvironment::EditorExecution, TEXT("EditorExecution"));
    Enum.Value(ESMExecutionEnvironment::GameExecution, TEXT("GameExecution"));
}

IMPLEMENT_ENUM(ESMCompilerLogType, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMCompilerLogType::Note, TEXT("Note"));
    Enum.Value(ESMCompilerLogType::Warning, TEXT("Warning"));
    Enum.Value(ESMCompilerLogType::Error, TEXT("Error"));
}

// The same three names as ESMCompilerLogType, but a separate type: a change to one list does not
// reach the other.
IMPLEMENT_ENUM(ESMLogType, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMLogType::Note, TEXT("Note"));
    Enum.Value(ESMLogType::Warning, TEXT("Warning"));
    Enum.Value(ESMLogType::Error, TEXT("Error"));
}

IMPLEMENT_ENUM(ESMValidEditorNode, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMValidEditorNode::IsValidEditorNode, TEXT("IsValidEditorNode"));
    Enum.Value(ESMValidEditorNode::IsNotValidEditorNode, TEXT("IsNotValidEditorNode"));
}

// Three values, so that "not set" can be told from false. Compare with the enumerators; converting
// to bool would merge two of them.
IMPLEMENT_ENUM(ESMOptionalBool, "/Script/StateMachineRuntime")
{
    Enum.Value(ESMOptionalBool::Unset, TEXT("Unset"));
    Enum.Value(ESMOptionalBool::IsFalse, TEXT("IsFalse"));
    Enum.Value(ESMOptionalBool::IsTrue, TEXT("IsTrue"));
}

IMPLEMENT_STRUCT(FSMGuidMap, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, NodeToPathGuids);
}

IMPLEMENT_STRUCT(FSMReferenceContainer, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, PathGuid);
    REFLECT_PROPERTY(Struct, Reference);
}

// The type is known to reflection but no member is listed, so a property walk over it finds none.
IMPLEMENT_STRUCT(FSMDebugStateMachine, "/Script/StateMachineRuntime") {}

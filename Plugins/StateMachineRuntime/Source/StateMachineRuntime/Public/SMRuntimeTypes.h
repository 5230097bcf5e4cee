// The vocabulary of the state-machine runtime: its enumerations, the guid map of one referenced
// class, the container of a referenced instance and the empty debug record.
//
// Every type here is reflected under its name without the prefix letter (enums keep their E) in
// "/Script/StateMachineRuntime"; values are one byte wide and keep their declaration order,
// because content and saved data store them by value.
#pragma once

#include "Containers/Map.h"
#include "CoreTypes.h"
#include "Misc/Guid.h"
#include "UObject/ObjectMacros.h"

class USMInstance;

// How the condition of a transition or conduit is decided.
enum class ESMConditionalEvaluationType : uint8
{
    SM_Graph = 0,
    SM_NodeInstance = 1,
    SM_AlwaysFalse = 2,
    SM_AlwaysTrue = 3,
};
DECLARE_ENUM(ESMConditionalEvaluationType)

// Where an exposed graph function runs: on the owning instance, on the node instance, or nowhere.
enum class ESMExposedFunctionExecutionType : uint8
{
    SM_Graph = 0,
    SM_NodeInstance = 1,
    SM_None = 2,
};
DECLARE_ENUM(ESMExposedFunctionExecutionType)

// Initialisation at once on the calling thread, or on a worker of the thread pool.
enum class ESMThreadMode : uint8
{
    Blocking = 0,
    Async = 1,
};
DECLARE_ENUM(ESMThreadMode)

// Which player controller's input a state-machine instance receives.
enum class ESMStateMachineInput : uint8
{
    Disabled = 0,
    UseContextController = 1,
    Player0 = 2,
    Player1 = 3,
    Player2 = 4,
    Player3 = 5,
    Player4 = 6,
    Player5 = 7,
    Player6 = 8,
    Player7 = 9,
};
DECLARE_ENUM(ESMStateMachineInput)

// Which input a node instance receives; UseOwningStateMachine takes it the way its instance does.
enum class ESMNodeInput : uint8
{
    Disabled = 0,
    UseOwningStateMachine = 1,
    UseContextController = 2,
    Player0 = 3,
    Player1 = 4,
    Player2 = 5,
    Player3 = 6,
    Player4 = 7,
    Player5 = 8,
    Player6 = 9,
    Player7 = 10,
};
DECLARE_ENUM(ESMNodeInput)

// Which side of a network connection a component setting applies to.
enum class ESMNetworkConfigurationType : uint8
{
    SM_Client = 0,
    SM_Server = 1,
    SM_ClientAndServer = 2,
};
DECLARE_ENUM(ESMNetworkConfigurationType)

// What a network transaction carries.
enum class ESMTransactionType : uint8
{
    SM_Unknown = 0,
    SM_Transition = 1,
    SM_State = 2,
    SM_FullSync = 3,
    SM_Start = 4,
    SM_Stop = 5,
    SM_Initialize = 6,
    SM_Shutdown = 7,
};
DECLARE_ENUM(ESMTransactionType)

// Where node code runs; always GameExecution in the running game.
enum class ESMExecutionEnvironment : uint8
{
    EditorExecution = 0,
    GameExecution = 1,
};
DECLARE_ENUM(ESMExecutionEnvironment)

enum class ESMCompilerLogType : uint8
{
    Note = 0,
    Warning = 1,
    Error = 2,
};
DECLARE_ENUM(ESMCompilerLogType)

enum class ESMLogType : uint8
{
    Note = 0,
    Warning = 1,
    Error = 2,
};
DECLARE_ENUM(ESMLogType)

enum class ESMValidEditorNode : uint8
{
    IsValidEditorNode = 0,
    IsNotValidEditorNode = 1,
};
DECLARE_ENUM(ESMValidEditorNode)

enum class ESMOptionalBool : uint8
{
    Unset = 0,
    IsFalse = 1,
    IsTrue = 2,
};
DECLARE_ENUM(ESMOptionalBool)

// The node-guid to path-guid map of one referenced root (USMInstance::RootPathGuidCache).
struct STATEMACHINERUNTIME_API FSMGuidMap
{
    DECLARE_STRUCT(FSMGuidMap)

    TMap<FGuid, FGuid> NodeToPathGuids;
};

// A referenced instance together with the path guid of the reference node that made it.
struct STATEMACHINERUNTIME_API FSMReferenceContainer
{
    DECLARE_STRUCT(FSMReferenceContainer)

    FSMReferenceContainer() = default;
    FSMReferenceContainer(const FGuid& InPathGuid, USMInstance* InReference)
        : PathGuid(InPathGuid), Reference(InReference)
    {
    }

    FGuid PathGuid;
    USMInstance* Reference = nullptr;
};

// Reflected so that debugging tools can name it; it has no fields.
struct STATEMACHINERUNTIME_API FSMDebugStateMachine
{
    DECLARE_STRUCT(FSMDebugStateMachine)
};

// The compiled graph entry points of nodes: each handler names one function of the compiled
// class, run on the owning instance (SM_Graph) or on the node instance (SM_NodeInstance).
//
// Rules a caller must know:
// - The instance keeps one FSMExposedNodeFunctions per node Guid in NodeExposedFunctions; a node
//   links the first record of the array that matches its kind as its handler set. The instance
//   never inserts into that map after initialisation, so the links stay valid.
// - Function is null until the handler is resolved by name.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreTypes.h"
#include "Misc/Guid.h"
#include "SMRuntimeTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UFunction;

struct STATEMACHINERUNTIME_API FSMExposedFunctionHandler
{
    DECLARE_STRUCT(FSMExposedFunctionHandler)

    FSMExposedFunctionHandler() = default;
    FSMExposedFunctionHandler(FName InBoundFunction, ESMExposedFunctionExecutionType InExecutionType)
        : BoundFunction(InBoundFunction), ExecutionType(InExecutionType)
    {
    }

    FName BoundFunction;
    ESMExposedFunctionExecutionType ExecutionType = ESMExposedFunctionExecutionType::SM_Graph;
    UFunction* Function = nullptr;
};

struct STATEMACHINERUNTIME_API FSMExposedFunctionContainer
{
    DECLARE_STRUCT(FSMExposedFunctionContainer)

    TArray<FSMExposedFunctionHandler> ExposedFunctionHandlers;
};

// Handlers every node kind has.
struct STATEMACHINERUNTIME_API FSMNode_FunctionHandlers
{
    DECLARE_STRUCT(FSMNode_FunctionHandlers)

    virtual ~FSMNode_FunctionHandlers() = default;
    // Every handler list of the record, in declaration order.
    virtual void GetAllHandlerLists(TArray<TArray<FSMExposedFunctionHandler>*>& OutLists);

    TArray<FSMExposedFunctionHandler> NodeInitializedGraphEvaluators;
    TArray<FSMExposedFunctionHandler> NodeShutdownGraphEvaluators;
    TArray<FSMExposedFunctionHandler> OnRootStateMachineStartedGraphEvaluator;
    TArray<FSMExposedFunctionHandler> OnRootStateMachineStoppedGraphEvaluator;
};

// States and state machines.
struct STATEMACHINERUNTIME_API FSMState_FunctionHandlers : public FSMNode_FunctionHandlers
{
    DECLARE_STRUCT(FSMState_FunctionHandlers, FSMNode_FunctionHandlers)

    void GetAllHandlerLists(TArray<TArray<FSMExposedFunctionHandler>*>& OutLists) override;

    TArray<FSMExposedFunctionHandler> BeginStateGraphEvaluator;
    TArray<FSMExposedFunctionHandler> UpdateStateGraphEvaluator;
    TArray<FSMExposedFunctionHandler> EndStateGraphEvaluator;
};

struct STATEMACHINERUNTIME_API FSMConduit_FunctionHandlers : public FSMNode_FunctionHandlers
{
    DECLARE_STRUCT(FSMConduit_FunctionHandlers, FSMNode_FunctionHandlers)

    void GetAllHandlerLists(TArray<TArray<FSMExposedFunctionHandler>*>& OutLists) override;

    TArray<FSMExposedFunctionHandler> CanEnterConduitGraphEvaluator;
    TArray<FSMExposedFunctionHandler> ConduitEnteredGraphEvaluator;
};

struct STATEMACHINERUNTIME_API FSMTransition_FunctionHandlers : public FSMNode_FunctionHandlers
{
    DECLARE_STRUCT(FSMTransition_FunctionHandlers, FSMNode_FunctionHandlers)

    void GetAllHandlerLists(TArray<TArray<FSMExposedFunctionHandler>*>& OutLists) override;

    TArray<FSMExposedFunctionHandler> CanEnterTransitionGraphEvaluator;
    TArray<FSMExposedFunctionHandler> TransitionEnteredGraphEvaluator;
    TArray<FSMExposedFunctionHandler> TransitionPreEvaluateGraphEvaluator;
    TArray<FSMExposedFunctionHandler> TransitionPostEvaluateGraphEvaluator;
};

// Every exposed function of one node, keyed in USMInstance::NodeExposedFunctions by its Guid.
struct STATEMACHINERUNTIME_API FSMExposedNodeFunctions
{
    DECLARE_STRUCT(FSMExposedNodeFunctions)

    TArray<::FSMState_FunctionHandlers> FSMState_FunctionHandlers;
    TArray<::FSMConduit_FunctionHandlers> FSMConduit_FunctionHandlers;
    TArray<::FSMTransition_FunctionHandlers> FSMTransition_FunctionHandlers;
    TMap<FGuid, FSMExposedFunctionContainer> GraphPropertyFunctionHandlers;
};

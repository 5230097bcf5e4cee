// FSMConduit: a pass-through condition node between transitions. With bEvalWithTransitions it is
// evaluated together with the transitions around it, as part of one transition chain; otherwise
// it is entered like a state.
#pragma once

#include "Nodes/SMState_Base.h"
#include "SMRuntimeTypes.h"

struct FSMConduit : public FSMState_Base
{
    DECLARE_STRUCT(FSMConduit, FSMState_Base)

    FSMConduit() = default;

    FSMConduit* AsConduit() override { return this; }
    UClass* GetDefaultNodeInstanceClass() const override;
    FSMNode_FunctionHandlers* SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const override;

    bool bCanEnterTransition = false;
    bool bCanEvaluate = true;
    bool bEvalWithTransitions = false;
    ESMConditionalEvaluationType ConditionalEvaluationType = ESMConditionalEvaluationType::SM_Graph;
};

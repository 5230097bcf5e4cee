// FSMConduit: a pass-through condition node between transitions. With bEvalWithTransitions it is
// evaluated together with the transitions around it, as part of one transition chain; otherwise
// it is entered like a state.
#pragma once

#include "Nodes/SMState_Base.h"
#include "SMRuntimeTypes.h"

struct STATEMACHINERUNTIME_API FSMConduit : public FSMState_Base
{
    DECLARE_STRUCT(FSMConduit, FSMState_Base)

    FSMConduit() { NodeKind = ESMNodeKind::Conduit; }
    UClass* GetDefaultNodeInstanceClass() const override;
    FSMNode_FunctionHandlers* SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const override;

    bool BeginState() override;
    bool UpdateState(float DeltaSeconds) override;
    // Also for an inactive conduit: its instance hears the end and it is shut down.
    bool EndState(float DeltaSeconds, FSMTransition* Transition = nullptr) override;
    void ExecuteInitializeNodes() override;
    void ExecuteShutdownNodes() override;
    // The conduit scan: fails while the conduit is being visited (a cycle of conduits) or may
    // not evaluate; otherwise its own condition, then its outgoing transitions up to the first
    // passing chain.
    bool FindValidTransitionChains(FSMTransitionChains& OutChains) override;
    // Runs the conduit's condition by its evaluation type; the result is bCanEnterTransition.
    bool CheckConduitCondition();
    // Runs the entered handlers and the instance's begin event (a conduit passed through).
    void EnterConduit();

    // Set while its condition runs, and while its outgoing transitions are scanned.
    bool bIsEvaluatingConduit = false;
    bool bIsVisiting = false;

    bool bCanEnterTransition = false;
    bool bCanEvaluate = true;
    bool bEvalWithTransitions = false;
    ESMConditionalEvaluationType ConditionalEvaluationType = ESMConditionalEvaluationType::SM_Graph;
};

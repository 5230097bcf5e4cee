// USMConduitInstance: the node instance of a conduit. CanEnterTransition decides the conduit when
// its evaluation type is SM_NodeInstance; its native default answers false.
#pragma once

#include "Instance/SMStateInstance_Base.h"

class STATEMACHINERUNTIME_API USMConduitInstance : public USMStateInstance_Base
{
    DECLARE_CLASS(USMConduitInstance, USMStateInstance_Base)

public:
    bool CanEnterTransition() const;
    void OnConduitEntered();
    void OnConduitInitialized();
    void OnConduitShutdown();
    // Adds 100 (initialise) and 101 (transition evaluation).
    bool AllowsGraphEvaluationEvent(uint32 Event) const override;
    // Mirrored into the conduit node (read from it when one is bound).
    bool GetEvalWithTransitions() const;
    void SetEvalWithTransitions(bool bValue);

    bool bEvalGraphsOnInitialize = true;
    bool bEvalGraphsOnTransitionEval = true;
    bool bEvalWithTransitions = false;
    bool bCanEvaluate = true;

protected:
    virtual bool CanEnterTransition_Implementation() const { return false; }
    virtual void OnConduitEntered_Implementation() {}
    virtual void OnConduitInitialized_Implementation() {}
    virtual void OnConduitShutdown_Implementation() {}
};

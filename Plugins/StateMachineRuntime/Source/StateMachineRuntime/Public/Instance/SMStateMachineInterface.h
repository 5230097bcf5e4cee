// The life-cycle interface of a state machine: the instance implements it, and the component
// implements it by forwarding to its instance, so that the reflected operations of the same names
// reach either. The native defaults do nothing.
#pragma once

#include "UObject/Interface.h"

class STATEMACHINERUNTIME_API USMStateMachineInterface : public UInterface
{
    DECLARE_CLASS(USMStateMachineInterface, UInterface)
};

class STATEMACHINERUNTIME_API ISMStateMachineInterface
{
    DECLARE_INTERFACE(ISMStateMachineInterface, USMStateMachineInterface)

public:
    virtual void Initialize(UObject* /*Context*/) {}
    virtual void Start() {}
    virtual void Update(float /*DeltaSeconds*/) {}
    virtual void Stop() {}
    virtual void Restart() {}
    virtual void Shutdown() {}
};

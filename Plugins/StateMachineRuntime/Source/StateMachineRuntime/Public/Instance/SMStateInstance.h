// USMStateInstance: the node instance of a plain state. Further state instances may be stacked on
// the same node (the node's StackNodeInstances); they run after the main one.
#pragma once

#include "Instance/SMStateInstance_Base.h"

class USMStateInstance : public USMStateInstance_Base
{
    DECLARE_CLASS(USMStateInstance, USMStateInstance_Base)

public:
    void OnStateInitialized();
    void OnStateShutdown();

protected:
    virtual void OnStateInitialized_Implementation() {}
    virtual void OnStateShutdown_Implementation() {}
};

// The interface of everything that runs for a context object: instances and node instances answer
// the context through it.
#pragma once

#include "UObject/Interface.h"

class STATEMACHINERUNTIME_API USMInstanceInterface : public UInterface
{
    DECLARE_CLASS(USMInstanceInterface, UInterface)
};

class STATEMACHINERUNTIME_API ISMInstanceInterface
{
    DECLARE_INTERFACE(ISMInstanceInterface, USMInstanceInterface)

public:
    // The object the machine works for.
    virtual UObject* GetContext() const { return nullptr; }
};

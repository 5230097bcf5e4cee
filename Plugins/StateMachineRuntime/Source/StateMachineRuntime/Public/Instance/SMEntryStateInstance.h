// USMEntryStateInstance: the class of the entry node of an authored graph. It has no fields and
// is never saved; entry states are the states marked bIsRootNode.
#pragma once

#include "Instance/SMStateInstance_Base.h"

class STATEMACHINERUNTIME_API USMEntryStateInstance : public USMStateInstance_Base
{
    DECLARE_CLASS(USMEntryStateInstance, USMStateInstance_Base)
};

// USMAnyStateInstance: the class of any-state nodes of the authored graph. It has no fields and
// is never saved; only the transitions it produces (bFromAnyState) reach the running game.
#pragma once

#include "Instance/SMStateInstance_Base.h"

class STATEMACHINERUNTIME_API USMAnyStateInstance : public USMStateInstance_Base
{
    DECLARE_CLASS(USMAnyStateInstance, USMStateInstance_Base)
};

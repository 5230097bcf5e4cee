// FSMState: a plain state of a graph; its behaviour comes from its node instance (a
// USMStateInstance) and the stacked state instances.
#pragma once

#include "Nodes/SMState_Base.h"

struct FSMState : public FSMState_Base
{
    DECLARE_STRUCT(FSMState, FSMState_Base)

    FSMState() = default;

    FSMState* AsState() override { return this; }
    UClass* GetDefaultNodeInstanceClass() const override;
};

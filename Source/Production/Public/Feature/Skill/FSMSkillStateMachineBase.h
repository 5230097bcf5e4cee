// UFSMSkillStateMachineBase: the base of skill behaviour authored as a state-machine graph: a machine. It
// adds nothing to the runtime's class; content gives it its behaviour.
#pragma once

#include "CoreMinimal.h"
#include "Instance/SMInstance.h"

class PRODUCTION_API UFSMSkillStateMachineBase : public USMInstance
{
    DECLARE_CLASS(UFSMSkillStateMachineBase, USMInstance)
};

// UFSMSkillStateNodeBase: the base of skill behaviour authored as a state-machine graph: a state. It adds
// nothing to the runtime's class; content gives it its behaviour.
#pragma once

#include "CoreMinimal.h"
#include "Instance/SMStateInstance.h"

class PRODUCTION_API UFSMSkillStateNodeBase : public USMStateInstance
{
    DECLARE_CLASS(UFSMSkillStateNodeBase, USMStateInstance)
};

// UFSMSkillTransitionBase: the base of skill behaviour authored as a state-machine graph: a transition. It
// adds nothing to the runtime's class; content gives it its behaviour.
#pragma once

#include "CoreMinimal.h"
#include "Instance/SMTransitionInstance.h"

class PRODUCTION_API UFSMSkillTransitionBase : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMSkillTransitionBase, USMTransitionInstance)
};

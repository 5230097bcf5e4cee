// UFSMStateMachineBase: the game's state-machine instance class. Every character's FSMComponent
// runs one; its single active state is what the character asks about.
#pragma once

#include "CoreMinimal.h"
#include "Instance/SMInstance.h"

class UFSMStateNodeBase;

class PRODUCTION_API UFSMStateMachineBase : public USMInstance
{
    DECLARE_CLASS(UFSMStateMachineBase, USMInstance)
public:
    // The single active state when it is one of the game's states, else null.
    UFSMStateNodeBase* GetActiveStateNode() const;
};

// UFSMTransitionBase: the game's transition class, the base of the player's and the enemies'
// transitions.
#pragma once

#include "CoreMinimal.h"
#include "Instance/SMTransitionInstance.h"

class PRODUCTION_API UFSMTransitionBase : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMTransitionBase, USMTransitionInstance)
};

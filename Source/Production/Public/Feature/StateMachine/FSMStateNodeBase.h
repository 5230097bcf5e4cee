// UFSMStateNodeBase: the game's state class. A state carries the defence its character has while
// the state is active, and whether it is keeping its character from falling.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Instance/SMStateInstance.h"

class PRODUCTION_API UFSMStateNodeBase : public USMStateInstance
{
    DECLARE_CLASS(UFSMStateNodeBase, USMStateInstance)
public:
    ECharacterDefendFlag DefendFlag = ECharacterDefendFlag::None;
    // Set by a state while it keeps its character from falling off a ledge.
    bool bIsFallProofing = false;

    virtual bool IsFallProofing() const { return bIsFallProofing; }
};

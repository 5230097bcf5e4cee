// UFSMPlayerTransitionBase: the base of the player's transitions.
#pragma once

#include "CoreMinimal.h"
#include "Feature/StateMachine/FSMTransitionBase.h"

class ACharacterPlayerBase;

class PRODUCTION_API UFSMPlayerTransitionBase : public UFSMTransitionBase
{
    DECLARE_CLASS(UFSMPlayerTransitionBase, UFSMTransitionBase)
public:
    ACharacterPlayerBase* GetCharacterPlayer() const;
};

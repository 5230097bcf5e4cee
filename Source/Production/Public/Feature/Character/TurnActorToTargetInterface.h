// TurnActorToTargetInterface: An actor that others may turn to face as their target.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API UTurnActorToTargetInterface : public UInterface
{
    DECLARE_CLASS(UTurnActorToTargetInterface, UInterface)
};

class PRODUCTION_API ITurnActorToTargetInterface
{
    DECLARE_INTERFACE(ITurnActorToTargetInterface, UTurnActorToTargetInterface)

    virtual bool CanBeTurnToTarget() const { return true; }
};

// ULockTargetOwnerInterface: the actor a character holds locked on, as the pieces below the player
// that mark it ask for it (an enemy's guard-point bar highlights while its enemy is the target or
// nothing is). The player implements it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API ULockTargetOwnerInterface : public UInterface
{
    DECLARE_CLASS(ULockTargetOwnerInterface, UInterface)
};

class PRODUCTION_API ILockTargetOwnerInterface
{
    DECLARE_INTERFACE(ILockTargetOwnerInterface, ULockTargetOwnerInterface)

    // The temporary lock target while one is held, else the lock-on target; none without either.
    virtual AActor* GetLockTargetActor() const = 0;
};

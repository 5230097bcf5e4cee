// SoftLockInterface: an actor the player's soft lock may pick.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API USoftLockInterface : public UInterface
{
    DECLARE_CLASS(USoftLockInterface, UInterface)
};

class PRODUCTION_API ISoftLockInterface
{
    DECLARE_INTERFACE(ISoftLockInterface, USoftLockInterface)

    virtual bool CanSoftLock() const { return true; }
};

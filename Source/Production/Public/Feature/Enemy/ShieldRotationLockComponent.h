// UShieldRotationLockComponent: keeps the shield an enemy holds at a fixed angle to its forearm.
// The enemy starts the lock when it begins play and whenever it leaves its pool.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UShieldRotationLockComponent : public UActorComponent
{
    DECLARE_CLASS(UShieldRotationLockComponent, UActorComponent)
public:
    void StartShieldRotationLock();
    void StopShieldRotationLock();
    bool IsShieldRotationLocked() const { return bLocked; }

    bool bLockShieldRotationToBone = true;

private:
    bool bLocked = false;
};

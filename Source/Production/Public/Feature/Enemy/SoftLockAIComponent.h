// USoftLockAIComponent: turns an enemy toward its attacking target while soft lock is enabled.
// Enabling is counted: every enable needs its disable.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API USoftLockAIComponent : public UActorComponent
{
    DECLARE_CLASS(USoftLockAIComponent, UActorComponent)
public:
    void EnableSoftLock();
    void DisableSoftLock();
    bool IsActiveSoftLock() const { return SoftLockCount > 0; }
    void SetSoftLockSpeed(float Speed) { SoftLockSpeed = Speed; }
    float GetSoftLockSpeed() const { return SoftLockSpeed; }

    uint8 SoftLockCount = 0;
    float SoftLockSpeed = 30.0f;
};

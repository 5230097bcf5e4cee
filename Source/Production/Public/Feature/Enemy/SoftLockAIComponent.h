// USoftLockAIComponent: turns its enemy toward its attacking target (yaw only) while content or
// notifies ask for it. Requests are counted: each enable needs its own disable.
//
// Rules a caller must know:
// - The count is a byte: at 255 outstanding requests a further enable is refused and logged, so
//   the count never wraps around to 0.
// - The turn runs in the component's tick, after the owner's, at SoftLockSpeed times the world's
//   global time dilation; nothing turns without a target.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API USoftLockAIComponent : public UActorComponent
{
    DECLARE_CLASS(USoftLockAIComponent, UActorComponent)
public:
    USoftLockAIComponent();
    explicit USoftLockAIComponent(const FObjectInitializer& ObjectInitializer);

    void EnableSoftLock();
    // Never below 0.
    void DisableSoftLock();
    bool IsActiveSoftLock() const { return SoftLockCount > 0; }
    void SetSoftLockSpeed(float Speed) { SoftLockSpeed = Speed; }
    float GetSoftLockSpeed() const { return SoftLockSpeed; }
    uint8 GetSoftLockCount() const { return SoftLockCount; }

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    uint8 SoftLockCount = 0;
    float SoftLockSpeed = 30.0f;
};

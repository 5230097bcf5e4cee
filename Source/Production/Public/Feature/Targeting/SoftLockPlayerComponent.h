// USoftLockPlayerComponent: the player's soft lock: the enemy its attacks turn to without a lock-on.
// Every change of the soft target is told to native listeners (OnSoftLockTargetChanged).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/WeakObjectPtr.h"

DECLARE_MULTICAST_DELEGATE_OneParam(FOnSoftLockTargetChanged, AActor*);

class PRODUCTION_API USoftLockPlayerComponent : public UActorComponent
{
    DECLARE_CLASS(USoftLockPlayerComponent, UActorComponent)
public:
    FOnSoftLockTargetChanged OnSoftLockTargetChanged;

    bool HasSoftLockTarget() const { return SoftLockTarget.IsValid(); }
    AActor* GetSoftLockTarget() const { return SoftLockTarget.Get(); }
    // The soft lock's active flag.
    bool IsActiveSoftLock() const { return bIsActiveSoftLock; }
    void SetActiveSoftLock(bool bActive) { bIsActiveSoftLock = bActive; }
    // A real change is told to the listeners.
    void SetSoftLockTarget(AActor* Target);

private:
    TWeakObjectPtr<AActor> SoftLockTarget;
    bool bIsActiveSoftLock = false;
};

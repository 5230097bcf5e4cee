// ULockTargetComponent: the player's lock-on: the one target the camera and the attacks stay on
// until it is released. Every change of the target is broadcast (OnTargetChanged).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnLockTargetChanged, AActor*, NewTarget);

class PRODUCTION_API ULockTargetComponent : public UActorComponent
{
    DECLARE_CLASS(ULockTargetComponent, UActorComponent)
public:
    FOnLockTargetChanged OnTargetChanged;

    bool HasLockingTarget() const { return LockingTarget.IsValid(); }
    AActor* GetLockingTarget() const { return LockingTarget.Get(); }
    // None clears the target; a real change is broadcast.
    void SetLockingTarget(AActor* Target);
    void DeactivateTarget() { SetLockingTarget(nullptr); }

private:
    TWeakObjectPtr<AActor> LockingTarget;
};

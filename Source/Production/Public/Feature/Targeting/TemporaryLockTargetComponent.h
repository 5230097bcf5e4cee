// UTemporaryLockTargetComponent: a lock on a target for a few seconds (set by attacks that turn the
// player to their victim); the target is held weakly and dropped when its time runs out.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UTemporaryLockTargetComponent : public UActorComponent
{
    DECLARE_CLASS(UTemporaryLockTargetComponent, UActorComponent)
public:
    UTemporaryLockTargetComponent();
    explicit UTemporaryLockTargetComponent(const FObjectInitializer& ObjectInitializer);

    bool HasLockingTarget() const { return LockingTarget.IsValid(); }
    AActor* GetLockingTarget() const { return LockingTarget.Get(); }
    // Holds Target for Duration seconds (a none target or a duration of 0 or less clears it).
    void SetLockingTarget(AActor* Target, float Duration);
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    TWeakObjectPtr<AActor> LockingTarget;
    float RemainingTime = 0.0f;
};

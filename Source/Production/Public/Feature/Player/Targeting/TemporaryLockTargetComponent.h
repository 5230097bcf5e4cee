// UTemporaryLockTargetComponent: holds a target for a fixed time on behalf of movement notifies;
// while it holds one the player treats it as its lock target. It notifies nobody and calls no
// lockable operation: the target is simply held (weakly) and dropped when its time runs out.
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

    // Debug settings; nothing is drawn.
    bool bEnableDebug = false;
    float DebugSphereRadius = 50.0f;

    // Holds TargetActor (none clears it) for DeactivateDelay seconds.
    void SetLockingTarget(AActor* TargetActor, float DeactivateDelay);
    AActor* GetLockingTarget() const { return TargetActor.Get(); }
    bool HasLockingTarget() const { return TargetActor.IsValid(); }
    float GetRemainingTime() const { return RemainingTime; }

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    TWeakObjectPtr<AActor> TargetActor;
    float RemainingTime = 0.0f;
};

/*
 * Keeps a lock-on target for a limited time. SetLockingTarget stores the actor together with its
 * countdown, and TickComponent, which both constructors enable, runs the countdown and clears the
 * target at zero. A later call replaces both values, so it restarts the timer.
 */
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTemporaryLockTargetComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bEnableDebug, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DebugSphereRadius, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetLockingTarget, {"TargetActor", "DeactivateDelay"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetLockingTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasLockingTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UTemporaryLockTargetComponent::UTemporaryLockTargetComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

UTemporaryLockTargetComponent::UTemporaryLockTargetComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UTemporaryLockTargetComponent::SetLockingTarget(AActor* InTargetActor, float DeactivateDelay)
{
    TargetActor = InTargetActor;
    RemainingTime = DeactivateDelay;
}

void UTemporaryLockTargetComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                  FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!TargetActor.IsValid())
    {
        return;
    }
    // Time runs down only while the actor is valid. With 0.05 s left and a 0.1 s tick the result
    // is -0.05, so the target is dropped and the time goes back to exactly 0.
    RemainingTime -= DeltaTime;
    if (RemainingTime <= 0.0f)
    {
        TargetActor = nullptr;
        RemainingTime = 0.0f;
    }
}

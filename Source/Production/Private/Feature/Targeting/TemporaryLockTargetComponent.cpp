/*
 * Holds a target for a limited time: SetLockingTarget stores actor and duration and starts
 * ticking, and TickComponent counts down and releases through the same setter, which stops ticking
 * again.
 */
#include "Feature/Targeting/TemporaryLockTargetComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTemporaryLockTargetComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HasLockingTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetLockingTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetLockingTarget, {"Target", "Duration"}, FUNC_BlueprintCallable);
}

UTemporaryLockTargetComponent::UTemporaryLockTargetComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking starts off because there is nothing to count down until a target is held.
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UTemporaryLockTargetComponent::UTemporaryLockTargetComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UTemporaryLockTargetComponent::SetLockingTarget(AActor* Target, float Duration)
{
    // A null target or a duration of zero or less means release, so target, time and tick state
    // always change together.
    const bool bHold = Target && Duration > 0.0f;
    LockingTarget = bHold ? Target : nullptr;
    RemainingTime = bHold ? Duration : 0.0f;
    SetComponentTickEnabled(bHold);
}

void UTemporaryLockTargetComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                  FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    RemainingTime -= DeltaTime;
    // Also releases early when the target is destroyed before its time is up.
    if (RemainingTime <= 0.0f || !LockingTarget.IsValid())
    {
        SetLockingTarget(nullptr, 0.0f);
    }
}

/*
 * Holds one soft lock actor and broadcasts when SetSoftLockTarget changes it, with the setter and
 * queries callable from Blueprint.
 */
#include "Feature/Targeting/SoftLockPlayerComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoftLockPlayerComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HasSoftLockTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetSoftLockTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsActiveSoftLock, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetSoftLockTarget, {"Target"}, FUNC_BlueprintCallable);
}

void USoftLockPlayerComponent::SetSoftLockTarget(AActor* Target)
{
    // Repeating the current target stays silent, so listeners are not run for nothing.
    if (SoftLockTarget.Get() == Target)
    {
        return;
    }
    // Assign first, then broadcast, so listeners find the new target in place.
    SoftLockTarget = Target;
    OnSoftLockTargetChanged.Broadcast(Target);
}

/*
 * Holds one locked actor and tells listeners when it changes, with the setter, the queries and the
 * event exposed to Blueprint.
 */
#include "Feature/Targeting/LockTargetComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULockTargetComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnTargetChanged, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, HasLockingTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetLockingTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetLockingTarget, {"Target"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DeactivateTarget, {}, FUNC_BlueprintCallable);
}

void ULockTargetComponent::SetLockingTarget(AActor* Target)
{
    // Setting the current target again is no change and fires no event.
    if (LockingTarget.Get() == Target)
    {
        return;
    }
    // Stored before the broadcast, so the new target is already set when listeners run.
    LockingTarget = Target;
    OnTargetChanged.Broadcast(Target);
}

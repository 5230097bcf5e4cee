#include "Feature/Enemy/SoftLockAIComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoftLockAIComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, EnableSoftLock, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DisableSoftLock, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsActiveSoftLock, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetSoftLockSpeed, {"Speed"}, FUNC_BlueprintCallable);
}

void USoftLockAIComponent::EnableSoftLock()
{
    if (SoftLockCount < 255)
    {
        ++SoftLockCount;
    }
}

void USoftLockAIComponent::DisableSoftLock()
{
    if (SoftLockCount > 0)
    {
        --SoftLockCount;
    }
}

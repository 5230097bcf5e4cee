#include "Feature/Enemy/ShieldRotationLockComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UShieldRotationLockComponent, "/Script/Production") {}

void UShieldRotationLockComponent::StartShieldRotationLock()
{
    StopShieldRotationLock();
    bLocked = bLockShieldRotationToBone;
}

void UShieldRotationLockComponent::StopShieldRotationLock()
{
    bLocked = false;
}

#include "Feature/Camera/Controller/PlayerCameraControllerLockTarget.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerLockTarget, "/Script/Production") {}

bool UPlayerCameraControllerLockTarget::IsActive() const
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    return Camera && Camera->CameraMode == EPlayerCameraMode::LockTarget;
}

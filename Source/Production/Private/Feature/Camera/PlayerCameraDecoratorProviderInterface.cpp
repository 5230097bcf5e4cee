/*
 * Registers two events with reflection, one to add and one to remove camera decorators, so that
 * Blueprint can implement both. Each takes the camera component it works on as its parameter.
 */
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraDecoratorProviderInterface, "/Script/Production")
{
    Class.Function(TEXT("AddCameraDecorators"), &IPlayerCameraDecoratorProviderInterface::AddCameraDecorators,
                   {"CameraComponent"}, FUNC_BlueprintEvent | FUNC_Event);
    Class.Function(TEXT("RemoveCameraDecorators"),
                   &IPlayerCameraDecoratorProviderInterface::RemoveCameraDecorators, {"CameraComponent"},
                   FUNC_BlueprintEvent | FUNC_Event);
}

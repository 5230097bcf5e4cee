// PlayerCameraDecoratorProviderInterface: an actor that shapes the player's camera while it is in
// play (a combat room, a strafe target). Content implements both events; natively they do nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "UObject/Interface.h"

class UPlayerCameraComponent;

class PRODUCTION_API UPlayerCameraDecoratorProviderInterface : public UInterface
{
    DECLARE_CLASS(UPlayerCameraDecoratorProviderInterface, UInterface)
};

class PRODUCTION_API IPlayerCameraDecoratorProviderInterface
{
    DECLARE_INTERFACE(IPlayerCameraDecoratorProviderInterface, UPlayerCameraDecoratorProviderInterface)

    virtual void AddCameraDecorators(UPlayerCameraComponent* CameraComponent) { (void)CameraComponent; }
    virtual void RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent) { (void)CameraComponent; }

    // Content's body first, else the native one; nothing for an object without the interface.
    static void Execute_AddCameraDecorators(UObject* Object, UPlayerCameraComponent* CameraComponent)
    {
        ExecuteInterfaceFunction(Object, TEXT("AddCameraDecorators"),
                                 &IPlayerCameraDecoratorProviderInterface::AddCameraDecorators,
                                 CameraComponent);
    }
    static void Execute_RemoveCameraDecorators(UObject* Object, UPlayerCameraComponent* CameraComponent)
    {
        ExecuteInterfaceFunction(Object, TEXT("RemoveCameraDecorators"),
                                 &IPlayerCameraDecoratorProviderInterface::RemoveCameraDecorators,
                                 CameraComponent);
    }
};

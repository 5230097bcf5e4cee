// PlayerCameraDecoratorProviderInterface: a producer that holds decorators for the player's camera
// (a locked-on enemy, a combat room). It pushes them with AddCameraDecorators, keeps the handles
// it got, and hands them back with RemoveCameraDecorators.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class UPlayerCameraComponent;

class PRODUCTION_API UPlayerCameraDecoratorProviderInterface : public UInterface
{
    DECLARE_CLASS(UPlayerCameraDecoratorProviderInterface, UInterface)
};

class PRODUCTION_API IPlayerCameraDecoratorProviderInterface
{
    DECLARE_INTERFACE(IPlayerCameraDecoratorProviderInterface, UPlayerCameraDecoratorProviderInterface)

    virtual void AddCameraDecorators(UPlayerCameraComponent* Camera) { (void)Camera; }
    virtual void RemoveCameraDecorators(UPlayerCameraComponent* Camera) { (void)Camera; }
};

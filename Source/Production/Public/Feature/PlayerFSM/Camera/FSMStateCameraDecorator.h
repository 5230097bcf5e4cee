// UFSMStateCameraDecorator: a state of the player's graph that changes the camera while it is
// active. At begin it hands its decorators to the player's camera (priority type State), at end it
// takes back exactly the ones it added; decorators that ask for a delayed removal stay for their
// duration by the camera's rule.
//
// Rules a caller must know:
// - Nothing happens unless the machine's context is the player and it has a camera component.
// - Adding again while handles are held removes the earlier decorators first.
// - Content's bodies of AddCameraDecorators / RemoveCameraDecorators replace the native ones.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Instance/SMStateInstance.h"

class ACharacterPlayerBase;
class UPlayerCameraComponent;

class PRODUCTION_API UFSMStateCameraDecorator : public USMStateInstance,
                                                public IPlayerCameraDecoratorProviderInterface
{
    DECLARE_CLASS(UFSMStateCameraDecorator, USMStateInstance)
public:
    int32 CameraDecoratorPriority = 0;
    // Before adding, drop the camera's decorators that still wait for a delayed removal.
    bool bClearDelayRemoves = false;
    // Use CameraDecoratorSets instead of CameraDecorators.
    bool bUseCameraDecoratorSets = false;
    TArray<PlayerCameraDecoratorParams> CameraDecorators;
    TArray<PlayerCameraDecoratorParamsSet> CameraDecoratorSets;

    void AddCameraDecorators(UPlayerCameraComponent* CameraComponent) override;
    void RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent) override;

    // The requests the state hands to the camera, in order.
    TArray<PlayerCameraDecoratorData> BuildRequests() const;
    const TArray<PlayerCameraDecoratorHandle>& GetCameraDecoratorHandles() const
    {
        return CameraDecoratorHandles;
    }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    UPlayerCameraComponent* GetPlayerCamera() const;

    TArray<PlayerCameraDecoratorHandle> CameraDecoratorHandles;
};

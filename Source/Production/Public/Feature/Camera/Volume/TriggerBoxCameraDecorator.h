// ATriggerBoxCameraDecorator: a volume that puts camera decorators (priority type TriggerBox) on the
// player's camera while the player is inside it, or, with bCheckCameraLocation, while the camera
// itself is inside it.
//
// Rules a caller must know:
// - It serves the first player that enters (an actor that owns a player camera) until that player
//   leaves; other actors and a second player are ignored.
// - The pushes and removals go through the provider interface, so content's bodies run first.
// - With bCheckCameraLocation the decorators come on when the camera crosses the box's faces and go
//   off only once it is more than CheckCameraDeactivateOffset beyond them; only then does it tick.
// - The camera is tested in the box's rotated frame against the extent scaled by the box's scale.
// - Ending play (destroyed, unloaded) takes its entries off the camera.
// - Bad content is logged by name: a zero extent (the box then never holds the camera) and a negative
//   deactivate offset (0 is used).
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "UObject/WeakObjectPtr.h"

class UPlayerCameraComponent;

class PRODUCTION_API ATriggerBoxCameraDecorator : public ATriggerBox, public IPlayerCameraDecoratorProviderInterface
{
    DECLARE_CLASS(ATriggerBoxCameraDecorator, ATriggerBox)
public:
    ATriggerBoxCameraDecorator();

    int32 CameraDecoratorPriority = 0;
    bool bClearDelayRemoves = false;
    bool bUseCameraDecoratorSets = false;
    TArray<PlayerCameraDecoratorParams> CameraDecorators;
    TArray<PlayerCameraDecoratorParamsSet> CameraDecoratorSets;
    bool bCheckCameraLocation = false;
    // Centimetres beyond the faces the camera must be before the decorators go off.
    float CheckCameraDeactivateOffset = 100.0f;

    // ---- Runtime --------------------------------------------------------------------------------
    TArray<PlayerCameraDecoratorHandle> CameraDecoratorHandles;
    TWeakObjectPtr<AActor> OverlappingPlayer;
    bool bDecoratorsApplied = false;

    void AddCameraDecorators(UPlayerCameraComponent* CameraComponent) override;
    void RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent) override;
    // The camera of CameraComponent lies within the box's faces moved out by Offset.
    bool IsCameraInside(const UPlayerCameraComponent* CameraComponent, float Offset) const;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;
    void Tick(float DeltaSeconds) override;

private:
    // The tracked player's camera, when the player is still there and has one.
    UPlayerCameraComponent* GetTrackedCamera() const;
    float GetDeactivateOffset() const;
};

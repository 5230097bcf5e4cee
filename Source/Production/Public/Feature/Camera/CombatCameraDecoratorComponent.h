// UCombatCameraDecoratorComponent: the camera decorators of a combat room; the room answers the
// decorator-provider interface by forwarding both operations here. It does not tick.
//
// Rules a caller must know:
// - An element (or an item of a set) gives one CombatRoom entry of priority 0, unless both of its
//   Advanced flags are set: then one LockTarget entry of priority -1 that never applies in the
//   gameplay mode, and, when it applies in the gameplay mode, a second CombatRoom entry of priority 0
//   that never applies in the lock-on mode.
// - Removing takes back exactly the entries of the last add; a missing camera does nothing.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"

class UPlayerCameraComponent;

class PRODUCTION_API UCombatCameraDecoratorComponent : public UActorComponent
{
    DECLARE_CLASS(UCombatCameraDecoratorComponent, UActorComponent)
public:
    UCombatCameraDecoratorComponent();

    bool bClearDelayRemoves = false;
    bool bUseCameraDecoratorSets = false;
    TArray<PlayerCameraDecoratorCombatRoomParams> CameraDecorators;
    TArray<PlayerCameraDecoratorCombatRoomParamsSet> CameraDecoratorSets;
    TArray<PlayerCameraDecoratorHandle> CameraDecoratorHandles;

    void AddCameraDecorators(UPlayerCameraComponent* CameraComponent);
    void RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent);
    // The entries an add pushes, in order.
    TArray<PlayerCameraDecoratorData> BuildRequests() const;
    // The entries of a combat room's decorator list (or, with bUseCameraDecoratorSets, its sets).
    static TArray<PlayerCameraDecoratorData>
    BuildCombatRoomRequests(bool bUseCameraDecoratorSets,
                            const TArray<PlayerCameraDecoratorCombatRoomParams>& CameraDecorators,
                            const TArray<PlayerCameraDecoratorCombatRoomParamsSet>& CameraDecoratorSets);
};

// PlayerCameraDecoratorRequests: how a producer that authors a decorator list or a list of sets
// (trigger boxes, states, notifies) turns it into the camera's entries and pushes them.
//
// Rules a caller must know:
// - With bUseSets only the sets count (one entry per item of each set, in order), otherwise only
//   the list; every entry gets the producer's priority type and number.
// - Push drops every delayed removal on the camera first when asked, whoever added it; an empty
//   list still reaches the camera and gives an empty handle list.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"

class UPlayerCameraComponent;

namespace PlayerCameraDecoratorRequests
{
PRODUCTION_API TArray<PlayerCameraDecoratorData> Build(bool bUseSets,
                                                       const TArray<PlayerCameraDecoratorParams>& Decorators,
                                                       const TArray<PlayerCameraDecoratorParamsSet>& Sets,
                                                       EPlayerCameraPriorityType PriorityType, int32 Priority);
// The handles of the added entries; none without a camera.
PRODUCTION_API TArray<PlayerCameraDecoratorHandle> Push(UPlayerCameraComponent* Camera,
                                                        const TArray<PlayerCameraDecoratorData>& Requests,
                                                        bool bClearDelayRemoves);
} // namespace PlayerCameraDecoratorRequests

/*
 * Turns authored decorator records into request entries and hands them to a camera component.
 * Build makes the list and Push submits it, returning the handles that identify the added
 * decorators.
 */
#include "Feature/Camera/PlayerCameraDecoratorRequests.h"

#include "Feature/Camera/PlayerCameraComponent.h"

namespace PlayerCameraDecoratorRequests
{
TArray<PlayerCameraDecoratorData> Build(bool bUseSets, const TArray<PlayerCameraDecoratorParams>& Decorators,
                                        const TArray<PlayerCameraDecoratorParamsSet>& Sets,
                                        EPlayerCameraPriorityType PriorityType, int32 Priority)
{
    TArray<PlayerCameraDecoratorData> Requests;
    // Just one source is read: with bUseSets true, Decorators is ignored even if Sets is empty.
    if (bUseSets)
    {
        for (const PlayerCameraDecoratorParamsSet& Set : Sets)
        {
            for (const PlayerCameraDecoratorParamsSetItem& Item : Set.CameraDecorators)
            {
                // Two sets of three items give six requests, in authored order.
                Requests.Add(PlayerCameraDecoratorData(Set, Item, PriorityType, Priority));
            }
        }
        return Requests;
    }
    for (const PlayerCameraDecoratorParams& Params : Decorators)
    {
        Requests.Add(PlayerCameraDecoratorData(Params, PriorityType, Priority));
    }
    return Requests;
}

TArray<PlayerCameraDecoratorHandle> Push(UPlayerCameraComponent* Camera,
                                         const TArray<PlayerCameraDecoratorData>& Requests, bool bClearDelayRemoves)
{
    if (!Camera)
    {
        return {};
    }
    // Must run before the add, so that it cannot touch the new requests.
    if (bClearDelayRemoves)
    {
        Camera->ClearDelayRemoves();
    }
    return Camera->AddCameraDecorators(Requests);
}
} // namespace PlayerCameraDecoratorRequests

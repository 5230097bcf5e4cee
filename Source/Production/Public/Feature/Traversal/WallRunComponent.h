// UWallRunComponent: the player's runs along walls. This first version is the component the player
// carries; the wall-run state drives it.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWallRunComponent : public UActorComponent
{
    DECLARE_CLASS(UWallRunComponent, UActorComponent)
public:
    // Whether the component may look for walls to run along (the idle state switches it on).
    bool bIsActivate = false;
    // Stops looking for walls; the search itself is not built yet, so nothing runs to stop.
    void StopWallRunDetection() {}
};

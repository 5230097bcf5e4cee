// UWallRunComponent: the player's runs along walls. This first version is the component the player
// carries; the wall-run state drives it.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWallRunComponent : public UActorComponent
{
    DECLARE_CLASS(UWallRunComponent, UActorComponent)
public:
};

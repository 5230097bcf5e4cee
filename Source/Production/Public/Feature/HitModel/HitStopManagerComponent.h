// UHitStopManagerComponent: the player's hit-stop configuration: which hits stop the player and the
// target. This first version is the component the player carries.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UHitStopManagerComponent : public UActorComponent
{
    DECLARE_CLASS(UHitStopManagerComponent, UActorComponent)
public:
};

// UActorSmoothRotationComponent: turns its actor smoothly toward a wanted rotation.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UActorSmoothRotationComponent : public UActorComponent
{
    DECLARE_CLASS(UActorSmoothRotationComponent, UActorComponent)
};

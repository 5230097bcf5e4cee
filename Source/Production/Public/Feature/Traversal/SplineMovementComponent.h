// USplineMovementComponent: lets its actor ride along a spline at Speed. The enemies' tree tasks
// change the speed of the platforms and objects a fight happens on.
//
// Rules a caller must know:
// - SetSpeed takes effect at once (no interpolation); 0 stops the ride.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API USplineMovementComponent : public UActorComponent
{
    DECLARE_CLASS(USplineMovementComponent, UActorComponent)
public:
    // Units per second along the spline.
    float Speed = 0.0f;

    void SetSpeed(float NewSpeed) { Speed = NewSpeed; }
    float GetSpeed() const { return Speed; }
};

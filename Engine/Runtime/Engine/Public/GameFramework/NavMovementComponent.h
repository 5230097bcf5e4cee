// UNavMovementComponent: a movement component that navigation can drive.
#pragma once

#include "GameFramework/MovementComponent.h"

class ENGINE_API UNavMovementComponent : public UMovementComponent
{
    DECLARE_CLASS(UNavMovementComponent, UMovementComponent)
public:
    bool bUseAccelerationForPaths = false;
    bool bUseFixedBrakingDistanceForPaths = true;
    // Stops the movement a path follower asked for.
    virtual void StopActiveMovement() {}
};

// UPooledProjectile: the movement of a pooled projectile: it moves its updated component by its
// velocity (and gravity) every tick while simulating, and starts over each time its actor is
// drawn from the pool (velocity = InitialSpeed along the actor's facing, simulating again).
#pragma once

#include "GameFramework/MovementComponent.h"

class OBJPOOL_API UPooledProjectile : public UMovementComponent
{
    DECLARE_CLASS(UPooledProjectile, UMovementComponent)
public:
    UPooledProjectile();

    float InitialSpeed = 3000.0f;
    // 0: no limit.
    float MaxSpeed = 0.0f;
    float ProjectileGravityScale = 0.0f;
    bool bSimulating = true;

    // Back to the launch state (the pooled actor's pool begin-play calls it).
    void ResetForLaunch();
    void StopSimulating()
    {
        bSimulating = false;
        Velocity = FVector::ZeroVector;
    }
    float GetMaxSpeed() const override { return MaxSpeed; }
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};

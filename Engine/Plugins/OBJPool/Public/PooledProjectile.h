// UPooledProjectile: the movement of a pooled projectile: the engine's projectile movement (a swept
// move under gravity x ProjectileGravityScale; a blocking hit raises the updated component's
// OnComponentHit and bounces or stops per bShouldBounce), with a switch that parks it, and a fresh
// start each time its actor is drawn from the pool (velocity = InitialSpeed along the actor's
// facing, simulating again, its updated component the actor's root once more).
//
// Rules a caller must know:
// - Defaults differ from the engine's projectile: InitialSpeed 3000, no gravity, no bounce.
// - While bSimulating is false the component does not move (its velocity stays as it was set).
// - A stop on a blocking hit clears bSimulating as well as the velocity.
#pragma once

#include "GameFramework/ProjectileMovementComponent.h"

class OBJPOOL_API UPooledProjectile : public UProjectileMovementComponent
{
    DECLARE_CLASS(UPooledProjectile, UProjectileMovementComponent)
public:
    UPooledProjectile();

    bool bSimulating = true;

    // Back to the launch state (the pooled actor's pool begin-play calls it).
    void ResetForLaunch();
    // Parks the projectile: no movement, zero velocity.
    void StopSimulating();
    void StopSimulating(const FHitResult& HitResult) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};

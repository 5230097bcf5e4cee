// UProjectileMovementComponent: moves its updated component along Velocity under gravity
// (x ProjectileGravityScale) and an optional homing acceleration, sweeping through the collision
// scene, bouncing or stopping on blocking hits.
//
// Rules a caller must know:
// - On initialisation (registration on an initialised owner counts) a non-zero Velocity becomes
//   its direction x InitialSpeed (when InitialSpeed > 0), taken in the updated component's local
//   space when bInitialVelocityInLocalSpace.
// - Each tick is split into at most MaxSimulationIterations steps: with bForceSubStepping (or
//   homing) no step is longer than MaxSimulationTimeStep; a hit ends a step early and the rest
//   of it is simulated after the bounce.
// - A bounce keeps the tangential part of the velocity times (1 - Friction) (Friction scaled by
//   the impact angle with bBounceAngleAffectsFriction) and sends back the normal part times
//   Bounciness; OnProjectileBounce gets the hit and the velocity at impact. A rebound too weak to
//   outlast the step against gravity becomes a slide along the surface. Below
//   BounceVelocityStopSimulatingThreshold the projectile stops.
// - Stopping (a hit without bounce, or StopSimulating): the velocity is zero, the component lets
//   go of its updated component and OnProjectileStop is raised.
// - Speeds never exceed MaxSpeed when it is above zero.
// - A hit callback raised by the move (the updated component's OnComponentHit) may stop,
//   unregister or destroy the movement: the tick then ends at once, with no further stop event.
#pragma once

#include "Engine/HitResult.h"
#include "GameFramework/MovementComponent.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnProjectileBounceDelegate, const FHitResult&, ImpactResult,
                                             const FVector&, ImpactVelocity);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnProjectileStopDelegate, const FHitResult&, ImpactResult);

class ENGINE_API UProjectileMovementComponent : public UMovementComponent
{
    DECLARE_CLASS(UProjectileMovementComponent, UMovementComponent)
public:
    UProjectileMovementComponent();
    explicit UProjectileMovementComponent(const FObjectInitializer& ObjectInitializer);

    float InitialSpeed = 0.0f;
    float MaxSpeed = 0.0f;
    bool bRotationFollowsVelocity = false;
    bool bRotationRemainsVertical = false;
    bool bShouldBounce = false;
    bool bInitialVelocityInLocalSpace = true;
    bool bForceSubStepping = false;
    bool bSimulationEnabled = true;
    bool bSweepCollision = true;
    bool bIsHomingProjectile = false;
    bool bBounceAngleAffectsFriction = false;
    float ProjectileGravityScale = 1.0f;
    float Buoyancy = 0.0f;
    float Bounciness = 0.6f;
    float Friction = 0.2f;
    float BounceVelocityStopSimulatingThreshold = 5.0f;
    float HomingAccelerationMagnitude = 0.0f;
    TWeakObjectPtr<USceneComponent> HomingTargetComponent;
    int32 MaxSimulationIterations = 8;
    float MaxSimulationTimeStep = 0.05f;

    FOnProjectileBounceDelegate OnProjectileBounce;
    FOnProjectileStopDelegate OnProjectileStop;

    // Turns a local-space velocity into world space by the updated component's rotation.
    void SetVelocityInLocalSpace(FVector NewVelocity);
    // Ends the flight (see the rules above).
    virtual void StopSimulating(const FHitResult& HitResult);
    bool HasStoppedSimulation() const { return UpdatedComponent == nullptr || !IsActive(); }
    float GetMaxSpeed() const override { return MaxSpeed; }
    // Gravity x ProjectileGravityScale plus the homing pull.
    virtual FVector ComputeAcceleration(const FVector& InVelocity, float DeltaTime) const;
    virtual FVector ComputeHomingAcceleration(const FVector& InVelocity, float DeltaTime) const;
    FVector ComputeVelocity(FVector InitialVelocity, float DeltaTime) const;
    FVector LimitVelocity(FVector NewVelocity) const;
    float GetSimulationTimeStep(float RemainingTime, int32 Iterations) const;
    bool ShouldUseSubStepping() const;

    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    static void RegisterReflection(TClassBuilder<UProjectileMovementComponent>& Class);

protected:
    // After a blocking hit with the rest of the step: bounce (true: keep simulating) or stop.
    virtual bool HandleBlockingHit(const FHitResult& Hit, float TimeTick);
    FVector ComputeBounceVelocity(const FHitResult& Hit) const;
};

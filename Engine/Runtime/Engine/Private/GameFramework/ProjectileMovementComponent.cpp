/*
 * Moves a component as a projectile under gravity and optional homing, with bounces, friction and
 * a final stop. Each tick is cut into one or more steps; a step computes the new velocity, sweeps
 * the component along, and on a blocking hit hands over to the bounce logic and gives the unused
 * time back. Velocity is the state shared by all of this, and UpdatedComponent doubles as the
 * running flag: StopSimulating clears it, which ends the loop. Listeners of the bounce and stop
 * events run inside the tick and may change either.
 */
#include "GameFramework/ProjectileMovementComponent.h"

#include "Components/SceneComponent.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "UObject/Reflection.h"

namespace
{
// Below this a remaining slice of the tick is not simulated.
constexpr float MinTickTime = 1.0e-6f;
} // namespace

IMPLEMENT_CLASS(UProjectileMovementComponent, "/Script/Engine")
{
    UProjectileMovementComponent::RegisterReflection(Class);
}

void UProjectileMovementComponent::RegisterReflection(TClassBuilder<UProjectileMovementComponent>& Class)
{
    REFLECT_PROPERTY(Class, InitialSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, bRotationFollowsVelocity, CPF_Edit);
    REFLECT_PROPERTY(Class, bShouldBounce, CPF_Edit);
    REFLECT_PROPERTY(Class, bInitialVelocityInLocalSpace, CPF_Edit);
    REFLECT_PROPERTY(Class, bForceSubStepping, CPF_Edit);
    REFLECT_PROPERTY(Class, bSimulationEnabled, CPF_Edit);
    REFLECT_PROPERTY(Class, bIsHomingProjectile, CPF_Edit);
    REFLECT_PROPERTY(Class, bBounceAngleAffectsFriction, CPF_Edit);
    REFLECT_PROPERTY(Class, ProjectileGravityScale, CPF_Edit);
    REFLECT_PROPERTY(Class, Bounciness, CPF_Edit);
    REFLECT_PROPERTY(Class, Friction, CPF_Edit);
    REFLECT_PROPERTY(Class, BounceVelocityStopSimulatingThreshold, CPF_Edit);
    REFLECT_PROPERTY(Class, HomingAccelerationMagnitude, CPF_Edit);
    REFLECT_PROPERTY(Class, HomingTargetComponent);
    REFLECT_PROPERTY(Class, MaxSimulationIterations, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxSimulationTimeStep, CPF_Edit);
    REFLECT_PROPERTY(Class, OnProjectileBounce, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnProjectileStop, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, SetVelocityInLocalSpace, {"NewVelocity"});
    REFLECT_FUNCTION(Class, StopSimulating, {"HitResult"});
}

UProjectileMovementComponent::UProjectileMovementComponent() {}

UProjectileMovementComponent::UProjectileMovementComponent(const FObjectInitializer& ObjectInitializer)
    : UMovementComponent(ObjectInitializer)
{
}

void UProjectileMovementComponent::InitializeComponent()
{
    UMovementComponent::InitializeComponent();
    // Without a starting velocity there is no direction to scale or face, so InitialSpeed has no
    // effect.
    if (Velocity.SizeSquared() <= 0.0)
    {
        return;
    }
    if (InitialSpeed > 0.0f)
    {
        // With InitialSpeed set, Velocity gives just the direction: (2, 0, 0) with a speed of 3000
        // becomes (3000, 0, 0). Otherwise its length is the launch speed.
        Velocity = Velocity.GetSafeNormal() * InitialSpeed;
    }
    if (bInitialVelocityInLocalSpace)
    {
        // Must happen before the component is turned to face the velocity, because the conversion
        // reads the component's current rotation.
        SetVelocityInLocalSpace(Velocity);
    }
    if (bRotationFollowsVelocity && UpdatedComponent)
    {
        UpdatedComponent->SetWorldRotation(Velocity.ToOrientationQuat());
    }
    // The limit comes last, so MaxSpeed also caps InitialSpeed: 3000 with a maximum of 2000
    // launches at 2000.
    Velocity = LimitVelocity(Velocity);
    UpdateComponentVelocity();
}

void UProjectileMovementComponent::SetVelocityInLocalSpace(FVector NewVelocity)
{
    Velocity =
        UpdatedComponent ? UpdatedComponent->GetComponentQuat().RotateVector(NewVelocity) : NewVelocity;
}

// The zero velocity is published while UpdatedComponent is still set, and listeners are told last,
// when the movement has already ended. Moving again needs a new updated component as well as a
// velocity.
void UProjectileMovementComponent::StopSimulating(const FHitResult& HitResult)
{
    Velocity = FVector::ZeroVector;
    UpdateComponentVelocity();
    SetUpdatedComponent(nullptr);
    OnProjectileStop.Broadcast(HitResult);
}

FVector UProjectileMovementComponent::LimitVelocity(FVector NewVelocity) const
{
    // A MaxSpeed of zero or less means no limit.
    return MaxSpeed > 0.0f ? NewVelocity.GetClampedToMaxSize(MaxSpeed) : NewVelocity;
}

FVector UProjectileMovementComponent::ComputeHomingAcceleration(const FVector& InVelocity,
                                                                float DeltaTime) const
{
    (void)InVelocity;
    (void)DeltaTime;
    const USceneComponent* Target = HomingTargetComponent.Get();
    if (!Target || !UpdatedComponent)
    {
        return FVector::ZeroVector;
    }
    // The pull has the same strength at any distance; just its direction follows the target. If
    // both positions coincide, the safe normal is zero and so is the pull.
    return (Target->GetComponentLocation() - UpdatedComponent->GetComponentLocation()).GetSafeNormal() *
           HomingAccelerationMagnitude;
}

FVector UProjectileMovementComponent::ComputeAcceleration(const FVector& InVelocity, float DeltaTime) const
{
    FVector Acceleration(0.0, 0.0, GetGravityZ() * ProjectileGravityScale);
    if (bIsHomingProjectile && HomingTargetComponent.IsValid())
    {
        Acceleration += ComputeHomingAcceleration(InVelocity, DeltaTime);
    }
    return Acceleration;
}

// Applies the acceleration over the step and then the speed limit. With gravity at -980 and a
// scale of 1, (1000, 0, 0) becomes (1000, 0, -98) after 0.1 seconds.
FVector UProjectileMovementComponent::ComputeVelocity(FVector InitialVelocity, float DeltaTime) const
{
    return LimitVelocity(InitialVelocity + ComputeAcceleration(InitialVelocity, DeltaTime) * DeltaTime);
}

bool UProjectileMovementComponent::ShouldUseSubStepping() const
{
    // Homing needs short steps because the direction to the target changes as the projectile
    // moves.
    return bForceSubStepping || (bIsHomingProjectile && HomingTargetComponent.IsValid());
}

// With a maximum step of 0.05, a tick of 0.12 runs as 0.05, 0.05 and 0.02. If just two iterations
// are allowed, the second takes 0.07, so no time is lost to the limit. A maximum step of zero or
// less turns the splitting off.
float UProjectileMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
    if (!ShouldUseSubStepping() || RemainingTime <= MaxSimulationTimeStep || MaxSimulationTimeStep <= 0.0f)
    {
        return RemainingTime;
    }
    // The last allowed step takes what is left.
    return Iterations + 1 >= MaxSimulationIterations ? RemainingTime : MaxSimulationTimeStep;
}

void UProjectileMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    UMovementComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!UpdatedComponent || !bSimulationEnabled || !IsActive() || DeltaTime <= 0.0f)
    {
        return;
    }
    float Remaining = DeltaTime;
    // Bounces use up iterations too. This bounds the loop when a hit at time zero gives the whole
    // step back; time still left at the limit is dropped. UpdatedComponent is tested again because
    // a listener may clear it.
    for (int32 Iterations = 0;
         Remaining >= MinTickTime && Iterations < MaxSimulationIterations && UpdatedComponent; ++Iterations)
    {
        const float TimeTick = GetSimulationTimeStep(Remaining, Iterations);
        Remaining -= TimeTick;
        const FVector OldVelocity = Velocity;
        const FVector NewVelocity = ComputeVelocity(OldVelocity, TimeTick);
        // Moves by the average of the old and new velocity, which is exact for constant
        // acceleration: falling from rest to -98 in 0.1 seconds covers -4.9.
        const FVector Delta = OldVelocity * TimeTick + (NewVelocity - OldVelocity) * (0.5f * TimeTick);
        // A velocity near zero has no usable direction, so the current rotation is kept.
        const FQuat Rotation = bRotationFollowsVelocity && !NewVelocity.IsNearlyZero()
                                   ? NewVelocity.ToOrientationQuat()
                                   : UpdatedComponent->GetComponentQuat();
        FHitResult Hit;
        MoveUpdatedComponent(Delta, Rotation, bSweepCollision, &Hit);
        if (!UpdatedComponent || !IsRegistered() || IsBeingDestroyed() || !IsActive())
        {
            // A hit callback of the move stopped or tore down this movement: nothing runs on.
            return;
        }
        if (!Hit.bBlockingHit)
        {
            // Stored after the move, so hit callbacks during the move still see the velocity from
            // the start of the step.
            Velocity = NewVelocity;
            continue;
        }
        // The velocity at the moment of impact, then the bounce or the stop.
        Velocity = ComputeVelocity(OldVelocity, TimeTick * Hit.Time);
        // False means the movement has stopped or a bounce listener removed the updated component,
        // so there is nothing left to move.
        if (!HandleBlockingHit(Hit, TimeTick))
        {
            return;
        }
        // Hit.Time is the fraction of the step covered before impact. With a step of 0.1 and a hit
        // at 0.25, the velocity is taken after 0.025 seconds and 0.075 goes back for the next
        // iteration.
        Remaining += TimeTick * (1.0f - Hit.Time);
    }
    UpdateComponentVelocity();
}

// Splits the velocity into a part along the surface, which friction reduces, and a part into it,
// which is reversed and scaled by Bounciness. For (300, 0, -400) on a floor with friction 0.2 and
// bounciness 0.6, the parts become 240 and 240, giving (240, 0, 240).
FVector UProjectileMovementComponent::ComputeBounceVelocity(const FHitResult& Hit) const
{
    FVector Bounced = Velocity;
    const FVector Normal = Hit.Normal;
    const double VDotNormal = Bounced | Normal;
    if (VDotNormal >= 0.0)
    {
        // Resting on the surface while sliding along it: only the friction acts.
        return LimitVelocity(Bounced * FMath::Clamp(1.0 - Friction, 0.0, 1.0));
    }
    const FVector ProjectedNormal = Normal * -VDotNormal;
    Bounced += ProjectedNormal;
    const double TangentSpeed = Bounced.Size();
    // The friction is scaled by how directly the projectile hits. In the example above, 400 / 500
    // = 0.8 turns 0.2 into 0.16, leaving a sliding speed of 252. The division is sound because a
    // velocity into the surface cannot be zero here.
    const double ScaledFriction = bBounceAngleAffectsFriction && TangentSpeed > 0.0
                                      ? FMath::Clamp(-VDotNormal / Velocity.Size(), 0.0, 1.0) * Friction
                                      : Friction;
    Bounced *= FMath::Clamp(1.0 - ScaledFriction, 0.0, 1.0);
    Bounced += ProjectedNormal * FMath::Max(Bounciness, 0.0f);
    return LimitVelocity(Bounced);
}

bool UProjectileMovementComponent::HandleBlockingHit(const FHitResult& Hit, float TimeTick)
{
    if (!bShouldBounce)
    {
        StopSimulating(Hit);
        return false;
    }
    // Kept for the bounce event, since Velocity is overwritten on the next line.
    const FVector ImpactVelocity = Velocity;
    Velocity = ComputeBounceVelocity(Hit);
    // A rebound that gravity brings back within the step is no bounce: the projectile slides
    // along the surface (and friction slows it to a stop) instead of hopping for ever.
    const double Rebound = Velocity | Hit.Normal;
    // Positive where gravity presses the projectile onto the surface, so ceilings are left out. On
    // a flat floor with gravity -980 and a step of 0.02 the limit is 19.6: a rebound of 15 is
    // removed, one of 30 stays.
    const double GravityLift = -GetGravityZ() * ProjectileGravityScale * Hit.Normal.Z;
    if (Rebound > 0.0 && GravityLift > 0.0 && Rebound < GravityLift * TimeTick)
    {
        Velocity -= Hit.Normal * Rebound;
    }
    OnProjectileBounce.Broadcast(Hit, ImpactVelocity);
    // Checked after the event, so a velocity set by a listener decides whether the projectile goes
    // on. Squared values avoid a square root.
    if (Velocity.SizeSquared() <
        BounceVelocityStopSimulatingThreshold * BounceVelocityStopSimulatingThreshold)
    {
        StopSimulating(Hit);
        return false;
    }
    return UpdatedComponent != nullptr;
}

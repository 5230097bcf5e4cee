/*
 * Wraps the engine's projectile movement in a bSimulating switch: ResetForLaunch turns it on and
 * sets a velocity, both StopSimulating overloads turn it off, and TickComponent chooses its path
 * by it.
 */
#include "PooledProjectile.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPooledProjectile, "/Script/OBJPool")
{
    REFLECT_PROPERTY(Class, bSimulating);
    // The cast selects the overload without arguments; the bare name would be ambiguous.
    Class.Function(TEXT("StopSimulating"), static_cast<void (UPooledProjectile::*)()>(&UPooledProjectile::StopSimulating));
}

UPooledProjectile::UPooledProjectile()
{
    PrimaryComponentTick.bCanEverTick = true;
    InitialSpeed = 3000.0f;
    ProjectileGravityScale = 0.0f;
    bShouldBounce = false;
}

void UPooledProjectile::ResetForLaunch()
{
    bSimulating = true;
    AActor* Owner = GetOwner();
    if (!UpdatedComponent && Owner)
    {
        // A stop on a hit let go of the root; the next flight moves it again.
        SetUpdatedComponent(Owner->GetRootComponent());
    }
    // The owner must already face its flight direction. At the default speed, an actor facing +X
    // gets (3000, 0, 0).
    const FVector Forward = Owner ? Owner->GetActorForwardVector() : FVector::ForwardVector;
    Velocity = Forward * InitialSpeed;
}

void UPooledProjectile::StopSimulating()
{
    bSimulating = false;
    Velocity = FVector::ZeroVector;
}

void UPooledProjectile::StopSimulating(const FHitResult& HitResult)
{
    bSimulating = false;
    // Unlike the overload without arguments, this one also runs the engine's own stop, which
    // releases the updated component.
    UProjectileMovementComponent::StopSimulating(HitResult);
}

void UPooledProjectile::TickComponent(float DeltaTime, ELevelTick TickType,
                                      FActorComponentTickFunction* ThisTickFunction)
{
    if (!bSimulating)
    {
        // Calling the grandparent's tick skips the projectile move while keeping the general
        // movement component tick.
        UMovementComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
        return;
    }
    UProjectileMovementComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

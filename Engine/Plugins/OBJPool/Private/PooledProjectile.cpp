#include "PooledProjectile.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPooledProjectile, "/Script/OBJPool")
{
    REFLECT_PROPERTY(Class, InitialSpeed);
    REFLECT_PROPERTY(Class, MaxSpeed);
    REFLECT_PROPERTY(Class, ProjectileGravityScale);
    REFLECT_PROPERTY(Class, bSimulating);
    REFLECT_FUNCTION(Class, StopSimulating);
}

UPooledProjectile::UPooledProjectile()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UPooledProjectile::ResetForLaunch()
{
    bSimulating = true;
    const AActor* Owner = GetOwner();
    const FVector Forward = Owner ? Owner->GetActorForwardVector() : FVector::ForwardVector;
    Velocity = Forward * InitialSpeed;
}

void UPooledProjectile::TickComponent(float DeltaTime, ELevelTick TickType,
                                      FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bSimulating || !UpdatedComponent)
    {
        return;
    }
    Velocity.Z += GetGravityZ() * ProjectileGravityScale * DeltaTime;
    if (MaxSpeed > 0.0f && Velocity.Size() > MaxSpeed)
    {
        Velocity = Velocity.GetSafeNormal() * MaxSpeed;
    }
    MoveUpdatedComponent(Velocity * DeltaTime, UpdatedComponent->GetComponentQuat(), false);
}

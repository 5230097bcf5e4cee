/*
 * Launches the pooled actor or pawn that owns it, using a projectile movement component created
 * anew for each shot. Shoot copies the configured values into that component and registers it;
 * Break stops and destroys it. Its stop and bounce events are passed on through this component's
 * own delegates, so listeners need not rebind for each shot. The tick puts the owner at the start
 * of the shot once and then switches homing on or off by distance and angle.
 */
#include "Feature/Bullet/BulletProjectileComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Actor.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "PooledActor.h"
#include "PooledPawn.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UBulletProjectileComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Movement, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Direction, Edit);
    REFLECT_PROPERTY(Class, InitialSpeed, Edit);
    REFLECT_PROPERTY(Class, MaxSpeed, Edit);
    REFLECT_PROPERTY(Class, UpdateOnlyIfRendered, Edit);
    REFLECT_PROPERTY(Class, RotationFollowsVelocity, Edit);
    REFLECT_PROPERTY(Class, InitialVelocityInLocalSpace, Edit);
    REFLECT_PROPERTY(Class, ProjectileGravityScale, Edit);
    REFLECT_PROPERTY(Class, ShouldBounce, Edit);
    REFLECT_PROPERTY(Class, BounceAngleAffectsFriction, Edit);
    REFLECT_PROPERTY(Class, Bounciness, Edit);
    REFLECT_PROPERTY(Class, Friction, Edit);
    REFLECT_PROPERTY(Class, BounceVelocityStopSimulatingThreshold, Edit);
    REFLECT_PROPERTY(Class, ForceSubStepping, Edit);
    REFLECT_PROPERTY(Class, MaxSimulationIterations, Edit);
    REFLECT_PROPERTY(Class, MaxSimulationTimeStep, Edit);
    REFLECT_PROPERTY(Class, IsHomingProjectile, Edit);
    REFLECT_PROPERTY(Class, ActivateHomingDistance, Edit);
    REFLECT_PROPERTY(Class, DetectingHomingDegree, Edit);
    REFLECT_PROPERTY(Class, bSimulateEnable, Edit);
    REFLECT_PROPERTY(Class, OnProjectileBounce, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnProjectileStop, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, HomingTarget, Edit);
    REFLECT_PROPERTY(Class, HomingTargetComponent, Edit);
    REFLECT_PROPERTY(Class, HomingAccelerationMagnitude, Edit);
    constexpr EFunctionFlags NativeEvent = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, Shoot, {}, NativeEvent);
    REFLECT_FUNCTION(Class, Break, {}, NativeEvent);
    REFLECT_FUNCTION(Class, GetMovementComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ProjectileBounce, {"HitResult", "Velocity"});
    REFLECT_FUNCTION(Class, ProjectileStop, {"HitResult"});
}

namespace
{
// Below this horizontal distance the direction to the target counts as none.
constexpr double MinHorizontalDistance = 1.0e-4;

// The horizontal unit vector from From to To; zero when they stand (nearly) on one vertical.
FVector HorizontalDirection(const FVector& From, const FVector& To)
{
    const FVector Flat(To.X - From.X, To.Y - From.Y, 0.0);
    const double Length = Flat.Size();
    // The length check avoids dividing by zero when the target is straight above or below.
    return Length < MinHorizontalDistance ? FVector::ZeroVector : Flat / Length;
}
} // namespace

UBulletProjectileComponent::UBulletProjectileComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UBulletProjectileComponent::PostInitProperties()
{
    Super::PostInitProperties();
    RefreshOwners();
}

// An owner is matched as a pooled actor or a pooled pawn. With any other owner both stay empty,
// GetPooledOwner returns null, and a shot stops before creating any movement.
void UBulletProjectileComponent::RefreshOwners()
{
    AActor* Owner = GetOwner();
    OwnerPooledActor = Cast<APooledActor>(Owner);
    OwnerPooledPawn = Cast<APooledPawn>(Owner);
}

AActor* UBulletProjectileComponent::GetPooledOwner() const
{
    if (APooledActor* Actor = OwnerPooledActor.Get())
    {
        return Actor;
    }
    return OwnerPooledPawn.Get();
}

void UBulletProjectileComponent::Shoot()
{
    // A script version replaces the native shot entirely, including the creation of Movement.
    if (DispatchScriptEvent(this, TEXT("Shoot")))
    {
        return;
    }
    Shoot_Implementation();
}

void UBulletProjectileComponent::Shoot_Implementation()
{
    Activate();
    // The root is looked up on the first shot and kept while it lives. The owners are refreshed as
    // well, as those cached in PostInitProperties may be out of date.
    if (!UpdatedPrimitive.IsValid())
    {
        RefreshOwners();
        const AActor* Owner = GetPooledOwner();
        UpdatedPrimitive = Owner ? Cast<UPrimitiveComponent>(Owner->GetRootComponent()) : nullptr;
    }
    AActor* Owner = GetPooledOwner();
    if (!Owner || !UpdatedPrimitive.IsValid())
    {
        return;
    }
    // The fallback is written back to Direction, so later shots use it without a warning. Speed
    // below is corrected only in a local copy, so InitialSpeed stays as configured.
    if (Direction.IsZero())
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: the shot has no direction; it flies along (1, 0, 0)"),
               *Owner->GetName());
        Direction = FVector(1.0, 0.0, 0.0);
    }
    float Speed = InitialSpeed;
    if (Speed <= 0.0f)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: the shot's initial speed %g is not positive; it flies at %g"),
               *Owner->GetName(), Speed, DefaultSpeed);
        Speed = DefaultSpeed;
    }
    // A shot still in flight is ended first, so two movement components do not drive the same
    // owner. Its stop is still announced through OnProjectileStop.
    DiscardMovement(false);

    ShotStartLocation = Owner->GetActorLocation();
    Movement = NewObject<UProjectileMovementComponent>(Owner);
    bStartPlaced = false;
    Movement->BounceVelocityStopSimulatingThreshold = BounceVelocityStopSimulatingThreshold;
    Movement->bInitialVelocityInLocalSpace = InitialVelocityInLocalSpace;
    Movement->HomingAccelerationMagnitude = HomingAccelerationMagnitude;
    Movement->bBounceAngleAffectsFriction = BounceAngleAffectsFriction;
    Movement->bRotationFollowsVelocity = RotationFollowsVelocity;
    Movement->MaxSimulationIterations = MaxSimulationIterations;
    Movement->ProjectileGravityScale = ProjectileGravityScale;
    Movement->HomingTargetComponent = HomingTargetComponent;
    Movement->MaxSimulationTimeStep = MaxSimulationTimeStep;
    Movement->bUpdateOnlyIfRendered = UpdateOnlyIfRendered;
    Movement->bIsHomingProjectile = IsHomingProjectile;
    Movement->bForceSubStepping = ForceSubStepping;
    Movement->bShouldBounce = ShouldBounce;
    Movement->InitialSpeed = Speed;
    Movement->Bounciness = Bounciness;
    // Direction gives only the heading. When the movement component initializes, it normalizes
    // Velocity and scales it to InitialSpeed, so (0, 2, 0) at speed 500 becomes (0, 500, 0).
    Movement->Velocity = Direction;
    Movement->Friction = Friction;
    Movement->MaxSpeed = MaxSpeed;
    // A target actor takes precedence over the HomingTargetComponent copied above.
    if (HomingTarget && HomingTarget->GetRootComponent())
    {
        Movement->HomingTargetComponent = HomingTarget->GetRootComponent();
    }
    // Registered only after all values are set, because the component reads its velocity settings
    // when it initializes.
    Movement->RegisterComponent();
    Movement->OnProjectileStop.AddDynamic(this, &UBulletProjectileComponent::ProjectileStop);
    Movement->OnProjectileBounce.AddDynamic(this, &UBulletProjectileComponent::ProjectileBounce);
}

void UBulletProjectileComponent::Break()
{
    if (DispatchScriptEvent(this, TEXT("Break")))
    {
        return;
    }
    Break_Implementation();
}

void UBulletProjectileComponent::Break_Implementation()
{
    if (UPrimitiveComponent* Primitive = UpdatedPrimitive.Get())
    {
        // Clears any velocity the physics body holds, which removing the movement component would
        // not do.
        Primitive->SetPhysicsLinearVelocity(FVector::ZeroVector);
    }
    DiscardMovement(true);
}

// Ends the current movement, if there is one. The handlers are removed only after StopSimulating,
// so listeners still hear of the stop, on Break as well as on a new Shoot.
void UBulletProjectileComponent::DiscardMovement(bool bUnregister)
{
    UProjectileMovementComponent* Old = Movement;
    if (!Old)
    {
        return;
    }
    // Forgotten first: the stop below reaches the handlers, which may shoot or break again.
    Movement = nullptr;
    Old->StopSimulating(FHitResult());
    Old->OnProjectileStop.RemoveAll(this);
    Old->OnProjectileBounce.RemoveAll(this);
    // DestroyComponent unregisters a registered component by itself; the flag only makes Break do
    // it as a separate step beforehand.
    if (bUnregister)
    {
        Old->UnregisterComponent();
    }
    Old->DestroyComponent();
}

void UBulletProjectileComponent::ProjectileBounce(const FHitResult& HitResult, const FVector& Velocity)
{
    OnProjectileBounce.Broadcast(HitResult, Velocity);
}

void UBulletProjectileComponent::ProjectileStop(const FHitResult& HitResult)
{
    OnProjectileStop.Broadcast(HitResult);
}

void UBulletProjectileComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                               FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    AActor* Owner = GetPooledOwner();
    if (!Movement || !Owner)
    {
        return;
    }
    // On the first tick after a shot the owner is put back where Shoot found it, which cancels any
    // movement made in between. Later ticks leave the position alone.
    if (!bStartPlaced)
    {
        Owner->SetActorLocation(ShotStartLocation);
        bStartPlaced = true;
    }
    if (!IsHomingProjectile || !HomingTarget)
    {
        return;
    }
    const FVector Location = Owner->GetActorLocation();
    const FVector TargetLocation = HomingTarget->GetActorLocation();
    // Out of range, homing only pauses: IsHomingProjectile stays set, so coming within
    // ActivateHomingDistance turns it on again.
    if (FVector::Dist(Location, TargetLocation) > ActivateHomingDistance)
    {
        Movement->bIsHomingProjectile = false;
        return;
    }
    Movement->bIsHomingProjectile = true;
    const float Threshold = FGameCoreLibrary::DegreeToDotProductByCos(DetectingHomingDegree);
    const USceneComponent* Root = Owner->GetRootComponent();
    const FVector Forward = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    const FVector ToTarget = HorizontalDirection(Location, TargetLocation);
    // With a threshold of 0.5, a dot product of 0.3 drops the target. Forward keeps its vertical
    // part, so a steep pitch lowers the value too: 60 degrees down allows at most 0.5. A target
    // straight above or below gives 0 and is dropped by any positive threshold.
    if (Threshold > (Forward | ToTarget))
    {
        // Clearing the setting itself makes the loss lasting: later ticks stop before the distance
        // check, and the next Shoot copies false until it is set again.
        IsHomingProjectile = false;
        Movement->bIsHomingProjectile = false;
    }
}

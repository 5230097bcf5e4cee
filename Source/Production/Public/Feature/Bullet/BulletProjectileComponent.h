// UBulletProjectileComponent: a bullet's flight. It keeps the flight settings and, at every shot,
// makes a fresh engine projectile movement on its owner (a pooled actor or pawn) from them; on top
// of the engine's homing it keeps homing within ActivateHomingDistance of the target and within a
// cone of DetectingHomingDegree around the owner's forward axis.
//
// Rules a caller must know:
// - Shoot replaces the movement of an earlier shot; Break stops the owner where it is and
//   destroys the movement (safe inside the movement's own hit callbacks).
// - The first tick after a shot puts the owner back at the point it was shot from.
// - A target leaving the cone ends homing for good: IsHomingProjectile stays false until the
//   owner restores it (a bullet does so when it goes back to its pool).
// - A zero Direction flies along (1, 0, 0); a speed of 0 or less is logged and replaced by the
//   default speed.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class APooledActor;
class APooledPawn;
class UPrimitiveComponent;
class UProjectileMovementComponent;
class USceneComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnBulletProjectileBounce, const FHitResult&, ImpactResult,
                                             const FVector&, ImpactVelocity);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnBulletProjectileStop, const FHitResult&, ImpactResult);

class PRODUCTION_API UBulletProjectileComponent : public UActorComponent
{
    DECLARE_CLASS(UBulletProjectileComponent, UActorComponent)
public:
    UBulletProjectileComponent();

    // The speed a bullet flies at when its settings give none.
    static constexpr float DefaultSpeed = 3000.0f;

    // The movement of the last shot; null while the bullet does not fly.
    UProjectileMovementComponent* Movement = nullptr;
    FVector Direction = FVector(1.0, 0.0, 0.0);
    float InitialSpeed = DefaultSpeed;
    float MaxSpeed = DefaultSpeed;
    bool UpdateOnlyIfRendered = false;
    bool RotationFollowsVelocity = false;
    bool InitialVelocityInLocalSpace = true;
    float ProjectileGravityScale = 1.0f;
    bool ShouldBounce = false;
    bool BounceAngleAffectsFriction = false;
    float Bounciness = 0.6f;
    float Friction = 0.2f;
    float BounceVelocityStopSimulatingThreshold = 5.0f;
    bool ForceSubStepping = false;
    int32 MaxSimulationIterations = 8;
    float MaxSimulationTimeStep = 0.05f;
    bool IsHomingProjectile = false;
    float ActivateHomingDistance = 500.0f;
    float DetectingHomingDegree = 45.0f;
    bool bSimulateEnable = false;
    FOnBulletProjectileBounce OnProjectileBounce;
    FOnBulletProjectileStop OnProjectileStop;
    AActor* HomingTarget = nullptr;
    TWeakObjectPtr<USceneComponent> HomingTargetComponent;
    float HomingAccelerationMagnitude = 0.0f;

    void Shoot();
    virtual void Shoot_Implementation();
    void Break();
    virtual void Break_Implementation();
    UProjectileMovementComponent* GetMovementComponent() const { return Movement; }

    void ProjectileBounce(const FHitResult& HitResult, const FVector& Velocity);
    void ProjectileStop(const FHitResult& HitResult);

    void PostInitProperties() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    // The owner as a pooled actor or pawn (the actor first); null when it is neither.
    AActor* GetPooledOwner() const;
    void RefreshOwners();
    // Gives up the movement: stops and destroys it.
    void DiscardMovement(bool bUnregister);

    TWeakObjectPtr<APooledActor> OwnerPooledActor;
    TWeakObjectPtr<APooledPawn> OwnerPooledPawn;
    TWeakObjectPtr<UPrimitiveComponent> UpdatedPrimitive;
    bool bStartPlaced = false;
    FVector ShotStartLocation = FVector::ZeroVector;
};

// ABomb: a pooled, ballistic explosive. Enemies throw it from a montage, bomb spawn managers and
// traps lob it, dying enemies scatter it. It is launched on an arc under the world's default gravity
// that lands on an aim point, arms on its first contact with anything but its thrower, warns the
// actors around it, counts down its fuse, explodes in a sphere that damages every damageable actor
// and breakable prop inside it once, and returns to its pool.
//
// Rules a caller must know:
// - A launch (InitialBomb, LaunchToLocation, LaunchAtActor) writes the launch velocity, restarts
//   the fuse at LifeTime and disarms the bomb; only InitialBomb keeps a thrower (BombOwner), the
//   others clear it. The pool's finish resets the projectile to its facing, so the bomb writes its
//   launch velocity again in its pool begin-play: launch between the two steps of a pool spawn.
// - AddFuseTime lengthens the current launch's fuse only; LifeTime itself is never changed.
// - The fuse counts only once armed; a bomb that never touches anything never explodes.
// - OnDestroyItselfWithoutSendingDamage, OnDestroyItselfAndSendDamage and OnMovementStopped go to
//   a script override first; the native bodies are the fallback.
// - With bCheckTeamID only actors hostile to a still-living BombOwner take damage, so a bomb
//   launched without a thrower damages nobody.
// - OnAnyBombEvent tells listeners (the event log) of every launch and every explosion.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Projectile/PooledActorBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UPooledProjectile;
class UPrimitiveComponent;
class USphereComponent;
struct FHitResult;

enum class EBombEvent : uint8
{
    // Launched: the location is the landing point of the arc.
    Thrown,
    // Exploded: the location is the centre of the blast; the count is the actors it damaged.
    Exploded,
};

DECLARE_MULTICAST_DELEGATE_FourParams(FOnAnyBombEvent, const class ABomb*, EBombEvent, const FVector&, int32);

class PRODUCTION_API ABomb : public APooledActorBase
{
    DECLARE_CLASS(ABomb, APooledActorBase)
public:
    ABomb();
    explicit ABomb(const FObjectInitializer& ObjectInitializer);

    // Every bomb's launches and explosions.
    static FOnAnyBombEvent& OnAnyBombEvent();

    // ---- Components ---------------------------------------------------------------------------
    // The root and the bomb's body ("SphereComponent"); its hits arm the bomb.
    USphereComponent* SphereComponent = nullptr;
    // Moves the root ("ProjectTile").
    UPooledProjectile* ProjectileComponent = nullptr;

    // ---- Authored -----------------------------------------------------------------------------
    ::DamageCalculation DamageCalculation;
    float ForwardSpeed = 1000.0f;
    float LifeTime = 0.8f;
    FName DamageCollisionProfile;
    float PlayerDamage = 100.0f;
    // Editable only: the bomb's logic does not read these three.
    float DamageHPToGuardPointRatio = 0.0f;
    float PlayerPoiseDamage = 0.0f;
    float PlayerCountermeasurePoint = 0.0f;
    float EnemyDamage = 100.0f;
    float ThrowingDistanceWithoutTarget = 500.0f;
    float CollisionRadius = 300.0f;
    bool bCheckTeamID = false;
    float ReturnToPoolDelay = 0.0f;

    // ---- Launches -----------------------------------------------------------------------------
    // A thrower's launch at TargetActor (or ahead of the thrower without one); nothing without
    // a thrower. TargetOffset: X along the thrower's forward, Y along its right, Z added to the
    // height. A moving character target is led by a share of its velocity drawn between the two
    // percentages.
    void InitialBomb(ACharacterBase* InBombOwner, AActor* TargetActor, const FVector& TargetOffset,
                     float MaxAccuracyPercentages, float MinAccuracyPercentages);
    // From a point to a point, without a thrower (From equal to To: the bomb drops).
    void LaunchToLocation(const FVector& From, const FVector& To);
    // At an actor plus a world offset, leading a moving character fully, without a thrower.
    void LaunchAtActor(AActor* Target, const FVector& Offset);
    // Lengthens this launch's fuse by Seconds.
    void AddFuseTime(float Seconds) { FuseRemaining += Seconds; }

    // ---- Contact, fuse and explosion -----------------------------------------------------------
    void OnBombHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                   FVector NormalImpulse, const FHitResult& Hit);
    // The blast: every damageable actor the damage profile finds, then every breakable prop the
    // world-dynamic and destructible objects hold, each damaged once; returns how many.
    int32 Explode();
    // Damages Target when it is damageable (and hostile to the thrower under bCheckTeamID).
    bool SendDamageToActor(AActor* Target);

    // ---- Content events -------------------------------------------------------------------------
    // Content only: the landing point of every launch.
    void OnBombThrow(const FVector& LandingLocation);
    void OnDestroyItselfWithoutSendingDamage();
    void OnDestroyItselfAndSendDamage();
    void OnMovementStopped();
    // Returns to the pool at once.
    virtual void OnDestroyItselfWithoutSendingDamage_Implementation();
    // Explodes, then returns to the pool at once or after ReturnToPoolDelay.
    virtual void OnDestroyItselfAndSendDamage_Implementation();
    virtual void OnMovementStopped_Implementation() {}

    // ---- Run-time state ----------------------------------------------------------------------------
    bool HasHit() const { return bHasHit; }
    bool IsMovementStopped() const { return bMovementStopped; }
    float GetFuseRemaining() const { return FuseRemaining; }
    ACharacterBase* GetBombOwner() const;
    const FVector& GetLaunchVelocity() const { return LaunchVelocity; }

    // ---- Actor and pool hooks ------------------------------------------------------------------
    void Tick(float DeltaSeconds) override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;
    void EVENT_OnPoolBeginPlay_Implementation() override;
    // Clears a pending return and gives the body back the collision the fuse switched off.
    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    // The common end of every launch: velocity, fuse and thrower, then OnBombThrow.
    void Launch(const FVector& Start, const FVector& Direction, float Height, float Distance,
                ACharacterBase* InBombOwner);

    bool bHasHit = false;
    bool bMovementStopped = false;
    float FuseRemaining = 0.0f;
    FVector LaunchVelocity = FVector::ZeroVector;
    FTimerHandle ReturnToPoolTimerHandle;
    TWeakObjectPtr<ACharacterBase> BombOwner;
    // The body's collision before the fuse switched it off.
    ECollisionEnabled::Type BodyCollision = ECollisionEnabled::QueryAndPhysics;
    bool bBodyCollisionSwitchedOff = false;
};

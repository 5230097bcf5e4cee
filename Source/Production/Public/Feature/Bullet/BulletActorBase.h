// ABulletActorBase: the pooled projectile of the game (arrows, thrown weapons, quick shots, palm
// strikes). Drawn from a pool, it activates at once, after DelayActivate or when told
// (bManualActivate), flies with its ProjectileComponent, and deals its DamageCalculation on behalf
// of the actor that fired it (BulletOwner) through that actor's attack-trace hit handler. The
// target's outcome decides whether it flies on; it goes back to its pool when its life span ends
// or DelayDestroyWhenHit after a stopping hit.
//
// Rules a caller must know:
// - Delays and the life span count as set only above PoolLifeSpanEpsilon; 0 means at once (or no
//   life span). A negative delay is logged and taken as 0.
// - The life span and the delay after a hit follow the bullet's own CustomTimeDilation (a slowed
//   bullet lives longer); the activation delay does not.
// - A bullet never hits bullets, its owner, dead characters, or anything before it is shot or
//   after its owner is gone. Each damage target is damaged at most once per flight.
// - A target answering Miss or DodgePerfect, or an attackable prop (AttackableHit), lets the bullet
//   fly on; any other outcome stops it unless bIgnoreDeactivateWhenHit (piercing).
// - Back in the pool every setting the spawn set-up may change returns to the class defaults.
#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Projectile/BulletFlightInterface.h"
#include "Feature/Projectile/PooledActorBase.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ABulletActorBase;
class UBulletProjectileComponent;
class UPrimitiveComponent;
class USoundBase;
class USphereComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnBulletTargetHit, ABulletActorBase*, Bullet, AActor*,
                                               TargetActor, const DamageResult&, DamageResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnBulletPoolEndPlay, ABulletActorBase*, Bullet);

class PRODUCTION_API ABulletActorBase : public APooledActorBase, public IBulletFlightInterface
{
    DECLARE_CLASS(ABulletActorBase, APooledActorBase)
public:
    ABulletActorBase();

    // The collision profile of the root sphere.
    static const FName RootCollisionProfile;

    FOnBulletTargetHit OnBulletTargetHit;
    FOnBulletPoolEndPlay OnBulletPoolEndPlay;
    // The root: the sphere whose hits the bullet handles.
    USphereComponent* RootBullet = nullptr;
    ::DamageCalculation DamageCalculation;
    UBulletProjectileComponent* ProjectileComponent = nullptr;
    float DelayActivate = 0.0f;
    bool bIgnoreDeactivateWhenHit = false;
    float DelayDestroyWhenHit = 0.0f;
    bool bManualActivate = false;
    USoundBase* SpawnSound = nullptr;
    // The damage targets of this flight.
    TArray<TWeakObjectPtr<AActor>> HitActors;

    // Who fired the bullet: damage is dealt through it and it is never hit.
    TWeakObjectPtr<AActor> BulletOwner;

    // ---- Overridable ----------------------------------------------------------------------------
    // The component whose begin-overlap is the bullet's overlap sensor: the root by default.
    UPrimitiveComponent* GetDamageCollision() const;
    virtual UPrimitiveComponent* GetDamageCollision_Implementation() const;
    // Shoots now, or after DelayActivate; nothing once shot.
    virtual void ActivateBullet();
    // Back to the class defaults.
    virtual void ResetBullet();
    // The damage target resolved the pending hit.
    virtual void OnTargetTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                    const DamageResult& Result);

    // ---- Hits -----------------------------------------------------------------------------------
    void OnComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                        FVector NormalImpulse, const FHitResult& Hit);
    void OnComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                 UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                 const FHitResult& SweepResult);
    void SetDamageCalculation(const ::DamageCalculation& InDamageCalculation);

    // ---- Content events (no native body) -------------------------------------------------------
    void OnShoot();
    void OnBulletHit(AActor* HitActor, const FHitResult& HitResult);
    void OnEventObstacleHit(const FHitResult& HitResult);
    void OnEventTargetTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                 const DamageResult& Result);
    void OnEventLifeSpanExpired();
    virtual void OnShoot_Implementation() {}
    virtual void OnBulletHit_Implementation(AActor* HitActor, const FHitResult& HitResult)
    {
        (void)HitActor;
        (void)HitResult;
    }
    virtual void OnEventObstacleHit_Implementation(const FHitResult& HitResult) { (void)HitResult; }
    virtual void OnEventTargetTakeDamage_Implementation(const FHitResult& HitResult,
                                                        const DamageProperty& Damage,
                                                        const DamageResult& Result)
    {
        (void)HitResult;
        (void)Damage;
        (void)Result;
    }
    virtual void OnEventLifeSpanExpired_Implementation() {}

    // ---- Flight ---------------------------------------------------------------------------------
    // Shot, not stopped, and moving.
    bool IsInFlight() const;
    bool IsBulletInFlight() const override { return IsInFlight(); }
    bool IsActivated() const { return bActivated; }
    bool HasHit() const { return bHasHit; }
    // The life span starts again (a bullet leaving a spline unshot); without one it expires now.
    void RestartLifeSpan();
    // The end of the life span or of the delay after a stopping hit: back to the pool.
    void ExpireBullet();
    // The thrower caught the bullet: it stops handling hits and goes back to its pool.
    void ReturnCaught();
    AActor* GetLastHitActor() const { return LastHitActor.Get(); }
    AActor* GetDamageTarget() const { return DamageTarget.Get(); }

    void EVENT_OnPoolBeginPlay_Implementation() override;
    void EVENT_OnPoolEndPlay_Implementation() override;
    void Tick(float DeltaSeconds) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
    // A touch of OtherActor: the ignore rules, then the damage.
    void HandleBulletHit(AActor* OtherActor, UPrimitiveComponent* OtherComp, const FHitResult& Hit,
                         bool bBlocking);
    // Hands the last hit to the owner's attack-trace hit handler; false when nothing was damaged.
    bool ApplyBulletDamage(bool bBlocking);
    void DeactivateAfterHit();

private:
    // Builds the components once the pooled actor's scene root has been turned down.
    ABulletActorBase(const FObjectInitializer& ObjectInitializer, int32);
    // The shot itself, after any delay.
    void Shoot();
    void HandleDelayActivate();
    void StartBulletTimer(FTimerHandle& Handle, float Seconds);
    void RescaleBulletTimers();
    void ClearBulletTimers();
    void UnbindTargetTakeDamage();

    FTimerHandle DelayActivateTimer;
    FTimerHandle DestroyAfterHitTimer;
    bool bHasHit = false;
    // Set while the owner handles a hit whose target reports its outcome; still set afterwards, the
    // owner declined the hit.
    bool bAwaitingTargetAnswer = false;
    TWeakObjectPtr<AActor> LastHitActor;
    TWeakObjectPtr<AActor> DamageTarget;
    TWeakObjectPtr<UPrimitiveComponent> LastHitComponent;
    bool bActivated = false;
    bool bCollisionEnabledAtSpawn = false;
    FHitResult LastHitResult;
    float TimerDilation = 1.0f;
};

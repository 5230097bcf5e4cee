// APooledDamageOverTimeBase: a pooled damage area an enemy places at its attacking target. After an
// arming delay its sphere switches to query-only; every hostile damageable actor entering it is hit
// at once, and everyone inside is hit again at random periods; it can creep toward its target; when
// its life ends it tells content, waits its destroy delay and returns to its pool. Every hit is an
// attack hit of the placing character (its OnAttackTraceHit) with the area's own damage record.
//
// Rules a caller must know:
// - Draw it from a pool, call InitDamageOverTime between the two spawn steps: the collision stays
//   off until the arming delay ends, whatever the pool's spawn options say.
// - DamageCollision is a sphere; content sizes it (SetSphereRadius).
// - An actor entering by a redirecting actor (a shield) counts its bearer in; the bearer stays in
//   while any actor that brought it in (the shield, its own body) is still inside.
// - An area whose instigator is gone ignores entries and hits nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Projectile/PooledActorBase.h"
#include "UObject/WeakObjectPtr.h"

class UPrimitiveComponent;
class USceneComponent;
class USphereComponent;
struct FHitResult;

class PRODUCTION_API APooledDamageOverTimeBase : public APooledActorBase
{
    DECLARE_CLASS(APooledDamageOverTimeBase, APooledActorBase)
public:
    APooledDamageOverTimeBase();

    // ---- Components ---------------------------------------------------------------------------
    USceneComponent* SceneRootComponent = nullptr;
    USceneComponent* DamageCollisionOffset = nullptr;
    // The area's shape: its overlaps bring actors in and out.
    USphereComponent* DamageCollision = nullptr;

    // ---- Authored -----------------------------------------------------------------------------
    ::DamageCalculation Damage;
    // Editable only: the area's logic does not read it.
    TArray<FName> HitNames;
    float LifeTime = 5.0f;
    float DamagePeriodMin = 0.5f;
    float DamagePeriodMax = 1.0f;
    float FirstDamageDelay = 0.1f;
    bool bIsHoming = false;
    float MoveSpeed = 500.0f;
    float DestroyDelay = 2.0f;

    // Set-up after a pool draw: the placer (any attackable actor; enemies place it), the actor to creep toward (with bIsHoming) and the
    // montage that placed the area (kept in the damage record).
    void InitDamageOverTime(AActor* Instigator, AActor* Target, UObject* SourceAnimation);

    bool IsAnyHit() const { return bAnyHit; }
    bool IsFinished() const { return bFinished; }
    bool IsArmed() const { return bArmed; }
    // Actors currently counted inside (after redirection).
    int32 NumOverlappingActors() const { return OverlappingActors.Num(); }
    bool IsCountedInside(const AActor* Actor) const;

    void OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                        int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);
    void OnEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                      int32 OtherBodyIndex);

    // Script events for effects: the collision switched on; the life ended.
    void OnCollisionEnabled();
    void OnDamageOverTimeFinishedEvent();

    void Tick(float DeltaSeconds) override;

protected:
    void EVENT_OnPoolInstanceInitialize_Implementation() override;
    void EVENT_OnPoolBeginPlay_Implementation() override;
    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    struct FEntry
    {
        TWeakObjectPtr<AActor> Target;
        // The raw actors whose overlaps brought Target in.
        TArray<TWeakObjectPtr<AActor>> Sources;
    };

    void HitActor(AActor* Actor);
    void Creep(float DeltaSeconds);
    float DrawPeriod() const;
    void SwitchCollision(bool bOn);

    TWeakObjectPtr<AActor> DamageInstigator;
    TWeakObjectPtr<UPrimitiveComponent> DamageCollisionPrimitive;
    TWeakObjectPtr<AActor> HomingTarget;
    TArray<FEntry> OverlappingActors;
    float LifeRemaining = 0.0f;
    float FirstDamageDelayRemaining = 0.0f;
    float DamagePeriodRemaining = 0.0f;
    float DestroyDelayRemaining = 0.0f;
    bool bFinished = false;
    bool bAnyHit = false;
    bool bArmed = false;
    bool bHandlersBound = false;
};

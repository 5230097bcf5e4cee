// What the bullet suites share: a world with a shared pool, a bullet class that records its
// content events, an attacker that hands hits to their targets, and targets that answer with a
// chosen outcome.
#pragma once

#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "CoreMinimal.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"

class ALoadingSharedObjectPool;
class USharedObjectPool;

// Options of a fixture on a registered map whose level script is the game's (PackageName, e.g.
// "/Game/Maps/MyTest_Pooled"); InstallLevelPool then gives that level its shared pool.
FEngineTestOptions PooledLevelOptions(const TCHAR* PackageName);
ALoadingSharedObjectPool* InstallLevelPool(UWorld& World);

// A bullet that writes its content events to the test's event log as "<name>:<event>".
class ABulletTestBullet : public ABulletActorBase
{
    DECLARE_CLASS(ABulletTestBullet, ABulletActorBase)
public:
    void OnShoot_Implementation() override;
    void OnBulletHit_Implementation(AActor* HitActor, const FHitResult& HitResult) override;
    void OnEventObstacleHit_Implementation(const FHitResult& HitResult) override;
    void OnEventTargetTakeDamage_Implementation(const FHitResult& HitResult, const DamageProperty& Damage,
                                                const DamageResult& Result) override;
    void OnEventLifeSpanExpired_Implementation() override;
    void EVENT_OnPoolEndPlay_Implementation() override;
};

// The owner of the bullets: its attack-trace hit handler delivers the hit to the damage target.
class ABulletTestAttacker : public AActor, public IAttackableInterface
{
    DECLARE_CLASS(ABulletTestAttacker, AActor)
public:
    ABulletTestAttacker();
    void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation) override;
    UBoxComponent* Box = nullptr;
    int32 TraceHits = 0;
    FHitResult LastTraceHit;
    // For each hit on an attackable prop: its blocked-hit flag as the damage arrived.
    TArray<bool> PropBlockedHits;
    // Takes the trace hits in without delivering them (an owner that declines its hits).
    bool bDeclineHits = false;
};

// A damageable target that answers every hit with Answer and reports it on its take-damage event.
class ABulletTestTarget : public AActor, public IDamageableInterface
{
    DECLARE_CLASS(ABulletTestTarget, AActor)
public:
    ABulletTestTarget();
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                         const DamageResult& InDamageResult, DamageResult& OutDamageResult) override;
    FOnEventCharacterTakeDamage* GetOnEventCharacterTakeDamage() override { return &OnTakeDamage; }
    UBoxComponent* Box = nullptr;
    EDamageResolve Answer = EDamageResolve::Hit;
    FOnEventCharacterTakeDamage OnTakeDamage;
    int32 DamageTaken = 0;
};

// A prop that names another actor (or none) to take its hits.
class ABulletTestDecoy : public AActor, public IDamageRedirectorInterface
{
    DECLARE_CLASS(ABulletTestDecoy, AActor)
public:
    ABulletTestDecoy();
    AActor* GetDamageRedirectActor() const override { return Body.Get(); }
    UBoxComponent* Box = nullptr;
    TWeakObjectPtr<AActor> Body;
};

class FBulletTestWorld
{
public:
    FBulletTestWorld();
    bool IsReady() const { return Game.IsReady() && Pool != nullptr; }
    UWorld* World() const { return Game.World(); }

    // Draws a bullet of Class at Transform owned by BulletOwner; Configure runs before the spawn is
    // finished (as the spawn set-up does).
    template <class TBullet = ABulletTestBullet, class FConfigure>
    TBullet* Draw(AActor* BulletOwner, const FTransform& Transform, FConfigure&& Configure,
                  UClass* Class = TBullet::StaticClass())
    {
        TBullet* Bullet = Cast<TBullet>(Begin(Class, Transform));
        if (Bullet)
        {
            Bullet->BulletOwner = BulletOwner;
            Configure(*Bullet);
            Finish(Bullet, Transform);
        }
        return Bullet;
    }
    template <class TBullet = ABulletTestBullet> TBullet* Draw(AActor* BulletOwner)
    {
        return Draw<TBullet>(BulletOwner, FTransform::Identity, [](TBullet&) {});
    }
    ABulletTestAttacker* SpawnAttacker(const FVector& Location = FVector(-1000.0, 0.0, 0.0));
    ABulletTestTarget* SpawnTarget(const FVector& Location, EDamageResolve Answer = EDamageResolve::Hit);
    // A blocking touch of OtherActor's root, as the root sphere reports it.
    static void Touch(ABulletActorBase& Bullet, AActor& OtherActor);

    FEngineTestFixture Game;
    USharedObjectPool* Pool = nullptr;

private:
    AActor* Begin(UClass* Class, const FTransform& Transform);
    static void Finish(AActor* Bullet, const FTransform& Transform);
};

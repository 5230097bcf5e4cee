// What the hazard suites share: a map whose level script names a shared pool, player 0 as a
// player character, a fixed random generator, and targets that count the hits and bomb warnings
// they get.
#pragma once

#include "Components/BoxComponent.h"
#include "CoreMinimal.h"
#include "Feature/Attackable/Breakable/BreakablePropActor.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Projectile/BombInterface.h"
#include "GameFramework/Actor.h"
#include "GenericTeamAgentInterface.h"
#include "Tests/EngineTestFixture.h"

#include <functional>

class ACharacterPlayerBase;
class ALoadingSharedObjectPool;

// A damageable, team-bearing actor with one or two boxes; it counts hits and warnings.
class AHazardTestTarget : public AActor,
                          public IDamageableInterface,
                          public IGenericTeamAgentInterface,
                          public IBombInterface
{
    DECLARE_CLASS(AHazardTestTarget, AActor)
public:
    AHazardTestTarget();
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage, const DamageResult& InDamageResult,
                         DamageResult& OutDamageResult) override;
    bool IsDeadInterface() const override { return bDead; }
    FGenericTeamId GetGenericTeamId() const override { return TeamId; }
    void OnEventBombDetected(AActor* Bomb) override;
    // Adds a second box beside the first (registered at once).
    void AddSecondBox();

    UBoxComponent* Box = nullptr;
    FGenericTeamId TeamId = FGenericTeamId(1);
    bool bDead = false;
    int32 Hits = 0;
    int32 Warnings = 0;
    DamageProperty LastDamage;
};

// A breakable prop with a box to be found by.
class AHazardTestProp : public ABreakablePropActor
{
    DECLARE_CLASS(AHazardTestProp, ABreakablePropActor)
public:
    AHazardTestProp();
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage, const DamageResult& InDamageResult,
                         DamageResult& OutDamageResult) override;
    UBoxComponent* Box = nullptr;
    int32 Hits = 0;
};

// An attacker that counts the hits handed to it as its own, and is damageable itself.
class AHazardTestInstigator : public AHazardTestTarget, public IAttackableInterface
{
    DECLARE_CLASS(AHazardTestInstigator, AHazardTestTarget)
public:
    void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation) override;
    TArray<FHitResult> TraceHits;
    TArray<TWeakObjectPtr<AActor>> ProjectileOwners;
};

// A prop that hands its hits to Body.
class AHazardTestShield : public AActor, public IDamageRedirectorInterface
{
    DECLARE_CLASS(AHazardTestShield, AActor)
public:
    AHazardTestShield();
    AActor* GetDamageRedirectActor() const override { return Body.Get(); }
    UBoxComponent* Box = nullptr;
    TWeakObjectPtr<AActor> Body;
};

class FHazardTestWorld
{
public:
    FHazardTestWorld();
    ~FHazardTestWorld();
    bool IsReady() const { return Game.IsReady() && PoolActor != nullptr; }
    UWorld* World() const { return Game.World(); }
    // Player 0: a player character possessed by the first player controller.
    ACharacterPlayerBase* SpawnPlayer(const FVector& Location);
    AHazardTestTarget* SpawnTarget(const FVector& Location);
    // The next FRand draws come from Values in turn, then every draw is 0.75 (so a VRand, three
    // draws, always ends: (0.5, 0.5, 0.5) lies inside the unit sphere).
    void FixRandom(std::vector<float> Values);
    // Runs frames of Step seconds.
    void TickFrames(int32 Frames, double Step = 1.0 / 60.0);

    FEngineTestFixture Game;
    ALoadingSharedObjectPool* PoolActor = nullptr;

private:
    std::vector<float> RandomValues;
    size_t NextRandom = 0;
};

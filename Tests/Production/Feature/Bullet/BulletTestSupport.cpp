/*
 * Builds the world, actors and pooled bullets the bullet tests run on, and turns what happens to
 * them into things a test can read. A bullet is drawn in two steps, Begin and Finish, so that its
 * owner and settings are in place before the spawn completes. Touch then plays a blocking contact
 * straight into the bullet. An attacker that receives the hit resolves redirects and passes it to
 * a damageable target, which broadcasts its preset answer. Bullet events go to the event log of
 * the current test scope, while attackers and targets keep plain counters.
 */
#include "BulletTestSupport.h"

#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "PoolFunctionLibrary.h"
#include "SharedObjectPool.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ABulletTestBullet, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ABulletTestAttacker, "/Script/ProductionTests")
{
    Class.Interface<IAttackableInterface>();
}
IMPLEMENT_CLASS(ABulletTestTarget, "/Script/ProductionTests")
{
    // OnAttackTraceHit casts the resolved target to this interface to deliver a hit.
    Class.Interface<IDamageableInterface>();
}
IMPLEMENT_CLASS(ABulletTestDecoy, "/Script/ProductionTests")
{
    Class.Interface<IDamageRedirectorInterface>();
}

namespace
{
// Without a current test scope the event is dropped, so bullets can also run outside one.
void Record(const AActor& Actor, const FString& Event)
{
    if (FTestScope* Scope = FTestScope::Current())
    {
        Scope->Events().Add(Actor.GetName() + TEXT(":") + Event);
    }
}

// Has to be called from a constructor, because default subobjects can only be created there. The
// box becomes the root, which is the component Touch reports as hit.
UBoxComponent* MakeBox(AActor& Owner)
{
    UBoxComponent* Box = Owner.CreateDefaultSubobject<UBoxComponent>(FName(TEXT("Box")));
    // Extents are half sizes, so this is a cube 40 cm on a side.
    Box->SetBoxExtent(FVector(20.0, 20.0, 20.0), false);
    Box->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")), false);
    Owner.SetRootComponent(Box);
    return Box;
}
} // namespace

void ABulletTestBullet::OnShoot_Implementation()
{
    Record(*this, TEXT("Shoot"));
}

void ABulletTestBullet::OnBulletHit_Implementation(AActor* HitActor, const FHitResult& HitResult)
{
    (void)HitResult;
    // A hit without an actor is logged as "Hit none".
    Record(*this, TEXT("Hit ") + (HitActor ? HitActor->GetName() : FString(TEXT("none"))));
}

void ABulletTestBullet::OnEventObstacleHit_Implementation(const FHitResult& HitResult)
{
    (void)HitResult;
    Record(*this, TEXT("Obstacle"));
}

void ABulletTestBullet::OnEventTargetTakeDamage_Implementation(const FHitResult& HitResult,
                                                               const DamageProperty& Damage,
                                                               const DamageResult& Result)
{
    (void)HitResult;
    (void)Damage;
    Record(*this,
           TEXT("Outcome ") + StaticEnum<EDamageResolve>()->GetNameStringByValue(int64(Result.Resolve)));
}

void ABulletTestBullet::OnEventLifeSpanExpired_Implementation()
{
    Record(*this, TEXT("Expired"));
}

void ABulletTestBullet::EVENT_OnPoolEndPlay_Implementation()
{
    // The base runs first, so "Pooled" comes after anything logged during its own clean-up.
    ABulletActorBase::EVENT_OnPoolEndPlay_Implementation();
    Record(*this, TEXT("Pooled"));
}

ABulletTestAttacker::ABulletTestAttacker()
{
    Box = MakeBox(*this);
}

// Counts and stores the hit before any early return, so TraceHits also rises for declined hits and
// for targets that take no damage.
void ABulletTestAttacker::OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation)
{
    (void)Calculation;
    ++TraceHits;
    LastTraceHit = HitResult;
    if (bDeclineHits)
    {
        return;
    }
    // A decoy is swapped here for the actor it names, so the damage and the prop check below apply
    // to that actor.
    AActor* Target = IDamageRedirectorInterface::ResolveDamageTarget(HitResult.GetActor());
    IDamageableInterface* Damageable = Cast<IDamageableInterface>(Target);
    if (!Damageable)
    {
        return;
    }
    // Read before OnReceiveDamage, since handling the damage could change the flag.
    if (const AAttackableActorBase* Prop = Cast<AAttackableActorBase>(Target))
    {
        PropBlockedHits.Add(Prop->bBlockedHit);
    }
    DamageProperty Damage;
    DamageResult Result;
    // Result is dropped here; the outcome is observed through the target's own broadcast.
    Damageable->OnReceiveDamage(HitResult, Damage, DamageResult(), Result);
}

ABulletTestTarget::ABulletTestTarget()
{
    Box = MakeBox(*this);
}

void ABulletTestTarget::OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                                        const DamageResult& InDamageResult, DamageResult& OutDamageResult)
{
    ++DamageTaken;
    OutDamageResult = InDamageResult;
    // Set after the copy, which would otherwise overwrite the chosen answer, and before the
    // broadcast, so listeners see it.
    OutDamageResult.Resolve = Answer;
    OnTakeDamage.Broadcast(HitResult, Damage, OutDamageResult);
}

ABulletTestDecoy::ABulletTestDecoy()
{
    Box = MakeBox(*this);
}

// Call this before building the fixture, which is given the map only by its package name.
FEngineTestOptions PooledLevelOptions(const TCHAR* PackageName)
{
    FMapDescription Map;
    Map.PackageName = PackageName;
    Map.LevelScriptClass = ALevelScriptActorBase::StaticClass();
    FMapRegistry::Get().Register(Map);
    FEngineTestOptions Options;
    Options.Map = PackageName;
    return Options;
}

// Returns null when the level script is not the game's class, as on a map not set up by
// PooledLevelOptions.
ALoadingSharedObjectPool* InstallLevelPool(UWorld& World)
{
    auto* LevelScript = Cast<ALevelScriptActorBase>(World.GetLevelScriptActor());
    if (!LevelScript)
    {
        return nullptr;
    }
    auto* PoolActor = World.SpawnActor<ALoadingSharedObjectPool>();
    *LevelScript->GetClass()
         ->FindPropertyByName(TEXT("LoadingSharedObjectPool"))
         ->ContainerPtrToValuePtr<AActor*>(LevelScript) = PoolActor;
    return PoolActor;
}

FBulletTestWorld::FBulletTestWorld()
{
    // Pool stays null here, so IsReady reports false.
    if (!Game.IsReady())
    {
        return;
    }
    AActor* PoolOwner = Game.World()->SpawnActor<AActor>();
    Pool = NewObject<USharedObjectPool>(PoolOwner, FName(TEXT("Shared Object Pool Component")));
    Pool->RegisterComponent();
}

// The actor returned is not finished yet; Draw sets the owner and runs Configure before calling
// Finish with the same transform. Failure shows as a null result, so bSuccess is not read.
AActor* FBulletTestWorld::Begin(UClass* Class, const FTransform& Transform)
{
    bool bSuccess = false;
    return UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
        Game.World(), Pool, Class, FPoolSpawnOptions(), Transform,
        ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false, bSuccess);
}

void FBulletTestWorld::Finish(AActor* Bullet, const FTransform& Transform)
{
    UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Bullet, Transform);
}

ABulletTestAttacker* FBulletTestWorld::SpawnAttacker(const FVector& Location)
{
    return Game.World()->SpawnActor<ABulletTestAttacker>(Location, FRotator::ZeroRotator);
}

ABulletTestTarget* FBulletTestWorld::SpawnTarget(const FVector& Location, EDamageResolve Answer)
{
    ABulletTestTarget* Target = Game.World()->SpawnActor<ABulletTestTarget>(Location, FRotator::ZeroRotator);
    if (Target)
    {
        // Set after the spawn, so a hit during the spawn itself would still get the default
        // answer.
        Target->Answer = Answer;
    }
    return Target;
}

// Calls the hit handler directly, so no movement or physics step is needed. The hit lies at the
// other actor's centre with a normal facing back along X.
void FBulletTestWorld::Touch(ABulletActorBase& Bullet, AActor& OtherActor)
{
    UPrimitiveComponent* Other = Cast<UPrimitiveComponent>(OtherActor.GetRootComponent());
    const FHitResult Hit(&OtherActor, Other, OtherActor.GetActorLocation(), FVector(-1.0, 0.0, 0.0));
    Bullet.OnComponentHit(Bullet.RootBullet, &OtherActor, Other, FVector::ZeroVector, Hit);
}

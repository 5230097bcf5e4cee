/*
 * Turns a bullet record and the mesh that fires it into a bullet drawn from a pool.
 * MakeSpawnBulletContext works out owner, target, location and rotation; SpawnBullet checks the
 * class and the pool, opens a deferred spawn, calls SetupBullet and then finishes the spawn.
 * SetupBullet writes the record's overrides onto the bullet, and notifies extend it to add their
 * own steps. The context carries everything between these methods, so they share no other state.
 */
#include "Feature/Projectile/SpawnBulletInterface.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/Bullet/BulletProjectileComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/Component/PoolResolverComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "PoolFunctionLibrary.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EBulletDirectionMode, "/Script/Production")
{
    Enum.Value(EBulletDirectionMode::None, "None");
    Enum.Value(EBulletDirectionMode::LookAtTargetByHardOrSoftLockTarget, "LookAtTargetByHardOrSoftLockTarget");
    Enum.Value(EBulletDirectionMode::PredictTargetPosition, "PredictTargetPosition");
    Enum.Value(EBulletDirectionMode::AimDirection, "AimDirection");
}

IMPLEMENT_STRUCT(BulletClass, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AttackHitNames);
    REFLECT_PROPERTY(Struct, BulletActorClass);
    REFLECT_PROPERTY(Struct, PoolSpawnOptions);
    REFLECT_PROPERTY(Struct, TargetSpawnTransform);
    REFLECT_PROPERTY(Struct, TargetSpawnRotationOffset);
    REFLECT_PROPERTY(Struct, SocketName);
    REFLECT_PROPERTY(Struct, bOverrideDamage);
    REFLECT_PROPERTY(Struct, Damage);
    REFLECT_PROPERTY(Struct, BulletDirectionMode);
    REFLECT_PROPERTY(Struct, bOverrideInitialSpeed);
    REFLECT_PROPERTY(Struct, InitialSpeed);
    REFLECT_PROPERTY(Struct, bOverrideMaxSpeed);
    REFLECT_PROPERTY(Struct, MaxSpeed);
    REFLECT_PROPERTY(Struct, bIsOverrideArrowLifeTime);
    REFLECT_PROPERTY(Struct, ArrowLifeTime);
    REFLECT_PROPERTY(Struct, bIsSpawnInVertical);
    REFLECT_PROPERTY(Struct, MaxAccuracyPercentages);
    REFLECT_PROPERTY(Struct, MinAccuracyPercentages);
    REFLECT_PROPERTY(Struct, PoolTag);
    REFLECT_PROPERTY(Struct, bIsOverrideManualActivate);
    REFLECT_PROPERTY(Struct, bIsManualActivate);
    REFLECT_PROPERTY(Struct, bIsOverrideIgnoreDeactivateWhenHit);
    REFLECT_PROPERTY(Struct, bIgnoreDeactivateWhenHit);
    REFLECT_PROPERTY(Struct, bIsOverrideDelayDestroyAfterHit);
    REFLECT_PROPERTY(Struct, DelayDestroyAfterHit);
    REFLECT_PROPERTY(Struct, bIsHomingProjectile);
    REFLECT_PROPERTY(Struct, bIsOverrideHomingProjectile);
    REFLECT_PROPERTY(Struct, HomingAccelerationMagnitude);
    REFLECT_PROPERTY(Struct, ActivateHomingDistance);
    REFLECT_PROPERTY(Struct, DetectingHomingDegree);
    REFLECT_PROPERTY(Struct, bUsingActorAsStartPoint);
    REFLECT_PROPERTY(Struct, bIsCounterProjectile);
    REFLECT_PROPERTY(Struct, bIsAimProjectile);
    REFLECT_PROPERTY(Struct, AimSpeedMultiplier);
}

IMPLEMENT_STRUCT(SpawnBulletContext, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, BulletActorClass);
    REFLECT_PROPERTY(Struct, MeshComp);
    REFLECT_PROPERTY(Struct, OwnerActor);
    REFLECT_PROPERTY(Struct, TargetActor);
    REFLECT_PROPERTY(Struct, SpawnLocation);
    REFLECT_PROPERTY(Struct, SpawnRotation);
}

IMPLEMENT_CLASS(USpawnBulletInterface, "/Script/Production") {}

// A new record asks for a bullet that collides and ticks but is not moved by physics simulation,
// and it draws from the global pool until another tag is set.
BulletClass::BulletClass()
{
    PoolSpawnOptions.CollisionType = EPoolCollisionType::QueryAndPhysics;
    PoolSpawnOptions.EnableCollision = true;
    PoolSpawnOptions.SimulatePhysics = false;
    PoolSpawnOptions.ActorTickEnabled = true;
    PoolTag = TAG_Pool_Global;
}

namespace
{
// Copes with a record that has no class or owner, since it serves the warnings written when a
// spawn fails.
FString DescribeRecord(const SpawnBulletContext& Context)
{
    const UClass* Class = Context.BulletActorClass.BulletActorClass.Get();
    return FString::Printf(TEXT("bullet record (class %s, pool %s) fired by %s"),
                           Class ? *Class->GetName() : TEXT("none"),
                           *Context.BulletActorClass.PoolTag.ToString(),
                           Context.OwnerActor ? *Context.OwnerActor->GetName() : TEXT("no owner"));
}
} // namespace

// The order matters, because each step reads what earlier ones stored: the target search needs
// OwnerActor, and the rotation needs both TargetActor and SpawnLocation. Worked out before the
// location, an aimed rotation would start from the wrong point. SourceAnimation is not filled
// here, so a caller that wants it on the bullet sets it on the returned context.
SpawnBulletContext ISpawnBulletInterface::MakeSpawnBulletContext(const BulletClass& Record,
                                                                 USkeletalMeshComponent* MeshComp)
{
    SpawnBulletContext Context;
    Context.BulletActorClass = Record;
    Context.MeshComp = MeshComp;
    Context.OwnerActor = MeshComp ? MeshComp->GetOwner() : nullptr;
    Context.TargetActor = GetBulletTargetActor(Context);
    Context.SpawnLocation = GetSpawnLocation(Context);
    Context.SpawnRotation = GetSpawnRotation(Context);
    return Context;
}

// The first target found wins, in this order: counter target, locked target, soft-lock target, the
// character's attacking target. Null means that none of them exists.
AActor* ISpawnBulletInterface::GetBulletTargetActor(const SpawnBulletContext& Context)
{
    AActor* Owner = Context.OwnerActor;
    if (!Owner)
    {
        return nullptr;
    }
    // Only counter records fired by a player look here. Without a counter target the search goes
    // on with the locks.
    if (Context.BulletActorClass.bIsCounterProjectile)
    {
        if (const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Owner))
        {
            if (AActor* Counter = Player->GetCounterAttackTarget())
            {
                return Counter;
            }
        }
    }
    if (const ULockTargetComponent* Lock = Owner->FindComponentByClass<ULockTargetComponent>())
    {
        if (AActor* Locked = Lock->LockingTargetActor.Get())
        {
            return Locked;
        }
    }
    if (const USoftLockPlayerComponent* SoftLock = Owner->FindComponentByClass<USoftLockPlayerComponent>())
    {
        if (AActor* Soft = SoftLock->GetSoftLockTarget())
        {
            return Soft;
        }
    }
    if (const ACharacterBase* Character = Cast<ACharacterBase>(Owner))
    {
        return Character->GetAttackingTarget();
    }
    return nullptr;
}

// bUsingActorAsStartPoint wins over the socket. With neither an owner to use nor a mesh, the
// result is the world origin.
FVector ISpawnBulletInterface::GetSpawnLocation(const SpawnBulletContext& Context)
{
    if (Context.OwnerActor && Context.BulletActorClass.bUsingActorAsStartPoint)
    {
        return Context.OwnerActor->GetActorLocation();
    }
    if (Context.MeshComp)
    {
        // An unknown socket gives the component's own location.
        return Context.BulletActorClass.SocketName.IsNone()
                   ? Context.MeshComp->GetComponentLocation()
                   : Context.MeshComp->GetSocketLocation(Context.BulletActorClass.SocketName);
    }
    return FVector::ZeroVector;
}

// Starts from the owner's root rotation and replaces it only when the mode finds a usable target.
FRotator ISpawnBulletInterface::GetSpawnRotation(const SpawnBulletContext& Context)
{
    const AActor* Owner = Context.OwnerActor;
    const USceneComponent* OwnerRoot = Owner ? Owner->GetRootComponent() : nullptr;
    const FRotator Base = OwnerRoot ? OwnerRoot->GetComponentRotation() : FRotator::ZeroRotator;
    const ::BulletClass& Record = Context.BulletActorClass;
    FRotator Rotation = Base;
    switch (Record.BulletDirectionMode)
    {
    case EBulletDirectionMode::None:
    case EBulletDirectionMode::AimDirection:
        // Returns at once, so bIsSpawnInVertical has no effect in these two modes and the owner's
        // pitch is kept.
        return Base;
    case EBulletDirectionMode::LookAtTargetByHardOrSoftLockTarget:
        if (Context.TargetActor)
        {
            const USceneComponent* TargetRoot = Context.TargetActor->GetRootComponent();
            const FVector TargetLocation = TargetRoot ? TargetRoot->GetComponentLocation() : FVector::ZeroVector;
            // Looks from the spawn point to the target's root. From (0, 0, 100) to (100, 0, 0) the
            // direction is (100, 0, -100), which is yaw 0 and pitch -45.
            Rotation = (TargetLocation - Context.SpawnLocation).Rotation();
        }
        break;
    case EBulletDirectionMode::PredictTargetPosition:
    {
        if (!Owner)
        {
            return FRotator::ZeroRotator;
        }
        const ACharacterBase* Target = Cast<ACharacterBase>(Context.TargetActor);
        // Prediction needs a velocity from a character; with another kind of target, or none, the
        // owner's rotation stays.
        if (Target)
        {
            // The prediction takes its bullet speed from the record, so InitialSpeed matters in
            // this mode even when bOverrideInitialSpeed is off.
            const FVector Direction = FGameCoreLibrary::GetPredictDirection(
                Context.SpawnLocation, Target->GetActorLocation(), Record.InitialSpeed, Target->GetVelocity(),
                Record.MaxAccuracyPercentages, Record.MinAccuracyPercentages);
            Rotation = Direction.Rotation();
        }
        break;
    }
    }
    if (Record.bIsSpawnInVertical)
    {
        // Levels the shot: pitch is dropped while yaw stays, so the -45 degree example above would
        // fly flat in the same heading.
        Rotation.Pitch = 0.0;
    }
    return Rotation;
}

// The offset is given in the frame of the spawn rotation. With a yaw of 90, an offset of (100, 0,
// 0) moves the bullet by (0, 100, 0) in the world. The rotation offset is applied in that same
// frame, so an extra yaw of 10 gives 100. From TargetSpawnTransform only translation and scale are
// read; turning the bullet is the job of TargetSpawnRotationOffset.
FTransform ISpawnBulletInterface::MakeSpawnTransform(const SpawnBulletContext& Context)
{
    const ::BulletClass& Record = Context.BulletActorClass;
    const FQuat Frame = Context.SpawnRotation.Quaternion();
    const FVector Location = Context.SpawnLocation + Frame.RotateVector(Record.TargetSpawnTransform.GetTranslation());
    const FQuat Rotation = Frame * Record.TargetSpawnRotationOffset.Quaternion();
    return FTransform(Rotation, Location, Record.TargetSpawnTransform.GetScale3D());
}

// Returns null whenever no bullet results, so callers have to test the result before using it.
ABulletActorBase* ISpawnBulletInterface::SpawnBullet(const SpawnBulletContext& Context)
{
    const ::BulletClass& Record = Context.BulletActorClass;
    UClass* Class = Record.BulletActorClass.Get();
    if (!Context.OwnerActor)
    {
        return nullptr;
    }
    // Checked before the pool is asked, so that an actor of a wrong class is not drawn at all.
    if (!Class || !Class->IsChildOf(ABulletActorBase::StaticClass()))
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: %s; no bullet"), *DescribeRecord(Context),
               Class ? TEXT("the class is no bullet") : TEXT("no bullet class"));
        return nullptr;
    }
    // The record's tag selects the pool, and the owner is passed along for the lookup.
    USharedObjectPool* Pool = UPoolResolverComponent::GetSharedObjectPool(Record.PoolTag, Context.OwnerActor);
    if (!Pool)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: no pool under the tag; no bullet"), *DescribeRecord(Context));
        return nullptr;
    }
    const FTransform Transform = MakeSpawnTransform(Context);
    UWorld* World = Context.MeshComp ? Context.MeshComp->GetWorld() : Context.OwnerActor->GetWorld();
    // With a mesh, the world and the owner come from the mesh. OwnerActor stands in when the
    // context has none.
    AActor* Owner = Context.MeshComp ? Context.MeshComp->GetOwner() : Context.OwnerActor;
    bool bSuccess = false;
    AActor* Actor = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
        World, Pool, Class, Record.PoolSpawnOptions, Transform, ESpawnActorCollisionHandlingMethod::AlwaysSpawn,
        Owner, false, bSuccess);
    if (!Actor)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: the pool gave nothing; no bullet"), *DescribeRecord(Context));
        return nullptr;
    }
    ABulletActorBase* Bullet = Cast<ABulletActorBase>(Actor);
    if (Bullet)
    {
        // Must stay between the begin and finish calls, so the overrides are in place before the
        // spawn completes. The call is virtual, so a notify's own setup runs at this point too.
        SetupBullet(Bullet, Context);
    }
    // Finishes Actor rather than Bullet, so a drawn actor does not stay half spawned even if the
    // cast gave null. The transform is the same one the spawn began with.
    UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Actor, Transform);
    const FVector At = Transform.GetLocation();
    const FRotator Facing = Transform.Rotator();
    UE_LOG(LogBullet, Log, TEXT("%s spawned %s at (%.0f, %.0f, %.0f) facing (pitch %.1f, yaw %.1f)"),
           *Context.OwnerActor->GetName(), *Actor->GetName(), At.X, At.Y, At.Z, Facing.Pitch, Facing.Yaw);
    return Bullet;
}

// Values with an override flag are written only when that flag is set; otherwise the bullet keeps
// what it has. Derived notifies call this first and then add their own changes.
void ISpawnBulletInterface::SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context)
{
    if (!Bullet)
    {
        return;
    }
    const ::BulletClass& Record = Context.BulletActorClass;
    if (Record.bOverrideDamage)
    {
        Bullet->DamageCalculation = Record.Damage;
    }
    // These two fields come after the damage override, because that assignment replaces the whole
    // struct and would wipe them.
    Bullet->DamageCalculation.SourceAnimation = Context.SourceAnimation;
    Bullet->DamageCalculation.bIsCounterProjectile = Record.bIsCounterProjectile;
    UBulletProjectileComponent* Projectile = Bullet->ProjectileComponent;
    if (Projectile)
    {
        if (Record.bOverrideInitialSpeed)
        {
            Projectile->InitialSpeed = Record.InitialSpeed;
        }
        if (Record.bOverrideMaxSpeed)
        {
            Projectile->MaxSpeed = Record.MaxSpeed;
        }
        if (Record.bIsAimProjectile)
        {
            // Scales after the speed overrides, so it acts on the overridden values: an
            // InitialSpeed of 2000 with a multiplier of 1.5 becomes 3000. Without an override, the
            // component's own speeds are scaled.
            Projectile->InitialSpeed *= Record.AimSpeedMultiplier;
            Projectile->MaxSpeed *= Record.AimSpeedMultiplier;
        }
    }
    if (Record.bIsOverrideArrowLifeTime)
    {
        Bullet->LifeSpanPool = Record.ArrowLifeTime;
    }
    // Uses the context's owner, which is the firing actor and not the mesh component.
    Bullet->BulletOwner = Context.OwnerActor;
    if (Record.bIsOverrideIgnoreDeactivateWhenHit)
    {
        Bullet->bIgnoreDeactivateWhenHit = Record.bIgnoreDeactivateWhenHit;
    }
    if (Record.bIsOverrideDelayDestroyAfterHit)
    {
        Bullet->DelayDestroyWhenHit = Record.DelayDestroyAfterHit;
    }
    if (Record.bIsOverrideManualActivate)
    {
        // Can switch manual activation on or off. The spline-attaching notify sets the flag again
        // after its base setup.
        Bullet->bManualActivate = Record.bIsManualActivate;
    }
    // Homing needs the record's flag and a projectile component; a bullet without the component
    // skips the whole block.
    if (Record.bIsHomingProjectile && Projectile)
    {
        if (const ACharacterBase* Character = Cast<ACharacterBase>(Context.OwnerActor))
        {
            // Homing follows the character's attacking target, not Context.TargetActor, so it may
            // differ from the lock target used for the starting direction.
            AActor* Target = Character->GetAttackingTarget();
            Projectile->SetComponentTickEnabled(true);
            // Both fields are written even without a target, so a reused bullet does not go on
            // chasing the target of an earlier flight.
            Projectile->IsHomingProjectile = Target != nullptr;
            Projectile->HomingTarget = Target;
        }
        // These values count only for homing records, but they do not depend on the owner being a
        // character or on a target being found.
        if (Record.bIsOverrideHomingProjectile)
        {
            Projectile->HomingAccelerationMagnitude = Record.HomingAccelerationMagnitude;
            Projectile->ActivateHomingDistance = Record.ActivateHomingDistance;
            Projectile->DetectingHomingDegree = Record.DetectingHomingDegree;
        }
    }
}

/*
 * Runs a mist that damages and smokes the characters inside it at intervals until its life runs
 * out. Tick counts down the life and two separate pass timers and applies the passes to one shared
 * list of characters. The bomb type instead bursts once, at its first damage pass or through an
 * overlap after the delay, and leaves another mist in its place. Damage goes only to players
 * hostile to the mist's owner, so the owner is handed on to the new mist.
 */
#include "Feature/Hazard/MistAttackBulletBase.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Hazard/HazardEvents.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "GenericTeamAgentInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AMistAttackBulletBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags State = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, CollisionComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ProjectileMovementComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DamagePoint, Edit);
    REFLECT_PROPERTY(Class, QiPoint, Edit);
    REFLECT_PROPERTY(Class, SmokedEffect, Edit);
    REFLECT_PROPERTY(Class, LifeTime, Edit);
    REFLECT_PROPERTY(Class, DamageDelayTime, Edit);
    REFLECT_PROPERTY(Class, SmokedEffectDelayTime, Edit);
    REFLECT_PROPERTY(Class, bIsBombType, Edit);
    REFLECT_PROPERTY(Class, MistAttackClass, Edit);
    REFLECT_PROPERTY(Class, LifeRemaining, State);
    REFLECT_PROPERTY(Class, DamagePassRemaining, State);
    REFLECT_PROPERTY(Class, SmokePassRemaining, State);
    REFLECT_PROPERTY(Class, bExploded, State);
    REFLECT_FUNCTION(
        Class, OnOverlapBegin,
        {"OverlappedComp", "OtherActor", "OtherComp", "OtherBodyIndex", "bIsFromSweep", "SweepResult"},
        FUNC_BlueprintCallable);
}

AMistAttackBulletBase::AMistAttackBulletBase()
{
    PrimaryActorTick.bCanEverTick = true;
    // The mist's shape: a sphere content sizes. Content cannot add components, so a plain scene root
    // would leave a content mist without any overlaps.
    auto* Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("CollisionComponent"));
    // Overlaps characters and pawns: a dynamic-object profile would block the character channel.
    Sphere->SetCollisionProfileName(FName(TEXT("RootShape")), false);
    Sphere->SetGenerateOverlapEvents(true);
    CollisionComponent = Sphere;
    SetRootComponent(CollisionComponent);
    ProjectileMovementComponent =
        CreateDefaultSubobject<UProjectileMovementComponent>(TEXT("ProjectileMovementComponent"));
}

// Spawns straight into the world, not from the pool. The class is checked beforehand, so an actor
// of another type is never spawned and then lost in the cast.
AMistAttackBulletBase* AMistAttackBulletBase::SpawnMist(UWorld* World, UClass* Class, const FTransform& Transform,
                                                        AActor* Owner)
{
    if (!World || !Class || !Class->IsChildOf(AMistAttackBulletBase::StaticClass()))
    {
        UE_LOG(LogHazard, Verbose, TEXT("No mist spawned: %s"), !World ? TEXT("no world") : TEXT("no mist class"));
        return nullptr;
    }
    FActorSpawnParameters Params;
    Params.Owner = Owner;
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    return Cast<AMistAttackBulletBase>(World->SpawnActor(Class, &Transform, Params));
}

void AMistAttackBulletBase::BeginPlay()
{
    Super::BeginPlay();
    LifeRemaining = LifeTime;
    // The first damage pass comes one full delay after the start, not at once.
    DamagePassRemaining = DamageDelayTime;
}

void AMistAttackBulletBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (bIsBombType)
    {
        // For the bomb type the delay doubles as an arming countdown that OnOverlapBegin reads. It
        // starts level with DamagePassRemaining and falls by the same steps, so arming and the
        // first damage pass come due in the same tick.
        DamageDelayTime -= DeltaSeconds;
    }
    LifeRemaining -= DeltaSeconds;
    // Life is checked before the passes. A bomb type with LifeTime 3 and DamageDelayTime 3 is
    // therefore destroyed without a burst; the delay must be the shorter one.
    if (LifeRemaining <= 0.0f)
    {
        Destroy();
        return;
    }
    // Collected once per tick, so the damage and smoke passes see the same characters, each listed
    // once.
    TArray<AActor*> Overlapping;
    GetOverlappingActors(Overlapping, ACharacterBase::StaticClass());
    TArray<ACharacterBase*> Inside;
    for (AActor* Actor : Overlapping)
    {
        if (auto* Character = Cast<ACharacterBase>(Actor))
        {
            Inside.AddUnique(Character);
        }
    }
    DamagePassRemaining -= DeltaSeconds;
    if (DamagePassRemaining <= 0.0f)
    {
        for (ACharacterBase* Character : Inside)
        {
            ApplyMistDamage(Character);
        }
        if (bIsBombType && !bExploded)
        {
            // Explode destroys this actor but Tick carries on, so a smoke pass due now still
            // reaches the characters inside.
            Explode();
        }
        // The timer restarts from the full delay and drops the overshoot. One tick gives at most
        // one pass: with a delay of 1, a frame of 2.5 seconds damages once, not twice.
        DamagePassRemaining = DamageDelayTime;
    }
    SmokePassRemaining -= DeltaSeconds;
    if (SmokePassRemaining <= 0.0f)
    {
        for (ACharacterBase* Character : Inside)
        {
            Character->ApplySmokedEffect(SmokedEffect);
        }
        SmokePassRemaining = SmokedEffectDelayTime;
    }
}

// Does nothing unless the owner and the target both have teams, the owner's team is hostile to the
// target's, and the target is a damageable player. A mist without an owner thus hurts nobody.
void AMistAttackBulletBase::ApplyMistDamage(AActor* Target)
{
    AActor* MistOwner = GetOwner();
    const auto* OwnerTeam = Cast<IGenericTeamAgentInterface>(MistOwner);
    const auto* TargetTeam = Cast<IGenericTeamAgentInterface>(Target);
    auto* Player = Cast<ACharacterPlayerBase>(Target);
    if (!OwnerTeam || !TargetTeam || !Player || !Cast<IDamageableInterface>(Target) ||
        FGenericTeamId::GetAttitude(OwnerTeam->GetGenericTeamId(), TargetTeam->GetGenericTeamId()) !=
            ETeamAttitude::Hostile)
    {
        return;
    }
    DamageProperty Damage;
    Damage.DamageOwner = MistOwner;
    Damage.AttackDamage = DamagePoint;
    Damage.DamageDisplayType = EDamageDisplayType::Poison;
    Damage.bIsRawHitPointDamage = true;
    DamageResult Result;
    Player->ReceiveDamage(FHitResult(), Damage, Result);
    // Listeners are told of an intercepted hit too; only the Qi loss below depends on the
    // interception.
    FHazardEvents::OnAnyHit().Broadcast(*this, *Player, EHazardKind::Mist);
    if (!Result.bIsIntercepted)
    {
        // The cast drops any fraction: 2.9 takes 2.
        Player->ConsumeQi(static_cast<int32>(QiPoint));
    }
}

void AMistAttackBulletBase::Explode()
{
    // Set before anything is spawned or destroyed, so an overlap reported meanwhile cannot start a
    // second burst.
    bExploded = true;
    AActor* MistOwner = GetOwner();
    // The burst leaves a new mist only while the owner still exists, as its team decides whom that
    // mist may hurt.
    if (MistAttackClass && MistOwner && MistOwner->GetWorld())
    {
        SpawnMist(MistOwner->GetWorld(), MistAttackClass.Get(), GetActorTransform(), MistOwner);
    }
    Destroy();
}

// Lets an armed bomb type burst on touch. With a delay of 2, a touch after 1 second is ignored and
// the burst comes from Tick at 2; an overlap after arming bursts at once.
void AMistAttackBulletBase::OnOverlapBegin(UPrimitiveComponent* OverlappedComp, AActor* OtherActor,
                                           UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bIsFromSweep,
                                           const FHitResult& SweepResult)
{
    (void)OverlappedComp;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bIsFromSweep;
    (void)SweepResult;
    if (!bIsBombType || DamageDelayTime > 0.0f || bExploded)
    {
        return;
    }
    ApplyMistDamage(OtherActor);
    if (auto* Character = Cast<ACharacterBase>(OtherActor))
    {
        Character->ApplySmokedEffect(SmokedEffect);
    }
    // Reached for non-characters as well, so the burst does not depend on anyone being hurt.
    Explode();
}

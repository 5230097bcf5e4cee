/*
 * Runs the collision that rides on a knocked-back enemy and deals damage when that enemy bumps
 * into others or is driven against an obstacle. The register is no separate table but a flag on
 * each rebound, looked up by owner, so the owner must be set before registering. BeginRebound
 * picks the character held responsible, overlaps strike others, and Tick traces behind the enemy
 * for a wall slam, which ends the rebound. The pool end-play hook clears the state for the next
 * use.
 */
#include "Feature/Hazard/ReboundCollision.h"

#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AReboundCollision, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, HitOtherCharacterDamage, Edit);
    REFLECT_PROPERTY(Class, OwnerCharacterDamage, Edit);
    REFLECT_PROPERTY(Class, HitMobileActorDamage, Edit);
    REFLECT_PROPERTY(Class, HitEnvironmentActorDamage, Edit);
    REFLECT_PROPERTY(Class, HitObjectCollisionChannel, Edit);
    REFLECT_PROPERTY(Class, HitObjectDetectLength, Edit);
    REFLECT_PROPERTY(Class, HitActors, CPF_Transient);
}

namespace
{
// The passive's value when player 0 has it equipped.
bool FindImpactPassive(const UObject& Context, float& OutValue)
{
    const auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(&Context, 0));
    const FName Row(AReboundCollision::ImpactPassiveRowName);
    // OutValue is left untouched on failure, so callers have to give it a starting value.
    if (!Player || !Player->IsPassiveSkillTagNameActive(Row))
    {
        return false;
    }
    OutValue = Player->GetPassiveSkillFloat(Row, 0.0f);
    return true;
}

// Actors of other classes, and null, count as not dead and can therefore still be struck.
bool IsDeadCandidate(const AActor* Candidate)
{
    if (const auto* Character = Cast<ACharacterBase>(Candidate))
    {
        return Character->IsDead();
    }
    if (const auto* Attackable = Cast<AAttackableActorBase>(Candidate))
    {
        return Attackable->IsDead();
    }
    return false;
}
} // namespace

AReboundCollision::AReboundCollision()
{
    PrimaryActorTick.bCanEverTick = true;
}

// ---- Register ------------------------------------------------------------------------------------

AReboundCollision* AReboundCollision::GetReboundCollision(const AActor* Character)
{
    UWorld* World = Character ? Character->GetWorld() : nullptr;
    if (!World)
    {
        return nullptr;
    }
    // Walks the rebounds in the world on each call, so the cost grows with their number. Pooled
    // instances are passed over even if their flag were still set.
    for (TActorIterator<AReboundCollision> It(World); It; ++It)
    {
        if (It->bRegistered && It->GetOwner() == Character && !It->IsInPool())
        {
            return *It;
        }
    }
    return nullptr;
}

// Keeps at most one registered rebound per owner. The rebound must already be owned by Character,
// or GetReboundCollision will not find it afterwards. A replaced rebound loses its flag but is not
// returned to the pool here.
void AReboundCollision::SetReboundCollision(AActor* Character, AReboundCollision* Rebound)
{
    if (!Character || !Rebound)
    {
        return;
    }
    AReboundCollision* Previous = GetReboundCollision(Character);
    if (Previous && Previous != Rebound)
    {
        Previous->bRegistered = false;
    }
    Rebound->bRegistered = true;
}

void AReboundCollision::RemoveReboundCollision(AActor* Character)
{
    AReboundCollision* Rebound = GetReboundCollision(Character);
    if (!Rebound)
    {
        return;
    }
    Rebound->bRegistered = false;
    // Detached with its world transform kept, so it no longer follows the enemy's mesh once it is
    // released.
    Rebound->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
    if (FPooledObject* Pooled = FPooledObject::From(Rebound))
    {
        Pooled->ReturnToPool();
    }
}

// ---- Pool hooks ----------------------------------------------------------------------------------

void AReboundCollision::EVENT_OnPoolBeginPlay_Implementation()
{
    BeginRebound();
}

void AReboundCollision::BeginRebound()
{
    if (auto* Enemy = Cast<ACharacterAIBase>(GetOwner()))
    {
        auto* Target = Cast<ACharacterBase>(Enemy->GetAttackingTarget());
        // The current attacking target comes first and the last attacker is the fallback. If
        // neither is a character the target stays null, and NotifyActorBeginOverlap then ignores
        // contacts; wall slams still work.
        ReboundTarget = Target ? Target : Cast<ACharacterBase>(Enemy->GetLastAttacker());
    }
    SetActorEnableCollision(true);
}

void AReboundCollision::EVENT_OnPoolEndPlay_Implementation()
{
    // Forgets who was struck, so the next use of this instance can hit the same actors again.
    HitActors.Reset();
    ReboundTarget = nullptr;
    bRegistered = false;
    // A rebound ended by its wall slam still rides on the enemy's mesh.
    DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
    SetOwner(nullptr);
}

// ---- Contacts ------------------------------------------------------------------------------------

void AReboundCollision::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    AActor* Owner = GetOwner();
    AActor* Cause = ReboundTarget.Get();
    if (!Owner || !Cause || !OtherActor || IsInPool())
    {
        return;
    }
    AActor* Candidate = OtherActor;
    if (const auto* Redirector = Cast<IDamageRedirectorInterface>(OtherActor))
    {
        Candidate = Redirector->GetDamageRedirectActor();
        if (!Candidate)
        {
            return;
        }
    }
    // The owner, the character responsible for the rebound, dead actors and those struck before
    // are left out. The test uses the resolved receiver, so two parts of one creature lead to a
    // single hit.
    if (Candidate == Owner || Candidate == Cause || HitActors.Contains(Candidate) || IsDeadCandidate(Candidate))
    {
        return;
    }
    // Recorded before the damage is dealt, so an overlap raised while the hit is processed cannot
    // strike the same actor twice.
    HitActors.Add(Candidate);
    auto* Attackable = Cast<IAttackableInterface>(Owner);
    if (!Attackable)
    {
        return;
    }
    const FHitResult Hit(OtherActor, nullptr, FGameCoreLibrary::ActorLocation(OtherActor), FVector::ZeroVector);
    ::DamageCalculation Calculation =
        Cast<ACharacterBase>(OtherActor) ? HitOtherCharacterDamage : HitEnvironmentActorDamage;
    // The tag goes onto a local copy, which leaves the edited damage properties unchanged for
    // later hits. The copy was chosen by the touched actor's class: characters take one property,
    // everything else the environment one.
    Calculation.HitTags.AddTag(TAG_Developer_Rebound_OtherCharacter);
    Attackable->OnAttackTraceHit(Hit, Calculation);
    if (auto* Enemy = Cast<ACharacterAIBase>(Owner))
    {
        DamageOwner(*Enemy, Hit, false);
    }
}

// Hurts the rebounding enemy itself. A bump costs it something only while the player's passive is
// active; a wall slam does so in any case. With a passive value of 50, a bump uses
// HitMobileActorDamage on a base of 50, and a slam uses OwnerCharacterDamage on a base of 50 with
// a ratio of 1. A slam without the passive keeps the edited ratio and a base of 0.
void AReboundCollision::DamageOwner(ACharacterAIBase& Enemy, const FHitResult& Hit, bool bWallSlam)
{
    float PassiveValue = 0.0f;
    const bool bPassive = FindImpactPassive(Enemy, PassiveValue);
    if (!bPassive && !bWallSlam)
    {
        return;
    }
    // Despite its name this is the actor credited with the damage: the enemy's attacking target,
    // or the enemy itself if it has none.
    AActor* DamageOwnerActor = Enemy.GetAttackingTarget() ? Enemy.GetAttackingTarget() : &Enemy;
    DamageCalculationContexts Context;
    Context.ExtraHitTags.AddTag(TAG_Developer_Rebound_OwnerCharacter);
    Context.BaseAttackDamage = bPassive ? PassiveValue : 0.0f;
    ::DamageCalculation Calculation = bWallSlam ? OwnerCharacterDamage : HitMobileActorDamage;
    if (bWallSlam && bPassive)
    {
        Calculation.AttackDamageRatio = 1.0f;
    }
    DamageProperty Property;
    Calculation.MakeDamageProperty(Property, DamageOwnerActor, Context);
    DamageResult Result(&Enemy, Property);
    Result.Resolve = EDamageResolve::Hit;
    DamageResult Out;
    Enemy.OnReceiveDamage(Hit, Property, Result, Out);
}

void AReboundCollision::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UWorld* World = GetWorld();
    auto* Enemy = Cast<ACharacterAIBase>(GetOwner());
    if (!World || !Enemy || IsInPool() || HitObjectCollisionChannel.IsEmpty())
    {
        return;
    }
    const FVector Start = FGameCoreLibrary::ActorLocation(Enemy);
    // Traces backwards, against the enemy's facing: at the origin, facing +X with a length of 100,
    // the line ends at (-100, 0, 0).
    const FVector End = Start - Enemy->GetActorForwardVector() * double(HitObjectDetectLength);
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(Enemy);
    Params.AddIgnoredActor(this);
    FHitResult Hit;
    if (!World->LineTraceSingleByObjectType(Hit, Start, End, FCollisionObjectQueryParams(HitObjectCollisionChannel),
                                            Params))
    {
        return;
    }
    AActor* Obstacle = Hit.GetActor();
    // The trace returns just its first hit, so a character standing in front of a wall prevents
    // the slam for this tick.
    if (!Obstacle || Cast<ACharacter>(Obstacle) || Cast<AReboundCollision>(Obstacle))
    {
        return;
    }
    DamageOwner(*Enemy, Hit, true);
    // One slam ends the rebound. If it stayed active, the trace would find the same wall on the
    // next tick and damage the enemy again.
    bRegistered = false;
    ReturnToPool();
}

AActor* AReboundCollision::GetReboundTarget() const
{
    return ReboundTarget.Get();
}

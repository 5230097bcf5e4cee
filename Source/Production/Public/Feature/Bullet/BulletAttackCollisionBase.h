// ABulletAttackCollisionBase: a pooled actor that deals damage through a volume of its own instead of
// flying (shock waves, ground bursts, skill blasts). It holds the damage data only: the preset tag
// of the attacker (DamageTag with its overrides) or its own DamageCalculation, the attacker
// (DamageOwner, else the actor's owner), the placement written by whoever spawned it, and the tags
// added to the damage's hit tags. Subclasses decide its shape, life and hits.
#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Projectile/PooledActorBase.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class UPrimitiveComponent;
class UProjectileMovementComponent;

class PRODUCTION_API ABulletAttackCollisionBase : public APooledActorBase
{
    DECLARE_CLASS(ABulletAttackCollisionBase, APooledActorBase)
public:
    ABulletAttackCollisionBase();

    bool bIsDrawDebugCollision = false;
    TArray<FName> AttackHitNames;
    // For content; created switched off and never driven natively.
    UProjectileMovementComponent* ProjectileMovementComp = nullptr;
    FGameplayTag DamageTag;
    ::DamageCalculationOverrideContext DamageCalculationOverrideContext;
    ::DamageCalculation DamageCalculation;
    TWeakObjectPtr<AActor> DamageOwner;

    // Placement written by the spawning notify.
    FVector LaunchLocation = FVector::ZeroVector;
    FRotator LaunchRotation = FRotator::ZeroRotator;
    // Travel distances per second.
    float TravelSpeed = 1.0f;
    bool bActive = false;
    bool bCheckTeam = false;
    // Added to the hit tags of the damage dealt.
    FGameplayTagContainer AttackTags;

    // The volume whose overlaps are hits: the root when it is a primitive.
    UPrimitiveComponent* GetDamageCollision() const;
    virtual UPrimitiveComponent* GetDamageCollision_Implementation() const;
    virtual void ActiveBullet() { bActive = true; }
    virtual void DeactiveBullet() { bActive = false; }
    // Per-tick work after the engine tick.
    virtual void UpdateCollision(float DeltaSeconds) { (void)DeltaSeconds; }
    // The damage becomes InDamage (the preset tag is dropped); with the flag the damage names this
    // actor as its projectile owner.
    virtual void SetCollisionDamage(const ::DamageCalculation& InDamage, bool bSetProjectileDamageOwner);
    virtual void HandleBeginOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                    const FHitResult& SweepResult, bool bFromSweep);

    void OnComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                 UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                 const FHitResult& SweepResult);
    bool HasValidDamageTag() const { return DamageTag.IsValid(); }
    // DamageOwner when valid, else the actor's owner.
    AActor* GetAttacker() const;

    void Tick(float DeltaSeconds) override;
};

// AAttackableActorBase: a prop the player can hit (a barrel, a totem, a breakable switch). It is a
// pooled actor with hit points that takes hits through the damageable interface like a character,
// answers every hit with the AttackableHit outcome and broadcasts it. While alive and allowed
// (bCanSoftLock) the player's soft lock may pick it.
//
// Rules a caller must know:
// - Death is only the hit points reaching their minimum; what a dead prop does is up to its
//   subclass or content.
// - The static mesh "StaticMeshComp" is the root.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Character/FloatVariable.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Targeting/SoftLockInterface.h"
#include "PooledActor.h"

class UStaticMeshComponent;

class PRODUCTION_API AAttackableActorBase : public APooledActor,
                                            public IDamageableInterface,
                                            public ISoftLockInterface
{
    DECLARE_CLASS(AAttackableActorBase, APooledActor)
public:
    AAttackableActorBase();

    FloatVariable HitPoint;
    DamageProperty LastTakenDamage;
    bool bCanSoftLock = false;
    // A critical quick shot (at most 1 damage elsewhere) deals its full damage to this actor.
    bool bIsAlwaysTakeDamageFromQuickShot = false;
    bool IsAlwaysTakeDamageFromQuickShot() const { return bIsAlwaysTakeDamageFromQuickShot; }
    // Cleared by every hit.
    bool bBlockedHit = false;
    FOnEventCharacterTakeDamage OnTakeDamageDelegate;
    UStaticMeshComponent* StaticMeshComponent = nullptr;

    // Clamped to the hit points' bounds; a change fires the hit points' update event.
    virtual void SetHitPoint(float Value);
    float GetHitPoint() const { return HitPoint.Value; }
    float GetMaxHitPoint() const { return HitPoint.MaxValue; }
    bool IsDead() const { return HitPoint.Value <= HitPoint.MinValue; }
    DamageProperty GetLastTakenDamage() const { return LastTakenDamage; }
    void SetCanSoftLock(bool bInCanSoftLock) { bCanSoftLock = bInCanSoftLock; }

    bool IsDeadInterface() const override { return IsDead(); }
    // The outcome is the incoming result with Resolve AttackableHit; the damage comes off the hit
    // points, then OnTakeDamageDelegate broadcasts.
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                         const DamageResult& InDamageResult, DamageResult& OutDamageResult) override;
    FOnEventCharacterTakeDamage* GetOnEventCharacterTakeDamage() override { return &OnTakeDamageDelegate; }
    bool CanSoftLock() const override { return bCanSoftLock && !IsDead(); }
};

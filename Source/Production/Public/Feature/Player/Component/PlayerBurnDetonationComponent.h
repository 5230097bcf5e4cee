// UPlayerBurnDetonationComponent: makes burning characters explode. Each outgoing hit of its owner
// that lands on a character burning with "StatusEffect.Burn" (and not blocked) sets off a
// detonation when an on-fire charm's trigger tags match the hit, or when the hit came from another
// detonation (a chain; never back onto the detonation's own target). The detonation is drawn from
// the level's shared pool first, and the target's burn ends with it.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"

class ACharacterBase;
struct DamageProperty;
struct DamageResult;
struct FHitResult;

class PRODUCTION_API UPlayerBurnDetonationComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerBurnDetonationComponent, UActorComponent)
public:
    // The on-fire charms, in the order they are tried.
    static constexpr const TCHAR* QuickShotOnFireCharm = TEXT("Charm_033_QuickShotOnFire");
    static constexpr const TCHAR* BurstStrikeOnFireCharm = TEXT("Charm_034_BurstStrikeOnFire");

    // Bound to the owner's outgoing hits.
    void HandleAttackHit(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);
    // Places a detonation of BulletClass at the target (pooled first); null when none could be made.
    AActor* SpawnBurnDetonation(UClass* BulletClass, ACharacterBase* Target);

protected:
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    // The detonation class for this hit on Target, or null.
    UClass* ResolveDetonationClass(const DamageProperty& Damage, const DamageResult& Result,
                                   const ACharacterBase& Target) const;

    FDelegateHandle AttackHitHandle;
};

// UExplosionDamageComponent: gives an exploding actor (an explosive prop) its blast: Explode hits
// every damageable actor in a sphere around the owner on behalf of an instigator.
//
// Rules a caller must know:
// - A redirecting actor passes the hit to its redirect actor (none: skipped); dead actors are
//   skipped; each actor is hit once.
// - The instigator itself takes Damage directly (when above 0), with the hit's direction and then
//   the record's status build-up when its result allows one; everyone else is handed to the
//   instigator's OnAttackTraceHit as if the instigator had struck, with the record's projectile
//   owner set to the instigator.
// - Nothing without an owner, a world, an instigator or object types.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

struct DamageCalculation;

class PRODUCTION_API UExplosionDamageComponent : public UActorComponent
{
    DECLARE_CLASS(UExplosionDamageComponent, UActorComponent)
public:
    UExplosionDamageComponent();

    float Radius = 300.0f;
    // Pawn, the project's Character and HitBox object channels, WorldDynamic, Destructible.
    TArray<ECollisionChannel> ObjectTypes;

    // The actors hit.
    int32 Explode(AActor* Instigator, const DamageCalculation& DamageCalculation, float Damage);
};

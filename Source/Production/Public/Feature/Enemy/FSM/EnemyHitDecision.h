// What a hit on an enemy does: the default resolution every enemy state shares (miss, deflect
// window, block and shield block, unblocked damage, guard and poise breaks), the block query's
// record, and the consequences once the outcome is known (knock-down resistance, knockback level,
// death reward, stun, damage effects, events). Functions of the enemy and the hit only, so they
// are tested without a state machine.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"

class ACharacterAIBase;
struct FHitResult;

// What the block query found out about one hit.
struct PRODUCTION_API AIBlockQuery
{
    float Damage = 0.0f;
    bool bIsSuperArmor = false;
    bool bOpenForAttacked = false;
    bool bTemporarySpecialShield = false;
    bool bSpecialShieldCanDeflect = false;
    bool bShieldBlock = false;
    bool bShieldDeflect = false;
    bool bCanShieldDeflect = false;
};

struct PRODUCTION_API FEnemyHitDecision
{
    // Miss, Blocked, Deflected, Parried, DodgePerfect, ShieldBlocked, ShieldDeflected, AttackableBlocked.
    static bool IsAvoided(EDamageResolve Resolve);
    // Hit, PoiseBreak, GuardBreak.
    static bool TookTheHit(EDamageResolve Resolve);

    static void ResolveHitDefault(ACharacterAIBase& Enemy, const FHitResult& HitResult,
                                  const DamageProperty& Prop, DamageResult& Result);
    static void ResolveUnblockedHit(ACharacterAIBase& Enemy, const FHitResult& HitResult,
                                    const DamageProperty& Prop, DamageResult& Result,
                                    const AIBlockQuery& Query);
    // The player attacker faces the enemy within its ShieldDeflectMaxAngle, and the enemy is the
    // player's attacking target or nearer to the player than that target.
    static bool CanShieldDeflectAttacker(const ACharacterAIBase& Enemy, const DamageProperty& Prop);
    // After the resolution: knock-down resistance, knockback level, death reward or stun and
    // damage effects, then the take-damage event and the detected hit type.
    static void ApplyHitOutcome(ACharacterAIBase& Enemy, const FHitResult& HitResult, DamageProperty& Prop,
                                DamageResult& Result, bool bStunImmutable);
};

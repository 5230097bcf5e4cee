// IPlayerGuardableState: the guard decision shared by every player state that can guard (the
// ground guard state and the airborne guardable states). ResolveGuardedHit turns a hit that meets
// a held Defend into Blocked, Deflected, Parried or GuardBreak, and any other hit into Hit.
//
// Rules a caller must know:
// - A hit within the parry window after the Defend press is deflected, and parried when it breaks
//   the attacker's guard and the state can parry; later Normal hits are blocked until the block
//   count runs out; other attack types break the guard; a Grab attack always hits.
// - A guarded hit whose owner is not an enemy character is left as it came (Miss).
// - Every deflect, parry and guard break resets the player's block count; a block raises it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/Interface.h"
#include "UObject/ObjectMacros.h"

class ACharacterAIBase;
class ACharacterPlayerBase;
class UAnimMontageInfo;
class UObject;
struct FHitResult;

enum class EFSMPlayerGuardSubState : uint8
{
    GuardUp = 0,
    Block = 1,
    Deflect = 2,
    DeflectProjectile = 3,
    DeflectProjectileWhileMoving = 4,
    Parry = 5,
    DowningGuard = 6,
    MAX = 7,
};
DECLARE_ENUM(EFSMPlayerGuardSubState)

class PRODUCTION_API UPlayerGuardableState : public UInterface
{
    DECLARE_CLASS(UPlayerGuardableState, UInterface)
};

class PRODUCTION_API IPlayerGuardableState
{
    DECLARE_INTERFACE(IPlayerGuardableState, UPlayerGuardableState)

    virtual bool CanParry() const { return false; }
    // The Defend press was at most m x ParryWindow ago (bPerfect: m x PerfectParryWindow), m being
    // the parry-window passive's value times the deflect-master charm's value (1.0 each without).
    virtual bool IsInParryWindow(const ACharacterPlayerBase* Player, bool& bPerfect) const;
    // With the auto-deflect charm: the player's first auto-deflect window is active while it is
    // deflecting a Normal or Heavy hit.
    virtual bool CanAutoDeflect(const ACharacterPlayerBase* Player, const DamageProperty& Damage) const;

    // State is the guarding state itself (the airborne guardable states never block).
    void ResolveGuardedHit(ACharacterPlayerBase* Player, const UObject* State, const FHitResult& HitResult,
                           const DamageProperty& Damage, DamageResult& Result) const;
    void ResolveDeflectOrParry(ACharacterPlayerBase* Player, bool bPerfect, ACharacterAIBase* Enemy,
                               const DamageProperty& Damage, DamageResult& Result) const;
    // Turns the player to the attacking enemy (yaw only) when the reaction asks for it.
    static void TurnToAttackerAfterDefence(ACharacterPlayerBase* Player, const UAnimMontageInfo* Animation,
                                           const DamageProperty& Damage);
};

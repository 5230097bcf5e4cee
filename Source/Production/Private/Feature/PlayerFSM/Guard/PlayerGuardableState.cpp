/*
 * Holds the guard rules shared by the states that implement the guardable interface.
 * ResolveGuardedHit judges a hit in a fixed order: automatic deflection or invulnerability, then
 * the parry window, then block or guard break, and finally a plain hit with damage. Hits inside
 * the window go on to ResolveDeflectOrParry, which deals guard damage to the enemy and decides
 * between deflect and parry. The verdict travels back in the caller's DamageResult, while the run
 * of consecutive blocks is kept on the player.
 */
#include "Feature/PlayerFSM/Guard/PlayerGuardableState.h"

#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyAutoDeflect.h"
#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EFSMPlayerGuardSubState, "/Script/Production")
{
    Enum.Value(EFSMPlayerGuardSubState::GuardUp, "GuardUp");
    Enum.Value(EFSMPlayerGuardSubState::Block, "Block");
    Enum.Value(EFSMPlayerGuardSubState::Deflect, "Deflect");
    Enum.Value(EFSMPlayerGuardSubState::DeflectProjectile, "DeflectProjectile");
    Enum.Value(EFSMPlayerGuardSubState::DeflectProjectileWhileMoving, "DeflectProjectileWhileMoving");
    Enum.Value(EFSMPlayerGuardSubState::Parry, "Parry");
    Enum.Value(EFSMPlayerGuardSubState::DowningGuard, "DowningGuard");
    Enum.Value(EFSMPlayerGuardSubState::MAX, "MAX");
}

IMPLEMENT_CLASS(UPlayerGuardableState, "/Script/Production") {}

namespace
{
// The passive's configured value when it is active, else 1.0.
float ActiveMultiplier(const ACharacterPlayerBase& Player, const TCHAR* RowName)
{
    const FName Row(RowName);
    return Player.IsPassiveSkillTagNameActive(Row) ? Player.GetPassiveSkillFloat(Row, 1.0f) : 1.0f;
}

// A broken guard also ends the run of consecutive blocks, so the next guard starts counting
// afresh.
void BreakGuard(ACharacterPlayerBase& Player, DamageResult& Result)
{
    Result.Resolve = EDamageResolve::GuardBreak;
    Player.ResetBlockCountInARow();
}
} // namespace

// Returns whether Defend was pressed recently enough to deflect, and sets bPerfect for the perfect
// window. bPerfect is always written, false without a player.
bool IPlayerGuardableState::IsInParryWindow(const ACharacterPlayerBase* Player, bool& bPerfect) const
{
    bPerfect = false;
    if (!Player)
    {
        return false;
    }
    float Multiplier = 1.0f;
    const FName WindowPassive(ACharacterPlayerBase::ParryWindowPassive);
    if (Player->IsPassiveSkillTagNameActive(WindowPassive))
    {
        Multiplier = Player->GetPassiveSkillFloat(WindowPassive, 1.0f);
    }
    // The two bonuses multiply and widen both windows. With 1.5 and 1.2 the factor is 1.8, so a
    // window of 0.1 s becomes 0.18 s: a hold time of 0.15 s is inside, 0.2 s is not.
    Multiplier *= ActiveMultiplier(*Player, ACharacterPlayerBase::DeflectMasterCharm);
    const ::IronGuardProperties& Row = Player->GetIronGuardProperties();
    const float HoldTime = Player->GetDefendHoldTime();
    bPerfect = Multiplier * Row.PerfectParryWindow >= HoldTime;
    return Multiplier * Row.ParryWindow >= HoldTime;
}

bool IPlayerGuardableState::CanAutoDeflect(const ACharacterPlayerBase* Player,
                                           const DamageProperty& Damage) const
{
    if (!Player || !Player->IsPassiveSkillTagNameActive(FName(ACharacterPlayerBase::AutoDeflectCharm)) ||
        !Player->GetActiveNotifyState<UNotifyAutoDeflect>())
    {
        return false;
    }
    // Needs a deflect already in progress, so this can only extend a chain of deflects, never
    // begin one. Other attack types, such as Grab, go through the normal rules.
    return Player->GetCurrentStateType() == EFSMPlayerStateType::Deflecting &&
           (Damage.AttackType == EAttackType::Normal || Damage.AttackType == EAttackType::Heavy);
}

void IPlayerGuardableState::ResolveGuardedHit(ACharacterPlayerBase* Player, const UObject* State,
                                              const FHitResult& HitResult, const DamageProperty& Damage,
                                              DamageResult& Result) const
{
    if (!Player)
    {
        return;
    }
    Player->ActivateCombatMode();
    if (CanAutoDeflect(Player, Damage) || Player->IsInvulnerable(Damage))
    {
        // Needs neither held input nor timing, and the enemy takes no guard damage on this path.
        Result.Resolve = EDamageResolve::Deflected;
        Player->ResetBlockCountInARow();
        UGameAnalyticsSubsystem::SkipNextDefenceEvent();
        return;
    }
    if (Player->IsHoldingDefend() && Damage.AttackType != EAttackType::Grab)
    {
        ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Damage.DamageOwner.Get());
        // With Defend held, a hit whose owner is not an AI character leaves Result as the caller
        // passed it and deals no damage here.
        if (!Enemy)
        {
            return;
        }
        bool bPerfect = false;
        if (IsInParryWindow(Player, bPerfect))
        {
            ResolveDeflectOrParry(Player, bPerfect, Enemy, Damage, Result);
            return;
        }
        const bool bAirborne = State && State->IsA(UFSMPlayerAirGuardableQuickShotStateBase::StaticClass());
        // The order matters: the block count is touched only for a normal attack on a grounded
        // guard, because the earlier tests short-circuit. When the count is refused, the guard
        // breaks like it does for a heavy attack.
        if (Damage.AttackType != EAttackType::Normal || bAirborne ||
            !Player->IncreaseBlockCountInARow(Damage.IncreaseBlockCount))
        {
            BreakGuard(*Player, Result);
            return;
        }
        Result.Resolve = EDamageResolve::Blocked;
        return;
    }
    // Set before the damage receipt, as the state base does, so its hooks see the hit.
    Result.HitPointDamage = Damage.AttackDamage;
    Result.Resolve = EDamageResolve::Hit;
    Result.bIsSuperArmorHit = Player->IsSuperArmor(Damage.StaggerLevel, Damage);
    Player->ReceiveDamage(HitResult, Damage, Result);
}

void IPlayerGuardableState::ResolveDeflectOrParry(ACharacterPlayerBase* Player, bool bPerfect,
                                                  ACharacterAIBase* Enemy, const DamageProperty& Damage,
                                                  DamageResult& Result) const
{
    if (!Player || !Enemy)
    {
        return;
    }
    const bool bCounterProjectile =
        Damage.bIsProjectileAttack && Damage.bIsCounterProjectile &&
        Player->IsPassiveSkillTagNameActive(FName(ACharacterPlayerBase::CounterProjectilePassive));
    // Ordinary timing is enough for normal attacks and for projectiles the passive can counter;
    // anything else needs the perfect window, or the guard breaks.
    if (!bPerfect && Damage.AttackType != EAttackType::Normal && !bCounterProjectile)
    {
        BreakGuard(*Player, Result);
        return;
    }
    // An override of -1 or less means "use the player's value", so 0 is a real override that deals
    // nothing. An override of 20 with an active multiplier of 1.5 gives 30.
    float GuardDamage = Damage.OverrideGetDeflectedGuardDamage > -1.0f
                            ? Damage.OverrideGetDeflectedGuardDamage
                            : Player->GetDeflectedGuardDamage();
    GuardDamage *= ActiveMultiplier(*Player, ACharacterPlayerBase::DeflectGuardDamagePassive);
    // Taken before the guard damage is applied below, so it describes the enemy as it was when it
    // struck.
    const bool bAlreadyBroken =
        Enemy->IsGuardBreak() && !Damage.bIsProjectileAttack && Damage.AttackType != EAttackType::Normal;
    ACharacterAIBase* Target = Cast<ACharacterAIBase>(Enemy->GetDamageRedirectActor());
    if (!Target)
    {
        Target = Enemy;
    }
    // The redirect actor takes the guard damage if it is an AI character, but the counter-attack
    // target set below remains the attacker itself.
    const bool bBroke = Target->AbsorbGuardDamage(GuardDamage, Damage.bIsProjectileAttack);
    Result.GetDeflectedPoiseDamage = GuardDamage;
    // CanParry lets the implementing state refuse parries; the hit is then a deflect even if the
    // enemy's guard broke, and the guard damage still counts.
    if (CanParry() && (bBroke || bAlreadyBroken || bCounterProjectile))
    {
        Result.Resolve = EDamageResolve::Parried;
        Player->SetCounterAttackTarget(Enemy);
    }
    else
    {
        Result.Resolve = EDamageResolve::Deflected;
    }
    Player->ResetBlockCountInARow();
}

void IPlayerGuardableState::TurnToAttackerAfterDefence(ACharacterPlayerBase* Player,
                                                       const UAnimMontageInfo* Animation,
                                                       const DamageProperty& Damage)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Damage.DamageOwner.Get());
    if (Player && Animation && Animation->bRotateToAttacker && Enemy)
    {
        Player->ForceLookAtActor(Enemy);
    }
}

// The player's side of its own hits: the damage build (burning buff, passives, charms, counter
// windows, guard break, critical quick shot, instant kill, back attacks), the outcome of the hit
// (ignite fuel, burst-strike window, burn charms, soft-lock refresh), and the small combat queries
// around them (deflected attacks, execution preview, air attacks, airborne QTEs).
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/CombatNotify/Defence/NotifyCounterDamageMultiplier.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/FSM/EnemyHitDecision.h"
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"

namespace
{
// The state types whose hits burn while the burning buff is on (an ignite skill always burns).
bool IsBurningAttackStateType(EFSMPlayerStateType StateType)
{
    switch (StateType)
    {
    case EFSMPlayerStateType::Attacking:
    case EFSMPlayerStateType::HeavyAttack:
    case EFSMPlayerStateType::Plunge:
    case EFSMPlayerStateType::BurstStrike:
    case EFSMPlayerStateType::CounterAttack:
        return true;
    default:
        // IgniteSkill also ends up here; OnDamageCalculate tests that state by itself, because it
        // burns without the buff.
        return false;
    }
}
} // namespace

// ConsumeAirAttackCount changes state and PerformGetDeflectedOrGetParried broadcasts, so both are
// Callable. A Pure node has no execution pin in a Blueprint graph and may be evaluated again for
// each use, so nothing with a side effect belongs under that flag.
void ACharacterPlayerBase::RegisterDamageReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, BurningBuffStaggerLevel, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetCharmDamageMultiplier, {"HitTags"}, Pure);
    REFLECT_FUNCTION(Class, PerformGetDeflectedOrGetParried,
                     {"PlayerLastHit", "PlayerLastHitResult", "bDoTimeDilation"}, Callable);
    REFLECT_FUNCTION(Class, GetExecutionStrikeTarget, {}, Pure);
    REFLECT_FUNCTION(Class, GetDeathBlowMultiplier, {"EnemyRank"}, Pure);
    REFLECT_FUNCTION(Class, ConsumeAirAttackCount, {}, Callable);
    REFLECT_FUNCTION(Class, CheckAirborneQTEBlocked, {}, Pure);
}

// ---- Damage build ------------------------------------------------------------------------------------

float ACharacterPlayerBase::GetPassiveTagsMultiplier(const FGameplayTagContainer& PassiveTags) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    float Multiplier = 1.0f;
    if (!Skills)
    {
        // 1 leaves the damage unchanged, so callers can multiply by it without a check.
        return Multiplier;
    }
    // The passives add up: 1.2 and 1.3 make 1.5, not 1.56.
    for (const FGameplayTag& Tag : PassiveTags)
    {
        // Reset for each tag: if the lookup leaves Value alone, the tag adds 1 - 1 = 0, and no tag
        // inherits the value of the one before it.
        float Value = 1.0f;
        if (Skills->IsPassiveSkillTagActive(Tag))
        {
            Skills->GetPassiveSkillConfigFloatByTag(Tag, Value);
            Multiplier += Value - 1.0f;
        }
    }
    return Multiplier;
}

float ACharacterPlayerBase::GetCharmDamageMultiplier(const FGameplayTagContainer& HitTags) const
{
    if (!USkillManagerSubsystem::Get(this))
    {
        return 1.0f;
    }
    float Multiplier = 1.0f;
    if (bIsBurningBuffActive && IsPassiveSkillTagNameActive(FName(IgniteDamageCharm)))
    {
        Multiplier = GetPassiveSkillFloat(FName(IgniteDamageCharm), 1.0f);
    }
    // The quick shot must match its tag exactly, so a child tag gets no bonus here, while the
    // burst strike below also accepts child tags.
    if (HitTags.HasTagExact(TAG_Player_Move_QuickShot) &&
        IsPassiveSkillTagNameActive(FName(QuickShotDamageCharm)))
    {
        Multiplier += GetPassiveSkillFloat(FName(QuickShotDamageCharm), 1.0f) - 1.0f;
    }
    if (HitTags.HasTag(TAG_Player_Move_BurstStrike) &&
        IsPassiveSkillTagNameActive(FName(BurstStrikeDamageCharm)))
    {
        Multiplier += GetPassiveSkillFloat(FName(BurstStrikeDamageCharm), 1.0f) - 1.0f;
    }
    return Multiplier + (QiDrainCharmComponent ? QiDrainCharmComponent->GetDamageMultiplierBonus(HitTags) : 0.0f);
}

// Builds the finished damage in three stages: multipliers on a local number, then the context and
// MakeDamageProperty, then changes to OutDamage itself. PreviewExecutionBlocked calls this as
// well, without a real hit, so a step added here must not spend or trigger anything.
void ACharacterPlayerBase::OnDamageCalculate(DamageProperty& OutDamage, AActor* Target,
                                             const FHitResult& HitResult,
                                             const DamageCalculation& Calculation)
{
    // The ratios scaled below belong to this hit only.
    DamageCalculation Hit = Calculation;
    DamageCalculationContexts Context;
    float Damage = CalculateAttackDamage(Hit.HitTags, Target, HitResult);

    // Cindervane hits: an ignite skill, or a burning attack while the buff is on.
    if (CurrentStateType == EFSMPlayerStateType::IgniteSkill ||
        (bIsBurningBuffActive && IsBurningAttackStateType(CurrentStateType)))
    {
        // The guard multiplier and the stagger floor travel in the context, while the attack
        // multiplier goes straight into the running damage.
        Context.GuardDamageMultiplier = CindervaneBuffGuardDamageMultiplier;
        Context.MinStaggerLevel = BurningBuffStaggerLevel;
        Damage *= CindervaneBuffAttackDamageMultiplier;
        // Projectiles and qi drains still get the multipliers above, but not the two burning
        // flags.
        if (!Hit.bIsProjectileAttack && !Hit.bIsQiDrain)
        {
            Context.bIsBurningBuffActive = true;
            Context.bIsUnblockableBurningBuff = true;
        }
    }
    if (CurrentStateType == EFSMPlayerStateType::BurstStrike)
    {
        if (IsPassiveSkillTagNameActive(FName(BurstStrikeShieldPassive)))
        {
            const float Value = GetPassiveSkillFloat(FName(BurstStrikeShieldPassive), 1.0f);
            // Shield and armor share one factor: with a value of 1.5, ratios of 1.0 and 0.8 become
            // 1.5 and 1.2.
            Hit.ShieldDamageRatio *= Value;
            Hit.ArmorDamageRatio *= Value;
        }
        const ACharacterBase* Victim = Cast<ACharacterBase>(Target);
        const UStatusEffectComponent* StatusEffects = Victim ? Victim->GetStatusEffectComponent() : nullptr;
        const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
        if (Skills && StatusEffects && StatusEffects->IsStatusEffectActive(TAG_StatusEffect_Burn))
        {
            // The tag must be in the local copy before GetPassiveTagsMultiplier reads the
            // container below, or the bonus against a burning target would be lost for this hit.
            Hit.PassiveSkillDamageMultiplierTags.AddTag(
                Skills->GetSkillTag(FName(BurningTargetDamagePassive)));
        }
    }
    if (bIsBurningBuffActive && IsPassiveSkillTagNameActive(FName(IgniteShieldDamageCharm)))
    {
        // This multiplies with the burst-strike factor above: 1.5 and then 1.2 make a shield ratio
        // 1.8 times the original.
        Hit.ShieldDamageRatio *= GetPassiveSkillFloat(FName(IgniteShieldDamageCharm), 1.0f);
    }
    // Bonuses add up inside each group, but the groups multiply: charms at 1.3 and passives at 1.5
    // scale the damage by 1.95.
    Damage *= GetCharmDamageMultiplier(Hit.HitTags) *
              GetPassiveTagsMultiplier(Hit.PassiveSkillDamageMultiplierTags);
    Damage *= UNotifyCounterDamageMultiplier::FindDamageMultiplier(*this, Hit.HitTags);

    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Target);
    if (Enemy && Enemy->bIsGuardBreak)
    {
        // The enemy's own multiplier replaces the player's; the two never stack.
        Damage *= Enemy->bOverrideGuardBreakDamageMultiplier ? Enemy->GuardBreakDamageMultiplier
                                                             : GuardBreakDamageMultiplier;
    }
    // Damage has all its multipliers by now. The special cases below change only the context, so
    // they must come after this assignment or it would overwrite them.
    Context.BaseAttackDamage = Damage;
    Context.BaseDamageHPToGuardPointRatio = DamageHPToGuardPointRatio;
    const AAttackableActorBase* Attackable = Cast<AAttackableActorBase>(Target);
    if (IsCriticalQuickShot(Hit.HitTags) && !(Attackable && Attackable->IsAlwaysTakeDamageFromQuickShot()))
    {
        // Caps the hit at 1: 250 becomes 1, while 0.4 stays 0.4. A target that is not an
        // AAttackableActorBase, such as an enemy character, has no way to opt out of the cap.
        Context.BaseAttackDamage = FMath::Min(Damage, 1.0f);
    }
    if (Enemy && Hit.InstantKillEnemyTypes.Contains(Enemy->EnemyRank))
    {
        // Runs after the quick-shot cap, so the kill amount is not cut down: a capped hit on an
        // enemy with 800 maximum hit points carries 801. The attack type and stagger level are
        // raised with it, and the stagger level replaces the one set for a burning hit.
        Context.BaseAttackDamage += Enemy->GetMaxHitPoint();
        Context.MinAttackType = EAttackType::Unblock;
        Context.MinStaggerLevel = EStaggerLevel::SurpassSuperArmor2;
    }
    // Fills OutDamage from the hit and the context. The steps below edit or read OutDamage, so
    // they have to stay after this call.
    Hit.MakeDamageProperty(OutDamage, this, Context);

    CalculateDamageDirections(OutDamage, Target, HitResult);
    if (IsQiEmptyNearlyDead())
    {
        OutDamage.bNearlyDeadOverheatAttack = true;
    }
    // An override direction wins over the computed one, so a hit can count as a back attack
    // whatever the positions of the two characters say.
    const ESimpleDirection Direction =
        OutDamage.bIsOverrideDamageDirection ? OutDamage.OverrideDamageDirection : OutDamage.DamageDirection;
    if (Direction == ESimpleDirection::Backward && IsPassiveSkillTagNameActive(FName(BackAttackPassive)))
    {
        // Works on the finished AttackDamage, after the quick-shot cap, so the cap does not limit
        // this bonus.
        OutDamage.AttackDamage *= GetPassiveSkillFloat(FName(BackAttackPassive), 1.0f);
    }
}

// ---- Outcome of the player's hits ----------------------------------------------------------------------

void ACharacterPlayerBase::OnDamageResult(const DamageResult& Result)
{
    // A redirected result stops here: this player neither broadcasts it nor gains anything from
    // it.
    if (TryRedirectDamageResult(Result))
    {
        return;
    }
    // Sent before the miss check, so listeners hear of misses too and must look at Resolve
    // themselves.
    OnEventDamageResult.Broadcast(Result);
    if (Result.Resolve == EDamageResolve::Miss)
    {
        return;
    }
    // The ignite gain uses the same additive rule as the damage, but with its own tag container.
    AddIgniteFromHit(Result, GetPassiveTagsMultiplier(Result.PassiveSkillIgniteMultiplierTags));
    OpenBurstStrikeWindowForHit(Result.HitTags);
    if (USkillManagerSubsystem::Get(this))
    {
        if (Result.HitTags.HasTag(TAG_Player_Move_BurstStrike))
        {
            ApplyPassiveBurnBuildUp(FName(BurstStrikeBurnCharm), Result);
            AddBurstStrikeIgnition(Result);
        }
        // A critical quick shot builds up no burn, even with the charm active.
        if (Result.HitTags.HasTag(TAG_Player_Move_QuickShot) && !IsCriticalQuickShot(Result.HitTags))
        {
            ApplyPassiveBurnBuildUp(FName(QuickShotBurnCharm), Result);
        }
    }
    // A killed or drained target may no longer be the right one to aim at, so the soft lock is
    // worked out again once the rewards above are done.
    if (Result.bIsDead || Result.bIsQiDrain)
    {
        ProcessSoftLockTarget();
    }
}

// Sends the result to the same listeners as OnDamageResult but does not pass through it, so a
// deflected or parried hit gives no ignite, opens no burst-strike window and builds up no burn
// here.
void ACharacterPlayerBase::PerformGetDeflectedOrGetParried(const DamageProperty& PlayerLastHit,
                                                           const DamageResult& PlayerLastHitResult,
                                                           bool bDoTimeDilation)
{
    OnPlayerGetDeflectedOrGetParried.Broadcast(PlayerLastHit, PlayerLastHitResult, bDoTimeDilation);
    OnEventDamageResult.Broadcast(PlayerLastHitResult);
}

// ---- Combat queries
// ----------------------------------------------------------------------------------------

AActor* ACharacterPlayerBase::GetExecutionStrikeTarget() const
{
    return ExecutionStrikeComp ? ExecutionStrikeComp->GetTarget() : nullptr;
}

void ACharacterPlayerBase::ConsumeAirAttackCount()
{
    // The floor of 0 keeps extra calls from driving the count negative, which would swallow
    // attacks granted later.
    AirAttackCount = FMath::Max(AirAttackCount - 1, 0);
}

bool ACharacterPlayerBase::CheckAirborneQTEBlocked() const
{
    // True means blocked. On the ground the answer is always false, and the passive matters only
    // while falling.
    return IsFalling() && !IsPassiveSkillTagNameActive(FName(AirborneQTEPassive));
}

// Runs the real damage build with an empty hit result and asks the enemy whether it would block
// the outcome. The build reads the player's current state and buffs, so the answer holds only for
// the moment of the call. A null target, or one that is not an AI character, counts as not
// blocked.
bool ACharacterPlayerBase::PreviewExecutionBlocked(AActor* Target, FGameplayTag DamageTag)
{
    if (!Target)
    {
        return false;
    }
    DamageCalculation Calculation;
    // With an invalid tag HitTags stays empty, so the charm bonuses that look for a move tag add
    // nothing to the preview.
    if (DamageTag.IsValid())
    {
        Calculation.HitTags.AddTag(DamageTag);
    }
    DamageProperty Damage;
    OnDamageCalculate(Damage, Target, FHitResult(), Calculation);
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Target);
    AIBlockQuery Query;
    return Enemy && Enemy->IsBlockingAttack(Damage, Query);
}

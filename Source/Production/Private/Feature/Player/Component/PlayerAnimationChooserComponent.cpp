/*
 * Turns a combat event of the player into the montage that should answer it. Each evaluation
 * gathers the facts of the event into a parameter struct and hands it to FAnimationChooser
 * together with the chooser table for that kind of event. The metadata of the last montage goes
 * along both as an argument and inside the struct, so a choice can depend on what played before.
 * BeginPlay caches the owning player; without it some evaluations return null, while others pass
 * the plain owner and go on. Nothing from one evaluation is stored here for the next.
 */
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"

#include "ChooserTable.h"
#include "Engine/HitResult.h"
#include "Feature/Character/AnimationChooser.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Execution/LethalDamageQuery.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerJumpToTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

// Serves both the light attack table and the finisher table. SpaceBehindTarget is measured only
// when a finisher is tried, so rows of the light attack table cannot rely on it in general.
// Chooser columns bind to reflected fields, so a new field needs a line here as well as a value in
// EvaluateLightAttack.
IMPLEMENT_STRUCT(PlayerLightAttackChooserParam, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TargetDistance, CPF_Edit);
    REFLECT_PROPERTY(Struct, TargetDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, LightAttackType, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsSprinting, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsFinishingBlow, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsOpenForQiDrain, CPF_Edit);
    REFLECT_PROPERTY(Struct, SpaceBehindTarget, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
    REFLECT_PROPERTY(Struct, PassiveSkillTag, CPF_Edit);
}

IMPLEMENT_STRUCT(PlayerDodgeChooserParam, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DodgeCount, CPF_Edit);
    REFLECT_PROPERTY(Struct, DodgeDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsPerfectDodge, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
}

// One struct covers blocks, deflects and parries; DefensiveType tells the rows of the shared table
// which of them is meant.
IMPLEMENT_STRUCT(PlayerDefensiveChooserParam, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DefensiveType, CPF_Edit);
    REFLECT_PROPERTY(Struct, AttackType, CPF_Edit);
    REFLECT_PROPERTY(Struct, HitDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, KnockbackLevel, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsProjectile, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsMoving, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsInAir, CPF_Edit);
    REFLECT_PROPERTY(Struct, SpecialTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
}

// bBeDie holds the prediction that the counter would kill its target, not that the target is
// already dead.
IMPLEMENT_STRUCT(PlayerParryCounterChooserParam, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bIsProjectile, CPF_Edit);
    REFLECT_PROPERTY(Struct, bBeDie, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsOpenForQiDrain, CPF_Edit);
    REFLECT_PROPERTY(Struct, SpecialTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
}

// Also used for deaths, which EvaluateDead sends through the same table with bIsDead set.
IMPLEMENT_STRUCT(PlayerHurtChooserParam, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, KnockbackLevel, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsInAir, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsDead, CPF_Edit);
    REFLECT_PROPERTY(Struct, bPreventFatalDead, CPF_Edit);
    REFLECT_PROPERTY(Struct, SpecialTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
}

IMPLEMENT_STRUCT(PlayerGetDeflectedAndGetParriedChooserParam, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, GetDeflectedOrGetParriedType, CPF_Edit);
    REFLECT_PROPERTY(Struct, HitTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, DesiredDirection, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
}

IMPLEMENT_STRUCT(PlayerAnimationBlendChooserParam, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, BlendType, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
}

// ChargeState is the integer charge stage stored as a float. bIsOverheat and bIsFail come from a
// single outcome code, so at most one of them is set.
IMPLEMENT_STRUCT(PlayerQuickShotChooserParam, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, QuickShotType, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsMoving, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsOverheat, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsFail, CPF_Edit);
    REFLECT_PROPERTY(Struct, SpecialTags, CPF_Edit);
    REFLECT_PROPERTY(Struct, LastMontageMetadata, CPF_Edit);
    REFLECT_PROPERTY(Struct, ChargeState, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsChargeLoop, CPF_Edit);
    REFLECT_PROPERTY(Struct, bIsChargeState, CPF_Edit);
}

IMPLEMENT_CLASS(UPlayerAnimationChooserComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LightAttackChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, FinisherChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, DodgeChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, DefensiveChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, ParryCounterChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, HurtChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, BlendChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, GetDeflectedAndGetParriedChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, QuickShotChooserTable, CPF_Edit);
    REFLECT_PROPERTY(Class, TargetHitPredictionTime, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxSpaceBehindTarget, CPF_Edit);
}

UPlayerAnimationChooserComponent::UPlayerAnimationChooserComponent()
{
    // The evaluations run on demand, so there is nothing to do per frame.
    PrimaryComponentTick.bCanEverTick = false;
}

void UPlayerAnimationChooserComponent::BeginPlay()
{
    Super::BeginPlay();
    // The cast gives null for an owner that is not a player character, and the evaluations test
    // for that.
    CharacterPlayer = Cast<ACharacterPlayerBase>(GetOwner());
}

AnimMontageMetadata UPlayerAnimationChooserComponent::LastMontageMetadata(bool bForce) const
{
    return FAnimationChooser::GetLastMontageMetadata(CharacterPlayer.Get(), bForce);
}

// Tells which actor an attack is aimed at: the locked target first, then the soft lock's choice.
// Null means no target, and a light attack is then chosen without distance or direction.
AActor* UPlayerAnimationChooserComponent::FindCurrentTarget() const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    if (AActor* Locked = Player->GetLockTargetActor())
    {
        return Locked;
    }
    return Player->SoftLockPlayerComp ? Player->SoftLockPlayerComp->GetSoftLockTarget() : nullptr;
}

bool UPlayerAnimationChooserComponent::IsDamageLethalToTarget(ACharacterBase* Attacker,
                                                              ACharacterBase* Target,
                                                              FGameplayTag DamageCalculationTag)
{
    // The leading :: is needed: inside this class the plain name finds the member and hides the
    // free function. The default-built context passes no overrides of its own.
    return ::IsDamageLethalToTarget(Attacker, Target, DamageCalculationTag,
                                    DamageCalculationOverrideContext());
}

UAnimMontageInfo*
UPlayerAnimationChooserComponent::EvaluateLightAttack(ELightAttackType LightAttackType) const
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    PlayerLightAttackChooserParam Param;
    Param.LightAttackType = LightAttackType;
    AActor* Target = FindCurrentTarget();
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Target);
    // Qi drain and lethality are asked only of a living enemy. Other targets still get distance
    // and direction further down, but cannot lead to a finishing blow.
    if (Enemy && !Enemy->IsDead())
    {
        Param.bIsOpenForQiDrain = Enemy->CanTakeQiDrain() || Enemy->IsQiDrainAvailable();
        // The lethality test has to use the damage calculation of the attack being chosen, since a
        // heavy attack may kill where a light one would not. Types other than burning and heavy
        // are judged as light attacks.
        const FGameplayTag CalculationTag = LightAttackType == ELightAttackType::BurningLightAttack
                                                ? TAG_DamageCalculation_Player_BurstStrike.GetTag()
                                            : LightAttackType == ELightAttackType::HeavyAttack
                                                ? TAG_DamageCalculation_Player_HATK.GetTag()
                                                : TAG_DamageCalculation_Player_LATK.GetTag();
        Param.bIsFinishingBlow = IsDamageLethalToTarget(Player, Enemy, CalculationTag);
    }
    if (Target)
    {
        // A lethal light or burning attack uses the target's present position. A lethal heavy
        // attack still predicts, as do all attacks that are not lethal.
        const bool bStrikesAtOnce =
            Param.bIsFinishingBlow && (LightAttackType == ELightAttackType::LightAttack ||
                                       LightAttackType == ELightAttackType::BurningLightAttack);
        const float PredictionTime = bStrikesAtOnce ? 0.0f : TargetHitPredictionTime;
        const FVector Velocity = Target->GetVelocity();
        FVector Predicted = Target->GetActorLocation();
        // The target is moved ahead in X and Y only; its height stays as it is now, so a jump or
        // fall does not distort the distance. At 300 units per second in X and a prediction time
        // of 0.2, the target is taken to be 60 units further along X.
        Predicted.X += Velocity.X * PredictionTime;
        Predicted.Y += Velocity.Y * PredictionTime;
        Param.TargetDistance = static_cast<float>(FVector::Dist(Predicted, Player->GetActorLocation()));
        // The direction comes from the actors themselves, so unlike the distance it does not
        // include the prediction.
        Param.TargetDirection = FGameCoreLibrary::CalculateHitDirection(Target, Player);
    }
    Param.bIsSprinting = Player->IsSprinting();
    Param.LastMontageMetadata = LastMontageMetadata(false);
    if (LightAttackType == ELightAttackType::HeavyAttack &&
        Player->GetPreviousStateType() == EFSMPlayerStateType::Dodge)
    {
        // The tag goes into this call's copy of the metadata, so a heavy attack straight out of a
        // dodge can be matched like a follow-up to a montage. It must be added before the choosers
        // below, since both receive this metadata.
        Param.LastMontageMetadata.Tags.AddTag(TAG_Player_Move_DodgeHATK);
    }
    if (const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player))
    {
        Param.PassiveSkillTag = Skills->GetEquippedPassiveSkillTags();
    }
    // Only the enemy branch above turns bIsFinishingBlow on, so Target is not null when the space
    // behind it is measured.
    if (Param.bIsFinishingBlow && FinisherChooserTable)
    {
        // The measurement is limited to MaxSpaceBehindTarget. Without a jump component the space
        // counts as 0, so rows that ask for room behind the target do not match.
        Param.SpaceBehindTarget =
            Player->JumpToTargetComp
                ? Player->JumpToTargetComp->MeasureSafeJumpDistance(Target, MaxSpaceBehindTarget)
                : 0.0f;
        // When no finisher row fits, the code falls through to the light attack table, so a lethal
        // hit still gets an attack montage. That table sees the same struct, with the finishing
        // flag still set.
        if (UAnimMontageInfo* Finisher = FAnimationChooser::ChooseAnimMontageInfo(
                Player, FinisherChooserTable, Param.LastMontageMetadata, Param))
        {
            return Finisher;
        }
    }
    return FAnimationChooser::ChooseAnimMontageInfo(Player, LightAttackChooserTable,
                                                    Param.LastMontageMetadata, Param);
}

UAnimMontageInfo* UPlayerAnimationChooserComponent::EvaluateDodge(ESimpleDirection DodgeDirection,
                                                                  EPlayerDodgeCount DodgeCount,
                                                                  bool bIsPerfectDodge) const
{
    PlayerDodgeChooserParam Param;
    Param.DodgeCount = DodgeCount;
    Param.DodgeDirection = DodgeDirection;
    Param.bIsPerfectDodge = bIsPerfectDodge;
    Param.LastMontageMetadata = LastMontageMetadata(false);
    // The owner is passed instead of the cached player, so this evaluation needs no null test of
    // its own.
    return FAnimationChooser::ChooseAnimMontageInfo(GetOwner(), DodgeChooserTable, Param.LastMontageMetadata,
                                                    Param);
}

UAnimMontageInfo* UPlayerAnimationChooserComponent::EvaluateDefensive(EDefensiveType DefensiveType,
                                                                      const DamageProperty& Damage) const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    PlayerDefensiveChooserParam Param;
    Param.DefensiveType = DefensiveType;
    Param.AttackType = Damage.AttackType;
    Param.HitDirection = Damage.HitDirection;
    Param.KnockbackLevel = Damage.KnockbackLevel;
    // A projectile flagged to be deflected as melee loses its projectile status only for a
    // deflect. When the same projectile is blocked or parried, the flag is ignored and this stays
    // true.
    Param.bIsProjectile =
        Damage.bIsProjectileAttack && (DefensiveType != EDefensiveType::Deflected || !Damage.bDeflectAsMelee);
    // Without a cached player both movement facts are false, and the evaluation continues as for
    // someone standing on the ground.
    Param.bIsMoving = Player && Player->IsIntentionalMoving();
    Param.bIsInAir = Player && Player->IsFalling();
    // Starts from the tags of the hit; a special montage below adds to them and does not replace
    // them.
    Param.SpecialTags = Damage.HitTags;
    const SpecialMontageDamageData& Special = Damage.SpecialMontageDamageData;
    // The damage may carry special montages meant for someone else. Only those aimed at the player
    // add a tag, and only for the defence that really happened: a parry override does nothing for
    // a block.
    if (Special.Target == ESpecialMontageTarget::Player)
    {
        if (DefensiveType == EDefensiveType::Blocked && Special.bOverrideBlock)
        {
            Param.SpecialTags.AddTag(Special.Block.Tag);
        }
        else if (DefensiveType == EDefensiveType::Deflected && Special.bOverrideDeflect)
        {
            Param.SpecialTags.AddTag(Special.Deflect.Tag);
        }
        else if (DefensiveType == EDefensiveType::Parried && Special.bOverrideParry)
        {
            Param.SpecialTags.AddTag(Special.Parry.Tag);
        }
    }
    Param.LastMontageMetadata = LastMontageMetadata(false);
    return FAnimationChooser::ChooseAnimMontageInfo(GetOwner(), DefensiveChooserTable,
                                                    Param.LastMontageMetadata, Param);
}

UAnimMontageInfo* UPlayerAnimationChooserComponent::EvaluateParryCounter() const
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    // The counter has no damage argument, so the facts come from the last damage the player took,
    // which is the hit being answered.
    const DamageProperty Damage = Player->GetLastTakenDamage();
    PlayerParryCounterChooserParam Param;
    Param.bIsProjectile = Damage.bIsProjectileAttack;
    // Without an enemy to counter, both predictions keep their defaults and the table can still
    // pick a plain counter. Lethality is judged with the light attack's calculation.
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Player->GetCounterAttackTarget()))
    {
        Param.bBeDie = IsDamageLethalToTarget(Player, Enemy, TAG_DamageCalculation_Player_LATK);
        Param.bIsOpenForQiDrain = Enemy->CanTakeQiDrain();
    }
    const SpecialMontageDamageData& Special = Damage.SpecialMontageDamageData;
    // Three conditions must hold: the special montage targets the player, it overrides the parry,
    // and that parry override includes a counter of its own.
    if (Special.Target == ESpecialMontageTarget::Player && Special.bOverrideParry &&
        Special.Parry.bOverrideCounter)
    {
        Param.SpecialTags.AddTag(Special.Parry.CounterTag);
    }
    Param.LastMontageMetadata = LastMontageMetadata(false);
    return FAnimationChooser::ChooseAnimMontageInfo(Player, ParryCounterChooserTable,
                                                    Param.LastMontageMetadata, Param);
}

UAnimMontageInfo* UPlayerAnimationChooserComponent::EvaluateHurt(const DamageProperty& Damage, bool bIsDead,
                                                                 bool bIsInAir, bool bPreventFatalDead) const
{
    PlayerHurtChooserParam Param;
    Param.HitDirection = Damage.HitDirection;
    Param.KnockbackLevel = Damage.KnockbackLevel;
    Param.bIsInAir = bIsInAir;
    Param.bIsDead = bIsDead;
    Param.bPreventFatalDead = bPreventFatalDead;
    // An invalid tag means the damage brings no special hurt montage. Unlike the defensive case,
    // neither the special montage's target nor an override flag is tested here.
    if (Damage.SpecialMontageDamageData.Hurt.Tag.IsValid())
    {
        Param.SpecialTags.AddTag(Damage.SpecialMontageDamageData.Hurt.Tag);
    }
    Param.SpecialTags.AppendTags(Damage.HitTags);
    Param.LastMontageMetadata = LastMontageMetadata(false);
    return FAnimationChooser::ChooseAnimMontageInfo(GetOwner(), HurtChooserTable, Param.LastMontageMetadata,
                                                    Param);
}

UAnimMontageInfo* UPlayerAnimationChooserComponent::EvaluateDead(const DamageProperty& Damage) const
{
    // Death is always evaluated as on the ground and without prevention of the fatal blow, so rows
    // for airborne deaths are not reached this way.
    return EvaluateHurt(Damage, true, false, false);
}

UAnimMontageInfo* UPlayerAnimationChooserComponent::EvaluateHitDirection(const DamageProperty& Damage,
                                                                         bool bIsInAir) const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    // Whether a fatal blow is prevented depends on the computed damage, so the incoming amount is
    // calculated first and then checked. EvaluateHurt only receives the answer.
    return EvaluateHurt(Damage, Player->IsDead(), bIsInAir,
                        Player->CheckPreventFatalDamage(Player->CalculateIncomingDamage(Damage)));
}

UAnimMontageInfo*
UPlayerAnimationChooserComponent::EvaluateGetDeflectedAndGetParried(const DamageResult& Result) const
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    PlayerGetDeflectedAndGetParriedChooserParam Param;
    // Here the player is the attacker whose blow was turned away. Only the three outcomes below
    // have a reaction; for others, such as a plain block, null tells the caller that there is
    // none.
    switch (Result.Resolve)
    {
    case EDamageResolve::Deflected:
        Param.GetDeflectedOrGetParriedType = EPlayerGetDeflectedAndGetParriedType::GetDeflected;
        break;
    case EDamageResolve::Parried:
        Param.GetDeflectedOrGetParriedType = EPlayerGetDeflectedAndGetParriedType::GetParried;
        break;
    case EDamageResolve::ShieldDeflected:
        Param.GetDeflectedOrGetParriedType = EPlayerGetDeflectedAndGetParriedType::GetShieldDeflected;
        break;
    default:
        return nullptr;
    }
    Param.HitTags = Result.HitTags;
    Param.DesiredDirection = Result.DesiredDirection;
    // The metadata is asked for with force here and in EvaluateBlend, while the other evaluations
    // ask without it.
    Param.LastMontageMetadata = LastMontageMetadata(true);
    return FAnimationChooser::ChooseAnimMontageInfo(Player, GetDeflectedAndGetParriedChooserTable,
                                                    Param.LastMontageMetadata, Param);
}

UAnimMontageInfo* UPlayerAnimationChooserComponent::EvaluateBlend(EPlayerAnimationBlendType BlendType) const
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    PlayerAnimationBlendChooserParam Param;
    Param.BlendType = BlendType;
    Param.LastMontageMetadata = LastMontageMetadata(true);
    return FAnimationChooser::ChooseAnimMontageInfo(Player, BlendChooserTable, Param.LastMontageMetadata,
                                                    Param);
}

UAnimMontageInfo*
UPlayerAnimationChooserComponent::EvaluateQuickShotChooser(EQuickShotProjectileType QuickShotType,
                                                           int32 ChargeStage, bool bIsChargeLoop,
                                                           bool bIsChargeState, int32 Outcome) const
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    PlayerQuickShotChooserParam Param;
    Param.QuickShotType = QuickShotType;
    // Movement input counts only while the player may act on it, so holding the stick in a locked
    // state is not moving. Falling counts as moving even without input.
    Param.bIsMoving = (Player->HasInputMovement() && Player->CanPerformMovement()) || Player->IsFalling();
    // The outcome is a plain code: 1 is overheat, 2 is a failed shot, and other values leave both
    // flags false.
    Param.bIsOverheat = Outcome == 1;
    Param.bIsFail = Outcome == 2;
    Param.LastMontageMetadata = LastMontageMetadata(false);
    // Stage 2 becomes 2.0, so the table can compare it with float ranges.
    Param.ChargeState = static_cast<float>(ChargeStage);
    Param.bIsChargeLoop = bIsChargeLoop;
    Param.bIsChargeState = bIsChargeState;
    return FAnimationChooser::ChooseAnimMontageInfo(Player, QuickShotChooserTable, Param.LastMontageMetadata,
                                                    Param);
}

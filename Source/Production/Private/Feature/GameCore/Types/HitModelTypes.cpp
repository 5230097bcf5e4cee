/*
 * Describes an attack on its way in and its outcome on the way out, and registers both with their
 * supporting enums and structs for reflection. DamageProperty carries the attack's data, and its
 * CalculateHitDirection settles which side of the victim is struck. The DamageResult constructor
 * then copies the descriptive fields, HitDirection among them, into a result for one damaged
 * actor. CalculateHitDirection therefore has to run before the result is built, or the result
 * keeps the earlier direction.
 */
#include "Feature/GameCore/Types/HitModelTypes.h"

#include "Engine/HitResult.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Actor.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

// Lists the possible outcomes of an attack. Blocked, ShieldBlocked and AttackableBlocked are
// separate values, as are Hit and AttackableHit, so a check for "was it blocked" or "did it land"
// may have to name more than one.
IMPLEMENT_ENUM(EDamageResolve, "/Script/Production")
{
    Enum.Value(EDamageResolve::Miss, "Miss");
    Enum.Value(EDamageResolve::Hit, "Hit");
    Enum.Value(EDamageResolve::Blocked, "Blocked");
    Enum.Value(EDamageResolve::Deflected, "Deflected");
    Enum.Value(EDamageResolve::DodgePerfect, "DodgePerfect");
    Enum.Value(EDamageResolve::FinishMove, "FinishMove");
    Enum.Value(EDamageResolve::GuardBreak, "GuardBreak");
    Enum.Value(EDamageResolve::Parried, "Parried");
    Enum.Value(EDamageResolve::ShieldBreak, "ShieldBreak");
    Enum.Value(EDamageResolve::ShieldBlocked, "ShieldBlocked");
    // Stays registered under this name so that data which stores it by name can still be read;
    // Parried is a separate entry.
    Enum.Value(EDamageResolve::GetParried_Deprecated, "GetParried_Deprecated");
    Enum.Value(EDamageResolve::GuardBreakRebound, "GuardBreakRebound");
    Enum.Value(EDamageResolve::AttackableHit, "AttackableHit");
    Enum.Value(EDamageResolve::AttackableBlocked, "AttackableBlocked");
    Enum.Value(EDamageResolve::PoiseBreak, "PoiseBreak");
    Enum.Value(EDamageResolve::ShieldDeflected, "ShieldDeflected");
    Enum.Value(EDamageResolve::Max, "Max");
}

IMPLEMENT_ENUM(EAttackType, "/Script/Production")
{
    Enum.Value(EAttackType::Normal, "Normal");
    Enum.Value(EAttackType::Heavy, "Heavy");
    Enum.Value(EAttackType::Unblock, "Unblock");
    Enum.Value(EAttackType::Grab, "Grab");
    Enum.Value(EAttackType::Max, "Max");
}

IMPLEMENT_ENUM(ECharacterDefendFlag, "/Script/Production")
{
    Enum.Value(ECharacterDefendFlag::None, "None");
    Enum.Value(ECharacterDefendFlag::SuperArmor, "SuperArmor");
    Enum.Value(ECharacterDefendFlag::SuperArmor2, "SuperArmor2");
    Enum.Value(ECharacterDefendFlag::Invulnerable, "Invulnerable");
}

// SurpassSuperArmor and SurpassSuperArmor2 echo the SuperArmor and SuperArmor2 entries of
// ECharacterDefendFlag. The enums are distinct types, so keep their names in step when a level is
// added to either.
IMPLEMENT_ENUM(EStaggerLevel, "/Script/Production")
{
    Enum.Value(EStaggerLevel::None, "None");
    Enum.Value(EStaggerLevel::SurpassSuperArmor, "SurpassSuperArmor");
    Enum.Value(EStaggerLevel::SurpassSuperArmor2, "SurpassSuperArmor2");
    Enum.Value(EStaggerLevel::Max, "Max");
}

// Front and back hits are split into right and left, while Left and Right stand for pure side
// attacks. CalculateHitDirection uses the side entries only when the damage direction itself is
// Left or Right.
IMPLEMENT_ENUM(EHitDirection, "/Script/Production")
{
    Enum.Value(EHitDirection::None, "None");
    Enum.Value(EHitDirection::FrontRight, "FrontRight");
    Enum.Value(EHitDirection::FrontLeft, "FrontLeft");
    Enum.Value(EHitDirection::BackRight, "BackRight");
    Enum.Value(EHitDirection::BackLeft, "BackLeft");
    Enum.Value(EHitDirection::Left, "Left");
    Enum.Value(EHitDirection::Right, "Right");
}

// Says how the side of a front or back hit is chosen: worked out from the hit, by chance, or
// fixed. It has no influence on attacks whose damage direction is already Left or Right.
IMPLEMENT_ENUM(EDesiredAttackDirection, "/Script/Production")
{
    Enum.Value(EDesiredAttackDirection::Calculate, "Calculate");
    Enum.Value(EDesiredAttackDirection::Random, "Random");
    Enum.Value(EDesiredAttackDirection::Left, "Left");
    Enum.Value(EDesiredAttackDirection::Right, "Right");
}

IMPLEMENT_ENUM(ESpecialMontageTarget, "/Script/Production")
{
    Enum.Value(ESpecialMontageTarget::None, "None");
    Enum.Value(ESpecialMontageTarget::Player, "Player");
    Enum.Value(ESpecialMontageTarget::Enemy, "Enemy");
}

namespace
{
// Shorthand for the flags shared by the structs below: editable in property panels and visible to
// Blueprint. Changing it changes the exposure of all of their members at once.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

// The push-back distance comes with a flag of its own, so a distance of zero can be told apart
// from one that was not set.
IMPLEMENT_STRUCT(SpecialMontageData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Tag, Edit);
    REFLECT_PROPERTY(Struct, bOverridePushBackDistance, Edit);
    REFLECT_PROPERTY(Struct, PushBackDistance, Edit);
}

IMPLEMENT_STRUCT(SpecialMontageDataWithCounter, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bOverrideCounter, Edit);
    REFLECT_PROPERTY(Struct, CounterTag, Edit);
}

// Holds one montage entry per defence outcome, paired with a bOverride flag. Keep flag and entry
// together when adding an outcome, since the entry alone does not show whether it is meant to
// replace the default.
IMPLEMENT_STRUCT(SpecialMontageDamageData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Target, Edit);
    REFLECT_PROPERTY(Struct, bOverrideBlock, Edit);
    REFLECT_PROPERTY(Struct, Block, Edit);
    REFLECT_PROPERTY(Struct, bOverrideGuardBreak, Edit);
    REFLECT_PROPERTY(Struct, GuardBreak, Edit);
    REFLECT_PROPERTY(Struct, bOverrideHurt, Edit);
    REFLECT_PROPERTY(Struct, Hurt, Edit);
    REFLECT_PROPERTY(Struct, bOverrideDead, Edit);
    REFLECT_PROPERTY(Struct, Dead, Edit);
    REFLECT_PROPERTY(Struct, bOverrideDeflect, Edit);
    REFLECT_PROPERTY(Struct, Deflect, Edit);
    REFLECT_PROPERTY(Struct, bOverrideParry, Edit);
    REFLECT_PROPERTY(Struct, Parry, Edit);
    REFLECT_PROPERTY(Struct, bOverrideShieldBlock, Edit);
    REFLECT_PROPERTY(Struct, ShieldBlock, Edit);
    REFLECT_PROPERTY(Struct, bOverrideShieldBreak, Edit);
    REFLECT_PROPERTY(Struct, ShieldBreak, Edit);
}

IMPLEMENT_STRUCT(StatusEffectDamageDataItem, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TypeTag, Edit);
    REFLECT_PROPERTY(Struct, BuildUpDamage, Edit);
}

IMPLEMENT_STRUCT(StatusEffectDamageData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Items, Edit);
}

// The Override members here have no companion flags, unlike those in SpecialMontageDamageData, so
// whether one applies cannot be read from a separate boolean.
IMPLEMENT_STRUCT(SlayerTypeDamageCalculation, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, MultiplyDamage, Edit);
    REFLECT_PROPERTY(Struct, OverrideAttackType, Edit);
    REFLECT_PROPERTY(Struct, OverrideSpecialMontageDamageData, Edit);
    REFLECT_PROPERTY(Struct, OverrideKnockbackLevel, Edit);
    REFLECT_PROPERTY(Struct, OverrideStaggerLevel, Edit);
    REFLECT_PROPERTY(Struct, bIsPiercing, Edit);
}

// The input side of a hit. Members that also appear in DamageResult under the same name are mostly
// carried over by its constructor, so a new descriptive field that must reach the result needs
// adding in three places: the result struct, its registration and the constructor.
IMPLEMENT_STRUCT(DamageProperty, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitTags, Edit);
    REFLECT_PROPERTY(Struct, PassiveSkillIgniteMultiplierTags, Edit);
    REFLECT_PROPERTY(Struct, PassiveSkillDamageMultiplierTags, Edit);
    REFLECT_PROPERTY(Struct, DamageOwner, Edit);
    REFLECT_PROPERTY(Struct, AttackDamage, Edit);
    REFLECT_PROPERTY(Struct, DamageHPToGuardPointRatio, Edit);
    REFLECT_PROPERTY(Struct, IncreaseBlockCount, Edit);
    REFLECT_PROPERTY(Struct, GuardBreakExtraHPDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, StatusEffectDamageData, Edit);
    REFLECT_PROPERTY(Struct, AttackType, Edit);
    REFLECT_PROPERTY(Struct, KnockbackLevel, Edit);
    REFLECT_PROPERTY(Struct, StaggerLevel, Edit);
    REFLECT_PROPERTY(Struct, GuardDamageAmplifier, Edit);
    REFLECT_PROPERTY(Struct, ShieldDamageAmplifier, Edit);
    REFLECT_PROPERTY(Struct, bCanTakeDeflectByTarget, Edit);
    // Written by CalculateHitDirection; a value set by hand is replaced when that method runs.
    REFLECT_PROPERTY(Struct, HitDirection, Edit);
    REFLECT_PROPERTY(Struct, DesiredDirection, Edit);
    REFLECT_PROPERTY(Struct, bIsPiercing, Edit);
    REFLECT_PROPERTY(Struct, bIsProjectileAttack, Edit);
    REFLECT_PROPERTY(Struct, bCanApplyStatusAttack, Edit);
    REFLECT_PROPERTY(Struct, bIsQiDrain, Edit);
    REFLECT_PROPERTY(Struct, ProjectileDamageActor, Edit);
    REFLECT_PROPERTY(Struct, bIsParryDamage, Edit);
    REFLECT_PROPERTY(Struct, SpecialMontageDamageData, Edit);
    REFLECT_PROPERTY(Struct, bIsBurningBuffActive, Edit);
    REFLECT_PROPERTY(Struct, bIsUnblockableBurningBuff, Edit);
    REFLECT_PROPERTY(Struct, DamageSource, Edit);
    REFLECT_PROPERTY(Struct, bUseDamageSourceAsKnockbackTarget, Edit);
    REFLECT_PROPERTY(Struct, SourceAnimation, Edit);
    REFLECT_PROPERTY(Struct, bNearlyDeadOverheatAttack, Edit);
    REFLECT_PROPERTY(Struct, bHitBySlayer, Edit);
    REFLECT_PROPERTY(Struct, SlayerType, Edit);
    REFLECT_PROPERTY(Struct, SlayerDamageCalculation, Edit);
    REFLECT_PROPERTY(Struct, OverriddenPushbackTag, Edit);
    // The direction, its override switch and the override value form one group.
    // CalculateHitDirection reads none of them directly and asks GetEffectiveDamageDirection
    // instead.
    REFLECT_PROPERTY(Struct, DamageDirection, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideDamageDirection, Edit);
    REFLECT_PROPERTY(Struct, OverrideDamageDirection, Edit);
    REFLECT_PROPERTY(Struct, bIsRawHitPointDamage, Edit);
}

// The output side of a hit. It mixes data copied from the attack, such as HitTags, with outcome
// data such as Resolve, HitPointDamage and bIsDead, which the constructor does not take from the
// attack.
IMPLEMENT_STRUCT(DamageResult, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitTags, Edit);
    REFLECT_PROPERTY(Struct, HitDirection, Edit);
    REFLECT_PROPERTY(Struct, DesiredDirection, Edit);
    REFLECT_PROPERTY(Struct, PassiveSkillIgniteMultiplierTags, Edit);
    REFLECT_PROPERTY(Struct, DamagedActor, Edit);
    REFLECT_PROPERTY(Struct, DamageOwner, Edit);
    REFLECT_PROPERTY(Struct, Resolve, Edit);
    REFLECT_PROPERTY(Struct, AttackType, Edit);
    REFLECT_PROPERTY(Struct, HitPointDamage, Edit);
    REFLECT_PROPERTY(Struct, GuardPointDamage, Edit);
    REFLECT_PROPERTY(Struct, bIsInvulnerable, Edit);
    REFLECT_PROPERTY(Struct, bIsPiercing, Edit);
    REFLECT_PROPERTY(Struct, bIsProjectileAttack, Edit);
    REFLECT_PROPERTY(Struct, bCanApplyStatusAttack, Edit);
    REFLECT_PROPERTY(Struct, bIsQiDrain, Edit);
    REFLECT_PROPERTY(Struct, bIsDead, Edit);
    REFLECT_PROPERTY(Struct, bIsSuperArmorHit, Edit);
    REFLECT_PROPERTY(Struct, bIsBurningBuffActive, Edit);
    REFLECT_PROPERTY(Struct, bIsParryDamage, Edit);
    REFLECT_PROPERTY(Struct, bIsIntercepted, Edit);
    REFLECT_PROPERTY(Struct, SpecialMontageDamageData, Edit);
}

// Chooses HitDirection from the most specific information to the least: a sideways damage
// direction first, then the actual hit geometry, then a fixed desired side, and finally chance.
// Every path assigns HitDirection, so no earlier value survives the call.
void DamageProperty::CalculateHitDirection(const AActor* Target, const FHitResult& HitResult)
{
    const ESimpleDirection Direction = GetEffectiveDamageDirection();
    // Sideways attacks end here and ignore DesiredDirection: an effective direction of Left gives
    // Left even when DesiredDirection is Right.
    if (Direction == ESimpleDirection::Left)
    {
        HitDirection = EHitDirection::Left;
        return;
    }
    if (Direction == ESimpleDirection::Right)
    {
        HitDirection = EHitDirection::Right;
        return;
    }
    // Only Backward counts as coming from behind; None, Forward, Above and Below all take the
    // front results.
    const bool bFromBehind = Direction == ESimpleDirection::Backward;
    // The geometry needs a victim to measure against. With a null Target, Calculate matches
    // neither fixed side below and ends in the random choice.
    if (DesiredDirection == EDesiredAttackDirection::Calculate && Target)
    {
        HitDirection = FGameCoreLibrary::CalculateHitDirectionFromHitResult(HitResult, Target, bFromBehind);
        return;
    }
    if (DesiredDirection == EDesiredAttackDirection::Left)
    {
        // The side is mirrored in front but not behind: a desired Left gives FrontRight for a
        // Forward attack and BackLeft for a Backward one. Two characters facing each other have
        // opposite left and right, while one standing behind the other shares the same sides.
        HitDirection = bFromBehind ? EHitDirection::BackLeft : EHitDirection::FrontRight;
        return;
    }
    if (DesiredDirection == EDesiredAttackDirection::Right)
    {
        // The mirror image of the Left case: FrontLeft from the front, BackRight from behind.
        HitDirection = bFromBehind ? EHitDirection::BackRight : EHitDirection::FrontLeft;
        return;
    }
    // Random, or Calculate without a victim: a fair coin on the engine's random generator.
    const bool bCoin = FMath::RandBool();
    // Chance picks only the side; front or back still follows the damage direction.
    if (bFromBehind)
    {
        HitDirection = bCoin ? EHitDirection::BackRight : EHitDirection::BackLeft;
        return;
    }
    HitDirection = bCoin ? EHitDirection::FrontRight : EHitDirection::FrontLeft;
}

// Starts a result for one victim from the attack's data. The victim comes from the argument, and
// the other initialised members are copied from Property, so a HitDirection calculated afterwards
// on Property does not reach this result. No initialiser reads another member of the result, so
// they do not depend on the order of declaration.
DamageResult::DamageResult(AActor* InDamagedActor, const DamageProperty& Property)
    : HitTags(Property.HitTags), HitDirection(Property.HitDirection),
      DesiredDirection(Property.DesiredDirection),
      PassiveSkillIgniteMultiplierTags(Property.PassiveSkillIgniteMultiplierTags),
      DamagedActor(InDamagedActor), DamageOwner(Property.DamageOwner), bIsPiercing(Property.bIsPiercing),
      bIsProjectileAttack(Property.bIsProjectileAttack),
      bCanApplyStatusAttack(Property.bCanApplyStatusAttack), bIsQiDrain(Property.bIsQiDrain),
      bIsBurningBuffActive(Property.bIsBurningBuffActive), bIsParryDamage(Property.bIsParryDamage),
      SpecialMontageDamageData(Property.SpecialMontageDamageData)
{
}

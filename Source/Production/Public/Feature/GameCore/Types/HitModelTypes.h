// The vocabulary of hits shared by attackers and targets: outcomes, attack kinds, defence classes,
// stagger and knockback levels, the runtime hit record (DamageProperty) and the target's answer
// (DamageResult). All records are plain values; their actor references are weak and every reader
// checks them before use.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
struct FHitResult;

// What became of a hit.
enum class EDamageResolve : uint8
{
    Miss = 0,
    Hit = 1,
    Blocked = 2,
    Deflected = 3,
    DodgePerfect = 4,
    FinishMove = 5,
    GuardBreak = 6,
    Parried = 7,
    ShieldBreak = 8,
    ShieldBlocked = 9,
    GetParried_Deprecated = 10,
    GuardBreakRebound = 11,
    AttackableHit = 12,
    AttackableBlocked = 13,
    PoiseBreak = 14,
    ShieldDeflected = 15,
    Max = 16,
};
DECLARE_ENUM(EDamageResolve)

// Attack kinds compare numerically: Grab ranks above Unblock.
enum class EAttackType : uint8
{
    Normal = 0,
    Heavy = 1,
    Unblock = 2,
    Grab = 6,
    Max = 7,
};
DECLARE_ENUM(EAttackType)

// The defence class of a state or a temporary defend flag. A hit whose stagger level is below the
// defence (numerically) is stopped by super armour; Invulnerable stops everything.
enum class ECharacterDefendFlag : uint8
{
    None = 0,
    SuperArmor = 1,
    SuperArmor2 = 2,
    Invulnerable = 3,
};
DECLARE_ENUM(ECharacterDefendFlag)

// How hard a hit throws its target back.
enum class EKnockbackLevel : uint8
{
    None = 0,
    Normal = 1,
    Heavy = 2,
    KnockDown = 3,
};
DECLARE_ENUM(EKnockbackLevel)

enum class EStaggerLevel : uint8
{
    None = 0,
    SurpassSuperArmor = 1,
    SurpassSuperArmor2 = 2,
    Max = 3,
};
DECLARE_ENUM(EStaggerLevel)

// The side of the victim a hit came from.
enum class EHitDirection : uint8
{
    None = 0,
    FrontRight = 1,
    FrontLeft = 2,
    BackRight = 3,
    BackLeft = 4,
    Left = 5,
    Right = 6,
};
DECLARE_ENUM(EHitDirection)

// The side from which the attack wants its hit to be taken.
enum class EDesiredAttackDirection : uint8
{
    Calculate = 0,
    Random = 1,
    Left = 2,
    Right = 3,
};
DECLARE_ENUM(EDesiredAttackDirection)

// Which kind of victim the reaction overrides of a hit are meant for.
enum class ESpecialMontageTarget : uint8
{
    None = 0,
    Player = 1,
    Enemy = 2,
};
DECLARE_ENUM(ESpecialMontageTarget)

// One replacement reaction: the montage named by Tag, optionally with its own push-back distance.
struct PRODUCTION_API SpecialMontageData
{
    DECLARE_STRUCT(SpecialMontageData)
    FGameplayTag Tag;
    bool bOverridePushBackDistance = false;
    float PushBackDistance = 0.0f;

    bool operator==(const SpecialMontageData& Other) const = default;
};

struct PRODUCTION_API SpecialMontageDataWithCounter : public SpecialMontageData
{
    DECLARE_STRUCT(SpecialMontageDataWithCounter, SpecialMontageData)
    bool bOverrideCounter = false;
    FGameplayTag CounterTag;

    bool operator==(const SpecialMontageDataWithCounter& Other) const = default;
};

// Per-outcome replacement of the victim's reaction; every switch off by default.
struct PRODUCTION_API SpecialMontageDamageData
{
    DECLARE_STRUCT(SpecialMontageDamageData)
    ESpecialMontageTarget Target = ESpecialMontageTarget::None;
    bool bOverrideBlock = false;
    SpecialMontageData Block;
    bool bOverrideGuardBreak = false;
    SpecialMontageData GuardBreak;
    bool bOverrideHurt = false;
    SpecialMontageData Hurt;
    bool bOverrideDead = false;
    SpecialMontageData Dead;
    bool bOverrideDeflect = false;
    SpecialMontageData Deflect;
    bool bOverrideParry = false;
    SpecialMontageDataWithCounter Parry;
    bool bOverrideShieldBlock = false;
    SpecialMontageData ShieldBlock;
    bool bOverrideShieldBreak = false;
    SpecialMontageData ShieldBreak;

    bool operator==(const SpecialMontageDamageData& Other) const = default;
};

// One status-effect build-up a hit adds to its victim.
struct PRODUCTION_API StatusEffectDamageDataItem
{
    DECLARE_STRUCT(StatusEffectDamageDataItem)
    FGameplayTag TypeTag;
    float BuildUpDamage = 0.0f;
};

struct PRODUCTION_API StatusEffectDamageData
{
    DECLARE_STRUCT(StatusEffectDamageData)
    TArray<StatusEffectDamageDataItem> Items;
};

// Applied on delivery when the victim is of the attack's slayer type.
struct PRODUCTION_API SlayerTypeDamageCalculation
{
    DECLARE_STRUCT(SlayerTypeDamageCalculation)
    float MultiplyDamage = 0.0f;
    EAttackType OverrideAttackType = EAttackType::Normal;
    ::SpecialMontageDamageData OverrideSpecialMontageDamageData;
    EKnockbackLevel OverrideKnockbackLevel = EKnockbackLevel::None;
    EStaggerLevel OverrideStaggerLevel = EStaggerLevel::None;
    bool bIsPiercing = false;
};

// The runtime record of one hit, built by the attacker and handed to the target.
struct PRODUCTION_API DamageProperty
{
    DECLARE_STRUCT(DamageProperty)
    FGameplayTagContainer HitTags;
    FGameplayTagContainer PassiveSkillIgniteMultiplierTags;
    FGameplayTagContainer PassiveSkillDamageMultiplierTags;
    TWeakObjectPtr<AActor> DamageOwner;
    float AttackDamage = 0.0f;
    float DamageHPToGuardPointRatio = 0.0f;
    uint8 IncreaseBlockCount = 1;
    float GuardBreakExtraHPDamageRatio = 1.0f;
    ::StatusEffectDamageData StatusEffectDamageData;
    EAttackType AttackType = EAttackType::Normal;
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
    EStaggerLevel StaggerLevel = EStaggerLevel::None;
    float GuardDamageAmplifier = 1.0f;
    float ShieldDamageAmplifier = 1.0f;
    // False: the target may not turn the hit into a deflect.
    bool bCanTakeDeflectByTarget = true;
    // The side of the victim the hit comes from; computed when the attacker finishes the record.
    EHitDirection HitDirection = EHitDirection::None;
    EDesiredAttackDirection DesiredDirection = EDesiredAttackDirection::Calculate;
    bool bIsPiercing = false;
    bool bIsProjectileAttack = false;
    bool bCanApplyStatusAttack = true;
    bool bIsQiDrain = false;
    // The projectile that carried the hit, when any.
    TWeakObjectPtr<AActor> ProjectileDamageActor;
    bool bIsParryDamage = false;
    ::SpecialMontageDamageData SpecialMontageDamageData;
    bool bIsBurningBuffActive = false;
    bool bIsUnblockableBurningBuff = false;
    TWeakObjectPtr<AActor> DamageSource;
    bool bUseDamageSourceAsKnockbackTarget = false;
    // The attack that made the hit (its object name names the attack).
    TWeakObjectPtr<UObject> SourceAnimation;
    // Set by the player's damage calculation; such a hit never gets a slayer bonus.
    bool bNearlyDeadOverheatAttack = false;
    bool bHitBySlayer = false;
    FGameplayTag SlayerType;
    SlayerTypeDamageCalculation SlayerDamageCalculation;
    FGameplayTag OverriddenPushbackTag;
    // Where the attacker stands relative to the victim; computed when the attacker finishes the record.
    ESimpleDirection DamageDirection = ESimpleDirection::None;
    bool bIsOverrideDamageDirection = false;
    ESimpleDirection OverrideDamageDirection = ESimpleDirection::None;
    // Hit points taken as they are, without the player's incoming-damage rules; such a hit is not
    // an enemy's attack for analytics.
    bool bIsRawHitPointDamage = false;

    // Sets HitDirection from the damage direction (or its override) and DesiredDirection; Target is
    // the victim (none: a Calculate hit falls back to the coin).
    void CalculateHitDirection(const AActor* Target, const FHitResult& HitResult);
    // The direction the hit comes from: the override when one is set.
    ESimpleDirection GetEffectiveDamageDirection() const
    {
        return bIsOverrideDamageDirection ? OverrideDamageDirection : DamageDirection;
    }
};

// The victim's answer to one hit.
struct PRODUCTION_API DamageResult
{
    DECLARE_STRUCT(DamageResult)
    DamageResult() = default;
    // Every field at its default, then the victim and the fields copied from the hit record.
    DamageResult(AActor* InDamagedActor, const DamageProperty& Property);

    FGameplayTagContainer HitTags;
    EHitDirection HitDirection = EHitDirection::None;
    EDesiredAttackDirection DesiredDirection = EDesiredAttackDirection::Calculate;
    FGameplayTagContainer PassiveSkillIgniteMultiplierTags;
    TWeakObjectPtr<AActor> DamagedActor;
    TWeakObjectPtr<AActor> DamageOwner;
    EDamageResolve Resolve = EDamageResolve::Miss;
    EAttackType AttackType = EAttackType::Normal;
    float HitPointDamage = 0.0f;
    float GuardPointDamage = 0.0f;
    bool bIsInvulnerable = false;
    bool bIsPiercing = false;
    bool bIsProjectileAttack = false;
    bool bCanApplyStatusAttack = true;
    bool bIsQiDrain = false;
    bool bIsDead = false;
    bool bIsSuperArmorHit = false;
    bool bIsBurningBuffActive = false;
    bool bIsParryDamage = false;
    bool bIsIntercepted = false;
    ::SpecialMontageDamageData SpecialMontageDamageData;
};

// The authored description of one attack (DamageCalculationBase, DamageCalculation), what the
// attacker adds at the moment of a hit (DamageCalculationContexts) and the overrides an attack
// window lays over a calculation it fetches by tag (DamageCalculationOverrideContext).
//
// Rules a caller must know:
// - MakeDamageProperty is the one way a calculation turns into a hit record; it resets the record
//   first. HitDirection and DamageDirection stay at their defaults: the attacker computes them.
// - The override context works on a copy; AdditionalHitTags are appended after every replacement.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

// What the attacker contributes to one build.
struct PRODUCTION_API DamageCalculationContexts
{
    DECLARE_STRUCT(DamageCalculationContexts)
    FGameplayTagContainer ExtraHitTags;
    float BaseAttackDamage = 0.0f;
    float BaseDamageHPToGuardPointRatio = 0.0f;
    float GuardDamageMultiplier = 1.0f;
    EAttackType MinAttackType = EAttackType::Normal;
    EStaggerLevel MinStaggerLevel = EStaggerLevel::None;
    bool bIsBurningBuffActive = false;
    bool bIsUnblockableBurningBuff = false;
};

struct PRODUCTION_API DamageCalculationBase
{
    DECLARE_STRUCT(DamageCalculationBase)
    virtual ~DamageCalculationBase() = default;

    FGameplayTagContainer HitTags;
    FGameplayTagContainer PassiveSkillIgniteMultiplierTags;
    FGameplayTagContainer PassiveSkillDamageMultiplierTags;
    bool bOverrideAttackDamage = false;
    float AttackDamageOverrideAmount = 0.0f;
    float AttackDamageRatio = 1.0f;
    bool bOverrideDamageHPToGuardPointRatio = false;
    float DamageHPToGuardPointRatio = 1.0f;
    float GuardDamageRatio = 1.0f;
    int32 IncreaseBlockCount = 1;
    float GuardBreakExtraHPDamageRatio = 1.0f;
    float ShieldDamageRatio = 1.0f;
    ::StatusEffectDamageData StatusEffectDamageData;
    EAttackType AttackType = EAttackType::Normal;
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
    EStaggerLevel StaggerLevel = EStaggerLevel::None;
    EDesiredAttackDirection DesiredDirection = EDesiredAttackDirection::Calculate;
    bool bIsPiercing = false;
    bool bIsProjectileAttack = false;
    bool bCanApplyStatusAttack = true;
    bool bIsQiDrain = false;
    bool bIsParryDamage = false;
    ::SpecialMontageDamageData SpecialMontageDamageData;
    bool bIsOverrideDamageDirection = false;
    ESimpleDirection OverrideDamageDirection = ESimpleDirection::None;
    TWeakObjectPtr<AActor> DamageSource;
    bool bUseDamageSourceAsKnockbackTarget = false;
    FGameplayTag SlayerType;
    SlayerTypeDamageCalculation SlayerDamageCalculation;
    FGameplayTag OverriddenPushbackTag;

    // Fills OutProperty (reset first) for a hit by Owner; returns OutProperty.
    virtual DamageProperty& MakeDamageProperty(DamageProperty& OutProperty, AActor* Owner,
                                               const DamageCalculationContexts& Context) const;
};

struct PRODUCTION_API DamageCalculation : public DamageCalculationBase
{
    DECLARE_STRUCT(DamageCalculation, DamageCalculationBase)
};

// Overrides laid over a calculation fetched by tag; each switch enables the field after it.
struct PRODUCTION_API DamageCalculationOverrideContext
{
    DECLARE_STRUCT(DamageCalculationOverrideContext)
    bool bOverrideDesiredDirection = false;
    EDesiredAttackDirection OverriddenDesiredDirection = EDesiredAttackDirection::Calculate;
    bool bOverrideKnockbackLevel = false;
    EKnockbackLevel OverriddenKnockbackLevel = EKnockbackLevel::None;
    bool bOverrideStaggerLevel = false;
    EStaggerLevel OverriddenStaggerLevel = EStaggerLevel::None;
    bool bOverrideAttackType = false;
    EAttackType OverriddenAttackType = EAttackType::Normal;
    bool bOverrideAttackDamage = false;
    float OverriddenAttackDamage = 0.0f;
    bool bOverrideAttackDamageRatio = false;
    float OverriddenAttackDamageRatio = 1.0f;
    bool bOverrideDamageHpToGuardPointRatio = false;
    float OverriddenDamageHPToGuardPointRatio = 1.0f;
    bool bOverrideGuardDamageRatio = false;
    float OverriddenGuardDamageRatio = 1.0f;
    bool bOverrideIncreaseBlockCount = false;
    int32 OverriddenIncreaseBlockCount = 1;
    bool bOverrideGuardBreakExtraHpDamageRatio = false;
    float OverriddenGuardBreakExtraHpDamageRatio = 1.0f;
    bool bOverrideShieldDamageRatio = false;
    float OverriddenShieldDamageRatio = 1.0f;
    bool bOverrideHitTags = false;
    FGameplayTagContainer OverriddenHitTags;
    bool bOverridePushbackTag = false;
    FGameplayTag OverriddenPushbackTag;
    bool bOverrideStatusEffectDamageData = false;
    StatusEffectDamageData OverriddenStatusEffectDamageData;
    bool bOverrideSpecialMontageDamageData = false;
    SpecialMontageDamageData OverriddenSpecialMontageDamageData;
    FGameplayTagContainer AdditionalHitTags;

    // Applies the switched-on overrides to Calculation in table order, then appends AdditionalHitTags.
    void ApplyTo(DamageCalculation& Calculation) const;
};

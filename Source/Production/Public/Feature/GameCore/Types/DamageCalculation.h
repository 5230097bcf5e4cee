// The authored description of one attack (DamageCalculationBase, DamageCalculation), what the
// attacker adds at the moment of a hit (DamageCalculationContexts) and the overrides an attack
// window lays over a calculation it fetches by tag (DamageCalculationOverrideContext).
//
// Rules a caller must know:
// - MakeDamageProperty is the one way a calculation turns into a hit record; it resets the record
//   first. HitDirection and DamageDirection stay at their defaults: the attacker computes them.
// - A preset names a row of a table of PresetDamageDataTable rows; a missing table, row type or
//   row is not an error: the calculation's own fields build the hit.
// - The override context works on a copy; AdditionalHitTags are appended after every replacement.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UDamageEffectBase;
class UDataTable;
struct PresetDamageDataTable;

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
    // Free authoring notes; not carried into the hit.
    TMap<FString, FString> ContextStrings;
    bool bOverrideAttackDamage = false;
    float AttackDamageOverrideAmount = 0.0f;
    float AttackDamageRatio = 1.0f;
    bool bOverrideDamageHPToGuardPointRatio = false;
    float DamageHPToGuardPointRatio = 1.0f;
    float GuardDamageRatio = 1.0f;
    // Read by an enemy attacker only, while it finishes the record.
    EOverrideGetDeflectedGuardDamageMode OverrideGetDeflectedGuardDamageMode =
        EOverrideGetDeflectedGuardDamageMode::NotOverride;
    float OverrideGetDeflectedGuardDamage = 0.0f;
    float OverrideGetDeflectedGuardDamagePercentage = 0.0f;
    // Carried as one byte: values outside 0..255 are clamped (and logged) by the build.
    int32 IncreaseBlockCount = 1;
    float GuardBreakExtraHPDamageRatio = 1.0f;
    float ShieldDamageRatio = 1.0f;
    float ArmorDamageRatio = 1.0f;
    ::StatusEffectDamageData StatusEffectDamageData;
    ::QiDamageData QiDamageData;
    EAttackType AttackType = EAttackType::Normal;
    bool bIsUndodgeAttack = false;
    bool bCanTakeDeflectByTarget = false;
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
    EStaggerLevel StaggerLevel = EStaggerLevel::None;
    // Read by the player's calculation while its burning buff burns; not carried into the hit.
    bool bOverrideStaggerLevelOnBurningBuff = false;
    EStaggerLevel BurningBuffStaggerLevel = EStaggerLevel::None;
    bool bIsIgnoreIFrame = false;
    EDesiredAttackDirection DesiredDirection = EDesiredAttackDirection::Calculate;
    bool bIsPiercing = false;
    bool bIsProjectileAttack = false;
    bool bDeflectAsMelee = false;
    bool bIsCounterProjectile = false;
    bool bCanApplyStatusAttack = true;
    bool bIsQiDrain = false;
    TWeakObjectPtr<AActor> ProjectileDamageOwnerActor;
    EDetectedHitType DetectedHitType = EDetectedHitType::Sharp;
    float StunDuration = 0.0f;
    bool bIsParryDamage = false;
    ::SpecialMontageDamageData SpecialMontageDamageData;
    TMap<EDamageResolve, float> IgniteMultipliers;
    // Instanced effect objects; copies of the calculation share them.
    TArray<UDamageEffectBase*> DamageEffects;
    bool bIsOverrideDamageDirection = false;
    ESimpleDirection OverrideDamageDirection = ESimpleDirection::None;
    TWeakObjectPtr<AActor> DamageSource;
    bool bUseDamageSourceAsKnockbackTarget = false;
    // The montage whose notify opened the attack window; set by the window, never edited.
    TWeakObjectPtr<UObject> SourceAnimation;
    FGameplayTag SlayerType;
    SlayerTypeDamageCalculation SlayerDamageCalculation;
    bool bPierceDamageAboveDefendFlag = false;
    ::PierceDefendFlagDamageCalculation PierceDefendFlagDamageCalculation;
    FGameplayTag OverriddenPushbackTag;
    // Enemy ranks the player's hit kills outright; read by the player's calculation.
    TSet<EEnemyRank> InstantKillEnemyTypes;

    // Fills OutProperty (reset first) for a hit by Owner; returns OutProperty.
    virtual DamageProperty& MakeDamageProperty(DamageProperty& OutProperty, AActor* Owner,
                                               const DamageCalculationContexts& Context) const;
};

struct PRODUCTION_API DamageCalculation : public DamageCalculationBase
{
    DECLARE_STRUCT(DamageCalculation, DamageCalculationBase)
    // Build the hit from the row of PresetDamageCalculationTable whose DamageTag equals
    // PresetDamageCalculationTag exactly; without such a row the own fields build it.
    bool bUsePresetDamageCalculation = false;
    FGameplayTag PresetDamageCalculationTag;
    TSoftObjectPtr<UDataTable> PresetDamageCalculationTable;

    // The preset row's build when one is found (keeping this calculation's SourceAnimation and
    // bIsCounterProjectile), else the base build of this record.
    DamageProperty& MakeDamageProperty(DamageProperty& OutProperty, AActor* Owner,
                                       const DamageCalculationContexts& Context) const override;
    // The preset row this calculation names, or null (preset off, no table, wrong row type, no
    // row with the tag); the table is loaded when it is not in memory.
    const PresetDamageDataTable* FindPresetRow() const;
};

// A row of a preset table: a calculation known by its tag.
struct PRODUCTION_API PresetDamageDataTable : public FTableRowBase
{
    DECLARE_STRUCT(PresetDamageDataTable, FTableRowBase)
    DamageCalculationBase DamageCalculation;
    FGameplayTag DamageTag;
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

// UPlayerAnimationChooserComponent: picks the player's animations (light attacks, dodges,
// defence, parry counters, hurts, blends, being deflected or parried, quick shots) from chooser
// tables. Each evaluation fills the kind's parameter structure from the game state, evaluates the
// kind's table with the player as context object, and ranks several matching rows against the
// metadata of the montage the player played last.
//
// Rules a caller must know:
// - Every evaluation answers null without its table; most also before begin play (no player).
// - LastMontageMetadata is that of the montage still playing, except for blends and being
//   deflected, which take the last montage info's metadata whenever it has a montage.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class ACharacterPlayerBase;
class UAnimMontageInfo;
class UChooserTable;

struct PRODUCTION_API PlayerLightAttackChooserParam
{
    DECLARE_STRUCT(PlayerLightAttackChooserParam)
    float TargetDistance = 0.0f;
    ESimpleDirection TargetDirection = ESimpleDirection::None;
    ELightAttackType LightAttackType = ELightAttackType::None;
    bool bIsSprinting = false;
    bool bIsFinishingBlow = false;
    bool bIsOpenForQiDrain = false;
    float SpaceBehindTarget = 0.0f;
    AnimMontageMetadata LastMontageMetadata;
    FGameplayTagContainer PassiveSkillTag;
};

struct PRODUCTION_API PlayerDodgeChooserParam
{
    DECLARE_STRUCT(PlayerDodgeChooserParam)
    EPlayerDodgeCount DodgeCount = EPlayerDodgeCount::None;
    ESimpleDirection DodgeDirection = ESimpleDirection::None;
    bool bIsPerfectDodge = false;
    AnimMontageMetadata LastMontageMetadata;
};

struct PRODUCTION_API PlayerDefensiveChooserParam
{
    DECLARE_STRUCT(PlayerDefensiveChooserParam)
    EDefensiveType DefensiveType = EDefensiveType::None;
    EAttackType AttackType = EAttackType::Normal;
    EHitDirection HitDirection = EHitDirection::None;
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
    bool bIsProjectile = false;
    bool bIsMoving = false;
    bool bIsInAir = false;
    FGameplayTagContainer SpecialTags;
    AnimMontageMetadata LastMontageMetadata;
};

struct PRODUCTION_API PlayerParryCounterChooserParam
{
    DECLARE_STRUCT(PlayerParryCounterChooserParam)
    bool bIsProjectile = false;
    bool bBeDie = false;
    bool bIsOpenForQiDrain = false;
    FGameplayTagContainer SpecialTags;
    AnimMontageMetadata LastMontageMetadata;
};

struct PRODUCTION_API PlayerHurtChooserParam
{
    DECLARE_STRUCT(PlayerHurtChooserParam)
    EHitDirection HitDirection = EHitDirection::None;
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
    bool bIsInAir = false;
    bool bIsDead = false;
    bool bPreventFatalDead = false;
    FGameplayTagContainer SpecialTags;
    AnimMontageMetadata LastMontageMetadata;
};

struct PRODUCTION_API PlayerGetDeflectedAndGetParriedChooserParam
{
    DECLARE_STRUCT(PlayerGetDeflectedAndGetParriedChooserParam)
    EPlayerGetDeflectedAndGetParriedType GetDeflectedOrGetParriedType =
        EPlayerGetDeflectedAndGetParriedType::None;
    FGameplayTagContainer HitTags;
    EDesiredAttackDirection DesiredDirection = EDesiredAttackDirection::Calculate;
    AnimMontageMetadata LastMontageMetadata;
};

struct PRODUCTION_API PlayerAnimationBlendChooserParam
{
    DECLARE_STRUCT(PlayerAnimationBlendChooserParam)
    EPlayerAnimationBlendType BlendType = EPlayerAnimationBlendType::None;
    AnimMontageMetadata LastMontageMetadata;
};

struct PRODUCTION_API PlayerQuickShotChooserParam
{
    DECLARE_STRUCT(PlayerQuickShotChooserParam)
    EQuickShotProjectileType QuickShotType = EQuickShotProjectileType::QuickShot;
    bool bIsMoving = false;
    bool bIsOverheat = false;
    bool bIsFail = false;
    FGameplayTagContainer SpecialTags;
    AnimMontageMetadata LastMontageMetadata;
    float ChargeState = 0.0f;
    bool bIsChargeLoop = false;
    bool bIsChargeState = false;
};

class PRODUCTION_API UPlayerAnimationChooserComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerAnimationChooserComponent, UActorComponent)
public:
    UPlayerAnimationChooserComponent();

    UChooserTable* LightAttackChooserTable = nullptr;
    UChooserTable* FinisherChooserTable = nullptr;
    UChooserTable* DodgeChooserTable = nullptr;
    UChooserTable* DefensiveChooserTable = nullptr;
    UChooserTable* ParryCounterChooserTable = nullptr;
    UChooserTable* HurtChooserTable = nullptr;
    UChooserTable* BlendChooserTable = nullptr;
    UChooserTable* GetDeflectedAndGetParriedChooserTable = nullptr;
    UChooserTable* QuickShotChooserTable = nullptr;
    // How far ahead the target's motion is predicted for the distance to it.
    float TargetHitPredictionTime = 0.5f;
    // The finisher's jump behind its target measures free space up to this far.
    float MaxSpaceBehindTarget = 600.0f;

    void BeginPlay() override;
    ACharacterPlayerBase* GetCharacterPlayer() const { return CharacterPlayer.Get(); }

    // A finishing blow tries the finisher table first and falls back to the light-attack table.
    UAnimMontageInfo* EvaluateLightAttack(ELightAttackType LightAttackType) const;
    UAnimMontageInfo* EvaluateDodge(ESimpleDirection DodgeDirection, EPlayerDodgeCount DodgeCount,
                                    bool bIsPerfectDodge) const;
    UAnimMontageInfo* EvaluateDefensive(EDefensiveType DefensiveType, const DamageProperty& Damage) const;
    UAnimMontageInfo* EvaluateParryCounter() const;
    UAnimMontageInfo* EvaluateHurt(const DamageProperty& Damage, bool bIsDead, bool bIsInAir,
                                   bool bPreventFatalDead) const;
    UAnimMontageInfo* EvaluateDead(const DamageProperty& Damage) const;
    // The hurt for the player's own state: dead or not, and whether the fatal hit is prevented.
    UAnimMontageInfo* EvaluateHitDirection(const DamageProperty& Damage, bool bIsInAir) const;
    // Null for any resolve but Deflected, Parried and ShieldDeflected.
    UAnimMontageInfo* EvaluateGetDeflectedAndGetParried(const DamageResult& Result) const;
    UAnimMontageInfo* EvaluateBlend(EPlayerAnimationBlendType BlendType) const;
    // Outcome: 0 normal, 1 overheat, 2 fail.
    UAnimMontageInfo* EvaluateQuickShotChooser(EQuickShotProjectileType QuickShotType, int32 ChargeStage,
                                               bool bIsChargeLoop, bool bIsChargeState, int32 Outcome) const;

    // Whether the attacker's hit of the tagged damage calculation would kill Target now.
    static bool IsDamageLethalToTarget(ACharacterBase* Attacker, ACharacterBase* Target,
                                       FGameplayTag DamageCalculationTag);

private:
    AnimMontageMetadata LastMontageMetadata(bool bForce) const;
    // The temporary lock target, else the lock-on target, else the soft-lock target.
    AActor* FindCurrentTarget() const;

    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
};

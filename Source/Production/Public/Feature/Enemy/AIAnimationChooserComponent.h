// UAIAnimationChooserComponent: picks an enemy's reaction animations from chooser tables. Each
// evaluation fills the kind's parameter record from the hit and the enemy, then evaluates the
// kind's table with the enemy as context object; several matching rows are ranked against the
// metadata of the montage the enemy still plays.
//
// Rules a caller must know:
// - Every evaluation answers null before begin play (no enemy yet) or without its table.
// - Parameter records start at their zero values: empty tags, the first value of each
//   enumeration, false flags and Hand weapons.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UAnimMontageInfo;
class UChooserTable;
class UQiDrainPairAnimationData;

struct PRODUCTION_API AIDeadAnimationChooserParams
{
    DECLARE_STRUCT(AIDeadAnimationChooserParams)
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
    ESimpleDirection DamageDirection = ESimpleDirection::None;
    EHitDirection HitDirection = EHitDirection::None;
    bool bIsQiDrainEanbled = false;
    bool bIsInAir = false;
    FGameplayTagContainer HitTags;
    AnimMontageMetadata LastMontageMetadata;
};

struct PRODUCTION_API AIHurtAnimationChooserParams
{
    DECLARE_STRUCT(AIHurtAnimationChooserParams)
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
    ESimpleDirection DamageDirection = ESimpleDirection::None;
    EHitDirection HitDirection = EHitDirection::None;
    FGameplayTagContainer HitTags;
    AnimMontageMetadata LastMontageMetadata;
};

struct PRODUCTION_API AIGuardBreakAnimationChooserParams
{
    DECLARE_STRUCT(AIGuardBreakAnimationChooserParams)
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
    ESimpleDirection DamageDirection = ESimpleDirection::None;
    EHitDirection HitDirection = EHitDirection::None;
    FGameplayTagContainer HitTags;
    AnimMontageMetadata LastMontageMetadata;
    EAIWeaponType WeaponTypeLeftHanded = EAIWeaponType::Hand;
    EAIWeaponType WeaponTypeRightHanded = EAIWeaponType::Hand;
};

struct PRODUCTION_API AIGetDeflectedAnimationChooserParams
{
    DECLARE_STRUCT(AIGetDeflectedAnimationChooserParams)
    FGameplayTagContainer HitTags;
    EDesiredAttackDirection AttackDirection = EDesiredAttackDirection::Calculate;
    EAIWeaponType WeaponTypeLeftHanded = EAIWeaponType::Hand;
    EAIWeaponType WeaponTypeRightHanded = EAIWeaponType::Hand;
};

struct PRODUCTION_API AIGetParryAnimationChooserParams
{
    DECLARE_STRUCT(AIGetParryAnimationChooserParams)
    FGameplayTagContainer HitTags;
    ESimpleDirection PreferDirection = ESimpleDirection::None;
    EAIWeaponType WeaponTypeLeftHanded = EAIWeaponType::Hand;
    EAIWeaponType WeaponTypeRightHanded = EAIWeaponType::Hand;
};

struct PRODUCTION_API AIQiDrainPairAnimationChooserParams
{
    DECLARE_STRUCT(AIQiDrainPairAnimationChooserParams)
    EQiDrainDirection QiDrainDirection = EQiDrainDirection::Forward;
    FGameplayTagContainer FilterTags;
};

class PRODUCTION_API UAIAnimationChooserComponent : public UActorComponent
{
    DECLARE_CLASS(UAIAnimationChooserComponent, UActorComponent)
public:
    UAIAnimationChooserComponent();

    UChooserTable* DeadChooserTable = nullptr;
    UChooserTable* GetQiDrainChooserTable = nullptr;
    UChooserTable* GetDeflectedChooserTable = nullptr;
    UChooserTable* HurtChooserTable = nullptr;
    UChooserTable* GetParryChooserTable = nullptr;
    UChooserTable* GuardBreakChooserTable = nullptr;

    void BeginPlay() override;
    ACharacterAIBase* GetCharacterAI() const { return CharacterAI.Get(); }

    // From the enemy's last taken damage.
    UAnimMontageInfo* EvaluateDead() const;
    // The hit's special hurt tag joins its hit tags when the special data targets an enemy and
    // overrides the hurt.
    UAnimMontageInfo* EvaluateHurt(const DamageProperty& Damage) const;
    UAnimMontageInfo* EvaluateGuardBreak(const DamageProperty& Damage) const;
    UAnimMontageInfo* EvaluateGetDeflected(const DamageProperty& Damage) const;
    // Ranked with PreferDirection in place of the last montage's direction.
    UAnimMontageInfo* EvaluateGetParry(const FGameplayTagContainer& HitTags,
                                       ESimpleDirection PreferDirection) const;
    // The table's single result when it is a qi-drain pair animation.
    UQiDrainPairAnimationData* EvaluateGetQiDrainChooser(const FGameplayTagContainer& FilterTags,
                                                         EQiDrainDirection QiDrainDirection) const;

private:
    AnimMontageMetadata LastMontageMetadata() const;

    TWeakObjectPtr<ACharacterAIBase> CharacterAI;
};

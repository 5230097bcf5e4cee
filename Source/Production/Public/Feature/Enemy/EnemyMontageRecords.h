// Montage records of the enemies' reaction data only: hurt-in-air sequences, the external
// montages that action states play by tag and weapon, and the qi-drain pair animations.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/PairAnimationData.h"
#include "Feature/Enemy/EnemyMontageTypes.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

class UAnimMontage;

// A hurt in the air: its start, its landing, and the landing of a death in the air.
struct PRODUCTION_API HurtInAirAnimMontage
{
    DECLARE_STRUCT(HurtInAirAnimMontage)
    UAnimMontage* HurtInAirStart = nullptr;
    UAnimMontage* HurtInAirEnd = nullptr;
    UAnimMontage* DeadInAirEnd = nullptr;
};

struct PRODUCTION_API HurtInAirAnimWithPushBackVelocity
{
    DECLARE_STRUCT(HurtInAirAnimWithPushBackVelocity)
    PushBackVelocity HurtInAirPushBackVelocity;
    TArray<::HurtInAirAnimMontage> HurtInAirAnimMontage;
};

struct PRODUCTION_API MultipleMontages
{
    DECLARE_STRUCT(MultipleMontages)
    TArray<UAnimMontage*> Montages;
};

// Montages for an enemy holding exactly these two weapons.
struct PRODUCTION_API MultipleMontagesHandedWeapon
{
    DECLARE_STRUCT(MultipleMontagesHandedWeapon)
    ::MultipleMontages MultipleMontages;
    EAIWeaponType WeaponTypeLeftHanded = EAIWeaponType::Hand;
    EAIWeaponType WeaponTypeRightHanded = EAIWeaponType::Hand;
};

// The montages of one tag: per pair of hand weapons, else the default ones.
struct PRODUCTION_API ExternalMontages
{
    DECLARE_STRUCT(ExternalMontages)
    MultipleMontages DefaultMontages;
    TArray<::MultipleMontagesHandedWeapon> MultipleMontagesHandedWeapon;
};

// A qi drain as a pair: the player's montage (AnimMontage) and the drained enemy's (PairMontage).
// Entries take part in a pick by their FilterTags and Direction, weighted by SampleWeight (none
// at or below 0); one may replace the drain hit's knockback level.
struct PRODUCTION_API QiDrainPairAnimation : public AnimPairingMontage
{
    DECLARE_STRUCT(QiDrainPairAnimation, AnimPairingMontage)
    float SampleWeight = 1.0f;
    FGameplayTagContainer FilterTags;
    EQiDrainDirection Direction = EQiDrainDirection::Forward;
    bool bOverrideKnockback = false;
    EKnockbackLevel OverriddenKnockbackLevel = EKnockbackLevel::None;
};

// The pair animation a qi drain plays on an enemy, as the enemy chose it: both montages, the
// direction, knockback override and level of the chosen entry, whether the enemy plays its hurt or
// dead animation after the pairing, and whether the drain must drop its follow-up target (no entry
// faced it).
struct PRODUCTION_API QiDrainPairChoice
{
    UAnimMontage* AnimMontage = nullptr;
    UAnimMontage* PairMontage = nullptr;
    EQiDrainDirection Direction = EQiDrainDirection::Forward;
    bool bOverrideKnockback = false;
    EKnockbackLevel OverriddenKnockbackLevel = EKnockbackLevel::None;
    bool bUseHurtOrDeadAnimation = false;
    bool bDropFollowUpTarget = false;
};

// Montage records of the enemies' reaction data only: hurt-in-air sequences and the external
// montages that action states play by tag and weapon.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/EnemyMontageTypes.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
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

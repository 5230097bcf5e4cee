// Shared records of the characters: the qi-drain values a character hands to whoever drains it,
// the freeze tuning, the enemy's poise settings and the root-motion scales.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/ObjectMacros.h"

// What draining a character gives and costs: the hit points the drainer heals and the damage the
// drained one takes (each used only when its override is set), the qi gained, and how close the
// drainer must be.
struct PRODUCTION_API QiDrainData
{
    DECLARE_STRUCT(QiDrainData)

    float HP = 0.0f;
    bool bOverrideQiDrainHeal = false;
    float QiDrainDamage = 0.0f;
    bool bOverrideQiDrainDamage = false;
    int32 Qi = 0;
    float QiDrainNearDistance = 150.0f;
};

// How a frozen character takes hits: the damage that breaks the freeze, how long it lasts and the
// defence it has meanwhile.
struct PRODUCTION_API FreezeData
{
    DECLARE_STRUCT(FreezeData)

    float FreezeLoseHitDamageAmount = 300.0f;
    float FreezeDuration = 3.0f;
    ECharacterDefendFlag FreezeDefendType = ECharacterDefendFlag::SuperArmor2;
    bool bFreezeDamageResistanceWhileSuperArmor = false;
    float FreezeDefendPercentage = 1.0f;
    bool bFreezeSeparateGuardAndHPResistance = false;
    float FreezeHPDefendPercentage = 1.0f;
    float FreezeGuardDefendPercentage = 1.0f;
    float FreezeDamageMultiplier = 2.0f;
};

// An enemy's poise: whether it has one, its size and cool-down, and the defence it grants.
struct PRODUCTION_API CharacterAIPoiseSetting
{
    DECLARE_STRUCT(CharacterAIPoiseSetting)

    bool bUsePoise = false;
    float MaxPoise = 100.0f;
    float PoiseCooldown = 0.0f;
    ECharacterDefendFlag PoiseDefendFlag = ECharacterDefendFlag::None;
    bool bUseDamageResistance = false;
    float PoiseDamageTakenMultiplier = 1.0f;
};

// Root-motion scales apart: horizontal (X and Y) and vertical (Z).
struct PRODUCTION_API ScaleRootMotion
{
    DECLARE_STRUCT(ScaleRootMotion)

    float HorizontalScale = 1.0f;
    float VerticalScale = 1.0f;
};

// The enumerations the animation chooser tables of the player and the enemies are keyed on.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum class ELightAttackType : uint8
{
    None = 0,
    LightAttack = 1,
    BurningLightAttack = 2,
    ChargeLoop_Deprecated = 3,
    ChargeLoopAfterDodge_Deprecated = 4,
    ChargeAttack = 5,
    HeavyAttack = 6,
    LightChargeLoop = 7,
};
DECLARE_ENUM(ELightAttackType)

enum class EPlayerDodgeCount : uint8
{
    None = 0,
    Dodge1 = 1,
    Dodge2 = 2,
    Dodge3 = 3,
};
DECLARE_ENUM(EPlayerDodgeCount)

// How the player's defence answered a hit.
enum class EDefensiveType : uint8
{
    None = 0,
    Blocked = 1,
    Deflected = 2,
    Parried = 3,
    GuardBroken = 4,
};
DECLARE_ENUM(EDefensiveType)

// How an attack of the player was answered by its target.
enum class EPlayerGetDeflectedAndGetParriedType : uint8
{
    None = 0,
    GetDeflected = 1,
    GetShieldDeflected = 2,
    GetParried = 3,
};
DECLARE_ENUM(EPlayerGetDeflectedAndGetParriedType)

enum class EPlayerAnimationBlendType : uint8
{
    None = 0,
    BlendToIdle = 1,
};
DECLARE_ENUM(EPlayerAnimationBlendType)

// From which side of the enemy a qi drain pairs the two characters.
enum class EQiDrainDirection : uint8
{
    Forward = 0,
    Backward = 1,
};
DECLARE_ENUM(EQiDrainDirection)

// Shared vocabulary of the enemy characters: ranks and body parts. The configuration keys its
// knock-down resistance and body-part cut tables by them.
//
// Rules a caller must know: the values are stored in configuration and content; never renumber.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// The rank of an enemy as edited on the character.
enum class EEnemyRank : uint8
{
    General = 0,
    Captain = 1,
    Elite = 2,
    Boss = 3,
};
DECLARE_ENUM(EEnemyRank)

// A part of an enemy's body that a hit may cut.
enum class EBodyPart : uint8
{
    None = 0,
    Head = 1,
    LeftArm = 2,
    RightArm = 3,
    LeftLeg = 4,
    RightLeg = 5,
};
DECLARE_ENUM(EBodyPart)

// The weapon an enemy holds in one hand.
enum class EAIWeaponType : uint8
{
    Hand = 0,
    Shield = 1,
    Sword = 2,
    Bow = 3,
    Bomb = 4,
    Hammer = 5,
    Spear = 6,
    SmallShield = 7,
};
DECLARE_ENUM(EAIWeaponType)

// Shared vocabulary of the enemy characters: ranks, body parts, weapons, gaits and state types.
// The configuration keys its knock-down resistance and body-part cut tables by the first two.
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
    Max = 4,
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

// What an enemy holds in one hand. A shield is Shield or SmallShield; a large shield is Shield.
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
    Max = 8,
};
DECLARE_ENUM(EAIWeaponType)

// Shield or SmallShield.
constexpr bool IsShieldType(EAIWeaponType Type)
{
    return Type == EAIWeaponType::Shield || Type == EAIWeaponType::SmallShield;
}

// The hand an operation on an enemy's weapons addresses.
enum class EAIWeaponHanded : uint8
{
    None = 0,
    LeftHanded = 1,
    RightHanded = 2,
    Both = 3,
};
DECLARE_ENUM(EAIWeaponHanded)

// The size class of an enemy's body.
enum class ECharacterSize : uint8
{
    Normal = 0,
    Large = 1,
};
DECLARE_ENUM(ECharacterSize)

// How an enemy answers a run of hits it keeps taking.
enum class EAICounterMeasureType : uint8
{
    None = 0,
    CounterMeasureGuard = 1,
    CounterMeasureHurt = 2,
    CounterMeasureAIGroupGuard = 3,
    CounterMeasureAIGroupHurt = 4,
};
DECLARE_ENUM(EAICounterMeasureType)

// The gait an enemy moves in.
enum class ECharacterMovementType : uint8
{
    Stand = 0,
    Walk = 1,
    Run = 2,
    Sprint = 3,
};
DECLARE_ENUM(ECharacterMovementType)

// The type an enemy state reports; the enemy keeps the type of its current state.
enum class EFSMAIStateType : uint8
{
    Idle = 0,
    Action = 1,
    Hurt = 2,
    Block = 3,
    GuardBreak = 4,
    PoiseBreak = 5,
    Dead = 6,
    Stun = 7,
    Guard = 8,
    Grab = 9,
    Falling = 10,
    Pause = 11,
    FinishMove = 12,
    Fear = 13,
    Rebound = 14,
    GetDeflect = 15,
    GuardUp = 16,
    Relax = 17,
    Deflect = 18,
    Parry = 19,
    Rotate = 20,
    Spawn = 21,
    GetStop = 22,
    ForcePlayAnimMontage = 23,
    GettingJumpOver = 24,
    WaitForExecution = 25,
    GetParry = 26,
    ShieldBreak = 27,
    StepEnemyAttack = 28,
    ReactJumpOverlap = 29,
    RepositionToLocation = 30,
    Freeze = 31,
    Max = 32,
};
DECLARE_ENUM(EFSMAIStateType)

// The enemy's notify counters (its GetNotifyCharacter record, one per value below Max): montage
// notifies and states raise one while they run; a flag is in force while its counter is above 0.
enum class EAINotifyType : uint8
{
    PreventDeadKnockBack = 0,
    DisableCounterMeasureHurt = 1,
    CanStunByGetShot = 2,
    AlwaysGetQuickShot = 3,
    DisableCharacterAgent = 4,
    Max = 5,
};
DECLARE_ENUM(EAINotifyType)

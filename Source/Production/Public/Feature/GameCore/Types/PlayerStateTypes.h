// The player's state vocabulary: the type a player state reports (the player keeps the current
// and the previous one) and the actions the player announces to listeners such as the AI.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// MAX is the count, not a type.
enum class EFSMPlayerStateType : uint8
{
    Idle = 0,
    Attacking = 1,
    Guarding = 2,
    Hurt = 3,
    GuardBreak = 4,
    Dead = 5,
    HeavyAttack = 6,
    Blocking = 7,
    Deflecting = 8,
    PerfectDodge = 9,
    WallJump = 10,
    QiDrain = 11,
    Dodge = 12,
    GetParry = 13,
    Plunge = 14,
    WallRun = 15,
    PairAnimation = 16,
    SmokedStun = 17,
    IgniteSkill = 18,
    GuardSkill = 19,
    StepEnemyAttack = 20,
    ComboFinisher = 21,
    BurstStrike = 22,
    CounterAttack = 23,
    Aiming = 24,
    IgniteAttack_Deprecated = 25,
    HurtInAir = 26,
    Floating = 27,
    QIDrainChain = 28,
    RushAttack = 29,
    DeathBlow = 30,
    Parrying = 31,
    MAX = 32,
};
DECLARE_ENUM(EFSMPlayerStateType)

// Max is the count, not an action.
enum class EPlayerRelevantAction : uint8
{
    LightAttack = 0,
    HeavyAttack = 1,
    Cindervane = 2,
    ComboFinisher = 3,
    GuardSkill = 4,
    Block = 5,
    Deflect = 6,
    Parry = 7,
    CounterParry = 8,
    Dodge = 9,
    Dodge3 = 10,
    PerfectDodge = 11,
    Jump = 12,
    UppingGuard = 13,
    DowningGuard = 14,
    IgniteSkill = 15,
    ChargeHeavyAttack_Deprecated = 16,
    StepOnEnemy = 17,
    OmniSlash = 18,
    QuickShot = 19,
    RushAttackStart = 20,
    RushAttackEnd = 21,
    QiDrainSuccess = 22,
    YulaiPalm = 23,
    DeathBlow = 24,
    Max = 25,
};
DECLARE_ENUM(EPlayerRelevantAction)

// Tuning records of the player: quick shot, air and jump movement, the double-click rule of the
// input buffer and the lean of the locomotion animation. Content fills them; these are the
// defaults of fields it leaves alone.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

class USoundBase;

struct PRODUCTION_API QuickShotProperty
{
    DECLARE_STRUCT(QuickShotProperty)

    float MarkTargetDuration = 0.5f;
    float SoftLockRadius = 2000.0f;
    float SoftLockAngle = 45.0f;
    float AimSlowTime = 0.5f;
    float AimSlowTimeDuration = 3.0f;
    float AimLength = 1500.0f;
    float QiRushTraceLength = 50.0f;
    float TargetCapsuleRadiusOffset = 50.0f;
    float CachedQuickShotResetTime = 2.0f;
    float QiRushDuration = 0.5f;
    float QiPalmChargeInterval = 1.0f;
    TArray<int32> QiPalmMaxChargeStateQiCost;
    USoundBase* QiPalmChargeStartSound = nullptr;
    USoundBase* QiPalmChargeLevelSound = nullptr;
    USoundBase* QiPalmReleaseSound = nullptr;
};

struct PRODUCTION_API PlayerAirMovementProperties
{
    DECLARE_STRUCT(PlayerAirMovementProperties)

    float JumpZVelocity = 2000.0f;
    float AirWalkSpeed = 900.0f;
    float AirControl = 0.9f;
    float AirControlBootsMultiplier = 10.0f;
    float AirControlBootsVelocityThreshold = 1000.0f;
};

struct PRODUCTION_API PlayerJumpMovementProperties : public PlayerAirMovementProperties
{
    DECLARE_STRUCT(PlayerJumpMovementProperties, PlayerAirMovementProperties)

    float JumpAdditionalForce = 1500.0f;
    float JumpAdditionalZAxisForce = 500.0f;
};

// How long the input buffer waits for the next click of a double click, and the clicks so far.
struct PRODUCTION_API DoubleClickAction
{
    DECLARE_STRUCT(DoubleClickAction)

    float Duration = 1.0f;
    int32 ClickCount = 0;
};

// The lean of the locomotion animation (its working values belong to the anim instance).
struct PRODUCTION_API LeanSystem
{
    DECLARE_STRUCT(LeanSystem)

    float LeanValue = 0.0f;
    bool bActiveLean = false;
    float AcitveLeanthreshold = 0.0f;
    float LeanBlendInOut = 0.0f;
};

// The source of an ignite-gauge change; the gauge operations accept it and do not use it.
enum class EIgniteEvent : uint8
{
    System = 0,
    Block_Deprecated = 1,
    Attacking = 2,
    BurningStateTick = 3,
    Debug = 4,
    Max = 5,
};
DECLARE_ENUM(EIgniteEvent)

// One entry of the player's qi-drain filter: a tag and how many times it counts.
struct PRODUCTION_API QiDrainFilterData
{
    DECLARE_STRUCT(QiDrainFilterData)

    FGameplayTag Tag;
    int32 Count = 0;
};

// The state that paying a qi cost would put the player's qi bar in: the qi covers it, a bar
// cracks (the player may overheat), or a bar cracks critically.
enum class EPlayerQiBarStatus : uint8
{
    Normal = 0,
    Crack = 1,
    CriticalCrack = 2,
};
DECLARE_ENUM(EPlayerQiBarStatus)

// The type of action a player state reports; the player keeps the current and the previous one and
// other systems (camera, enemies, HUD, NPCs) ask it.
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

// The charge levels of the qi-counter stance, in rising order.
enum class EPlayerQiCounterType : uint8
{
    Low = 0,
    Mid = 1,
    High = 2,
};
DECLARE_ENUM(EPlayerQiCounterType)

// The actions of the player that listeners such as the AI observe.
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
// A player performed one of the actions above; characters that have such actions hand this event
// out through ACharacterBase::GetRelevantActionPerformedEvent.
DECLARE_MULTICAST_DELEGATE_OneParam(FOnRelevantActionPerformed, EPlayerRelevantAction);
// Whether the player fights (its sword out) or walks about.
enum class EPlayerActionMode : uint8
{
    Normal = 0,
    Combat = 1,
};
DECLARE_ENUM(EPlayerActionMode)

// Whether a combat room holds the player.
enum class EPlayerCombatStatus : uint8
{
    Normal = 0,
    InCombat = 1,
};
DECLARE_ENUM(EPlayerCombatStatus)

// The state of the held heavy attack.
enum class EPlayerChargeState : uint8
{
    None = 0,
    Progressing = 1,
    Completed = 2,
    Released = 3,
};
DECLARE_ENUM(EPlayerChargeState)

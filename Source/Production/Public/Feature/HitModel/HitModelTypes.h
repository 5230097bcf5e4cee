// The vocabulary of hits shared by attackers and targets: defence classes, stagger levels and the
// runtime hit record.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/DirectionTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

// The defence class of a state or a temporary defend flag. A hit whose stagger level is below the
// defence (numerically) is stopped by super armour; Invulnerable stops everything.
enum class ECharacterDefendFlag : uint8
{
    None = 0,
    SuperArmor = 1,
    SuperArmor2 = 2,
    Invulnerable = 3,
};
DECLARE_ENUM(ECharacterDefendFlag)

// How hard a hit throws its target back.
enum class EKnockbackLevel : uint8
{
    None = 0,
    Normal = 1,
    Heavy = 2,
    KnockDown = 3,
};
DECLARE_ENUM(EKnockbackLevel)

enum class EStaggerLevel : uint8
{
    None = 0,
    SurpassSuperArmor = 1,
    SurpassSuperArmor2 = 2,
    Max = 3,
};
DECLARE_ENUM(EStaggerLevel)

// The side of the victim a hit came from.
enum class EHitDirection : uint8
{
    None = 0,
    FrontRight = 1,
    FrontLeft = 2,
    BackRight = 3,
    BackLeft = 4,
    Left = 5,
    Right = 6,
};
DECLARE_ENUM(EHitDirection)

// The runtime record of one hit, built by the attacker and handed to the target.
struct DamageProperty
{
    DECLARE_STRUCT(DamageProperty)
    FGameplayTagContainer HitTags;
    float AttackDamage = 0.0f;
    EStaggerLevel StaggerLevel = EStaggerLevel::None;
    // Which way the victim is pushed.
    EHitDirection HitDirection = EHitDirection::None;
    ESimpleDirection DamageDirection = ESimpleDirection::None;
    bool bIsOverrideDamageDirection = false;
    ESimpleDirection OverrideDamageDirection = ESimpleDirection::None;
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
};

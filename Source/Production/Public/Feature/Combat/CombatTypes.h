// Combat records read outside the combat code: the side a hit came from and the direction fields
// of a hit's damage record that decide which way the victim is pushed.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/DirectionTypes.h"
#include "UObject/ObjectMacros.h"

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

struct DamageProperty
{
    DECLARE_STRUCT(DamageProperty)
    EHitDirection HitDirection = EHitDirection::None;
    ESimpleDirection DamageDirection = ESimpleDirection::None;
    bool bIsOverrideDamageDirection = false;
    ESimpleDirection OverrideDamageDirection = ESimpleDirection::None;
};

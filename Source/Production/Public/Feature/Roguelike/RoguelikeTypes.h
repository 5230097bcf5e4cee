// The roguelike run's shared enums.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// The reward kind of a room; Max means no reward type (nothing pending).
enum class ERoguelikeRoomType : uint8
{
    TempMaxHP = 0,
    TempMaxQi = 1,
    Heal = 2,
    Charm = 3,
    InstantSkill = 4,
    IgniteSkill = 5,
    Upgrade = 6,
    Exp = 7,
    Key = 8,
    Max = 9,
};
DECLARE_ENUM(ERoguelikeRoomType)

// Shared records of the characters: the qi-drain values a character hands to whoever drains it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// What draining a character gives and costs: the hit points the drainer heals and the damage the
// drained one takes (each used only when its override is set), the qi gained, and how close the
// drainer must be.
struct QiDrainData
{
    DECLARE_STRUCT(QiDrainData)

    float HP = 0.0f;
    bool bOverrideQiDrainHeal = false;
    float QiDrainDamage = 0.0f;
    bool bOverrideQiDrainDamage = false;
    int32 Qi = 0;
    float QiDrainNearDistance = 150.0f;
};

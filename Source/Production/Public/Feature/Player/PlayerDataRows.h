// The player's rows of the character data tables that the player reads under its own row name:
// qi, quick shot and iron guard. Content fills them; these are the defaults of fields it leaves
// alone, which the player also holds until its rows are loaded.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/ObjectMacros.h"

// EDataTableConfigType::Qi: the qi bar's capacity, its crack recovery times and the qi of a kill.
struct PRODUCTION_API QiDataTable : public FTableRowBase
{
    DECLARE_STRUCT(QiDataTable, FTableRowBase)
    int32 MaxQiBarDefault = 5;
    // Seconds after which one cracked bar heals.
    float CrackedBarRecovery = 3.0f;
    // Seconds after which one critically cracked bar heals.
    float CriticalCrackedBarRecovery = 5.0f;
    int32 AdditionalQiByKilling = 1;
};

// EDataTableConfigType::QuickShot.
struct PRODUCTION_API QuickShotDataTable : public FTableRowBase
{
    DECLARE_STRUCT(QuickShotDataTable, FTableRowBase)
    QuickShotProperty Properties;
};

// The guard, deflect and parry timing of the player.
struct PRODUCTION_API IronGuardProperties
{
    DECLARE_STRUCT(IronGuardProperties)
    // Seconds after the Defend press within which a hit is deflected or parried.
    float ParryWindow = 0.25f;
    // Seconds within which heavier attacks are deflected too.
    float PerfectParryWindow = 0.15f;
    float BlockForcePushBackNormal = 2500.0f;
    float BlockForcePushBackHeavy = 5000.0f;
    float BlockForcePushBackKnockDown = 7500.0f;
    float ParryForcePushBackNormal = 5000.0f;
    float ParryForcePushBackHeavy = 7500.0f;
    float ParryForcePushBackKnockDown = 10000.0f;
    float DeflectForcePushBackNormal = 5000.0f;
    float DeflectForcePushBackHeavy = 7500.0f;
    float DeflectForcePushBackKnockDown = 10000.0f;
    // Guard damage a deflect deals to the attacker unless the hit overrides it.
    float DeflectedGuardDamage = 100.0f;
    // Seconds the guard stays up after the Defend action is released.
    float GuardDownDelayAfterActionReleased = 0.1f;
    // Blocks in a row before a Normal attack breaks the guard.
    int32 MaxBlockCount = 3;
    // Quiet seconds after which the block count falls back to zero.
    float BlockCountResetDelay = 1.0f;
};

// EDataTableConfigType::IronGuard.
struct PRODUCTION_API IronGuardDataTable : public FTableRowBase
{
    DECLARE_STRUCT(IronGuardDataTable, FTableRowBase)
    IronGuardProperties Properties;
};

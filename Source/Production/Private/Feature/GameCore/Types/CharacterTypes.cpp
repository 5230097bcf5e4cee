/*
 * Registers small character data structs for Qi drain, freeze, AI poise and root motion scaling.
 * All their fields are editable and Blueprint visible, and none of the structs carries logic here.
 */
#include "Feature/GameCore/Types/CharacterTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(QiDrainData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HP, CPF_Edit | CPF_BlueprintVisible);
    // Override flags and amounts are registered as independent fields, so an amount can be filled
    // in while its flag is off. Code reading the struct has to test the flag itself.
    REFLECT_PROPERTY(Struct, bOverrideQiDrainHeal, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiDrainDamage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideQiDrainDamage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Qi, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiDrainNearDistance, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(FreezeData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FreezeLoseHitDamageAmount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FreezeDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FreezeDefendType, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bFreezeDamageResistanceWhileSuperArmor, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FreezeDefendPercentage, CPF_Edit | CPF_BlueprintVisible);
    // The struct has room for one common defend percentage as well as separate HP and guard
    // percentages. All three stay stored whatever this flag says, so toggling it loses no data.
    REFLECT_PROPERTY(Struct, bFreezeSeparateGuardAndHPResistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FreezeHPDefendPercentage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FreezeGuardDefendPercentage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FreezeDamageMultiplier, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(CharacterAIPoiseSetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bUsePoise, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MaxPoise, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PoiseCooldown, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PoiseDefendFlag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bUseDamageResistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PoiseDamageTakenMultiplier, CPF_Edit | CPF_BlueprintVisible);
}

// Horizontal and vertical scales are separate, so horizontal travel can be changed without
// changing the height of a motion.
IMPLEMENT_STRUCT(ScaleRootMotion, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HorizontalScale, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, VerticalScale, CPF_Edit | CPF_BlueprintVisible);
}

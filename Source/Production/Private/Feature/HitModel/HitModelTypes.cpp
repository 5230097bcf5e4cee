/*
 * Registers the hit model's enums and its damage description with reflection, so that the editor
 * and Blueprint can use them. There is no logic here.
 */
#include "Feature/HitModel/HitModelTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECharacterDefendFlag, "/Script/Production")
{
    // Unreal stores enum values in assets by name, so changing one of these strings can break data
    // that is already saved.
    Enum.Value(ECharacterDefendFlag::None, "None");
    Enum.Value(ECharacterDefendFlag::SuperArmor, "SuperArmor");
    Enum.Value(ECharacterDefendFlag::SuperArmor2, "SuperArmor2");
    Enum.Value(ECharacterDefendFlag::Invulnerable, "Invulnerable");
}

IMPLEMENT_ENUM(EStaggerLevel, "/Script/Production")
{
    Enum.Value(EStaggerLevel::None, "None");
    Enum.Value(EStaggerLevel::SurpassSuperArmor, "SurpassSuperArmor");
    Enum.Value(EStaggerLevel::SurpassSuperArmor2, "SurpassSuperArmor2");
    // Max is registered like the other levels, so anything that walks the reflected enum meets it
    // too.
    Enum.Value(EStaggerLevel::Max, "Max");
}

IMPLEMENT_ENUM(EHitDirection, "/Script/Production")
{
    Enum.Value(EHitDirection::None, "None");
    Enum.Value(EHitDirection::FrontRight, "FrontRight");
    Enum.Value(EHitDirection::FrontLeft, "FrontLeft");
    Enum.Value(EHitDirection::BackRight, "BackRight");
    Enum.Value(EHitDirection::BackLeft, "BackLeft");
    Enum.Value(EHitDirection::Left, "Left");
    Enum.Value(EHitDirection::Right, "Right");
}

IMPLEMENT_STRUCT(DamageProperty, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AttackDamage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, StaggerLevel, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, HitDirection, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DamageDirection, CPF_Edit | CPF_BlueprintVisible);
    // The switch and the direction below are separate properties, so either can be set without the
    // other.
    REFLECT_PROPERTY(Struct, bIsOverrideDamageDirection, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OverrideDamageDirection, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, KnockbackLevel, CPF_Edit | CPF_BlueprintVisible);
}

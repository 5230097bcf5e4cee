/*
 * Registers the collision damage of this config as an editable property.
 */
#include "Feature/Skill/DamageCalculationSkillConfig.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDamageCalculationSkillConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CollisionDamage, CPF_Edit | CPF_BlueprintVisible);
}

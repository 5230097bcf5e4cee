/*
 * Registers the heal per hit and time values of this config as editable properties.
 */
#include "Feature/Skill/PassiveC33SkillConfig.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPassiveC33SkillConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HealPerHit, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Time, CPF_Edit | CPF_BlueprintVisible);
}

/*
 * Registers the bullet class and hit point reduction percentage of this config as editable
 * properties.
 */
#include "Feature/Skill/CharmCriticalFireWaveSkillConfig.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharmCriticalFireWaveSkillConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BulletClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MaxHitPointReducePercent, CPF_Edit | CPF_BlueprintVisible);
}

/*
 * Registers the hit tags and bullet class of this skill config as editable properties.
 */
#include "Feature/Skill/BurnDetonationSkillConfig.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBurnDetonationSkillConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TriggerHitTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BulletClass, CPF_Edit | CPF_BlueprintVisible);
}

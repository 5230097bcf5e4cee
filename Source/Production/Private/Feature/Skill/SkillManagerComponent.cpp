/*
 * Registers the skill manager component and exposes its qi cost to Blueprints.
 */
#include "Feature/Skill/SkillManagerComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillManagerComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActiveSkillQiCost, CPF_BlueprintVisible);
}

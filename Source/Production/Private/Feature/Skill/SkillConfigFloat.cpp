/*
 * Registers a skill configuration that carries one editable float.
 */
#include "Feature/Skill/SkillConfigFloat.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillConfigFloat, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Value, CPF_Edit | CPF_BlueprintVisible);
}

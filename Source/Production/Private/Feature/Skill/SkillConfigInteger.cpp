/*
 * Registers a skill configuration that carries one editable integer.
 */
#include "Feature/Skill/SkillConfigInteger.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillConfigInteger, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Value, CPF_Edit | CPF_BlueprintVisible);
}

#include "Feature/Skill/SkillConfigBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillConfigBase, "/Script/Production", CLASS_Abstract) {}

IMPLEMENT_CLASS(USkillConfigFloat, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Value, CPF_Edit | CPF_BlueprintVisible);
}

#include "Feature/Skill/IgniteSkillInfo.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UIgniteSkillInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTag, CPF_Edit | CPF_BlueprintVisible);
}

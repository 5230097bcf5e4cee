#include "Feature/Skill/InstantSkillInfo.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(InstantSkillLevelInfo, "/Script/Production") {}

IMPLEMENT_CLASS(UInstantSkillInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiCost, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InstantSkillLevelInfos, CPF_Edit | CPF_BlueprintVisible);
}

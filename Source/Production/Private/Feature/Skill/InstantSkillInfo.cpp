#include "Feature/Skill/InstantSkillInfo.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInstantSkillInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTag, CPF_Edit | CPF_BlueprintVisible);
}

#include "Feature/Skill/SkillInfo.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillInfo, "/Script/Production", CLASS_Abstract)
{
    REFLECT_FUNCTION(Class, GetSkillTag, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

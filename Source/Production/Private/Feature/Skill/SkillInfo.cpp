#include "Feature/Skill/SkillInfo.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillInfo, "/Script/Production", CLASS_Abstract)
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, UnlockRequiredObjectProgressTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetSkillTag, {}, Pure);
    REFLECT_FUNCTION(Class, GetSkillType, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxSkillLevel, {}, Pure);
}

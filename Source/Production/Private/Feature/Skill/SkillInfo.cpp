/*
 * Registers the abstract skill description shared by the skill kinds and supplies its default
 * level lookup.
 */
#include "Feature/Skill/SkillInfo.h"

#include "Engine/Texture2D.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillInfo, "/Script/Production", CLASS_Abstract)
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, UnlockRequiredObjectProgressTags, Edit);
    REFLECT_PROPERTY(Class, SkillName, Edit);
    REFLECT_PROPERTY(Class, SkillDescription, Edit);
    REFLECT_PROPERTY(Class, SkillLore, Edit);
    REFLECT_PROPERTY(Class, SkillIcon, Edit);
    REFLECT_FUNCTION(Class, GetSkillTag, {}, Pure);
    REFLECT_FUNCTION(Class, GetSkillType, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxSkillLevel, {}, Pure);
    REFLECT_FUNCTION(Class, GetSkillLevelInfo, {"SkillLevel"}, Pure);
}

// The base has no level data, so it returns a default-constructed value for whatever level is
// asked, leaving derived classes to supply real levels.
SkillLevelInfo USkillInfo::GetSkillLevelInfo(int32 SkillLevel) const
{
    (void)SkillLevel;
    return SkillLevelInfo();
}

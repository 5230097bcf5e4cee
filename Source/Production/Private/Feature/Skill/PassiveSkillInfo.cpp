/*
 * Describes passive skills and charms as data: a skill has a tag, required tags, a type, a rarity
 * and a list of levels, whose entries hold one config object.
 */
#include "Feature/Skill/PassiveSkillInfo.h"

#include "Feature/Skill/SkillConfigBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(PassiveSkillLevelInfo, "/Script/Production")
{
    // Instanced, so the level owns its config; readers cast it to the config type they expect.
    REFLECT_PROPERTY(Struct, Config, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
}

IMPLEMENT_CLASS(UPassiveSkillInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PassiveSkillLevelInfos, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RequireSkillTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PassiveSkillType, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharmRarity, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetPassiveSkillLevelInfo, {"SkillLevel"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

/*
 * Describes instant skills as data: a skill carries its tag, cost and a list of levels, and a
 * level joins a set of montages with a config object. Registration makes all of this editable and
 * lets Blueprint fetch a level by number.
 */
#include "Feature/Skill/InstantSkillInfo.h"

#include "Animation/AnimMontage.h"
#include "Feature/Skill/SkillConfigBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(InstantSkillMontages, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, DefaultMontage, Edit);
    REFLECT_PROPERTY(Struct, OverheatMontage, Edit);
    REFLECT_PROPERTY(Struct, CriticalOverheatMontage, Edit);
}

IMPLEMENT_STRUCT(InstantSkillLevelInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Montages, CPF_Edit | CPF_BlueprintVisible);
    // Instanced, so the config object is created inside the level entry and edited there, not
    // shared as a separate asset.
    REFLECT_PROPERTY(Struct, Config, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
}

IMPLEMENT_CLASS(UInstantSkillInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiCost, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bCanFail, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InstantSkillLevelInfos, CPF_Edit | CPF_BlueprintVisible);
    // Pure, so a Blueprint node for it has no execution pins.
    REFLECT_FUNCTION(Class, GetInstantSkillLevelInfo, {"SkillLevel"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

#include "Feature/Skill/IgniteSkillInfo.h"

#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(IgniteSkillLevelInfo, "/Script/Production") {}

IMPLEMENT_CLASS(UIgniteSkillInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiCost, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IgniteSkillLevelInfos, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChargeFinisherMaterial, CPF_Edit | CPF_BlueprintVisible);
}

/*
 * Registers SkillTagData and its tag for editor and Blueprint use.
 */
#include "Feature/GameCore/Types/SkillTagData.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(SkillTagData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SkillTag, CPF_Edit | CPF_BlueprintVisible);
}

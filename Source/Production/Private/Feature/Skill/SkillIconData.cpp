/*
 * Registers the struct that describes a skill icon's look, making its type and its layers, such as
 * background and border, editable and visible to Blueprints.
 */
#include "Feature/Skill/SkillIconData.h"

#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(SkillIconData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, IconType, Edit);
    REFLECT_PROPERTY(Struct, TemporaryBackground, Edit);
    REFLECT_PROPERTY(Struct, Background, Edit);
    REFLECT_PROPERTY(Struct, Border, Edit);
    REFLECT_PROPERTY(Struct, Ornate, Edit);
    REFLECT_PROPERTY(Struct, Hover, Edit);
}

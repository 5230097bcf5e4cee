/*
 * Registers a multiplier and a duration as editable properties, readable from Blueprint as well.
 */
#include "Feature/Skill/CharmTimedMultiplierSkillConfig.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharmTimedMultiplierSkillConfig, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Multiplier, Edit);
    REFLECT_PROPERTY(Class, Duration, Edit);
}

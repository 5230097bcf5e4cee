/*
 * Registers the poise damage, bounce damage and stagger range of an enemy interaction as editable
 * properties.
 */
#include "Feature/Enemy/EnemyInteraction.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(EnemyInteraction, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, PoiseDamage, Edit);
    REFLECT_PROPERTY(Struct, BounceDamage, Edit);
    REFLECT_PROPERTY(Struct, StaggerRange, Edit);
}

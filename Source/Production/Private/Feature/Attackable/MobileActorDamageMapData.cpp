/*
 * Registers a damage entry struct and the data class holding a map of damages, so that both can be
 * edited and read from Blueprint.
 */
#include "Feature/Attackable/MobileActorDamageMapData.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(MobileActorDamage, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Damage, Edit);
    REFLECT_PROPERTY(Struct, PlayerDamage, Edit);
    REFLECT_PROPERTY(Struct, DamageCalculation, Edit);
}

IMPLEMENT_CLASS(UMobileActorDamageMapData, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DamagesMap, CPF_Edit | CPF_BlueprintVisible);
}

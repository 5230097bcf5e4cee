/*
 * Registers the six listed fields of QiDrainData for reflection under /Script/Production, each
 * flagged as editable and visible to Blueprints, so that the editor and scripts can reach them by
 * name.
 */
#include "Feature/Character/CharacterTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(QiDrainData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HP, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideQiDrainHeal, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiDrainDamage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideQiDrainDamage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Qi, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiDrainNearDistance, CPF_Edit | CPF_BlueprintVisible);
}

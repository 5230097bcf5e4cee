/*
 * Registers the base data row for a character, so that its values can be edited in the editor and
 * read from Blueprint. Registration adds no range checks.
 */
#include "Feature/GameCore/Types/CharacterDataTable.h"

#include "Data/CurveFloat.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(CharacterDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, BaseHitPoint, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, BaseStatusAttackDamage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, StatusEffectCharacterData, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DefaultCharacterTypes, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TypeSlayerCooldown, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PullDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PullDuration, CPF_Edit | CPF_BlueprintVisible);
    // The curve sits beside the PullDistance and PullDuration values and is registered
    // independently, so setting one does not fill in the others.
    REFLECT_PROPERTY(Struct, PullDistanceCurve, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bLargeEnemy, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DroppedWeaponLifeSpanTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DroppedWeaponChance, CPF_Edit | CPF_BlueprintVisible);
}

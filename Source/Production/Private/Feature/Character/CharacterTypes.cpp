#include "Feature/Character/CharacterTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(QiDrainData, "/Script/Production")
{
    Struct.Property("HP", &QiDrainData::HP, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("bOverrideQiDrainHeal", &QiDrainData::bOverrideQiDrainHeal,
                    CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("QiDrainDamage", &QiDrainData::QiDrainDamage, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("bOverrideQiDrainDamage", &QiDrainData::bOverrideQiDrainDamage,
                    CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("Qi", &QiDrainData::Qi, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("QiDrainNearDistance", &QiDrainData::QiDrainNearDistance,
                    CPF_Edit | CPF_BlueprintVisible);
}
